/*
 * Formats the three status-bar panes from plain values; only pointerPaneText chooses between
 * cases, by whether a frame is shown and where the pointer is.
 */
#include "editor/EditorStatusText.h"

#include <algorithm>

namespace pictoly {

namespace {

const QChar kTimes(0x00D7);

QString sizeText(QSize size) {
  return QString::number(size.width()) + kTimes + QString::number(size.height());
}

QString pointText(QPoint point) {
  return QString::number(point.x()) + QLatin1Char(',') + QString::number(point.y());
}

}  // namespace

QString sizePaneText(QSize imageSize) {
  return sizeText(imageSize) + kTimes + QStringLiteral("16M");
}

QString pointerPaneText(const PointerPaneState& state) {
  if (state.frame) {
    const bool pointerElsewhere = state.pointer && !state.pointerOverFrame && !state.drawingFrame;
    if (!pointerElsewhere) {
      // A frame at (-10,5) of 50×20 on an 800×600 image shows "0,5 40×20": the corner is clamped
      // to 0 and only the part on the image is measured.
      const QRect frame = state.frame->normalized();
      const QRect onImage = frame.intersected(QRect(QPoint(0, 0), state.imageSize));
      const QPoint corner(std::max(frame.left(), 0), std::max(frame.top(), 0));
      return pointText(corner) + QLatin1Char(' ') + sizeText(onImage.size());
    }
  }
  if (state.pointer) return pointText(*state.pointer);
  return QStringLiteral("0,0 ") + sizeText(state.imageSize);
}

QString zoomPaneText(int zoomPercent) {
  return QString::number(zoomPercent) + QLatin1Char('%');
}

}  // namespace pictoly
