#include "capture/FixedRegionSize.h"

#include <algorithm>

namespace pictoly {

FixedRegionSide checkFixedRegionSide(const QString& text, int desktopExtent) {
  const int extent = std::max(1, desktopExtent);
  FixedRegionSide side;
  side.scrollMaximum = extent;
  bool ok = false;
  const qint64 typed = text.toLongLong(&ok);
  // Only digits reach here, so a failed conversion is either empty or too long for any screen.
  const bool tooLong = !ok && !text.isEmpty();
  side.value = tooLong ? extent : static_cast<int>(std::clamp<qint64>(ok ? typed : 0, 1, extent));
  side.textChanged = tooLong || !ok || typed != side.value;
  side.text = side.textChanged ? QString::number(side.value) : text;
  side.scrollPosition = side.scrollMaximum - side.value;
  return side;
}

QString fixedRegionTextFromScroll(int scrollMaximum, int scrollPosition) {
  return QString::number(scrollMaximum - scrollPosition);
}

bool isFixedRegionKey(QChar c) {
  return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('\b');
}

}  // namespace pictoly
