#pragma once

#include "hotkeys/HotkeyManager.h"

#include <QWidget>
#include <array>

class QCheckBox;
class QComboBox;
class QPushButton;

namespace pictoly {

class Prompter;

// The "热键" page: the six hotkeys' modifier boxes and key lists, "应用热键" and "默认热键".
class HotkeyPage final : public QWidget {
  Q_OBJECT
 public:
  // `prompter` puts the "默认热键" question to the user.
  HotkeyPage(HotkeyManager& hotkeys, Prompter& prompter, QWidget* parent = nullptr);

  // After a conflict at start-up the page opens with "应用热键" enabled.
  void setApplyEnabled(bool enabled);
  bool hasUnappliedChanges() const;
  // "应用热键", as when the button is pressed.
  void apply();

 private:
  struct Row {
    QCheckBox* ctrl;
    QCheckBox* shift;
    QCheckBox* alt;
    QComboBox* key;
  };

  void show(const HotkeyManager::Controls& controls);
  HotkeyManager::Controls edited() const;
  void onDefaults();
  void afterApply(const HotkeyManager::ApplyResult& result, const HotkeyManager::Controls& controls);

  HotkeyManager& m_hotkeys;
  Prompter& m_prompter;
  std::array<Row, kHotkeyCount> m_rows{};
  QPushButton* m_apply;
  bool m_loading = false;
};

}  // namespace pictoly
