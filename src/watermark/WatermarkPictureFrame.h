#pragma once

#include <QGroupBox>
#include <QList>
#include <array>

class QCheckBox;
class QRadioButton;
class QSlider;
class QToolButton;

namespace pictoly {

class FileDialogs;
class Messenger;
struct WatermarkSettings;

// "图像水印": the picture mark's switch, file, position and opacity. Edits go into the window's working
// copy; the switch cannot stay on without a usable picture.
class WatermarkPictureFrame final : public QGroupBox {
  Q_OBJECT
 public:
  WatermarkPictureFrame(WatermarkSettings& working, FileDialogs& dialogs, Messenger& messenger, QWidget* parent);

  // Shows `current` and the switch; the controls report nothing meanwhile.
  void load(const WatermarkSettings& current, bool marked);
  bool isMarked() const;
  // The frame's controls are usable only while its switch is on.
  void enableControls();

  // "浏览": chooses the picture file, again after a file that is not a usable picture. False when
  // cancelled.
  bool browse();

 signals:
  // The switch or the working copy changed.
  void edited();

 private:
  void pictureTicked(bool ticked);

  WatermarkSettings& m_working;
  FileDialogs& m_dialogs;
  Messenger& m_messenger;
  bool m_loading = false;

  QCheckBox* m_mark = nullptr;
  QToolButton* m_browse = nullptr;
  std::array<QRadioButton*, 9> m_position{};
  QSlider* m_opacity = nullptr;
  QList<QWidget*> m_controls;  // what the switch enables
};

}  // namespace pictoly
