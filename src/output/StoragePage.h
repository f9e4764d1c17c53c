#pragma once

#include <QWidget>
#include <array>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;

namespace pictoly {

class BusyGate;
class FileDialogs;
class FileNamer;
class Launcher;
class Messenger;
class NumberBox;
class SettingValues;

// The storage page of the main window: naming rule and template, save folder, the name question,
// file format, JPG quality and PNG depth. Every control writes its setting the moment it changes.
class StoragePage final : public QWidget {
  Q_OBJECT
 public:
  StoragePage(SettingValues& settings, FileNamer& namer, FileDialogs& dialogs, Messenger& messenger, Launcher& launcher,
              BusyGate& gate, QWidget* parent = nullptr);

  // Shows the settings as they are now (after a save changed SaveDir and SaveType). Writes nothing.
  void reload();

  // The handlers of the controls; the tray menu's storage entries call them too.
  void chooseNamingRule(int rule);   // Opt_MM: 0 by time, 1 by template
  void chooseFormat(int index);      // Opt_SF: 0 BMP .. 4 TIF
  void setConfirmFileName(bool on);  // Chk_CfmFN
  void choosePngDepth(int index);    // Cmb_ppf: 0 16 bits, 1 24 bits, 2 32 bits
  void editTemplate();               // Cmd_SetMB: the template dialog
  void browseSaveFolder();           // Cmd_Browser
  void openSaveFolder();             // Cmd_OpenImgDir, and the menus' "打开捕捉图像目录(&D)..."

 signals:
  // The shown choice changed (by the page, the tray or a reload): the tray ticks its entries.
  void namingRuleChanged(int rule);
  void formatChanged(int index);
  void confirmFileNameChanged(bool on);

 private:
  QWidget* buildNamingFrame();
  QWidget* buildFormatFrame();
  void showNamingRule(int rule);
  void showFormat(int index);
  void showConfirmFileName(bool on);

  SettingValues& m_settings;
  FileNamer& m_namer;
  FileDialogs& m_dialogs;
  Messenger& m_messenger;
  Launcher& m_launcher;
  BusyGate& m_gate;

  QButtonGroup* m_namingGroup = nullptr;
  std::array<QRadioButton*, 2> m_namingButtons{};
  QLineEdit* m_template = nullptr;
  QPushButton* m_setTemplate = nullptr;
  QLineEdit* m_saveDir = nullptr;
  QCheckBox* m_confirmFileName = nullptr;
  QButtonGroup* m_formatGroup = nullptr;
  std::array<QRadioButton*, 5> m_formatButtons{};
  QLabel* m_qualityLabel = nullptr;
  NumberBox* m_qualityBox = nullptr;
  QLabel* m_depthLabel = nullptr;
  QComboBox* m_depth = nullptr;
  QCheckBox* m_greyScale = nullptr;
};

}  // namespace pictoly
