#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

// Typed views of stored setting texts. Nothing means the text does not convert (letters where a
// number belongs, a number out of range); callers then keep their previous value.
namespace pictoly::conversions {

// "True"/"False" in any letter case, or a number: 0 is false, anything else true.
std::optional<bool> toBool(const QString& text);
// Decimal numbers rounded to the nearest whole number, halves to the even one (2.5 -> 2, 3.5 -> 4),
// then checked against the type's range.
std::optional<qint16> toInt16(const QString& text);
std::optional<qint32> toInt32(const QString& text);
std::optional<quint8> toByte(const QString& text);
// Decimal number with "." as the decimal point; infinities and NaN do not convert.
std::optional<double> toReal(const QString& text);

QString boolText(bool value);
QString intText(qint64 value);
QString realText(double value);

// Rounds halves to the even neighbour whatever the floating-point rounding mode is.
double roundHalfToEven(double value);

}  // namespace pictoly::conversions
