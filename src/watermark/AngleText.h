#pragma once

#include <QChar>
#include <QString>
#include <optional>

// The text of the watermark's angle box: what may be typed and how the text is kept tidy.
namespace pictoly::watermark {

inline constexpr int kAngleMaxLength = 7;
inline constexpr double kMaxAngle = 90;

// Whether a typed character is taken: digits (at most two after the decimal point) and a minus sign
// typed at the start when there is none. `selectionStart`/`selectionLength` is what the character
// replaces (length 0: inserted at the cursor).
bool angleKeyAccepted(const QString& text, int selectionStart, int selectionLength, QChar key);

// The text after a change: always with a decimal point (".5" -> "0.5", "5" and "5." -> "5.00",
// "-.5" -> "-0.5"), and values beyond 90 or -90 replaced by "90.00" or "-90.00". Empty text and a lone
// minus sign are left while the user types.
QString normaliseAngleText(const QString& text);

// The angle a text stands for; 0 for empty text or a lone minus sign, nothing for other text.
std::optional<double> angleFromText(const QString& text);

// The form the slider writes: two decimals.
QString angleText(double degrees);

}  // namespace pictoly::watermark
