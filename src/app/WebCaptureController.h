#pragma once

#include "platform/WebBrowser.h"

#include <QObject>
#include <QRect>
#include <functional>
#include <memory>

namespace pictoly {

class BusyGate;
class CaptureHost;
class CapturePipeline;
class PointingInput;
class ProgramState;
class ScreenSource;
class SettingValues;
class Timer;
class TimerSource;
class WebPageOutline;
class WindowSnapshot;
class WindowTree;

// Capture mode 6: the browser opened when the mode is chosen, the pointing phase with its outline
// around the page under the pointer, and the capture of that page band by band (or its single view).
class WebCaptureController final : public QObject {
  Q_OBJECT
 public:
  struct Parts {
    CapturePipeline& pipeline;
    CaptureHost& host;
    SettingValues& settings;
    BusyGate& gate;
    ProgramState& state;
    TimerSource& timers;
    ScreenSource& screen;
    WindowTree& windows;
    WebBrowser* browser;  // none: every capture is a single view
    PointingInput* input;
    std::function<void(const QString& title, const QString& text, int timeoutMs)> balloon;
    std::function<QString()> globalHotkeyText;
    // The program's own windows (main window, editor) are never captured as pages.
    std::function<bool(quint32 window)> isOwnWindow;
  };

  explicit WebCaptureController(Parts parts, QObject* parent = nullptr);
  ~WebCaptureController() override;

  // The user chose mode 6: the browser opens and the balloon tells how to go on.
  void prepare();
  // The pipeline's grab step of mode 6: the pointing phase begins.
  bool startPointing();
  // A repeat of the last web capture, of the window `handle`; false when it is gone or minimised.
  bool repeat(quintptr handle);

 private:
  struct Target {
    quint32 window = 0;
    QRect rect;
    bool own = false;
    std::shared_ptr<WebPage> page;
  };
  Target targetAt(QPoint point);
  Target targetOf(quint32 window, const QRect& rect);
  void outlineTick();
  void confirm();
  void cancel();
  void stopPointing();
  void capture();
  void fail(const QString& text);
  void publish();
  QString browserName() const;

  CapturePipeline& m_pipeline;
  CaptureHost& m_host;
  SettingValues& m_settings;
  BusyGate& m_gate;
  ProgramState& m_state;
  ScreenSource& m_screen;
  WindowTree& m_windows;
  WebBrowser* m_browser;
  PointingInput* m_input;
  std::function<void(const QString&, const QString&, int)> m_balloon;
  std::function<QString()> m_hotkeyText;
  std::function<bool(quint32)> m_isOwnWindow;
  std::unique_ptr<WebPageOutline> m_outline;
  std::unique_ptr<Timer> m_outlineTimer;
  std::unique_ptr<Timer> m_captureTimer;
  bool m_pointing = false;
  bool m_gateHeld = false;
  Target m_outlined;
  int m_tick = 0;
  Target m_target;  // what the capture takes
};

}  // namespace pictoly
