/*
 * Builds a fixed set of checkable actions once: an automatic entry, one per MonitorTable slot, and
 * an all-monitors entry. Each action reports the SnapMonitor value captured when it was made.
 */
#include "app/MonitorChoiceMenu.h"

#include "capture/MonitorTable.h"

namespace pictoly {

MonitorChoiceMenu::MonitorChoiceMenu(QWidget* parent) : QMenu(parent) {
  setObjectName(QStringLiteral("MTListMenu"));
  auto add = [this](const QString& name, int snapMonitor) {
    QAction* action = addAction(QString());
    action->setObjectName(name);
    action->setCheckable(true);
    connect(action, &QAction::triggered, this, [this, snapMonitor] { emit monitorChosen(snapMonitor); });
    return action;
  };
  m_auto = add(QStringLiteral("MMAuto"), kSnapMonitorOfMainWindow);
  // Slot n, counted from 1, is stored at n-1 and reports n. The array holds four actions, so
  // MonitorTable::kCapacity must not exceed four.
  for (int n = 1; n <= MonitorTable::kCapacity; ++n)
    m_monitors[static_cast<size_t>(n - 1)] = add(QStringLiteral("MMM%1").arg(n), n);
  m_all = add(QStringLiteral("MMCoM"), kSnapMonitorAll);
}

void MonitorChoiceMenu::showModel(const MonitorMenuModel& model) {
  m_auto->setText(model.autoCaption);
  m_auto->setChecked(model.autoChecked);
  // Reads as many model entries as there are slots. A slot the model marks not visible stays in
  // the menu but is hidden.
  for (size_t i = 0; i < m_monitors.size(); ++i) {
    const MonitorMenuModel::Entry& entry = model.monitors[i];
    m_monitors[i]->setText(entry.caption);
    m_monitors[i]->setData(entry.tag);
    m_monitors[i]->setVisible(entry.visible);
    m_monitors[i]->setChecked(entry.checked);
  }
  m_all->setText(model.allCaption);
  m_all->setChecked(model.allChecked);
}

}  // namespace pictoly
