/*
 * Converts between QColor and 0x00BBGGRR integers. For example, 0x00336699 gives red 0x99, green
 * 0x66 and blue 0x33. The top byte is ignored on reading and written as zero.
 */
#include "pages/BgrColour.h"

namespace pictoly {

QColor colourFromBgr(qint32 bgr) {
  const auto value = static_cast<quint32>(bgr);
  return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                static_cast<int>((value >> 16) & 0xFF));
}

qint32 bgrFromColour(const QColor& colour) {
  const QColor rgb = colour.toRgb();
  return static_cast<qint32>(static_cast<quint32>(rgb.red()) | static_cast<quint32>(rgb.green()) << 8 |
                             static_cast<quint32>(rgb.blue()) << 16);
}

}  // namespace pictoly
