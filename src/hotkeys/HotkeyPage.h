#pragma once

#include "hotkeys/HotkeyManager.h"

#include <QWidget>
#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QPushButton;

namespace pictoly {

// The "热键" page: the six hotkeys' modifier boxes and key lists, "应用热键" and "默认热键".
class HotkeyPage final : public QWidget {
  Q_OBJECT
 public:
  // `ask` puts a Yes/No question to the user (the "默认热键" question).
  using Ask = std::function<bool(const QString& title, const QString& text)>;
  HotkeyPage(HotkeyManager& hotkeys, Ask ask, QWidget* parent = nullptr);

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
  Ask m_ask;
  std::array<Row, kHotkeyCount> m_rows{};
  QPushButton* m_apply;
  bool m_loading = false;
};

}  // namespace pictoly
