#pragma once

#include <QWidget>
#include <functional>

class QPainter;

namespace pictoly {

class EditorDocument;
class EditorViewport;

// The editor's canvas: the image drawn through the viewport's transform over a grey background, or over
// silver cross-hatching on white with the grid on. It repaints only what changed: the damaged image area
// after a change, everything after a new size, zoom or scroll.
class EditorCanvas final : public QWidget {
  Q_OBJECT
 public:
  static constexpr QRgb kBackground = 0xffa0a0a0;  // RGB(160, 160, 160)
  static constexpr QRgb kGridLines = 0xffc0c0c0;   // RGB(192, 192, 192)

  EditorCanvas(EditorDocument& document, EditorViewport& viewport, QWidget* parent = nullptr);

  void setGrid(bool on);
  bool grid() const { return m_grid; }
  // The viewport's zoom or scroll changed: everything is drawn again.
  void viewChanged();
  // Drawn over the image within the exposed image area, the painter mapping image pixels (a tool's
  // live preview).
  using Overlay = std::function<void(QPainter& painter, const QRect& imageArea)>;
  void setOverlay(Overlay overlay) { m_overlay = std::move(overlay); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void imageChanged(const QRect& imageRect);

  EditorDocument& m_document;
  EditorViewport& m_viewport;
  bool m_grid = true;
  Overlay m_overlay;
};

}  // namespace pictoly
