#pragma once

#include <QByteArray>
#include <QImage>

// Uncompressed Windows bitmaps, rows bottom-up, each row padded to a multiple of 4 bytes.
namespace pictoly::bmp {

// 24 bits a pixel. Empty for a null image or one too large for the format.
QByteArray encode24(const QImage& image);

// 8 bits a pixel with the 256-level grey palette (entry i is i, i, i); each pixel is its grey level.
QByteArray encodeGrey(const QImage& image);

// The palette grey nearest to a colour: the one closest to all three channels, which is their rounded mean
// (the mean is a multiple of 1/3, so it never lies half-way).
inline int greyLevel(QRgb colour) {
  return (qRed(colour) + qGreen(colour) + qBlue(colour) + 1) / 3;
}

}  // namespace pictoly::bmp
