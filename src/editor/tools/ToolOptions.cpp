/*
 * Reads and writes the drawing tools' colours, widths and style choices straight through
 * SettingValues. Colours are masked to 24 bits. Widths are clamped both when read and when
 * written. A style choice out of range is refused when written and reads as its fallback. A line
 * or arrow style other than solid pins that box's width to 1. Every setter writes at once and then
 * emits its signal, so listeners read the new value.
 */
#include "editor/tools/ToolOptions.h"

#include "settings/SettingValues.h"

#include <algorithm>

namespace pictoly {

namespace {

constexpr int kBlack = 0;
// Serves both as white and as the 24-bit mask: 0x12345678 & kWhite keeps 0x345678 and drops the
// top byte.
constexpr int kWhite = 0xFFFFFF;

// Every choice but TextBackground has its own case; TextBackground leaves the switch and ends at
// TSIdx.
IntKey styleKey(StyleChoice choice) {
  switch (choice) {
    case StyleChoice::SelectionShape:
      return keys::GSIdx;
    case StyleChoice::RectStyle:
      return keys::RSIdx;
    case StyleChoice::OvalStyle:
      return keys::OSIdx;
    case StyleChoice::RoundRectStyle:
      return keys::RRSIdx;
    case StyleChoice::BrushShape:
      return keys::BSIdx;
    case StyleChoice::LineStyle:
      return keys::SLSIdx;
    case StyleChoice::ArrowLineStyle:
      return keys::ALSIdx;
    case StyleChoice::ArrowHeadKind:
      return keys::ASIdx;
    case StyleChoice::SprayShape:
      return keys::SSIdx;
    case StyleChoice::TextBackground:
      break;
  }
  return keys::TSIdx;
}

// The style whose choice decides whether a width box takes a width.
const StyleChoice* lineStyleOf(WidthBox box) {
  // Static, so the returned pointer stays valid after the call; null means the box has no line
  // style and always takes a width.
  static constexpr StyleChoice line = StyleChoice::LineStyle;
  static constexpr StyleChoice arrow = StyleChoice::ArrowLineStyle;
  if (box == WidthBox::Line) return &line;
  if (box == WidthBox::Arrow) return &arrow;
  return nullptr;
}

WidthBox widthOfLineStyle(StyleChoice choice) {
  return choice == StyleChoice::LineStyle ? WidthBox::Line : WidthBox::Arrow;
}

}  // namespace

// Indexed by WidthBox's order, so the rows must follow the enum; at() throws std::out_of_range
// outside 0..8. Brush, index 5, gives {1, 20}.
WidthLimits widthLimits(WidthBox box) {
  static constexpr std::array<WidthLimits, kWidthBoxCount> limits{{
      {0, 50},   // rectangle border
      {0, 50},   // ellipse border
      {0, 50},   // rounded rectangle border
      {1, 50},   // line
      {1, 50},   // eraser
      {1, 20},   // brush
      {1, 50},   // spray size
      {1, 100},  // spray density
      {1, 50},   // arrow
  }};
  return limits.at(static_cast<size_t>(box));
}

// A stored line style of 7 lies outside {1, 4}, so style() reads it as kSolidLine.
StyleRange styleRange(StyleChoice choice) {
  switch (choice) {
    case StyleChoice::SelectionShape:
    case StyleChoice::RectStyle:
    case StyleChoice::OvalStyle:
    case StyleChoice::RoundRectStyle:
      return {0, 2, 0};
    case StyleChoice::LineStyle:
    case StyleChoice::ArrowLineStyle:
      return {1, 4, kSolidLine};
    case StyleChoice::BrushShape:
    case StyleChoice::ArrowHeadKind:
    case StyleChoice::SprayShape:
    case StyleChoice::TextBackground:
      break;
  }
  return {0, 1, 0};
}

ToolOptions::ToolOptions(SettingValues& settings, QObject* parent) : QObject(parent), m_settings(settings) {}

int ToolOptions::foreColor() const {
  return m_settings.intValue(keys::edForeColor) & kWhite;
}

int ToolOptions::backColor() const {
  return m_settings.intValue(keys::edBackColor) & kWhite;
}

void ToolOptions::setForeColor(int bgr) {
  m_settings.setInt(keys::edForeColor, bgr & kWhite);
  emit colorsChanged();
}

void ToolOptions::setBackColor(int bgr) {
  m_settings.setInt(keys::edBackColor, bgr & kWhite);
  emit colorsChanged();
}

void ToolOptions::setDefaultColors() {
  m_settings.setInt(keys::edForeColor, kBlack);
  m_settings.setInt(keys::edBackColor, kWhite);
  emit colorsChanged();
}

// The foreground is saved before it is overwritten; both values come through the getters, so they
// are already masked.
void ToolOptions::swapColors() {
  const int fore = foreColor();
  m_settings.setInt(keys::edForeColor, backColor());
  m_settings.setInt(keys::edBackColor, fore);
  emit colorsChanged();
}

int ToolOptions::width(WidthBox box) const {
  // A stored 80 for Brush reads as 20, and the stored value is not rewritten.
  if (!widthEditable(box)) return 1;
  const WidthLimits limits = widthLimits(box);
  return std::clamp(m_settings.intValue(keys::rbw.at(static_cast<size_t>(box))), limits.low, limits.high);
}

void ToolOptions::setWidth(WidthBox box, int value) {
  const WidthLimits limits = widthLimits(box);
  // setWidth(Line, 0) stores 1; widthChanged is emitted even when the stored value stays the same.
  m_settings.setInt(keys::rbw.at(static_cast<size_t>(box)), std::clamp(value, limits.low, limits.high));
  emit widthChanged(box);
}

bool ToolOptions::widthEditable(WidthBox box) const {
  const StyleChoice* lineStyle = lineStyleOf(box);
  return lineStyle == nullptr || style(*lineStyle) == kSolidLine;
}

int ToolOptions::style(StyleChoice choice) const {
  const StyleRange range = styleRange(choice);
  const int value = m_settings.intValue(styleKey(choice));
  return value < range.low || value > range.high ? range.fallback : value;
}

void ToolOptions::setStyle(StyleChoice choice, int value) {
  const StyleRange range = styleRange(choice);
  // An out-of-range choice is dropped without storing and without a signal.
  if (value < range.low || value > range.high) return;
  m_settings.setInt(styleKey(choice), value);
  const bool lineStyle = choice == StyleChoice::LineStyle || choice == StyleChoice::ArrowLineStyle;
  // Runs before styleChanged, so widthChanged comes first and the new style is announced with the
  // width already at 1.
  if (lineStyle && value != kSolidLine) setWidth(widthOfLineStyle(choice), 1);
  emit styleChanged(choice);
}

}  // namespace pictoly
