#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The size boxes of the watermark text and of the text tool: Chinese size names and point numbers,
// both ways.
namespace pictoly::fontsizes {

// The boxes' list, names first, in the order shown.
QStringList choices();

// The points a text stands for: a size name, or a number above 0 (capped at `maxPoints`). Nothing for
// any other text, which leaves the size as it was.
std::optional<double> fromText(const QString& text, double maxPoints);

// How a size is shown: its name when one stands for it (小初 too), else the number.
QString text(double points);

}  // namespace pictoly::fontsizes
