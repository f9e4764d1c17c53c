#pragma once

#include "platform/ScreenSource.h"

#include <QPainter>

#include <functional>
#include <memory>
#include <utility>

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

  // Windows leave the screen at once unless `offScreenByHand`: then when a test says so.
  std::unique_ptr<OffScreenWatch> whenOffScreen(quintptr window, std::function<void()> gone) override {
    watchedWindows.append(window);
    if (!offScreenByHand) return ScreenSource::whenOffScreen(window, std::move(gone));
    offScreen = std::make_shared<std::function<void()>>(std::move(gone));
    return std::make_unique<Watch>(offScreen);
  }
  // The window system reports the watched window gone (nothing when nobody waits any more).
  void reportOffScreen() {
    if (offScreen && *offScreen) std::exchange(*offScreen, nullptr)();
  }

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
  bool offScreenByHand = false;
  QList<quintptr> watchedWindows;

 private:
  struct Watch final : OffScreenWatch {
    explicit Watch(std::shared_ptr<std::function<void()>> gone) : gone(std::move(gone)) {}
    ~Watch() override { *gone = nullptr; }
    std::shared_ptr<std::function<void()>> gone;
  };
  std::shared_ptr<std::function<void()>> offScreen;
};

}  // namespace pictoly
