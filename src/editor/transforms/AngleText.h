#pragma once

#include <QChar>
#include <QString>

namespace pictoly {

// The rules of the rotation angle box: degrees from -180 to 180, positive clockwise; the fine bar counts
// hundredths, the slider whole degrees.
inline constexpr int kAngleBoxLength = 7;

struct AngleEdit {
  QString text;
  int cursor = 0;
  int selectionStart = 0;  // with selectionLength 0 when nothing is selected
  int selectionLength = 0;
};

// Whether a typed character goes into the box: digits while at most two follow the decimal point, a
// minus sign at the start when there is none yet. Backspace and the cursor keys are not characters.
bool angleKeyAccepted(const AngleEdit& edit, QChar typed);

// The degrees a box text stands for, within -180 ... 180; anything unreadable is 0.
double angleOfText(const QString& text);

// The box's text for a value that came from the bar or the slider: "0.00" style.
QString angleText(double degrees);

// Whether the typed text must be replaced by the clamped value (a number beyond +-180).
bool angleTextOutOfRange(const QString& text);

// The clamped value as the box then shows it ("180", "-180").
QString clampedAngleText(const QString& text);

int angleBarValue(double degrees);
int angleSliderValue(double degrees);

}  // namespace pictoly
