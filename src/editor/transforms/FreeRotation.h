#pragma once

#include "editor/transforms/PixelMoves.h"

#include <QImage>
#include <optional>

namespace pictoly {

// The angles that are right-angle turns (180, -180, 90, -90 degrees; positive is clockwise on screen).
std::optional<RightAngle> rightAngleOf(double degrees);

// The size of an image of `size` turned by `degrees`: the spread of its four corners, each coordinate
// rounded to the nearest integer (halves to even).
QSize freeRotationSize(QSize size, double degrees);

enum class Sampling { Bilinear, Nearest };

// The image turned by `degrees` about its centre into a picture of freeRotationSize(), centre on centre;
// what the turned image does not cover is `fill`.
QImage rotatedFree(const QImage& image, double degrees, QRgb fill, Sampling sampling = Sampling::Bilinear);

}  // namespace pictoly
