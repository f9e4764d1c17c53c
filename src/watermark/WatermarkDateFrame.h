#pragma once

#include <QGroupBox>
#include <QList>
#include <array>

class QCheckBox;
class QComboBox;
class QRadioButton;

namespace pictoly {

struct WatermarkSettings;

// "时间水印": the date stamp's switch, type and style. Edits go into the window's working copy.
class WatermarkDateFrame final : public QGroupBox {
  Q_OBJECT
 public:
  WatermarkDateFrame(WatermarkSettings& working, QWidget* parent);

  // Shows `current` and the switch.
  void load(const WatermarkSettings& current, bool marked);
  bool isMarked() const;
  // The frame's controls are usable only while its switch is on.
  void enableControls();

 signals:
  // The switch or the working copy changed.
  void edited();

 private:
  WatermarkSettings& m_working;
  QCheckBox* m_mark = nullptr;
  QComboBox* m_type = nullptr;
  std::array<QRadioButton*, 2> m_style{};
  QList<QWidget*> m_controls;  // what the switch enables
};

}  // namespace pictoly
