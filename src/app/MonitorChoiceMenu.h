#pragma once

#include "capture/MonitorMenu.h"

#include <QMenu>

namespace pictoly {

// The monitor menu (`MTListMenu`): which monitor a whole-screen capture takes. Filled from the
// model each time it opens; choosing an entry reports the SnapMonitor value.
class MonitorChoiceMenu final : public QMenu {
  Q_OBJECT
 public:
  explicit MonitorChoiceMenu(QWidget* parent = nullptr);

  void showModel(const MonitorMenuModel& model);

 signals:
  void monitorChosen(int snapMonitor);

 private:
  QAction* m_auto;
  std::array<QAction*, 4> m_monitors{};
  QAction* m_all;
};

}  // namespace pictoly
