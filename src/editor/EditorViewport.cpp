/*
 * Keeps the zoom level and the two scroll values that map image pixels to canvas pixels. Every
 * change of image size, canvas size, bar thickness or zoom runs layOut, which recomputes the bars
 * and maxima and then re-clamps the scroll. Point and rectangle conversions use 64-bit integer
 * division with explicit floor or ceiling.
 */
#include "editor/EditorViewport.h"

#include <algorithm>
#include <cmath>

namespace pictoly {

namespace {

// Division rounded toward negative infinity, where C++ truncates toward zero: -7 / 2 gives -3 with
// remainder -1, so the result becomes -4.
qint64 floorDiv(qint64 a, qint64 b) {
  const qint64 q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

qint64 ceilDiv(qint64 a, qint64 b) {
  return -floorDiv(-a, b);
}

}  // namespace

void EditorViewport::setImageSize(QSize size) {
  m_image = size;
  layOut();
}

void EditorViewport::setCanvasSize(QSize size) {
  m_canvas = size;
  layOut();
}

void EditorViewport::setBarExtent(int pixels) {
  m_barExtent = pixels;
  layOut();
}

QSize EditorViewport::contentSize() const {
  const int zoom = zoomPercent();
  // A partly covered last pixel counts: 333 pixels at 33 % is 109.89, so 110.
  return {static_cast<int>(ceilDiv(qint64(m_image.width()) * zoom, 100)),
          static_cast<int>(ceilDiv(qint64(m_image.height()) * zoom, 100))};
}

QSize EditorViewport::visibleSize() const {
  return {std::max(0, m_canvas.width() - (m_vBar ? m_barExtent : 0)),
          std::max(0, m_canvas.height() - (m_hBar ? m_barExtent : 0))};
}

// A bar is shown when the image is larger than the visible area, which the other bar narrows.
void EditorViewport::layOut() {
  const QSize content = contentSize();
  m_hBar = content.width() > m_canvas.width();
  m_vBar = content.height() > m_canvas.height();
  // Each bar narrows the other's room, so two more rounds settle them: on a 500×500 canvas with
  // 17-pixel bars, content 490×510 first shows only the vertical bar, which leaves 483 wide, so
  // the horizontal bar appears too.
  for (int round = 0; round < 2; ++round) {
    m_hBar = content.width() > m_canvas.width() - (m_vBar ? m_barExtent : 0);
    m_vBar = content.height() > m_canvas.height() - (m_hBar ? m_barExtent : 0);
  }
  const QSize visible = visibleSize();
  m_hMax = std::max(0, content.width() - visible.width());
  m_vMax = std::max(0, content.height() - visible.height());
  // Re-clamps the current scroll to the new maxima, which shrink when the canvas grows or the zoom
  // falls.
  setScroll({m_h, m_v});
}

void EditorViewport::setScroll(QPoint values) {
  m_h = std::clamp(values.x(), 0, m_hMax);
  m_v = std::clamp(values.y(), 0, m_vMax);
}

bool EditorViewport::zoomIn(QPoint anchor) {
  if (m_zoomLevel + 1 >= static_cast<int>(kZoomLevels.size())) return false;
  zoomTo(m_zoomLevel + 1, anchor);
  return true;
}

bool EditorViewport::zoomOut(QPoint anchor) {
  if (m_zoomLevel == 0) return false;
  zoomTo(m_zoomLevel - 1, anchor);
  return true;
}

void EditorViewport::resetZoom() {
  m_zoomLevel = 5;
  m_h = m_v = 0;
  layOut();
}

void EditorViewport::zoomTo(int level, QPoint anchor) {
  // The anchor's image point is taken at the old zoom, before the level changes: anchor x 100 at
  // 100 % with no scroll is image x 100, which at 200 % needs scroll 200 − 100 = 100.
  const QPointF imagePoint = canvasToImage(QPointF(anchor));
  m_zoomLevel = level;
  layOut();
  const double zoom = zoomPercent() / 100.0;
  setScroll({static_cast<int>(std::lround(imagePoint.x() * zoom - anchor.x())),
             static_cast<int>(std::lround(imagePoint.y() * zoom - anchor.y()))});
}

QPoint EditorViewport::scrollTarget(ScrollKey key) const {
  switch (key) {
    case ScrollKey::PageUp:
      return {m_h, m_v - kPageStep};
    case ScrollKey::PageDown:
      return {m_h, m_v + kPageStep};
    case ScrollKey::Home:
      return {m_h, 0};
    case ScrollKey::End:
      return {m_h, m_vMax};
    case ScrollKey::Left:
      return {m_h - kArrowStep, m_v};
    case ScrollKey::Right:
      return {m_h + kArrowStep, m_v};
    case ScrollKey::Up:
      return {m_h, m_v - kArrowStep};
    case ScrollKey::Down:
      return {m_h, m_v + kArrowStep};
  }
  return scroll();
}

bool EditorViewport::scrollByKey(ScrollKey key) {
  const QPoint before = scroll();
  setScroll(scrollTarget(key));
  return scroll() != before;
}

ScrollKey EditorViewport::keyForWheel(bool down) const {
  // With both bars shown, a notch scrolls vertically until the bottom (or top) is reached, and
  // sideways after that.
  if (m_hBar && m_vBar) {
    if (down) return m_v < m_vMax ? ScrollKey::Down : ScrollKey::Right;
    return m_v > 0 ? ScrollKey::Up : ScrollKey::Left;
  }
  if (down) return m_vBar ? ScrollKey::Down : ScrollKey::Right;
  return m_vBar ? ScrollKey::Up : ScrollKey::Left;
}

void EditorViewport::startPan(QPoint canvasPoint) {
  m_panPress = canvasPoint;
  m_panScroll = scroll();
}

void EditorViewport::panTo(QPoint canvasPoint) {
  // Dragging 30 pixels right lowers the horizontal value by 30, so the image moves with the
  // pointer.
  setScroll(m_panScroll - (canvasPoint - m_panPress));
}

QPoint EditorViewport::autoScroll(QPoint canvasPoint) {
  const QPoint before = scroll();
  const QSize visible = visibleSize();
  const QSize content = contentSize();
  // The edge is the visible width or the image's right edge on the canvas, whichever is nearer, so
  // a pointer past the end of a narrow image counts as beyond it.
  const int right = std::min(visible.width(), content.width() - m_h);
  const int bottom = std::min(visible.height(), content.height() - m_v);
  int h = m_h;
  int v = m_v;
  if (canvasPoint.x() > right) h += canvasPoint.x() - right;
  if (canvasPoint.x() < 0) h += canvasPoint.x();
  if (canvasPoint.y() > bottom) v += canvasPoint.y() - bottom;
  if (canvasPoint.y() < 0) v += canvasPoint.y();
  setScroll({h, v});
  return scroll() - before;
}

QTransform EditorViewport::imageToCanvas() const {
  const double zoom = zoomPercent() / 100.0;
  return {zoom, 0, 0, zoom, double(-m_h), double(-m_v)};
}

QPoint EditorViewport::canvasToImage(QPoint canvasPoint) const {
  // The pixel under the canvas pixel's centre, as painting through imageToCanvas() samples it: a centre
  // on the border of two pixels shows the upper-left one.
  const qint64 zoom = zoomPercent();
  // At 200 %, canvas x 1 has its centre at 1.5, image 0.75: ceil(300 / 400) − 1 = 0. At 50 %,
  // canvas x 0 centres on image 1.0, the border, and ceil(100 / 100) − 1 = 0 picks the upper-left
  // pixel.
  return {static_cast<int>(ceilDiv((2 * (qint64(canvasPoint.x()) + m_h) + 1) * 100, 2 * zoom) - 1),
          static_cast<int>(ceilDiv((2 * (qint64(canvasPoint.y()) + m_v) + 1) * 100, 2 * zoom) - 1)};
}

QPointF EditorViewport::canvasToImage(QPointF canvasPoint) const {
  const double zoom = zoomPercent() / 100.0;
  return {(canvasPoint.x() + m_h) / zoom, (canvasPoint.y() + m_v) / zoom};
}

QRect EditorViewport::imageToCanvas(const QRect& imageRect) const {
  if (imageRect.isEmpty()) return {};
  const int zoom = zoomPercent();
  // Left and top round down and right and bottom round up, so every canvas pixel showing part of
  // an image pixel is repainted: at 33 %, image pixel 1 gives canvas pixel 0.
  const auto left = floorDiv(qint64(imageRect.left()) * zoom, 100) - m_h;
  const auto top = floorDiv(qint64(imageRect.top()) * zoom, 100) - m_v;
  const auto right = ceilDiv((qint64(imageRect.left()) + imageRect.width()) * zoom, 100) - m_h;
  const auto bottom = ceilDiv((qint64(imageRect.top()) + imageRect.height()) * zoom, 100) - m_v;
  return QRect(QPoint(int(left), int(top)), QPoint(int(right) - 1, int(bottom) - 1));
}

QRect EditorViewport::canvasToImage(const QRect& canvasRect) const {
  if (canvasRect.isEmpty()) return {};
  // Every image pixel that covers part of the area.
  const int zoom = zoomPercent();
  const auto left = floorDiv((qint64(canvasRect.left()) + m_h) * 100, zoom);
  const auto top = floorDiv((qint64(canvasRect.top()) + m_v) * 100, zoom);
  const auto right = ceilDiv((qint64(canvasRect.right()) + 1 + m_h) * 100, zoom);
  const auto bottom = ceilDiv((qint64(canvasRect.bottom()) + 1 + m_v) * 100, zoom);
  // Clipped to the image, so an exposed area outside it gives an empty or smaller rectangle.
  return QRect(QPoint(int(left), int(top)), QPoint(int(right) - 1, int(bottom) - 1))
      .intersected(QRect(QPoint(0, 0), m_image));
}

}  // namespace pictoly
