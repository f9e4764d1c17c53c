#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include "png/PngDecoder.h"

namespace pictoly::png {

// Reads a PNG file, composites its transparency onto a background and draws the result into a target
// picture. The editor pastes PNG files and places stamps through it with target and background the same
// picture, position (0, 0), no stretching, alpha and tRNS on.
class cLoadPNG {
 public:
  // The picture drawn into (left alone when null).
  void setPicBox(QImage* target) { m_picBox = target; }
  // The picture whose pixels lie behind transparent ones; without it a solid colour does.
  void setBackgroundPicture(QImage* background) { m_background = background; }
  // Composite grey+alpha and RGBA pictures (otherwise their alpha is dropped).
  void setAlpha(bool on) { m_alpha = on; }
  // Honour tRNS.
  void setTrans(bool on) { m_trans = on; }
  // Where the picture goes in target and background; without stretching the target takes the picture's size.
  void setToBkgrnd(bool stretch, int x, int y);
  // A solid background (0x00BBGGRR) used, when on and not 0, instead of the bKGD colour.
  void setOwnBkgndColor(bool on, quint32 colour);

  // The editor's way: `picture` is target and background, the image goes to (0, 0) unstretched, alpha and tRNS on.
  void setOntoPicture(QImage* picture);

  // Reads, decodes, composites and draws; errorNumber() is 0 on success.
  void openPNG(const QString& fileName);
  // The same for a file already in memory.
  void openPNGData(const QByteArray& file);

  int width() const { return int(m_decoded.header.width); }
  int height() const { return int(m_decoded.header.height); }
  int bitdepht() const { return m_decoded.header.bitDepth; }
  int colorType() const { return m_decoded.header.colorType; }
  int compression() const { return m_decoded.header.compression; }
  int filter() const { return m_decoded.header.filter; }
  int interlacing() const { return m_decoded.header.interlacing; }
  bool haveAlpha() const { return m_decoded.haveAlpha; }
  bool haveTransparence() const { return m_decoded.haveTransparence; }
  bool hasBKGDChunk() const { return m_decoded.hasBkgdChunk; }
  quint32 bkgdColor() const { return m_decoded.bkgdColor; }
  quint32 gama() const { return m_decoded.gamma; }
  QString modiTime() const { return m_decoded.modiTime; }
  QByteArray text() const { return m_decoded.text; }
  QByteArray zText() const { return m_decoded.zText; }
  int errorNumber() const { return int(m_decoded.error); }
  // What the user is told: a damaged compressed stream, a picture refused for its size; else empty.
  QString message() const { return m_message; }

 private:
  QImage composited(const QImage& picture);
  void draw(const QImage& picture);

  QImage* m_picBox = nullptr;
  QImage* m_background = nullptr;
  bool m_alpha = false;
  bool m_trans = false;
  bool m_stretch = false;
  QPoint m_at;
  bool m_ownColourOn = false;
  quint32 m_ownColour = 0;
  DecodedPng m_decoded;
  QString m_message;
};

// The text of a picture refused for its size, with the limit.
QString tooLargePngText(quint32 width, quint32 height);

}  // namespace pictoly::png
