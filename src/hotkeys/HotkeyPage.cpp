/*
 * Builds the hotkey editing page: per hotkey a row of three modifier boxes and a key list, split
 * into two group boxes by the catalogue's page name, plus a defaults and an apply button. The
 * apply button's enabled state doubles as the page's unapplied-changes flag. User edits enable it,
 * while fills through show() leave it as it was. Apply and defaults read the rows, hand a copy to
 * the manager and show the controls it hands back.
 */
#include "hotkeys/HotkeyPage.h"

#include "core/Prompter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace pictoly {

HotkeyPage::HotkeyPage(HotkeyManager& hotkeys, Prompter& prompter, QWidget* parent)
    : QWidget(parent), m_hotkeys(hotkeys), m_prompter(prompter) {
  setObjectName(QStringLiteral("HotkeyPage"));
  auto* layout = new QVBoxLayout(this);
  std::array<QGridLayout*, 2> grids{};
  const QString pages[] = {QStringLiteral("通用捕捉热键"), QStringLiteral("专用捕捉热键")};
  for (int g = 0; g < 2; ++g) {
    auto* box = new QGroupBox(pages[g], this);
    grids[static_cast<std::size_t>(g)] = new QGridLayout(box);
    layout->addWidget(box);
  }
  for (int n = 0; n < kHotkeyCount; ++n) {
    const HotkeyInfo& info = hotkeyCatalogue()[static_cast<std::size_t>(n)];
    // A hotkey whose page is not the first name goes into the second group.
    QGridLayout* grid = grids[info.page == pages[0] ? 0 : 1];
    const int row = grid->rowCount();
    Row& r = m_rows[static_cast<std::size_t>(n)];
    r.ctrl = new QCheckBox(QStringLiteral("CTRL+ "), this);
    r.shift = new QCheckBox(QStringLiteral("SHIFT+ "), this);
    r.alt = new QCheckBox(QStringLiteral("ALT+ "), this);
    r.key = new QComboBox(this);
    // The items go in list order, so the combo index equals the key list index, 50 being "无".
    r.key->addItems(hotkeyKeyTexts());
    r.ctrl->setObjectName(QStringLiteral("Chk_HotKeyCtrl%1").arg(n));
    r.shift->setObjectName(QStringLiteral("Chk_HotKeyShft%1").arg(n));
    r.alt->setObjectName(QStringLiteral("Chk_HotKeyAlt%1").arg(n));
    r.key->setObjectName(QStringLiteral("Cmb_HotKeyItem%1").arg(n));
    grid->addWidget(new QLabel(info.label, this), row, 0);
    grid->addWidget(r.ctrl, row, 1);
    grid->addWidget(r.shift, row, 2);
    grid->addWidget(r.alt, row, 3);
    grid->addWidget(r.key, row, 4);
    for (QCheckBox* box : {r.ctrl, r.shift, r.alt})
      connect(box, &QCheckBox::toggled, this, [this] { m_apply->setEnabled(!m_loading || m_apply->isEnabled()); });
    connect(r.key, &QComboBox::currentIndexChanged, this,
            [this] { m_apply->setEnabled(!m_loading || m_apply->isEnabled()); });
  }
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  auto* defaults = new QPushButton(QStringLiteral("默认热键"), this);
  defaults->setObjectName(QStringLiteral("Cmd_DefHotKey"));
  m_apply = new QPushButton(QStringLiteral("应用热键"), this);
  m_apply->setObjectName(QStringLiteral("Cmd_RegHotKey"));
  buttons->addWidget(defaults);
  buttons->addWidget(m_apply);
  layout->addLayout(buttons);
  layout->addStretch(1);
  connect(m_apply, &QPushButton::clicked, this, &HotkeyPage::apply);
  connect(defaults, &QPushButton::clicked, this, &HotkeyPage::onDefaults);

  // The page starts from the manager's current combos with nothing to apply.
  show(m_hotkeys.controls());
  m_apply->setEnabled(false);
}

void HotkeyPage::setApplyEnabled(bool enabled) {
  m_apply->setEnabled(enabled);
}

bool HotkeyPage::hasUnappliedChanges() const {
  return m_apply->isEnabled();
}

void HotkeyPage::show(const HotkeyManager::Controls& controls) {
  m_loading = true;
  for (int n = 0; n < kHotkeyCount; ++n) {
    const Row& r = m_rows[static_cast<std::size_t>(n)];
    const HotkeyCombo& c = controls[static_cast<std::size_t>(n)];
    r.ctrl->setChecked(c.ctrl);
    r.shift->setChecked(c.shift);
    r.alt->setChecked(c.alt);
    r.key->setCurrentIndex(c.key);
  }
  m_loading = false;
}

HotkeyManager::Controls HotkeyPage::edited() const {
  HotkeyManager::Controls controls{};
  for (int n = 0; n < kHotkeyCount; ++n) {
    const Row& r = m_rows[static_cast<std::size_t>(n)];
    // The brace order ctrl, shift, alt, key follows the field order of HotkeyCombo.
    controls[static_cast<std::size_t>(n)] = {r.ctrl->isChecked(), r.shift->isChecked(), r.alt->isChecked(),
                                             r.key->currentIndex()};
  }
  return controls;
}

void HotkeyPage::afterApply(const HotkeyManager::ApplyResult& result, const HotkeyManager::Controls& controls) {
  // The controls as the manager left them are shown, so a row set to "无" appears with its boxes
  // cleared; the button state is set after that.
  show(controls);
  // After a duplicate or a conflict the button stays enabled, so the user can correct the rows and
  // retry.
  m_apply->setEnabled(result.outcome != HotkeyManager::ApplyOutcome::Applied);
  // On a conflict the failing hotkey's key list gets the focus.
  if (result.focusHotkey >= 0) m_rows[static_cast<std::size_t>(result.focusHotkey)].key->setFocus();
}

void HotkeyPage::apply() {
  HotkeyManager::Controls controls = edited();
  const HotkeyManager::ApplyResult result = m_hotkeys.apply(controls);
  afterApply(result, controls);
}

void HotkeyPage::onDefaults() {
  // Declining the question changes nothing.
  if (!m_prompter.ask(QStringLiteral("提示"), HotkeyManager::defaultsQuestion())) return;
  // The edited controls only supply the array; applyDefaults replaces every entry with its
  // default.
  HotkeyManager::Controls controls = edited();
  const HotkeyManager::ApplyResult result = m_hotkeys.applyDefaults(controls);
  afterApply(result, controls);
}

}  // namespace pictoly
