#pragma once

#include "platform/DesktopBackdrop.h"
#include "selector/RectFrm.h"

#include <QImage>
#include <QObject>
#include <QRect>
#include <chrono>
#include <functional>
#include <memory>

namespace pictoly {

class ControlLocator;
class SettingValues;
class Timer;
class TimerSource;

// Opens the region selector for a capture and keeps its window for the next one. With a backdrop
// from the window system the frozen desktop costs no buffer of our own; without one, a desktop-sized
// window needs new buffers in this process and in the window system the first time it is shown
// (hundreds of milliseconds on a two-4K desktop), and a kept window opens in a few. A window unused
// for `keepFor` is let go, so that an idle program does not hold desktop-sized buffers.
class RegionSelectorHost final : public QObject {
  Q_OBJECT
 public:
  // Makes the window system's copy of a frozen desktop; nothing when it cannot.
  using BackdropFactory = std::function<std::unique_ptr<DesktopBackdrop>(const QImage& frozen)>;

  RegionSelectorHost(SettingValues& settings, TimerSource& timers,
                     std::chrono::milliseconds keepFor = std::chrono::minutes(10), QObject* parent = nullptr);
  ~RegionSelectorHost() override;

  void setBackdropFactory(BackdropFactory factory) { m_backdrops = std::move(factory); }
  void setPointer(RectFrm::Pointer pointer) { m_pointer = std::move(pointer); }

  // Shows the selector over `frozenDesktop` (origin at the desktop box's top-left corner).
  void open(const QImage& frozenDesktop, QRect desktopBox, SnapMode mode, const ControlLocator* locator);
  // The selector window while it exists (open, or kept hidden).
  RectFrm* window() const { return m_window.get(); }
  // Open on the screen for a capture (a kept, hidden window does not count).
  bool isOpen() const;
  // Brings the open selector above every other window and gives it the input again.
  void bringToFront();

 signals:
  // As RectFrm reports them, after the window has gone from the screen and let go of the input.
  void accepted(pictoly::SnapMode mode, quintptr handle, QRect rect, bool directOutput);
  void abandoned();
  // As RectFrm reports them while it is open.
  void inputHeld();
  void inputHandled(QPoint pointer);

 private:
  void closeWindow();

  SettingValues& m_settings;
  TimerSource& m_timers;
  BackdropFactory m_backdrops;
  RectFrm::Pointer m_pointer;
  std::unique_ptr<RectFrm> m_window;
  std::unique_ptr<Timer> m_release;
  std::chrono::milliseconds m_keepFor;
};

}  // namespace pictoly
