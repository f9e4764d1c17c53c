#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The size box of the watermark text: Chinese size names and point numbers, both ways.
namespace pictoly::watermark {

// The box's list, names first, in the order shown.
QStringList fontSizeChoices();

// The points a text stands for: a size name, or a number above 0 (capped at 100). Nothing for any
// other text, which leaves the size as it was.
std::optional<double> fontSizeFromText(const QString& text);

// How a size is shown: its name when one stands for it (小初 too), else the number.
QString fontSizeText(double points);

}  // namespace pictoly::watermark
