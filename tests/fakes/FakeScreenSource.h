#pragma once

#include "platform/ScreenSource.h"

#include <QPainter>

namespace pictoly {

// A screen in memory: monitors, a picture of the whole virtual desktop whose top-left pixel sits at
// `desktopOrigin`, a cursor and an active window. Records every grabbed rectangle.
class FakeScreenSource final : public ScreenSource {
 public:
  QList<MonitorInfo> monitors() override { return monitorList; }

  QImage grab(const QRect& rect) override {
    grabbed.append(rect);
    if (rect.isEmpty()) return {};
    QImage out(rect.size(), QImage::Format_RGB32);
    out.fill(Qt::black);
    QPainter painter(&out);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(desktopOrigin - rect.topLeft(), desktop);
    return out;
  }

  std::optional<CursorImage> cursor() override { return cursorImage; }
  std::optional<WindowFrame> activeWindow() override { return active; }
  QPoint pointerPosition() override { return cursorImage ? cursorImage->position : pointer; }
  void movePointer(QPoint screenPoint) override { pointer = screenPoint; }

  // Monitors from plain rectangles; `primaryIndex` (0-based) is flagged primary, -1 for none.
  void setMonitors(const QList<QRect>& rects, int primaryIndex = 0) {
    monitorList.clear();
    for (int i = 0; i < rects.size(); ++i)
      monitorList.append({static_cast<quint32>(100 + i), rects[i], i == primaryIndex, QStringLiteral("M%1").arg(i)});
  }

  QList<MonitorInfo> monitorList;
  QImage desktop;  // Format_RGB32
  QPoint desktopOrigin;
  std::optional<CursorImage> cursorImage;
  std::optional<WindowFrame> active;
  QPoint pointer;
  QList<QRect> grabbed;
};

}  // namespace pictoly
