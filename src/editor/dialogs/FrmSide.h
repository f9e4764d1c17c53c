#pragma once

#include "editor/dialogs/EditorDialog.h"

#include <QColor>

class QRadioButton;

namespace pictoly {

class ColorChooser;
class ColourSwatch;
class NumberBox;

// "描边": the outline's width (1-250 pixels), colour and place against the selection. Without a
// selection the outline runs inside the image's edge and the other places are disabled.
class FrmSide final : public EditorDialog {
  Q_OBJECT
 public:
  struct Start {
    int width = 2;
    int place = 1;  // 0 inside, 1 centred, 2 outside
    QColor colour;
    bool selection = false;
  };
  FrmSide(const Start& start, ColorChooser& colours, BusyGate& gate, QWidget* editor);

  NumberBox* widthBox() const { return m_width; }
  QRadioButton* placeOption(int place) const { return m_places.at(size_t(place)); }
  ColourSwatch* swatch() const { return m_swatch; }

  int outlineWidth() const;
  int place() const;
  QColor colour() const;

 private:
  NumberBox* m_width;
  ColourSwatch* m_swatch;
  std::array<QRadioButton*, 3> m_places{};
};

}  // namespace pictoly
