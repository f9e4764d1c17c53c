#pragma once

#include <QString>
#include <QWidget>

class QCheckBox;
class QLabel;
class QPushButton;

namespace pictoly {

class Autostart;
class PageBindings;
class NumberBox;
class SettingValues;

// The "高级" page: autostart, start in the tray, the close button's rule, tray double-click, region
// double-click, the capture delay with its countdown, hiding the window, the capture sound and the
// watermark switch. Every control writes its key the moment the user changes it and shows changes
// made elsewhere (tray menu, the watermark window).
class AdvancedPage final : public QWidget {
  Q_OBJECT
 public:
  // `programPath` is the program the autostart entry starts.
  AdvancedPage(SettingValues& settings, Autostart& autostart, QString programPath, QWidget* parent = nullptr);

 signals:
  // ClsBtnExit as shown now: true when the main window's close button ends the program.
  void closeButtonRuleChanged(bool exits);
  // Cmd_SetWM, or the user ticking Chk_isWM: open the watermark settings.
  void watermarkSettingsRequested();

 private:
  QLayout* buildDelayRows(QWidget* parent);
  QLayout* buildWatermarkRow(QWidget* parent);
  void showDelayEnabled();

  SettingValues& m_settings;
  Autostart& m_autostart;
  QString m_programPath;
  PageBindings* m_bindings;
  NumberBox* m_delay = nullptr;
  QLabel* m_seconds = nullptr;
  QCheckBox* m_countdown = nullptr;
  QPushButton* m_watermark = nullptr;
};

}  // namespace pictoly
