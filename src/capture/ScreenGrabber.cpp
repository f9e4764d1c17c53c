/*
 * Turns a mode and a monitor choice into a screen area, reads that area from the screen source and
 * blackens what it cannot rely on. Every grab ends in grabArea. grabArea checks the returned image
 * against the requested size and format, and paints black the parts of the area that no monitor
 * covers. Drawing the cursor is a separate step the caller runs on the finished grab.
 */
#include "capture/ScreenGrabber.h"

#include "platform/ScreenSource.h"

#include <QPainter>
#include <QRegion>

namespace pictoly {

MonitorTable ScreenGrabber::monitorTable() const {
  return MonitorTable(m_source.monitors());
}

Grab ScreenGrabber::grabArea(const MonitorTable& table, const QRect& area) const {
  Grab grab{m_source.grab(area), area};
  // An empty area skips the checks, so the image is whatever the source returned for it.
  if (area.isEmpty()) return grab;
  // A missing or mismatched image is replaced by an all-black one, so a non-empty grab comes back
  // as Format_RGB32 at the requested size.
  if (grab.image.size() != area.size() || grab.image.format() != QImage::Format_RGB32) {
    grab.image = QImage(area.size(), QImage::Format_RGB32);
    grab.image.fill(Qt::black);
    return grab;
  }
  // The window system may hold stale pixels between monitors of different sizes; show them black.
  QRegion shown;
  for (int i = 0; i < table.count(); ++i) shown += table.entry(i + 1).geometry;
  // Monitors (0, 0, 1920, 1080) and (1920, 0, 1280, 1024) in the box (0, 0, 3200, 1080) leave the
  // strip (1920, 1024, 1280, 56) hidden.
  const QRegion hidden = QRegion(area).subtracted(shown);
  if (!hidden.isEmpty() && table.count() > 0) {
    QPainter painter(&grab.image);
    for (const QRect& r : hidden) painter.fillRect(r.translated(-area.topLeft()), Qt::black);
  }
  return grab;
}

Grab ScreenGrabber::grabMonitor(const MonitorTable& table, int number) const {
  if (number < 1 || number > table.listed()) number = 1;
  // With no entries the primary rectangle is empty too, so grabArea takes its early exit.
  if (table.listed() == 0) return grabPrimary(table);
  return grabArea(table, table.entry(number).geometry);
}

Grab ScreenGrabber::grabDesktop(const MonitorTable& table) const {
  return grabArea(table, table.desktopBox());
}

Grab ScreenGrabber::grabPrimary(const MonitorTable& table) const {
  return grabArea(table, table.primaryRect());
}

Grab ScreenGrabber::grabWholeScreen(const MonitorTable& table, int snapMonitor, const QRect& mainWindow) const {
  if (snapMonitor == kSnapMonitorAll) return grabDesktop(table);
  if (snapMonitor == kSnapMonitorOfMainWindow) return grabMonitor(table, table.monitorOf(mainWindow));
  return grabMonitor(table, snapMonitor);
}

Grab ScreenGrabber::grabActiveWindow(const MonitorTable& table) const {
  const std::optional<WindowFrame> active = m_source.activeWindow();
  if (!active || !active->viewable) return grabPrimary(table);
  const QRect visible = table.clipToScreen(active->frame);
  if (visible.width() < 1 || visible.height() < 1) return grabPrimary(table);
  return grabArea(table, visible);
}

Grab ScreenGrabber::grabForMode(SnapMode mode, const MonitorTable& table, int snapMonitor,
                                const QRect& mainWindow) const {
  switch (mode) {
    case SnapMode::WholeScreen:
      return grabWholeScreen(table, snapMonitor, mainWindow);
    case SnapMode::ActiveWindow:
      return grabActiveWindow(table);
    case SnapMode::Region:
    case SnapMode::FixedRegion:
    case SnapMode::Control:
      return grabDesktop(table);
    case SnapMode::Menu:
    case SnapMode::WebPage:
      break;
  }
  // Menu and web-page modes end here, and so would a value outside the enum.
  return grabPrimary(table);
}

bool ScreenGrabber::drawCursor(Grab& grab) const {
  const std::optional<CursorImage> cursor = m_source.cursor();
  if (!cursor || cursor->image.isNull()) return false;
  drawCursorImage(grab.image, grab.area.topLeft(), *cursor);
  return true;
}

QPoint cursorImagePosition(const CursorImage& cursor, QPoint imageOrigin, int offset) {
  // Pointer (500, 300), origin (-1280, 0) and hot spot (4, 4) put the image's top-left at (1776,
  // 296).
  return cursor.position - imageOrigin - cursor.hotSpot - QPoint(offset, offset);
}

void drawCursorImage(QImage& target, QPoint imageOrigin, const CursorImage& cursor, int offset) {
  if (target.isNull() || cursor.image.isNull()) return;
  QPainter painter(&target);
  painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
  painter.drawImage(cursorImagePosition(cursor, imageOrigin, offset),
                    cursor.image.convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

}  // namespace pictoly
