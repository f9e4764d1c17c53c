/*
 * Turns a selection frame into pixel results: marked shaped copies, their keyed-out floating form,
 * erased and cropped blocks, and grown canvases. Colours come in as 0x00BBGGRR numbers; rgbOf
 * turns them into QRgb and bgrAt turns them back. Each block is first copied as RGB32, so the
 * fills can treat its scan lines as 32-bit pixels. keyColour chooses the key, and copyOf,
 * carriesMarker and keyedOut share that key and its corner markers.
 */
#include "editor/SelectionPixels.h"

#include <QPainter>

namespace pictoly::selectionpixels {

namespace {

QRgb rgbOf(int bgr) {
  return qRgb(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

// The block of the frame on the image, in the document's pixel layout.
QImage blockOf(const QImage& image, const QRect& block) {
  return image.copy(block).convertToFormat(QImage::Format_RGB32);
}

// Sets every pixel of `picture` where `mask` (same size) is `inside` to `colour`.
void fillWhere(QImage& picture, const QImage& mask, bool inside, QRgb colour) {
  for (int y = 0; y < picture.height(); ++y) {
    // Writing whole QRgb words relies on `picture` being 32-bit, as blockOf makes it. The mask is
    // read one byte per pixel, and any nonzero byte counts as inside.
    auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
    const uchar* maskLine = mask.constScanLine(y);
    for (int x = 0; x < picture.width(); ++x)
      if ((maskLine[x] != 0) == inside) line[x] = colour;
  }
}

}  // namespace

int keyColour(int back) {
  const int b = back & kWhite;
  // For back 0: b = 0, a = 1, key = 0, which becomes 4. For white: a = white − 1, key = white − 2.
  // Any other background is kept as it is.
  const int a = b == kWhite ? b - 1 : b + 1;
  int key = a > 0 ? a - 1 : a + 1;
  if (key == 0) key = a + 3;
  if (key == kWhite) key = a - 3;
  return key;
}

int bgrAt(const QImage& image, int x, int y) {
  const QRgb pixel = image.pixel(x, y);
  return qRed(pixel) | (qGreen(pixel) << 8) | (qBlue(pixel) << 16);
}

QImage copyOf(const QImage& image, const SelectionFrame& frame, int key) {
  const QRect block = frame.rect & image.rect();
  QImage picture = blockOf(image, block);
  if (frame.shape == FrameShape::Rect || picture.isNull()) return picture;
  fillWhere(picture, frameShapeMask(picture.size(), frame.shape), false, rgbOf(key));
  picture.setPixel(0, 0, rgbOf((key + 1) & kWhite));
  picture.setPixel(picture.width() - 1, picture.height() - 1, rgbOf((key - 1) & kWhite));
  return picture;
}

bool carriesMarker(const QImage& picture, int key) {
  if (picture.isNull()) return false;
  const int first = bgrAt(picture, 0, 0);
  const int last = bgrAt(picture, picture.width() - 1, picture.height() - 1);
  if (key == 0) return first == key + 1 && last == key + 2;
  if (key == kWhite) return first == key - 1 && last == key - 2;
  return first == key + 1 && last == key - 1;
}

QImage keyedOut(const QImage& picture, int key) {
  QImage keyed = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  if (keyed.isNull()) return keyed;
  const QRgb keyRgb = rgbOf(key);
  keyed.setPixel(0, 0, keyRgb);
  keyed.setPixel(keyed.width() - 1, keyed.height() - 1, keyRgb);
  // An opaque pixel has the same word in premultiplied ARGB as from qRgb, so plain equality finds
  // the key colour; 0 is fully transparent.
  const QRgb left = key == 0 ? rgbOf(kWhite) : keyRgb;
  for (int y = 0; y < keyed.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(keyed.scanLine(y));
    for (int x = 0; x < keyed.width(); ++x)
      if (line[x] == left) line[x] = 0;
  }
  return keyed;
}

QImage erased(const QImage& image, const SelectionFrame& frame, int back) {
  QImage block = blockOf(image, frame.rect & image.rect());
  if (block.isNull()) return block;
  // The shape belongs to the whole frame, which may reach beyond the image.
  const QImage mask = frameShapeMask(frame.rect.size(), frame.shape);
  // This is where the clipped block starts inside the frame. A frame at (−10, −5) gives offset
  // (10, 5), and the mask is cut from there at the block's size.
  const QPoint offset = (frame.rect & image.rect()).topLeft() - frame.rect.topLeft();
  fillWhere(block, mask.copy(QRect(offset, block.size())), true, rgbOf(back));
  return block;
}

QImage cropped(const QImage& image, const SelectionFrame& frame, int back) {
  QImage block = blockOf(image, frame.rect & image.rect());
  if (block.isNull() || frame.shape == FrameShape::Rect) return block;
  fillWhere(block, frameShapeMask(block.size(), frame.shape), false, rgbOf(back));
  return block;
}

QImage grownTo(const QImage& image, QSize size, int back) {
  const QSize grown = image.size().expandedTo(size);
  if (grown == image.size()) return image;
  QImage canvas(grown, QImage::Format_RGB32);
  canvas.fill(rgbOf(back));
  QPainter painter(&canvas);
  // Source copies the image's pixels as they are instead of blending them over the filled
  // background.
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.drawImage(0, 0, image);
  return canvas;
}

}  // namespace pictoly::selectionpixels
