#pragma once

#include "watermark/MarkFlags.h"
#include "watermark/WatermarkSettings.h"

#include <QDialog>
#include <QList>
#include <QStringList>
#include <array>
#include <optional>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QSlider;
class QToolButton;

namespace pictoly {

class BusyGate;
class ColorChooser;
class FileDialogs;
class Messenger;
class SettingValues;
class WatermarkPreview;

// "水印设置": the watermark settings window. It edits a working copy with a live preview; OK stores it
// and makes it the settings of the run. Ordinary mode edits the global switches; task mode edits a
// scheduled task's marks (its CWMValue) instead. Modal; the capture triggers stay closed while it is open.
class SetWMFrm final : public QDialog {
  Q_OBJECT
 public:
  struct Services {
    SettingValues& settings;
    FileDialogs& dialogs;
    Messenger& messenger;
    ColorChooser& colours;
    BusyGate& gate;
  };

  // `taskMarks`: task mode with the task's marks; nothing for ordinary mode.
  SetWMFrm(Services services, const WatermarkSettings& current, std::optional<MarkFlags> taskMarks = std::nullopt,
           QWidget* parent = nullptr);
  ~SetWMFrm() override;

  const WatermarkSettings& working() const { return m_working; }
  MarkFlags checkedMarks() const;
  // Task mode: the task's marks (what OK made of them); 0 tells the task editor to clear its box.
  std::optional<MarkFlags> taskMarks() const { return m_taskMarks; }

  // "浏览": chooses the picture file, again after a file that is not a usable picture. False when
  // cancelled.
  bool browse();

  void accept() override;
  void done(int result) override;

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QGroupBox* buildTextFrame();
  QGroupBox* buildPictureFrame();
  QGroupBox* buildDateFrame();
  void loadControls(const WatermarkSettings& current, std::optional<MarkFlags> taskMarks);
  void enableFrames();
  void refresh();
  void showColour();

  void fontNameChanged(const QString& text);
  void fontSizeChanged(const QString& text);
  void angleChanged(const QString& text);
  void angleSliderMoved(int degrees);
  void angleLeft();
  void chooseColour();
  void pictureTicked(bool ticked);
  void holdGate(bool hold);

  SettingValues& m_settings;
  FileDialogs& m_dialogs;
  Messenger& m_messenger;
  ColorChooser& m_colours;
  BusyGate& m_gate;
  bool m_holdingGate = false;
  bool m_taskMode = false;
  std::optional<MarkFlags> m_taskMarks;
  WatermarkSettings m_working;
  // The marks of this run: those the window opened with (a missing picture file counts as off), then
  // those OK stored. They, not the stored keys, decide whether the master switch stays on.
  MarkFlags m_runMarks;
  QStringList m_families;  // installed faces, sorted
  bool m_loading = false;  // controls being set from the settings: nothing is edited

  // The controls each frame's check box enables.
  QList<QWidget*> m_textControls;
  QList<QWidget*> m_pictureControls;
  QList<QWidget*> m_dateControls;

  QCheckBox* m_markText = nullptr;
  QLineEdit* m_text = nullptr;
  QComboBox* m_fontName = nullptr;
  QComboBox* m_fontSize = nullptr;
  std::array<QToolButton*, 3> m_style{};
  QPushButton* m_colour = nullptr;
  QLineEdit* m_angle = nullptr;
  QSlider* m_angleSlider = nullptr;
  QScrollBar* m_angleHundredths = nullptr;

  QCheckBox* m_markPicture = nullptr;
  QToolButton* m_browse = nullptr;
  std::array<QRadioButton*, 9> m_position{};
  QSlider* m_opacity = nullptr;

  QCheckBox* m_markDate = nullptr;
  QComboBox* m_dateType = nullptr;
  std::array<QRadioButton*, 2> m_dateStyle{};

  WatermarkPreview* m_preview = nullptr;
};

}  // namespace pictoly
