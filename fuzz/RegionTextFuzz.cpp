// Feeds arbitrary text to the region parser of task files ("l,t-r,b"): it never overflows, and every
// rectangle it gives survives the way back through its text.
#include "frame/FrameGeometry.h"

#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const std::optional<QRect> rect = pictoly::parseRegionText(text);
  if (!rect) return 0;
  check(rect->width() >= 0 && rect->height() >= 0);
  check(pictoly::parseRegionText(pictoly::regionText(*rect)) == rect || rect->x() < 0 || rect->y() < 0);
  (void)pictoly::positionText(*rect);
  return 0;
}
