#pragma once

#include "capture/CapturePorts.h"
#include "capture/ObjectCapture.h"
#include "core/TimerSource.h"

#include <QImage>
#include <QObject>
#include <QRect>
#include <functional>
#include <memory>
#include <optional>

namespace pictoly {

class SettingValues;

// The one object that starts, finishes or abandons a capture. It runs every step on the UI thread,
// chained by one-shot timers so that windows can hide and repaint between steps.
class CapturePipeline final : public QObject {
  Q_OBJECT
 public:
  struct LastCapture {
    std::optional<SnapMode> mode;  // none before the first capture
    quintptr handle = 0;
    QRect rect;
  };
  // Where the capture sound lives (empty plays nothing) and what marks the captures.
  struct Options {
    QString soundWav;
    CaptureMarker* marker = nullptr;    // watermarks; none when null
    ObjectCapture* objects = nullptr;   // menu captures and the repeat of control captures
    CapturePreview* preview = nullptr;  // the editor; without one every capture goes to its output
  };

  CapturePipeline(SettingValues& settings, CaptureHost& host, CaptureSource& source, CaptureOutputs& outputs,
                  TimerSource& timers, Options options, QObject* parent = nullptr);

  // Starts a capture in `mode`, or cancels the pending one while the countdown shows.
  void snapImg(SnapMode mode);
  // Repeats the last capture; before any capture it is snapImg in the current mode.
  void laspSnapImg();
  // The current mode as SnapMode reads; the tray and main window change it here.
  SnapMode currentMode() const;
  void setSnapMode(SnapMode mode);

  bool captureInProgress() const { return m_captureInProgress; }
  const LastCapture& lastCapture() const { return m_lastCapture; }
  const QImage& captureImage() const { return m_captureImage; }

  // Whether a finish may show the preview window: as the option says, or not for this one finish (a
  // double click that ends a selection goes straight to the output; the option itself stays).
  enum class Preview { AsSet, Skip };

  // Finish steps, shared by every capture path (selectors call them with their result).
  void rememberLastCapture(SnapMode mode, quintptr handle, const QRect& rect);
  void markCapturedImage(bool play);
  void dispatchCapture(Preview preview = Preview::AsSet);
  // Crops the frozen desktop to `rect` and finishes; false when nothing lies on the desktop.
  bool finishRegionCapture(SnapMode mode, quintptr handle, const QRect& rect, const QRect& desktop,
                           Preview preview = Preview::AsSet);
  // A capture made by its own steps (a web page's bands) finishes here with its image.
  void finishCapture(SnapMode mode, quintptr handle, const QRect& rect, QImage image);
  // Repeats a web capture of the window `handle`; false when that window is gone or minimised.
  void setWebPageRepeat(std::function<bool(quintptr handle)> repeat) { m_repeatWebPage = std::move(repeat); }
  // The preview window opens for a finish.
  bool showsPreview(Preview preview) const;
  // The user abandoned an interactive selection.
  void abandon();
  // A web capture abandoned or failed: an open editor is closed too, and the main window gets its state back.
  void abandonClosingEditor();

 signals:
  // A capture begins (its delay starts); every one ends with captureFinished.
  void captureStarted();
  void captureFinished();

 private:
  void recwinstatus();
  void startDelay(bool repeat);
  void endOfDelay(bool repeat);
  void grabStep();
  void repeatStep();
  void grabForMode(SnapMode mode);
  void grabInto(SnapMode mode);
  void endCapture();
  bool previewOpen() const;
  void closePreview();
  int delayMs() const;

  SettingValues& m_settings;
  CaptureHost& m_host;
  CaptureSource& m_source;
  CaptureOutputs& m_outputs;
  Options m_options;

  SnapMode m_captureMode = SnapMode::WholeScreen;
  bool m_captureInProgress = false;
  MainWindowState m_savedMainWindowState;
  LastCapture m_lastCapture;
  QImage m_captureImage;

  bool m_repeating = false;
  std::unique_ptr<Timer> m_delayTimer;     // end of the delay of a new capture or a repeat
  std::unique_ptr<Timer> m_grabTimer;      // the grab step that follows
  std::unique_ptr<Timer> m_countdownPoll;  // waits for the countdown to read 0
  std::function<bool(quintptr)> m_repeatWebPage;
};

}  // namespace pictoly
