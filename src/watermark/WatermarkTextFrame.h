#pragma once

#include <QGroupBox>
#include <QList>
#include <QStringList>
#include <array>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QSlider;
class QToolButton;

namespace pictoly {

class ColorChooser;
struct WatermarkSettings;

// "文字水印": the text mark's switch, text, face, size, style, colour and angle. Edits go into the
// window's working copy. Ctrl+B, Ctrl+I and Ctrl+U toggle the styles anywhere in the window, even in the
// text boxes, while the frame is on.
class WatermarkTextFrame final : public QGroupBox {
  Q_OBJECT
 public:
  WatermarkTextFrame(WatermarkSettings& working, ColorChooser& colours, QWidget* parent);

  // Shows `current` and the switch; the controls report nothing meanwhile.
  void load(const WatermarkSettings& current, bool marked);
  bool isMarked() const;
  // The frame's controls are usable only while its switch is on.
  void enableControls();
  void showColour();

 signals:
  // The switch or the working copy changed.
  void edited();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildStyleShortcuts();
  void fontNameChanged(const QString& text);
  void fontSizeChanged(const QString& text);
  void angleChanged(const QString& text);
  void angleSliderMoved(int degrees);
  void angleLeft();
  void chooseColour();

  WatermarkSettings& m_working;
  ColorChooser& m_colours;
  QStringList m_families;  // installed faces, sorted
  bool m_loading = false;

  QCheckBox* m_mark = nullptr;
  QLineEdit* m_text = nullptr;
  QComboBox* m_fontName = nullptr;
  QComboBox* m_fontSize = nullptr;
  std::array<QToolButton*, 3> m_style{};
  QPushButton* m_colour = nullptr;
  QLineEdit* m_angle = nullptr;
  QSlider* m_angleSlider = nullptr;
  QScrollBar* m_angleHundredths = nullptr;
  QList<QWidget*> m_controls;  // what the switch enables
};

}  // namespace pictoly
