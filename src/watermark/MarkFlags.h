#pragma once

#include <QFlags>

namespace pictoly {

// The marks a capture can carry. A scheduled task stores its choice as the number (0 = none).
enum class Mark { Picture = 1, Text = 2, DateStamp = 4 };
Q_DECLARE_FLAGS(MarkFlags, Mark)
Q_DECLARE_OPERATORS_FOR_FLAGS(MarkFlags)

// A task's stored number; bits other than the three marks are ignored.
inline MarkFlags markFlagsFromInt(int value) {
  return MarkFlags::fromInt(value & (int(Mark::Picture) | int(Mark::Text) | int(Mark::DateStamp)));
}

}  // namespace pictoly
