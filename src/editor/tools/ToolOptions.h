#pragma once

#include <QObject>
#include <array>

namespace pictoly {

class SettingValues;

// The width boxes BW(0)-BW(8), stored as rbw0-rbw8.
enum class WidthBox { Rect, Oval, RoundRect, Line, Eraser, Brush, SpraySize, SprayDensity, Arrow };
inline constexpr int kWidthBoxCount = 9;

struct WidthLimits {
  int low;
  int high;
};
WidthLimits widthLimits(WidthBox box);

// The style choices of the option panels, each stored under its key.
enum class StyleChoice {
  SelectionShape,  // GSIdx: 0 rectangle, 1 rounded rectangle, 2 ellipse
  RectStyle,       // RSIdx: 0 outline, 1 outline and fill, 2 fill
  OvalStyle,       // OSIdx
  RoundRectStyle,  // RRSIdx
  BrushShape,      // BSIdx: 0 round, 1 square
  LineStyle,       // SLSIdx: 1 solid, 2 dashed, 3 dotted, 4 dash-dot
  ArrowLineStyle,  // ALSIdx
  ArrowHeadKind,   // ASIdx: 0 ordinary, 1 triangle
  SprayShape,      // SSIdx: 0 round, 1 square
  TextBackground,  // TSIdx: 0 transparent, 1 background colour
};
inline constexpr int kSolidLine = 1;

struct StyleRange {
  int low;
  int high;
  int fallback;
};
StyleRange styleRange(StyleChoice choice);

// The drawing tools' options over the settings: the two colours (0x00BBGGRR), the widths within their
// limits and the style choices. Every change is written at once.
class ToolOptions final : public QObject {
  Q_OBJECT
 public:
  explicit ToolOptions(SettingValues& settings, QObject* parent = nullptr);

  int foreColor() const;
  int backColor() const;
  void setForeColor(int bgr);
  void setBackColor(int bgr);
  // Black on white.
  void setDefaultColors();
  void swapColors();

  // A stored width outside its limits reads as the nearest limit. A line or arrow with a style other
  // than solid is 1 pixel wide.
  int width(WidthBox box) const;
  // Puts the width within its limits and stores it.
  void setWidth(WidthBox box, int value);
  // Only the solid line and arrow styles take a width.
  bool widthEditable(WidthBox box) const;

  // A stored choice outside its range reads as its default.
  int style(StyleChoice choice) const;
  // Stores a choice in range; another style than solid sets the line's or arrow's width to 1.
  void setStyle(StyleChoice choice, int value);

  // The settings behind the options (the text tool reads its font there).
  const SettingValues& settings() const { return m_settings; }

 signals:
  void colorsChanged();
  void widthChanged(pictoly::WidthBox box);
  void styleChanged(pictoly::StyleChoice choice);

 private:
  SettingValues& m_settings;
};

}  // namespace pictoly
