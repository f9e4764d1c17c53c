/*
 * Routes mouse and wheel input to the current tool in image pixels, keeps the canvas widget and
 * both scroll bars in step with the viewport, and gives tools a ToolCanvas that reaches the
 * document and this view. Every change of scroll, zoom or size ends in showViewport, which lays
 * out the canvas and the bars from the viewport and then tells the canvas that the view changed. A
 * stroke that runs past the visible image scrolls the view, and a timer repeats that while the
 * pointer rests. On each selection change, the frame's old and new areas are both repainted.
 */
#include "editor/window/EditorView.h"

#include "editor/EditorCanvas.h"
#include "editor/EditorDocument.h"
#include "editor/tools/EditorTool.h"
#include "editor/tools/ToolPictures.h"

#include <QMouseEvent>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>

namespace pictoly {

// The tools' port onto the document and this view.
class EditorView::Canvas final : public ToolCanvas {
 public:
  // Only keeps the reference, and the view owns this object through m_canvas, so building it in
  // the view's initializer list needs nothing that the constructor body sets up.
  explicit Canvas(EditorView& view) : m_view(view) {}
  const QImage& image() const override { return m_view.m_document.image(); }
  void commit(const QRect& area, const QImage& patch) override { m_view.m_document.commitPixels(area, patch); }
  // Goes through repaintImageArea, so the image area is turned into canvas pixels with a one-pixel
  // margin.
  void update(const QRect& area) override { m_view.repaintImageArea(area); }
  // `delta` is in image pixels; scrollImageBy scales it by the zoom before scrolling.
  void scrollBy(QPoint delta) override { m_view.scrollImageBy(delta); }
  void setToolTip(const QString& text) override { m_view.QWidget::setToolTip(text); }
  // A frame replaces the document's selection and nothing removes it; either way the document's
  // selectionChanged drives the frame repaint set up in the constructor.
  void setSelection(const std::optional<SelectionFrame>& frame) override {
    if (frame) {
      m_view.m_document.setSelection(*frame);
    } else {
      m_view.m_document.removeSelection();
    }
  }
  std::optional<SelectionFrame> selection() const override {
    const EditorDocument& document = m_view.m_document;
    // Nothing while the document has no selection, so tools can't read a stale frame.
    return document.isSel() ? std::optional(document.selection()) : std::nullopt;
  }
  // Uses the global cursor position, so the menu opens where the mouse is now.
  void showSelectionMenu() override { emit m_view.selectionMenuRequested(QCursor::pos()); }

 private:
  EditorView& m_view;
};

EditorView::EditorView(EditorDocument& document, QWidget* parent)
    : QWidget(parent), m_document(document), m_canvas(std::make_unique<Canvas>(*this)) {
  setObjectName(QStringLiteral("EditorView"));
  // Moves without a button held still reach trackPointer and the tool, which keeps the pointer
  // read-out and the tool cursor current.
  setMouseTracking(true);
  // The canvas under the bars paints; the mouse is this view's, for the tools.
  m_canvasWidget = new EditorCanvas(m_document, m_viewport, this);
  m_canvasWidget->setAttribute(Qt::WA_TransparentForMouseEvents);
  // The tool's live preview is drawn on each canvas paint; with no tool nothing is added.
  m_canvasWidget->setOverlay([this](QPainter& painter, const QRect& imageArea) {
    if (m_tool) m_tool->paintPreview(painter, imageArea);
  });
  setFocusPolicy(Qt::StrongFocus);
  // Each tick scrolls once more; if the timer is still running after that step, the tool also gets
  // the image pixel now under the resting pointer, because scrolling moved the image under it.
  m_autoScroll = new QTimer(this);
  m_autoScroll->setInterval(kAutoScrollMs);
  connect(m_autoScroll, &QTimer::timeout, this, [this] {
    autoScrollStep();
    if (m_autoScroll->isActive() && m_tool) m_tool->move(toImage(m_strokePointer));
  });
  m_hBar = new QScrollBar(Qt::Horizontal, this);
  m_vBar = new QScrollBar(Qt::Vertical, this);
  m_corner = new QWidget(this);
  m_corner->setAutoFillBackground(true);
  // The viewport reserves this thickness for a bar when it works out the visible size; the
  // vertical bar's width stands for both bars.
  m_viewport.setBarExtent(m_vBar->sizeHint().width());
  for (QScrollBar* bar : {m_hBar, m_vBar}) {
    bar->setSingleStep(EditorViewport::kArrowStep);
    bar->setFocusPolicy(Qt::NoFocus);
    // m_syncingBars is true while showViewport writes ranges and values, so those writes don't
    // feed back into the viewport.
    connect(bar, &QScrollBar::valueChanged, this, [this] {
      if (m_syncingBars) return;
      m_viewport.setScroll({m_hBar->value(), m_vBar->value()});
      showViewport();
    });
  }
  // The canvas has followed the document already; the bars follow it here.
  connect(&m_document, &EditorDocument::sizeChanged, this, &EditorView::showViewport);
  connect(&m_document, &EditorDocument::viewReset, this, &EditorView::showViewport);
  // The frame (and its handles) is repainted wherever it changed, whoever changed it.
  connect(&m_document, &EditorDocument::selectionChanged, this, [this] {
    // The frame's area grown by 1 pixel left and top and by 2 right and bottom; for a frame at
    // (10,10) of 20×20 that is (9,9) of 23×23. Empty without a selection.
    const QRect now = m_document.isSel() ? m_document.frame().adjusted(-1, -1, 2, 2) : QRect();
    // The union of the old and new areas, so a frame that moved or vanished is also wiped from its
    // old place.
    repaintImageArea(m_frameArea | now);
    m_frameArea = now;
  });
}

EditorView::~EditorView() = default;

ToolCanvas& EditorView::toolCanvas() {
  return *m_canvas;
}

// The old stroke's timer stops so the new tool isn't fed its moves; clearing m_cursor makes
// showToolCursor set the cursor even when its shape is unchanged.
void EditorView::setTool(EditorTool* tool) {
  m_autoScroll->stop();
  m_tool = tool;
  m_cursor.reset();
  showToolCursor();
  m_canvasWidget->update();
}

void EditorView::showToolCursor() {
  // No tool leaves the cursor as it is; an unchanged cursor is not set again.
  if (!m_tool || m_cursor == m_tool->cursor()) return;
  m_cursor = m_tool->cursor();
  setCursor(toolCursor(*m_cursor));
}

void EditorView::scrollToOrigin() {
  m_viewport.setScroll({0, 0});
  showViewport();
}

void EditorView::setGrid(bool on) {
  m_canvasWidget->setGrid(on);
}

// The canvas covers the whole view and the bars lie over it. The viewport learns the size first,
// because which bars show and how much stays visible come from it.
void EditorView::showViewport() {
  m_canvasWidget->setGeometry(rect());
  m_viewport.setCanvasSize(size());
  const int extent = m_viewport.horizontalBarShown() || m_viewport.verticalBarShown() ? m_vBar->sizeHint().width() : 0;
  const QSize visible = m_viewport.visibleSize();
  m_syncingBars = true;
  m_hBar->setVisible(m_viewport.horizontalBarShown());
  m_vBar->setVisible(m_viewport.verticalBarShown());
  // Each bar runs along its edge only as far as the visible size, leaving the square at the corner
  // to m_corner.
  m_hBar->setGeometry(0, height() - extent, visible.width(), extent);
  m_vBar->setGeometry(width() - extent, 0, extent, visible.height());
  m_corner->setVisible(m_viewport.horizontalBarShown() && m_viewport.verticalBarShown());
  m_corner->setGeometry(visible.width(), visible.height(), extent, extent);
  m_hBar->setRange(0, m_viewport.horizontalMaximum());
  m_vBar->setRange(0, m_viewport.verticalMaximum());
  // At least 1, so a view with no visible width or height still gets a positive page step.
  m_hBar->setPageStep(std::max(1, visible.width()));
  m_vBar->setPageStep(std::max(1, visible.height()));
  m_hBar->setValue(m_viewport.horizontalValue());
  m_vBar->setValue(m_viewport.verticalValue());
  m_syncingBars = false;
  // Raised so the bars and corner stay above the canvas that now fills the view.
  m_hBar->raise();
  m_vBar->raise();
  m_corner->raise();
  m_canvasWidget->viewChanged();
}

void EditorView::repaintImageArea(const QRect& imageRect) {
  // One canvas pixel more on each side: a zoomed or anti-aliased edge reaches into it.
  m_canvasWidget->update(m_viewport.imageToCanvas(imageRect).adjusted(-1, -1, 1, 1));
}

// Image pixels times zoom give canvas pixels: a delta of (10, 0) at 200% moves the scroll by (20,
// 0).
void EditorView::scrollImageBy(QPoint delta) {
  const double zoom = m_viewport.zoomPercent() / 100.0;
  m_viewport.setScroll(m_viewport.scroll() + QPoint(qRound(delta.x() * zoom), qRound(delta.y() * zoom)));
  showViewport();
}

void EditorView::scrollByKey(ScrollKey key) {
  if (m_viewport.scrollByKey(key)) showViewport();
}

// Zooms about the view's centre; the bars are redone and zoomChanged emitted only when the zoom
// really changed.
void EditorView::zoomIn() {
  if (m_viewport.zoomIn(rect().center())) {
    showViewport();
    emit zoomChanged(m_viewport.zoomPercent());
  }
}

void EditorView::zoomOut() {
  if (m_viewport.zoomOut(rect().center())) {
    showViewport();
    emit zoomChanged(m_viewport.zoomPercent());
  }
}

void EditorView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  showViewport();
}

QPoint EditorView::toImage(QPointF canvasPoint) const {
  return m_viewport.canvasToImage(canvasPoint.toPoint());
}

// The pointer counts only inside the visible part (not over the bars) and over a pixel of the
// image; pointerMoved is emitted only when that result changes.
void EditorView::trackPointer(QPointF canvasPoint) {
  const QPoint at = toImage(canvasPoint);
  const QRect visible(QPoint(0, 0), m_viewport.visibleSize());
  std::optional<QPoint> pointer;
  if (visible.contains(canvasPoint.toPoint()) && m_document.image().rect().contains(at)) pointer = at;
  if (pointer != m_pointer) {
    m_pointer = pointer;
    emit pointerMoved();
  }
}

// Takes focus so that key scrolling comes here after a click; without a tool the press does
// nothing more.
void EditorView::mousePressEvent(QMouseEvent* event) {
  setFocus();
  if (!m_tool) return;
  m_tool->press(toImage(event->position()), event->button());
  showToolCursor();
  emit strokeChanged();
}

void EditorView::mouseMoveEvent(QMouseEvent* event) {
  trackPointer(event->position());
  if (!m_tool) return;
  // Only during a stroke is the pointer kept for auto-scroll; scrolling comes before the tool's
  // move so the tool sees the view after scrolling.
  if (m_tool->strokeActive()) {
    m_strokePointer = event->position();
    autoScrollStep();
  }
  m_tool->move(toImage(event->position()));
  showToolCursor();
}

void EditorView::autoScrollStep() {
  // A stroke that runs past the visible image scrolls the view after it, also while the pointer rests.
  const bool scrolled = !m_viewport.autoScroll(m_strokePointer.toPoint()).isNull();
  if (scrolled) showViewport();
  if (scrolled && m_tool && m_tool->strokeActive()) {
    if (!m_autoScroll->isActive()) m_autoScroll->start();
  } else {
    m_autoScroll->stop();
  }
}

// The timer stops before the tool ends the stroke, so no tick feeds a finished stroke.
void EditorView::mouseReleaseEvent(QMouseEvent* event) {
  m_autoScroll->stop();
  if (!m_tool) return;
  m_tool->release(toImage(event->position()), event->button());
  showToolCursor();
  emit strokeChanged();
}

void EditorView::wheelEvent(QWheelEvent* event) {
  // One notch is 120 units of angle; a smaller delta gives 0 notches and is ignored.
  const int notches = event->angleDelta().y() / 120;
  if (notches == 0) return;
  // Ctrl+wheel zooms one step per notch about the pointer and stops at the first step the viewport
  // refuses.
  if (event->modifiers() & Qt::ControlModifier) {
    for (int i = 0; i < std::abs(notches); ++i) {
      const QPoint anchor = event->position().toPoint();
      if (!(notches > 0 ? m_viewport.zoomIn(anchor) : m_viewport.zoomOut(anchor))) break;
    }
    showViewport();
    emit zoomChanged(m_viewport.zoomPercent());
    return;
  }
  // Each notch is one arrow key: down or right, up or left by the bars shown.
  for (int i = 0; i < std::abs(notches); ++i) scrollByKey(m_viewport.keyForWheel(notches < 0));
}

// Leaving the view clears the pointer, signalling only if it was over the image.
void EditorView::leaveEvent(QEvent* event) {
  QWidget::leaveEvent(event);
  if (m_pointer) {
    m_pointer.reset();
    emit pointerMoved();
  }
}

}  // namespace pictoly
