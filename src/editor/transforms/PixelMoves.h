#pragma once

#include "editor/tools/SelectionFrame.h"

#include <QImage>
#include <optional>

namespace pictoly {

// A turn by a right angle; each pixel moves exactly, nothing is resampled.
enum class RightAngle { Half, Clockwise, CounterClockwise };

QImage rotatedRightAngle(const QImage& image, RightAngle turn);

enum class MirrorAxis { Horizontal, Vertical };

// The whole image flipped, or only the selection's block flipped inside itself. Within the block only
// the pixels inside the selection's shape change; pixels whose mirror lies off the image keep theirs.
QImage mirrored(const QImage& image, MirrorAxis axis, const std::optional<SelectionFrame>& selection = std::nullopt);

}  // namespace pictoly
