#pragma once

#include <QImage>
#include <span>

namespace pictoly {

struct RedactionArea;

// Pixelates a patch in place: the blocks are the cells between the given column and row edges
// (blockEdges()). Every pixel of a block that lies inside `mask` (null: every pixel) takes the exact mean
// of those pixels, each channel rounded to the nearest whole value; pixels outside the mask keep their
// value and take no part in the mean. A block cut by the shape's border is thus averaged over its part
// inside the shape only: every changed pixel carries a mean, and nothing outside the shape leaks in.
// The means replace the pixels, so nothing of the original can be worked back out of a block.
void mosaicBlocks(QImage& patch, const QImage& mask, std::span<const int> columnEdges, std::span<const int> rowEdges);

// The area's new pixels (Format_RGB32, the area's size): blocks of `block` x `block` image pixels aligned
// to the selection's top-left corner, partial blocks at the edges averaged over what they cover. A block
// size of 1 changes nothing.
QImage mosaicOf(const QImage& image, const RedactionArea& area, int block);

}  // namespace pictoly
