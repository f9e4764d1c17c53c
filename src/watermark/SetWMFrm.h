#pragma once

#include "watermark/MarkFlags.h"
#include "watermark/WatermarkSettings.h"

#include <QDialog>
#include <optional>

namespace pictoly {

class BusyGate;
class ColorChooser;
class FileDialogs;
class Messenger;
class SettingValues;
class WatermarkDateFrame;
class WatermarkPictureFrame;
class WatermarkPreview;
class WatermarkTextFrame;

// "水印设置": the watermark settings window, its text, picture and date frames beside a preview. It edits a working
// copy with a live preview; OK stores it and makes it the settings of the run. Ordinary mode edits the global switches;
// task mode edits a scheduled task's marks (its CWMValue) instead. Modal; the capture triggers stay closed while it is
// open.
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

 private:
  void loadControls(const WatermarkSettings& current, std::optional<MarkFlags> taskMarks);
  void enableFrames();
  void refresh();
  void holdGate(bool hold);

  SettingValues& m_settings;
  BusyGate& m_gate;
  bool m_holdingGate = false;
  bool m_taskMode = false;
  std::optional<MarkFlags> m_taskMarks;
  WatermarkSettings m_working;
  // The marks of this run: those the window opened with (a missing picture file counts as off), then
  // those OK stored. They, not the stored keys, decide whether the master switch stays on.
  MarkFlags m_runMarks;
  bool m_loading = false;  // controls being set from the settings: nothing is edited

  WatermarkTextFrame* m_textFrame = nullptr;
  WatermarkPictureFrame* m_pictureFrame = nullptr;
  WatermarkDateFrame* m_dateFrame = nullptr;
  WatermarkPreview* m_preview = nullptr;
};

}  // namespace pictoly
