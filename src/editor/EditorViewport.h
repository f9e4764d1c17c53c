#pragma once

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QTransform>
#include <array>

namespace pictoly {

// The keys that scroll the canvas, and what a wheel notch becomes.
enum class ScrollKey { PageUp, PageDown, Home, End, Left, Right, Up, Down };

// How the editor shows the image on its canvas: one transform from image pixels to canvas pixels made of
// the zoom and the two scroll values, the scroll bars' maxima and visibility, and the scrolling rules of
// keys, wheel, pan and a stroke that runs past the edge. Canvas pixels are logical pixels of the canvas
// area (scroll bars included in canvasSize); scroll values count canvas pixels.
class EditorViewport {
 public:
  // 255 twips: the thickness of a scroll bar.
  static constexpr int kDefaultBarExtent = 17;
  static constexpr int kPageStep = 990;
  static constexpr int kArrowStep = 90;
  static constexpr std::array<int, 12> kZoomLevels{10, 25, 33, 50, 67, 100, 150, 200, 300, 400, 600, 800};

  void setImageSize(QSize size);
  void setCanvasSize(QSize size);
  void setBarExtent(int pixels);
  QSize imageSize() const { return m_image; }
  QSize canvasSize() const { return m_canvas; }

  int zoomPercent() const { return kZoomLevels[m_zoomLevel]; }
  // One zoom level in or out (Ctrl+wheel, Ctrl+plus, Ctrl+minus), keeping the image point under `anchor`
  // (a canvas point) where it is. False at the last level.
  bool zoomIn(QPoint anchor);
  bool zoomOut(QPoint anchor);
  // Back to 100 %, the view at the image's top-left corner.
  void resetZoom();

  // The image at the zoom, in canvas pixels (a partly covered last pixel counts).
  QSize contentSize() const;
  bool horizontalBarShown() const { return m_hBar; }
  bool verticalBarShown() const { return m_vBar; }
  // The canvas without the bars shown.
  QSize visibleSize() const;
  int horizontalMaximum() const { return m_hMax; }
  int verticalMaximum() const { return m_vMax; }
  int horizontalValue() const { return m_h; }
  int verticalValue() const { return m_v; }
  QPoint scroll() const { return {m_h, m_v}; }

  // Scroll values, each clamped to 0..maximum.
  void setScroll(QPoint values);
  void resetScroll() { setScroll({0, 0}); }
  // Page Up/Down by 990, arrows by 90, Home/End to the top/bottom. False when nothing moved.
  bool scrollByKey(ScrollKey key);
  // The arrow a wheel notch stands for: down or right (up or left) by the bars shown and the vertical value.
  ScrollKey keyForWheel(bool down) const;

  // Pan: the image follows the pointer by its offset since the press, never beyond the image's edges.
  void startPan(QPoint canvasPoint);
  void panTo(QPoint canvasPoint);

  // While a stroke runs: a pointer beyond the visible part of the image scrolls by its distance past the
  // edge. Returns the scroll made.
  QPoint autoScroll(QPoint canvasPoint);

  // Image pixel -> canvas pixel.
  QTransform imageToCanvas() const;
  // The image pixel under a canvas point (also outside the image: a stroke may leave it).
  QPoint canvasToImage(QPoint canvasPoint) const;
  QPointF canvasToImage(QPointF canvasPoint) const;
  // The canvas pixels that show the image pixels of `imageRect` (to repaint a damaged area).
  QRect imageToCanvas(const QRect& imageRect) const;
  // The image pixels shown in the canvas pixels of `canvasRect` (to paint an exposed area).
  QRect canvasToImage(const QRect& canvasRect) const;

 private:
  void layOut();
  void zoomTo(int level, QPoint anchor);
  QPoint scrollTarget(ScrollKey key) const;

  QSize m_image;
  QSize m_canvas;
  int m_barExtent = kDefaultBarExtent;
  int m_zoomLevel = 5;  // 100 %
  bool m_hBar = false;
  bool m_vBar = false;
  int m_hMax = 0;
  int m_vMax = 0;
  int m_h = 0;
  int m_v = 0;
  QPoint m_panPress;
  QPoint m_panScroll;
};

}  // namespace pictoly
