/*
 * Decodes PNG bytes with decodePng under the alpha and tRNS switches, composites any alpha over a
 * background picture or a solid colour, and paints the result into the target picture. The setters
 * only store state that openPNGData reads later. The decoded result and the message stay behind
 * for the getters.
 */
#include "png/cLoadPNG.h"

#include <QFile>
#include <QPainter>

#include "common/LoadLimit.h"
#include "common/RegularFile.h"
#include "png/PngComposite.h"

namespace pictoly::png {

namespace {

// Room added around a background picture that has to grow to take the image.
constexpr int kGrowMargin = 16;

QRgb fromBgr(quint32 colour) {
  // The colour is stored as 0x00BBGGRR with red in the low byte: 0x00336699 gives red 0x99, green
  // 0x66 and blue 0x33.
  return qRgb(int(colour & 0xff), int((colour >> 8) & 0xff), int((colour >> 16) & 0xff));
}

}  // namespace

QString tooLargePngText(quint32 width, quint32 height) {
  return QStringLiteral("图像太大（") + QString::number(width) + QStringLiteral(" × ") + QString::number(height) +
         QStringLiteral(" 像素）。只能打开解码后不超过 ") + QString::number(kMaxLoadBytes / (qint64(1024) * 1024)) +
         QStringLiteral(" MB（每像素 4 字节）的图像。");
}

void cLoadPNG::setToBkgrnd(bool stretch, int x, int y) {
  m_stretch = stretch;
  m_at = QPoint(x, y);
}

void cLoadPNG::setOwnBkgndColor(bool on, quint32 colour) {
  m_ownColourOn = on;
  m_ownColour = colour;
}

void cLoadPNG::setOntoPicture(QImage* picture) {
  setPicBox(picture);
  setBackgroundPicture(picture);
  setToBkgrnd(false, 0, 0);
  setAlpha(true);
  setTrans(true);
}

void cLoadPNG::openPNG(const QString& fileName) {
  QFile file;
  QByteArray bytes;
  // Only a regular file: a FIFO would block in open() until some program writes to it.
  if (regularfile::openForReading(file, fileName)) bytes = file.readAll();
  openPNGData(bytes);
}

void cLoadPNG::openPNGData(const QByteArray& file) {
  m_decoded = decodePng(file, {m_alpha, m_trans});
  // A picture refused for its size gets its own text with the dimensions; every other outcome
  // passes the decoder's message through.
  m_message = m_decoded.error == PngError::TooLarge ? tooLargePngText(m_decoded.header.width, m_decoded.header.height)
                                                    : m_decoded.message;
  if (m_decoded.error != PngError::None) return;
  draw(composited(m_decoded.image));
}

QImage cLoadPNG::composited(const QImage& picture) {
  if (!picture.hasAlphaChannel()) return picture;
  if (!m_background) {
    // An own colour of 0 counts as off, so the bKGD colour is used.
    const quint32 colour = m_ownColourOn && m_ownColour != 0 ? m_ownColour : m_decoded.bkgdColor;
    return compositeOver(picture, fromBgr(colour));
  }
  const QSize needed(m_at.x() + picture.width(), m_at.y() + picture.height());
  if (m_background->width() < needed.width() || m_background->height() < needed.height()) {
    // Only an axis that is too small grows, to what is needed plus the margin. E.g. a 100x100
    // background with the image needing 120x80 becomes 136x100, with the old pixels at the top
    // left and the new area white.
    QImage grown(qMax(m_background->width(), needed.width() + kGrowMargin),
                 qMax(m_background->height(), needed.height() + kGrowMargin), QImage::Format_RGB32);
    grown.fill(Qt::white);
    QPainter(&grown).drawImage(0, 0, *m_background);
    *m_background = grown;
  }
  return compositeOver(picture, *m_background, m_at);
}

void cLoadPNG::draw(const QImage& picture) {
  if (!m_picBox) return;
  // Stretching keeps an existing target's size; an empty target, or no stretching, takes the
  // picture's size.
  const QSize size = m_stretch && !m_picBox->isNull() ? m_picBox->size() : picture.size();
  QImage target(size, QImage::Format_RGB32);
  target.fill(Qt::white);
  QPainter painter(&target);
  if (m_stretch) {
    painter.drawImage(QRect(m_at, size), picture);
  } else {
    painter.drawImage(m_at, picture);
  }
  painter.end();
  *m_picBox = target;
}

}  // namespace pictoly::png
