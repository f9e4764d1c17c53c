#pragma once

#include "editor/tools/SelectionFrame.h"

#include <QImage>

namespace pictoly {

// Every pixel becomes the nearest grey (g, g, g): g = (R + G + B) / 3 rounded to nearest.
QImage greyed(const QImage& image);

// Every channel of each pixel inside the selection's shape becomes 255 - value; twice gives the image back.
QImage inverted(const QImage& image, const SelectionFrame& selection);

}  // namespace pictoly
