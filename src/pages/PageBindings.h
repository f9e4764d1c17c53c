#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QCheckBox;
class QWidget;

namespace pictoly {

class SettingValues;
struct CheckSetting;

// Keeps a page's controls in step with the settings. A control shows the in-memory value when it is
// made, stores the user's change at once, and shows a change made elsewhere (tray, main menu, another
// window) without writing anything back.
class PageBindings final : public QObject {
  Q_OBJECT
 public:
  explicit PageBindings(SettingValues& settings, QObject* parent = nullptr);

  // Runs `show` now and after every change of `key`. `show` must not write settings.
  void follow(const char* key, std::function<void()> show);

  // A check box for `check`. A click stores it through `store` (by default the key's own rules,
  // storeChecked); further reactions to a click can be connected to the box's clicked signal.
  using Store = std::function<void(bool on)>;
  QCheckBox* addCheck(const CheckSetting& check, QWidget* parent, Store store = {});

 private:
  SettingValues& m_settings;
};

}  // namespace pictoly
