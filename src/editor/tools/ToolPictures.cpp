/*
 * Draws the tool cursors, the tool button icons and the style-choice icons with QPainter as line
 * art. paintGlyph holds one picture per ToolCursor kind and is shared by the cursors and the
 * icons. toolCursor hands six kinds to the system cursors. It builds every other cursor from
 * toolCursorPixmap, which adds a crosshair at the hot spot for the aiming tools. drawnIcon renders
 * a painter callback at ratios 1 and 2, and toolIcon prefers the desktop theme's icon over the
 * drawn one. styleIcon draws the option panels' choices through paintStyle.
 */
#include "editor/tools/ToolPictures.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <array>

namespace pictoly {

namespace {

const QColor kInk(Qt::black);
const QColor kHalo(Qt::white);

// A crosshair for the tools that aim at a pixel: black arms with a white edge, open at the centre.
void paintCrosshair(QPainter& painter, QPoint at) {
  // Each arm runs from 2 to 7 pixels off the centre, which leaves a gap around the centre pixel.
  const std::array<QLine, 4> arms{
      QLine(at.x() - 7, at.y(), at.x() - 2, at.y()), QLine(at.x() + 2, at.y(), at.x() + 7, at.y()),
      QLine(at.x(), at.y() - 7, at.x(), at.y() - 2), QLine(at.x(), at.y() + 2, at.x(), at.y() + 7)};
  // The 3-pixel white pass goes first and the 1-pixel black pass over it, so the crosshair stays
  // visible on both dark and light images.
  painter.setPen(QPen(kHalo, 3, Qt::SolidLine, Qt::SquareCap));
  for (const QLine& arm : arms) painter.drawLine(arm);
  painter.setPen(QPen(kInk, 1));
  for (const QLine& arm : arms) painter.drawLine(arm);
  painter.drawPoint(at);
}

// A four-way arrow at the centre of `box` (the pan tool); filled at the centre while dragging.
void paintMove(QPainter& painter, const QRect& box, bool dragging) {
  const QPoint c = box.center();
  // For the 24-pixel box the pan cursor uses, r = 11 and h = max(2, 11 / 3) = 3.
  const int r = box.width() / 2 - 1;
  painter.setPen(QPen(kInk, 1));
  painter.drawLine(c.x() - r, c.y(), c.x() + r, c.y());
  painter.drawLine(c.x(), c.y() - r, c.x(), c.y() + r);
  painter.setBrush(kInk);
  const int h = std::max(2, r / 3);
  for (const QPoint dir : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
    const QPoint tip = c + dir * r;
    const QPoint back = c + dir * (r - h);
    // The side offset is perpendicular to dir: for dir (1, 0) it is (0, h), so each head is a
    // triangle of half-width h behind its tip.
    const QPoint side(dir.y() * h, dir.x() * h);
    painter.drawPolygon(QPolygon({tip, back + side, back - side}));
  }
  if (dragging) painter.drawEllipse(c, h, h);
}

// The tool's picture inside `box`.
void paintGlyph(QPainter& painter, ToolCursor kind, const QRect& box) {
  // Insets 1 pixel at the top-left and 2 at the bottom-right: the cursor's QRect(15, 15, 16, 16)
  // gives b from (16, 16) to (28, 28), 13 pixels wide.
  const QRect b = box.adjusted(1, 1, -2, -2);
  painter.setPen(QPen(kInk, 1));
  painter.setBrush(Qt::NoBrush);
  switch (kind) {
    // The system cursor kinds share the selection's dashed rectangle; it is drawn only when this
    // picture is asked for directly, because toolCursor hands these kinds to the system.
    case ToolCursor::SystemSizeHorizontal:
    case ToolCursor::SystemSizeVertical:
    case ToolCursor::SystemSizeForwardDiagonal:
    case ToolCursor::SystemSizeBackwardDiagonal:
    case ToolCursor::SystemSizeAll:
    case ToolCursor::SystemCross:
    case ToolCursor::Selection:
      painter.setPen(QPen(kInk, 1, Qt::DashLine));
      painter.drawRect(b);
      break;
    case ToolCursor::Pan:
    case ToolCursor::PanDragging:
      paintMove(painter, box, kind == ToolCursor::PanDragging);
      break;
    case ToolCursor::Eraser: {
      painter.setBrush(QColor(250, 170, 190));
      painter.drawPolygon(
          QPolygon({QPoint(b.left(), b.bottom() - b.height() / 3), QPoint(b.left() + b.width() / 3, b.bottom()),
                    QPoint(b.right(), b.top() + b.height() / 3), QPoint(b.right() - b.width() / 3, b.top())}));
      break;
    }
    case ToolCursor::Line:
      painter.drawLine(b.bottomLeft(), b.topRight());
      break;
    case ToolCursor::Brush:
      painter.setPen(QPen(kInk, 3, Qt::SolidLine, Qt::RoundCap));
      painter.drawLine(b.bottomLeft() + QPoint(2, -2), b.center());
      painter.setPen(QPen(kInk, 1));
      painter.drawLine(b.center(), b.topRight());
      break;
    case ToolCursor::RoundRect:
      painter.drawRoundedRect(b, b.width() / 4.0, b.height() / 4.0);
      break;
    case ToolCursor::Eyedropper:
      painter.setPen(QPen(kInk, 2, Qt::SolidLine, Qt::RoundCap));
      painter.drawLine(b.bottomLeft(), b.center());
      painter.setPen(QPen(kInk, 1));
      painter.setBrush(kInk);
      painter.drawEllipse(b.center() + QPoint(b.width() / 4, -b.height() / 4), b.width() / 5, b.height() / 5);
      break;
    case ToolCursor::Rect:
      painter.drawRect(b);
      break;
    case ToolCursor::Oval:
      painter.drawEllipse(b);
      break;
    case ToolCursor::Highlight:
      painter.setBrush(QColor(255, 255, 0));
      painter.drawRect(b.adjusted(0, b.height() / 4, 0, -b.height() / 4));
      break;
    case ToolCursor::Fill: {
      painter.setBrush(kHalo);
      const QPoint c = b.center();
      const int r = b.width() / 3;
      painter.drawPolygon(QPolygon({c + QPoint(0, -r), c + QPoint(r, 0), c + QPoint(0, r), c + QPoint(-r, 0)}));
      painter.setBrush(kInk);
      painter.drawEllipse(QPoint(b.right() - 1, b.bottom() - 2), 1, 2);
      break;
    }
    case ToolCursor::Spray:
      // Dot offsets lie on a 13-unit grid scaled to b, so on a 13-pixel b the dot (2, 3) lands
      // exactly 2 right and 3 down.
      for (const QPoint dot : {QPoint(2, 3), QPoint(5, 1), QPoint(8, 4), QPoint(3, 7), QPoint(7, 8), QPoint(10, 6),
                               QPoint(5, 11), QPoint(9, 11), QPoint(12, 2), QPoint(1, 10)})
        painter.drawPoint(b.topLeft() + QPoint(dot.x() * b.width() / 13, dot.y() * b.height() / 13));
      break;
    case ToolCursor::Text:
      painter.drawLine(b.topLeft(), b.topRight());
      painter.drawLine(QPoint(b.center().x(), b.top()), QPoint(b.center().x(), b.bottom()));
      painter.drawLine(QPoint(b.center().x() - 2, b.bottom()), QPoint(b.center().x() + 2, b.bottom()));
      break;
    case ToolCursor::Arrow:
      painter.drawLine(b.bottomLeft(), b.topRight());
      painter.setBrush(kInk);
      painter.drawPolygon(
          QPolygon({b.topRight(), b.topRight() + QPoint(-b.width() / 3, 0), b.topRight() + QPoint(0, b.height() / 3)}));
      break;
    case ToolCursor::Stamp:
      painter.setBrush(kHalo);
      painter.drawRect(QRect(b.left(), b.bottom() - b.height() / 4, b.width(), b.height() / 4));
      painter.drawRect(QRect(b.center().x() - b.width() / 6, b.top(), b.width() / 3, b.height() * 3 / 4));
      break;
  }
}

}  // namespace

QIcon drawnIcon(QSize size, const std::function<void(QPainter&)>& paint) {
  QIcon icon;
  // Each pass paints in logical pixels: the pixmap has size * ratio physical pixels and its device
  // pixel ratio scales the painter back down.
  for (const qreal ratio : {1.0, 2.0}) {
    QPixmap pixmap(size * ratio);
    // Filled first because a new QPixmap's contents are undefined.
    pixmap.fill(Qt::transparent);
    pixmap.setDevicePixelRatio(ratio);
    QPainter painter(&pixmap);
    paint(painter);
    // Painting ends before the pixmap is added to the icon.
    painter.end();
    icon.addPixmap(pixmap);
  }
  return icon;
}

QPoint toolCursorHotSpot(ToolCursor cursor) {
  switch (cursor) {
    case ToolCursor::Pan:
    case ToolCursor::PanDragging:
      // The pan cursor points at its centre, (16, 16).
      return QPoint(kCursorSize / 2, kCursorSize / 2);
    case ToolCursor::Eyedropper:
      // Near the bottom-left corner, where the dropper's line starts.
      return QPoint(1, kCursorSize - 2);
    default:
      // Matches the crosshair, which toolCursorPixmap paints centred on this point.
      return QPoint(8, 8);
  }
}

QPixmap toolCursorPixmap(ToolCursor cursor, qreal devicePixelRatio) {
  // At ratio 2 the pixmap is 64 physical pixels square; the device pixel ratio keeps the drawing
  // in 32 logical pixels.
  const int side = qRound(kCursorSize * devicePixelRatio);
  QPixmap pixmap(side, side);
  pixmap.fill(Qt::transparent);
  pixmap.setDevicePixelRatio(devicePixelRatio);
  QPainter painter(&pixmap);
  // Antialiasing stays off, so the one-pixel lines keep sharp edges.
  painter.setRenderHint(QPainter::Antialiasing, false);
  switch (cursor) {
    case ToolCursor::Pan:
    case ToolCursor::PanDragging:
      paintGlyph(painter, cursor, QRect(4, 4, 24, 24));
      break;
    case ToolCursor::Eyedropper:
      paintGlyph(painter, cursor, QRect(0, 12, 20, 20).translated(0, -1));
      break;
    default:
      paintCrosshair(painter, toolCursorHotSpot(cursor));
      // The tool's picture sits in the lower-right 16-pixel square, clear of the crosshair around
      // (8, 8).
      paintGlyph(painter, cursor, QRect(15, 15, 16, 16));
      break;
  }
  return pixmap;
}

QCursor toolCursor(ToolCursor cursor) {
  switch (cursor) {
    case ToolCursor::SystemCross:
      return QCursor(Qt::CrossCursor);
    case ToolCursor::SystemSizeAll:
      return QCursor(Qt::SizeAllCursor);
    case ToolCursor::SystemSizeForwardDiagonal:
      return QCursor(Qt::SizeFDiagCursor);
    case ToolCursor::SystemSizeBackwardDiagonal:
      return QCursor(Qt::SizeBDiagCursor);
    case ToolCursor::SystemSizeVertical:
      return QCursor(Qt::SizeVerCursor);
    case ToolCursor::SystemSizeHorizontal:
      return QCursor(Qt::SizeHorCursor);
    default:
      break;
  }
  const QScreen* screen = QGuiApplication::primaryScreen();
  // Any primary screen ratio above 1, such as 1.25, uses the ratio-2 pixmap; with no screen or a
  // ratio of 1 the pixmap is drawn at 1.
  const qreal ratio = screen != nullptr && screen->devicePixelRatio() > 1.0 ? 2.0 : 1.0;
  const QPoint hot = toolCursorHotSpot(cursor);
  return QCursor(toolCursorPixmap(cursor, ratio), hot.x(), hot.y());
}

const char* toolIconName(ToolId tool) {
  // Indexed by ToolId's order, so the names must follow the tool table; at() throws for an index
  // outside it.
  static constexpr std::array<const char*, kToolCount> names{
      "transform-move", "edit-select",    "draw-eraser",  "draw-line",      "draw-brush", "draw-rectangle-rounded",
      "color-picker",   "draw-rectangle", "draw-ellipse", "draw-highlight", "color-fill", "draw-spray",
      "draw-text",      "draw-arrow",     "insert-image"};
  return names.at(static_cast<size_t>(tool));
}

QIcon toolIcon(ToolId tool) {
  const int index = static_cast<int>(tool);
  // From index 2 on, the cursor is taken as index + 1: tool 12 uses cursor value 13. This ties the
  // order of ToolCursor to the order of ToolId.
  const ToolCursor picture = index == 0   ? ToolCursor::Pan
                             : index == 1 ? ToolCursor::Selection
                                          : static_cast<ToolCursor>(index + 1);
  const QIcon drawn =
      drawnIcon(QSize(20, 20), [picture](QPainter& painter) { paintGlyph(painter, picture, QRect(1, 1, 18, 18)); });
  // QIcon::fromTheme returns the drawn icon when the theme has no icon under that name.
  return QIcon::fromTheme(QString::fromLatin1(toolIconName(tool)), drawn);
}

}  // namespace pictoly

namespace pictoly {

namespace {

void paintStyle(QPainter& painter, StyleChoice choice, int value, const QRect& b) {
  const QColor grey(128, 128, 128);
  painter.setPen(QPen(kInk, 1));
  painter.setBrush(Qt::NoBrush);
  switch (choice) {
    case StyleChoice::SelectionShape:
      painter.setPen(QPen(kInk, 1, Qt::DotLine));
      if (value == 0) painter.drawRect(b);
      if (value == 1) painter.drawRoundedRect(b, 4, 4);
      if (value == 2) painter.drawEllipse(b);
      return;
    case StyleChoice::RectStyle:
    case StyleChoice::OvalStyle:
    case StyleChoice::RoundRectStyle:
      // Value 0 is an outline only, 1 a grey fill with a black outline, and 2 a grey fill with a
      // grey outline, which shows as fill alone.
      if (value > 0) painter.setBrush(grey);
      if (value == 2) painter.setPen(QPen(grey, 1));
      if (choice == StyleChoice::RectStyle) painter.drawRect(b);
      if (choice == StyleChoice::OvalStyle) painter.drawEllipse(b);
      if (choice == StyleChoice::RoundRectStyle) painter.drawRoundedRect(b, 4, 4);
      return;
    case StyleChoice::BrushShape:
    case StyleChoice::SprayShape: {
      const QRect dot(b.center() - QPoint(4, 4), QSize(9, 9));
      // The brush dot is filled and the spray dot is outlined; value 0 is round and any other
      // value square.
      painter.setBrush(choice == StyleChoice::BrushShape ? kInk : Qt::NoBrush);
      if (value == 0)
        painter.drawEllipse(dot);
      else
        painter.drawRect(dot);
      return;
    }
    case StyleChoice::LineStyle:
    case StyleChoice::ArrowLineStyle:
      // The stored values 1 to 4 map to Qt::SolidLine, DashLine, DotLine and DashDotLine.
      painter.setPen(QPen(kInk, 1, Qt::PenStyle(value)));
      painter.drawLine(b.left(), b.center().y(), b.right(), b.center().y());
      return;
    case StyleChoice::ArrowHeadKind: {
      const QPoint tip(b.right(), b.center().y());
      painter.drawLine(QPoint(b.left(), tip.y()), tip);
      const QPolygon head({tip, tip + QPoint(-6, -4), tip + QPoint(-6, 4)});
      if (value == 0) {
        painter.drawLine(tip, head.at(1));
        painter.drawLine(tip, head.at(2));
      } else {
        painter.setBrush(kInk);
        painter.drawPolygon(head);
      }
      return;
    }
    case StyleChoice::TextBackground:
      // Value 1 puts a white ground under the letter; value 0 leaves the icon transparent behind
      // it.
      if (value == 1) painter.fillRect(b, kHalo);
      painter.drawLine(b.left() + 3, b.top() + 2, b.right() - 3, b.top() + 2);
      painter.drawLine(b.center().x(), b.top() + 2, b.center().x(), b.bottom() - 2);
      return;
  }
}

}  // namespace

QIcon styleIcon(StyleChoice choice, int value) {
  // The choice is drawn in QRect(2, 2, 19, 11), leaving a margin inside the 24 x 16 icon.
  return drawnIcon(QSize(24, 16),
                   [choice, value](QPainter& painter) { paintStyle(painter, choice, value, QRect(2, 2, 19, 11)); });
}

}  // namespace pictoly
