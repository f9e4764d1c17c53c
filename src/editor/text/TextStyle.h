#pragma once

#include <QColor>
#include <QFont>
#include <QString>

namespace pictoly {

class SettingValues;

enum class TextAlign { Left = 0, Right = 1, Centre = 2 };
enum class TextVAlign { Top = 0, Bottom = 1, Middle = 2 };

inline constexpr double kMaxTextPointSize = 500.0;

// How a text box shows its text: the eight text settings, the two drawing colours and the background
// choice (TSIdx).
struct TextStyle {
  QString fontName = QStringLiteral("宋体");
  double pointSize = 12.0;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool shadow = false;
  TextAlign align = TextAlign::Centre;
  TextVAlign valign = TextVAlign::Middle;
  bool opaqueBackground = false;
  QColor textColor = Qt::black;
  QColor backColor = Qt::white;
  friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

// The eight text settings; a size outside (0, 500] and an alignment out of range read as their
// nearest limit or default. Colours and background stay as in `base`.
TextStyle readTextStyle(const SettingValues& settings, TextStyle base = {});

// The font of the text, sized in pixels at 96 dots per inch (12 points are 16 pixels), so the image
// gets the same text on every screen. The dialog's field uses this font too.
QFont textFont(const TextStyle& style);

// How far the shadow lies right of and below the text, by the font's point size.
int shadowOffset(double pointSize);

// The light grey of the shadow.
inline QColor shadowColor() {
  return QColor(192, 192, 192);
}

}  // namespace pictoly
