#include "editor/window/EditorView.h"

#include "editor/EditorDocument.h"
#include "editor/tools/EditorTool.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

namespace pictoly {
namespace {

const QColor kCanvasGrey(160, 160, 160);
const QColor kGridSilver(192, 192, 192);

}  // namespace

// The tools' port onto the document and this view.
class EditorView::Canvas final : public ToolCanvas {
 public:
  explicit Canvas(EditorView& view) : m_view(view) {}
  const QImage& image() const override { return m_view.m_document.image(); }
  void commit(const QRect& area, const QImage& patch) override { m_view.m_document.commitPixels(area, patch); }
  void update(const QRect& area) override { m_view.repaintImageArea(area); }
  void scrollBy(QPoint delta) override { m_view.scrollImageBy(delta); }
  void setToolTip(const QString& text) override { m_view.QWidget::setToolTip(text); }

 private:
  EditorView& m_view;
};

EditorView::EditorView(EditorDocument& document, QWidget* parent)
    : QWidget(parent), m_document(document), m_canvas(std::make_unique<Canvas>(*this)) {
  setObjectName(QStringLiteral("EditorView"));
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  m_hBar = new QScrollBar(Qt::Horizontal, this);
  m_vBar = new QScrollBar(Qt::Vertical, this);
  m_corner = new QWidget(this);
  m_corner->setAutoFillBackground(true);
  m_viewport.setBarExtent(m_vBar->sizeHint().width());
  for (QScrollBar* bar : {m_hBar, m_vBar}) {
    bar->setSingleStep(EditorViewport::kArrowStep);
    bar->setFocusPolicy(Qt::NoFocus);
    connect(bar, &QScrollBar::valueChanged, this, [this] {
      if (m_syncingBars) return;
      m_viewport.setScroll({m_hBar->value(), m_vBar->value()});
      showViewport();
    });
  }
  connect(&m_document, &EditorDocument::imageChanged, this, &EditorView::repaintImageArea);
  connect(&m_document, &EditorDocument::sizeChanged, this, [this](QSize size) {
    m_viewport.setImageSize(size);
    showViewport();
  });
  connect(&m_document, &EditorDocument::viewReset, this, [this] {
    m_viewport.resetScroll();
    showViewport();
  });
  m_viewport.setImageSize(m_document.size());
}

EditorView::~EditorView() = default;

ToolCanvas& EditorView::toolCanvas() {
  return *m_canvas;
}

void EditorView::setTool(EditorTool* tool) {
  m_tool = tool;
  QWidget::update();
}

void EditorView::setGrid(bool on) {
  if (m_grid == on) return;
  m_grid = on;
  QWidget::update();
}

void EditorView::showViewport() {
  m_viewport.setCanvasSize(size());
  const int extent = m_viewport.horizontalBarShown() || m_viewport.verticalBarShown() ? m_vBar->sizeHint().width() : 0;
  const QSize visible = m_viewport.visibleSize();
  m_syncingBars = true;
  m_hBar->setVisible(m_viewport.horizontalBarShown());
  m_vBar->setVisible(m_viewport.verticalBarShown());
  m_hBar->setGeometry(0, height() - extent, visible.width(), extent);
  m_vBar->setGeometry(width() - extent, 0, extent, visible.height());
  m_corner->setVisible(m_viewport.horizontalBarShown() && m_viewport.verticalBarShown());
  m_corner->setGeometry(visible.width(), visible.height(), extent, extent);
  m_hBar->setRange(0, m_viewport.horizontalMaximum());
  m_vBar->setRange(0, m_viewport.verticalMaximum());
  m_hBar->setPageStep(std::max(1, visible.width()));
  m_vBar->setPageStep(std::max(1, visible.height()));
  m_hBar->setValue(m_viewport.horizontalValue());
  m_vBar->setValue(m_viewport.verticalValue());
  m_syncingBars = false;
  QWidget::update();
}

void EditorView::repaintImageArea(const QRect& imageRect) {
  // One canvas pixel more on each side: a zoomed or anti-aliased edge reaches into it.
  QWidget::update(m_viewport.imageToCanvas(imageRect).adjusted(-1, -1, 1, 1));
}

void EditorView::scrollImageBy(QPoint delta) {
  const double zoom = m_viewport.zoomPercent() / 100.0;
  m_viewport.setScroll(m_viewport.scroll() + QPoint(qRound(delta.x() * zoom), qRound(delta.y() * zoom)));
  showViewport();
}

void EditorView::scrollByKey(ScrollKey key) {
  if (m_viewport.scrollByKey(key)) showViewport();
}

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

void EditorView::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const QRect exposed = event->rect();
  if (m_grid) {
    painter.fillRect(exposed, Qt::white);
    painter.fillRect(exposed, QBrush(kGridSilver, Qt::DiagCrossPattern));
  } else {
    painter.fillRect(exposed, kCanvasGrey);
  }
  const QImage& image = m_document.image();
  if (image.isNull()) return;
  const QRect imageArea = m_viewport.canvasToImage(exposed).intersected(image.rect());
  painter.setTransform(m_viewport.imageToCanvas());
  // Image pixels stay crisp squares at any zoom.
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  if (!imageArea.isEmpty()) painter.drawImage(imageArea, image, imageArea);
  if (m_tool) m_tool->paintPreview(painter, imageArea);
}

void EditorView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  showViewport();
}

QPoint EditorView::toImage(QPointF canvasPoint) const {
  return m_viewport.canvasToImage(canvasPoint.toPoint());
}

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

void EditorView::mousePressEvent(QMouseEvent* event) {
  setFocus();
  if (m_tool) m_tool->press(toImage(event->position()), event->button());
}

void EditorView::mouseMoveEvent(QMouseEvent* event) {
  trackPointer(event->position());
  if (!m_tool) return;
  // A stroke that runs past the visible image scrolls the view after it.
  if (m_tool->strokeActive() && !m_viewport.autoScroll(event->position().toPoint()).isNull()) showViewport();
  m_tool->move(toImage(event->position()));
}

void EditorView::mouseReleaseEvent(QMouseEvent* event) {
  if (m_tool) m_tool->release(toImage(event->position()), event->button());
}

void EditorView::wheelEvent(QWheelEvent* event) {
  const int notches = event->angleDelta().y() / 120;
  if (notches == 0) return;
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

void EditorView::leaveEvent(QEvent* event) {
  QWidget::leaveEvent(event);
  if (m_pointer) {
    m_pointer.reset();
    emit pointerMoved();
  }
}

}  // namespace pictoly
