/*
 * Gives the capture button and each capture mode an icon. The desktop theme's icon for a
 * freedesktop name is used when the theme has one; otherwise a pictogram is painted here at
 * several sizes. Each drawing takes a painter and the side length in pixels, and every coordinate
 * is a fraction of that side, so one drawing serves all sizes. The drawn icons are kept in
 * function-local statics, built on first use and reused after.
 */
#include "app/ModeIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <array>
#include <functional>

namespace pictoly {
namespace {

using Drawing = std::function<void(QPainter&, qreal)>;

const QColor kInk(0x33, 0x3d, 0x4f);
const QColor kFill(0xdb, 0xe6, 0xf5);
const QColor kAccent(0x6d, 0x35, 0xc8);  // the program's amethyst

// Width is a sixteenth of the side, at least 1: 16 px gives 1, 48 px gives 3. Square caps and
// miter joins keep rectangle corners sharp.
QPen ink(qreal s) {
  return QPen(kInk, std::max(1.0, s / 16), Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
}

QIcon drawnIcon(const Drawing& draw) {
  QIcon icon;
  // Each size is added as its own pixmap, so QIcon can pick the closest one instead of scaling a
  // single image.
  for (const int size : {16, 22, 24, 32, 48}) {
    QPixmap pixmap(size, size);
    // A new QPixmap's contents are undefined, so it is cleared to transparent before drawing.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p, size);
    // Painting ends before the pixmap is handed to the icon.
    p.end();
    icon.addPixmap(pixmap);
  }
  return icon;
}

// A screen on its stand.
void drawScreen(QPainter& p, qreal s) {
  p.setPen(ink(s));
  p.setBrush(kFill);
  p.drawRect(QRectF(s * 0.08, s * 0.14, s * 0.84, s * 0.56));
  p.drawLine(QPointF(s * 0.5, s * 0.7), QPointF(s * 0.5, s * 0.84));
  p.drawLine(QPointF(s * 0.3, s * 0.86), QPointF(s * 0.7, s * 0.86));
}

// A window with its title bar in the accent colour.
void drawWindow(QPainter& p, qreal s) {
  const QRectF frame(s * 0.1, s * 0.16, s * 0.8, s * 0.68);
  p.setPen(ink(s));
  p.setBrush(Qt::white);
  p.drawRect(frame);
  // The bar is filled over the frame's top edge, so that edge shows in the accent colour rather
  // than ink.
  p.fillRect(QRectF(frame.left(), frame.top(), frame.width(), s * 0.16), kAccent);
}

// A dashed selection with corner handles.
void drawRegion(QPainter& p, qreal s) {
  QPen dashed = ink(s);
  dashed.setStyle(Qt::DashLine);
  p.setPen(dashed);
  p.setBrush(Qt::NoBrush);
  const QRectF area(s * 0.16, s * 0.2, s * 0.68, s * 0.6);
  p.drawRect(area);
  // Handle side is 14% of the icon, at least 2: 16 px gives 2.24, 48 px gives 6.72.
  const qreal h = std::max(2.0, s * 0.14);
  for (const QPointF corner : {area.topLeft(), area.topRight(), area.bottomLeft(), area.bottomRight()})
    p.fillRect(QRectF(corner.x() - h / 2, corner.y() - h / 2, h, h), kAccent);
}

// A solid frame with a size mark under it.
void drawFixedRegion(QPainter& p, qreal s) {
  p.setPen(ink(s));
  p.setBrush(kFill);
  p.drawRect(QRectF(s * 0.16, s * 0.12, s * 0.68, s * 0.52));
  QPen mark = ink(s);
  mark.setColor(kAccent);
  p.setPen(mark);
  const qreal y = s * 0.8;
  p.drawLine(QPointF(s * 0.16, y), QPointF(s * 0.84, y));
  p.drawLine(QPointF(s * 0.16, y - s * 0.08), QPointF(s * 0.16, y + s * 0.08));
  p.drawLine(QPointF(s * 0.84, y - s * 0.08), QPointF(s * 0.84, y + s * 0.08));
}

// A push button under a pointer.
void drawControl(QPainter& p, qreal s) {
  p.setPen(ink(s));
  p.setBrush(kFill);
  p.drawRoundedRect(QRectF(s * 0.08, s * 0.24, s * 0.7, s * 0.36), s * 0.08, s * 0.08);
  QPainterPath arrow;
  arrow.moveTo(s * 0.56, s * 0.44);
  arrow.lineTo(s * 0.56, s * 0.94);
  arrow.lineTo(s * 0.68, s * 0.82);
  arrow.lineTo(s * 0.8, s * 0.96);
  arrow.lineTo(s * 0.88, s * 0.9);
  arrow.lineTo(s * 0.76, s * 0.77);
  arrow.lineTo(s * 0.92, s * 0.74);
  arrow.closeSubpath();
  p.setBrush(Qt::white);
  p.drawPath(arrow);
}

// A menu: a bar with a drop-down of entries, one highlighted.
void drawMenu(QPainter& p, qreal s) {
  p.setPen(ink(s));
  p.setBrush(kFill);
  p.drawRect(QRectF(s * 0.08, s * 0.08, s * 0.84, s * 0.16));
  p.setBrush(Qt::white);
  const QRectF drop(s * 0.2, s * 0.24, s * 0.56, s * 0.68);
  p.drawRect(drop);
  p.fillRect(QRectF(drop.left(), s * 0.44, drop.width(), s * 0.16), kAccent);
}

// A globe: a web page.
void drawWebPage(QPainter& p, qreal s) {
  p.setPen(ink(s));
  p.setBrush(kFill);
  const QRectF globe(s * 0.1, s * 0.1, s * 0.8, s * 0.8);
  p.drawEllipse(globe);
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(QRectF(s * 0.32, s * 0.1, s * 0.36, s * 0.8));
  p.drawLine(QPointF(s * 0.1, s * 0.5), QPointF(s * 0.9, s * 0.5));
}

// A camera: the capture itself, in the accent colour so it stands apart from the modes.
void drawCamera(QPainter& p, qreal s) {
  // A darker outline of the accent keeps the body's edge visible against its own fill.
  p.setPen(QPen(kAccent.darker(140), std::max(1.0, s / 16)));
  p.setBrush(kAccent);
  p.drawRoundedRect(QRectF(s * 0.06, s * 0.26, s * 0.88, s * 0.6), s * 0.1, s * 0.1);
  p.drawRect(QRectF(s * 0.34, s * 0.14, s * 0.32, s * 0.14));
  p.setBrush(Qt::white);
  p.drawEllipse(QPointF(s * 0.5, s * 0.56), s * 0.2, s * 0.2);
  p.setBrush(kAccent.lighter(130));
  p.drawEllipse(QPointF(s * 0.5, s * 0.56), s * 0.1, s * 0.1);
}

// Entries follow snapModeIndex order, because drawnModeIcon builds the icon at index i from entry
// i and looks it up by snapModeIndex(mode).
const std::array<Drawing, kSnapModeCount>& modeDrawings() {
  static const std::array<Drawing, kSnapModeCount> drawings = {drawScreen,  drawWindow, drawRegion, drawFixedRegion,
                                                               drawControl, drawMenu,   drawWebPage};
  return drawings;
}

QString captureButtonIconName() {
  return QStringLiteral("camera-photo");
}

QString modeIconName(SnapMode mode) {
  // Same index order as modeDrawings; each name is looked up by snapModeIndex(mode).
  static constexpr std::array<const char*, kSnapModeCount> kNames = {
      "video-display",
      "window-new",
      "edit-select-all",
      "zoom-fit-best",
      "input-mouse",
      "open-menu",  // no freedesktop name fits a menu better
      "applications-internet"};
  return QString::fromLatin1(kNames[snapModeIndex(mode)]);
}

QIcon drawnCaptureButtonIcon() {
  // Built on the first call; QPixmap needs the QGuiApplication to exist, so that call must come
  // after it.
  static const QIcon icon = drawnIcon(drawCamera);
  return icon;
}

QIcon drawnModeIcon(SnapMode mode) {
  // All seven mode icons are drawn together on the first call, whichever mode asked.
  static const std::array<QIcon, kSnapModeCount> icons = [] {
    std::array<QIcon, kSnapModeCount> drawn;
    for (std::size_t i = 0; i < drawn.size(); ++i) drawn[i] = drawnIcon(modeDrawings()[i]);
    return drawn;
  }();
  return icons[snapModeIndex(mode)];
}

}  // namespace

QIcon captureButtonIcon() {
  // The drawn fallback is passed as an argument, so it is built even when the theme supplies the
  // named icon.
  return QIcon::fromTheme(captureButtonIconName(), drawnCaptureButtonIcon());
}

QIcon modeIcon(SnapMode mode) {
  return QIcon::fromTheme(modeIconName(mode), drawnModeIcon(mode));
}

}  // namespace pictoly
