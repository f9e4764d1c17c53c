#pragma once

#include "common/DevicePixels.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWindow>

namespace pictoly {

// The primary screen in device pixels, whatever QT_SCALE_FACTOR the test runs at.
inline QRect deviceScreen() {
  QScreen* screen = QGuiApplication::primaryScreen();
  return {screen->geometry().topLeft(), screen->geometry().size() * screen->devicePixelRatio()};
}

// A pointer event on `device`, a device pixel of `window`, delivered the way the window system's are:
// to the window, exact, and from there to its widget, rounded to whole logical pixels. Events are a
// second apart, so that two presses never make a double-click.
inline void sendPointer(QWindow* window, QEvent::Type type, QPoint device, Qt::MouseButtons held,
                        Qt::MouseButton button = Qt::NoButton) {
  static int timestamp = 0;
  timestamp += 1000;
  const QPointF logical = DevicePixels::ofApplication().toLogical(device);
  qt_handleMouseEvent(window, logical, window->mapToGlobal(logical), held, button, type, {}, timestamp);
}

}  // namespace pictoly
