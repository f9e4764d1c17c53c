#pragma once

#include <QColor>
#include <QToolButton>

namespace pictoly {

class ColorChooser;

// A colour swatch; a click offers the system's colour chooser and shows what was chosen.
class ColourSwatch final : public QToolButton {
  Q_OBJECT
 public:
  ColourSwatch(const QString& name, const QColor& colour, ColorChooser& chooser, QWidget* parent);
  QColor colour() const { return m_colour; }
  void setColour(const QColor& colour);

 signals:
  void colourChosen(const QColor& colour);

 private:
  void choose();

  ColorChooser& m_chooser;
  QColor m_colour;
};

}  // namespace pictoly
