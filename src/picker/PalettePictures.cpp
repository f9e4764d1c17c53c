#include "picker/PalettePictures.h"

#include <QColor>
#include <QPainter>

#include <array>
#include <cmath>

namespace pictoly {
namespace {

constexpr int kColumns = 18;
constexpr int kRows = 12;
constexpr int kPitch = 10;  // a cell and its grid line
constexpr int kCell = kPitch - 1;
constexpr QRgb kGridLine = 0xFF404040;
constexpr QRgb kUnused = 0xFFFFFFFF;

// The twenty static colours of the classic Windows system palette.
constexpr std::array<QRgb, 20> kWindowsColours = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080,
                                                  0xC0C0C0, 0xC0DCC0, 0xA6CAF0, 0xFFFBF0, 0xA0A0A4, 0x808080, 0xFF0000,
                                                  0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

// The sixteen colours of the classic Macintosh system palette.
constexpr std::array<QRgb, 16> kMacColours = {0xFFFFFF, 0xFCF305, 0xFF6403, 0xDD0806, 0xF20884, 0x4600A5,
                                              0x0000D4, 0x02ABEA, 0x1FB714, 0x006411, 0x562C05, 0x90713A,
                                              0xC0C0C0, 0x808080, 0x404040, 0x000000};

QRect cellRect(int column, int row) {
  return {column * kPitch + 1, row * kPitch + 1, kCell, kCell};
}

QImage emptyPicture() {
  QImage picture(kColumns * kPitch + 1, kRows * kPitch + 1, QImage::Format_RGB32);
  picture.fill(kGridLine);
  return picture;
}

template <typename ColourOfCell>
QImage cellPicture(ColourOfCell colourOf) {
  QImage picture = emptyPicture();
  QPainter painter(&picture);
  for (int row = 0; row < kRows; ++row)
    for (int column = 0; column < kColumns; ++column)
      painter.fillRect(cellRect(column, row), QColor::fromRgb(colourOf(column, row)));
  return picture;
}

// Six levels of red, green and blue (0, 51, ..., 255): six 6 x 6 blocks of green across and blue down,
// red rising from block to block.
QRgb cubeColour(int column, int row) {
  const int red = column / 6 + 3 * (row / 6);
  return qRgb(red * 51, (column % 6) * 51, (row % 6) * 51);
}

QRgb greyColour(int column, int row) {
  const int index = row * kColumns + column;
  const int grey = (index * 255 + (kColumns * kRows - 1) / 2) / (kColumns * kRows - 1);
  return qRgb(grey, grey, grey);
}

// One colour of `table` per block of cells, blocks in reading order; blocks past the table are white.
template <std::size_t N>
QImage blockPicture(const std::array<QRgb, N>& table, int blockColumns, int blockRows) {
  const int blockWidth = kColumns / blockColumns;
  const int blockHeight = kRows / blockRows;
  return cellPicture([&](int column, int row) {
    const auto index = static_cast<std::size_t>((row / blockHeight) * blockColumns + column / blockWidth);
    return index < table.size() ? (table[index] | 0xFF000000) : kUnused;
  });
}

// Hues across, from light at the top to dark at the bottom; every pixel of a cell has its own colour.
QImage continuousTones() {
  QImage picture = emptyPicture();
  for (int y = 0; y < picture.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
    const double lightness = 0.95 - 0.9 * y / (picture.height() - 1);
    for (int x = 0; x < picture.width(); ++x) {
      if (onPaletteGridLine({x, y})) continue;
      const double hue = static_cast<double>(x) / picture.width();
      line[x] = QColor::fromHslF(static_cast<float>(hue), 1.0f, static_cast<float>(lightness)).rgb();
    }
  }
  return picture;
}

}  // namespace

PaletteKind paletteKindOf(int stored) {
  if (stored < 0 || stored >= kPaletteKindCount) return PaletteKind::Cube;
  return static_cast<PaletteKind>(stored);
}

QString paletteName(PaletteKind kind) {
  switch (kind) {
    case PaletteKind::Cube:
      return QStringLiteral("立方色");
    case PaletteKind::ContinuousTones:
      return QStringLiteral("连续色调");
    case PaletteKind::WindowsSystem:
      return QStringLiteral("Windows 系统色");
    case PaletteKind::MacSystem:
      return QStringLiteral("Mac 系统色");
    case PaletteKind::GreyRamp:
      return QStringLiteral("灰阶");
  }
  return {};
}

QImage palettePicture(PaletteKind kind) {
  switch (kind) {
    case PaletteKind::Cube:
      return cellPicture(cubeColour);
    case PaletteKind::ContinuousTones:
      return continuousTones();
    case PaletteKind::WindowsSystem:
      return blockPicture(kWindowsColours, 6, 4);
    case PaletteKind::MacSystem:
      return blockPicture(kMacColours, 6, 3);
    case PaletteKind::GreyRamp:
      return cellPicture(greyColour);
  }
  return {};
}

bool onPaletteGridLine(QPoint pixel) {
  return pixel.x() % kPitch == 0 || pixel.y() % kPitch == 0;
}

}  // namespace pictoly
