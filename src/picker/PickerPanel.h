#pragma once

#include "picker/PalettePictures.h"

#include <QColor>
#include <QImage>
#include <QWidget>

#include <functional>

class QLabel;
class QMenu;
class QToolButton;

namespace pictoly {

class PaletteView;
class ZoomView;

// The picker's panel: swatch, R/G/B values, hex text, the magnified pixels around the pointer, the
// palette with its type menu, and the help lines. Clicks it does not use go on to the picker window.
class PickerPanel final : public QWidget {
  Q_OBJECT
 public:
  PickerPanel(PaletteKind palette, QWidget* parent);

  // The current colour and the pixels around it (an odd square, the colour's pixel in the middle).
  void showColour(QRgb colour, const QImage& surroundings);
  void showPalette(PaletteKind palette);
  PaletteKind palette() const { return m_palette; }

  // The pointer over a palette pixel that is not on a grid line.
  void onPalettePicked(std::function<void(QRgb colour, const QImage& surroundings)> picked);
  // A palette chosen from the menu.
  void onPaletteChosen(std::function<void(PaletteKind)> chosen);

  const QLabel* hexLabel() const { return m_hex; }
  QMenu* paletteMenu() const { return m_menu; }
  QWidget* paletteView() const;
  QWidget* zoomView() const;
  QRgb swatch() const { return m_colour; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  QLabel* addLabel(const QString& name, const QRect& geometry);

  PaletteKind m_palette;
  QRgb m_colour = qRgb(0, 0, 0);
  QLabel* m_red;
  QLabel* m_green;
  QLabel* m_blue;
  QLabel* m_hex;
  QToolButton* m_menuButton;
  QMenu* m_menu;
  PaletteView* m_paletteView;
  ZoomView* m_zoom;
  std::function<void(PaletteKind)> m_chosen;
};

}  // namespace pictoly
