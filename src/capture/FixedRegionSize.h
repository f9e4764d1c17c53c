#pragma once

#include <QChar>
#include <QString>

namespace pictoly {

// One side of the fixed-region size (`gw` with the desktop width, `gh` with the desktop height) and
// its reversed scroll bar.
struct FixedRegionSide {
  int value = 1;  // what is written to the setting
  QString text;   // what the text box shows afterwards
  bool textChanged = false;
  int scrollMaximum = 0;  // the desktop extent
  int scrollPosition = 0;
};

// The checks run after every change of the text: values above the desktop extent become the extent,
// values below 1 (an empty text, "0") become 1; a valid text is left as typed.
FixedRegionSide checkFixedRegionSide(const QString& text, int desktopExtent);

// Moving the reversed scroll bar: the text it sets, to be checked like a typed one.
QString fixedRegionTextFromScroll(int scrollMaximum, int scrollPosition);

// The size boxes take only the digits 0 to 9 and backspace.
bool isFixedRegionKey(QChar c);

}  // namespace pictoly
