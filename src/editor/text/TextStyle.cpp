/*
 * Reads the stored text settings over a base style, turns a style into a pixel-sized font, and
 * maps a point size to the shadow's offset. readTextStyle cleans each stored value, so a style
 * read from settings carries a finite, positive, capped size into textFont and shadowOffset.
 */
#include "editor/text/TextStyle.h"

#include "settings/SettingValues.h"

#include <algorithm>
#include <cmath>

namespace pictoly {

namespace {

template <typename Enum>
Enum alignmentOf(int stored, Enum fallback) {
  // Values 0 to 2 cast straight to either enum, whose members are numbered 0 to 2. Anything else,
  // negatives included, takes the fallback.
  return stored >= 0 && stored <= 2 ? static_cast<Enum>(stored) : fallback;
}

}  // namespace

TextStyle readTextStyle(const SettingValues& settings, TextStyle base) {
  TextStyle style = std::move(base);
  const QString name = settings.text(keys::FontName);
  // An empty stored name takes the default style's font name.
  style.fontName = name.isEmpty() ? TextStyle{}.fontName : name;
  const double size = settings.realValue(keys::FontSize);
  // NaN, infinity, zero and negative sizes take the default size. Sizes above the maximum are
  // clamped to it.
  style.pointSize = std::isfinite(size) && size > 0 ? std::min(size, kMaxTextPointSize) : TextStyle{}.pointSize;
  style.bold = settings.boolValue(keys::FontBold);
  style.italic = settings.boolValue(keys::FontItalic);
  style.underline = settings.boolValue(keys::FontUnderline);
  style.shadow = settings.boolValue(keys::FontShadow);
  style.align = alignmentOf(settings.intValue(keys::FontAlign), TextAlign::Centre);
  style.valign = alignmentOf(settings.intValue(keys::FontVAlign), TextVAlign::Middle);
  return style;
}

QFont textFont(const TextStyle& style) {
  QFont font(style.fontName);
  // Points times 96/72, rounded: 9 points give 12 pixels. A size small enough to round to 0
  // becomes 1 pixel.
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(style.pointSize * 96.0 / 72.0))));
  font.setBold(style.bold);
  font.setItalic(style.italic);
  font.setUnderline(style.underline);
  return font;
}

int shadowOffset(double pointSize) {
  // Each bound is exclusive: 15.9 points give 1, 16 give 2, and 200 or more give 8.
  if (pointSize < 16) return 1;
  if (pointSize < 36) return 2;
  if (pointSize < 72) return 3;
  if (pointSize < 100) return 4;
  if (pointSize < 200) return 6;
  return 8;
}

}  // namespace pictoly
