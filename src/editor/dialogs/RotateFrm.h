#pragma once

#include "editor/dialogs/EditorDialog.h"

#include <QImage>

class QLabel;
class QLineEdit;
class QScrollBar;
class QSlider;

namespace pictoly {

class ColorChooser;
class ColourSwatch;

// "旋转图像": the angle in a box, on a fine bar (hundredths of a degree) and on a slider (whole
// degrees), always showing the same angle; the fill colour of the uncovered corners; a preview of the
// picture turned with nearest sampling. OK is enabled only at an angle other than 0.
class RotateFrm final : public EditorDialog {
  Q_OBJECT
 public:
  RotateFrm(const QImage& image, const QColor& fill, ColorChooser& colours, BusyGate& gate, QWidget* editor);

  // The angle chosen (degrees, clockwise), 0 when cancelled.
  double angle() const { return m_result; }
  QColor fill() const;
  bool fillChanged() const;

  QLineEdit* angleBox() const { return m_box; }
  QScrollBar* fineBar() const { return m_bar; }
  QSlider* slider() const { return m_slider; }
  ColourSwatch* swatch() const { return m_swatch; }
  // The preview as it was last drawn.
  QImage preview() const { return m_previewImage; }

  void accept() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void boxEdited();
  void barMoved(int hundredths);
  void sliderMoved(int degrees);
  void showAngle();

  QImage m_thumbnail;
  QColor m_initialFill;
  QLineEdit* m_box;
  QScrollBar* m_bar;
  QSlider* m_slider;
  ColourSwatch* m_swatch;
  QLabel* m_preview;
  QImage m_previewImage;
  bool m_syncing = false;
  double m_result = 0;
};

}  // namespace pictoly
