/*
 * Test doubles for the four capture ports: FakeHost, FakeSource, FakeOutputs and FakePreview. A
 * test sets their public fields beforehand to steer the answers, then reads them afterwards to see
 * what the pipeline did. Calls are appended to lists or counted, so a test can check both the
 * order and the number of requests. FakeHost and FakePreview keep a little state that later calls
 * see: hiding clears state.visible, restoring replaces state whole, and the open and close calls
 * flip countdown and shown, so countdownOpen and isOpen report the last change.
 */
#pragma once

#include "capture/CapturePorts.h"

#include <QImage>
#include <QList>
#include <QStringList>
#include <functional>

namespace pictoly {

// The pipeline's windows: records what it is asked; a selector is "opened" by `selectorOpener` when set.
struct FakeHost final : CaptureHost {
  // Returned as it stands by mainWindowState; both hide calls clear its visible flag and
  // restoreMainWindow overwrites it with whatever it is handed.
  MainWindowState state{true, false};
  bool countdown = false;
  int countdownDelay = 0;
  QStringList balloons;
  // Only hideForCapture counts here; hideMainWindow changes the state without counting, so a test
  // can tell the two kinds of hiding apart.
  int hides = 0;
  int restores = 0;
  int raises = 0;

  MainWindowState mainWindowState() const override { return state; }
  void hideForCapture() override {
    ++hides;
    state.visible = false;
  }
  void restoreMainWindow(const MainWindowState& s) override {
    ++restores;
    state = s;
  }
  void raiseForDialog(bool) override { ++raises; }
  void hideMainWindow() override { state.visible = false; }
  void openCountdown(int delaySeconds) override {
    countdown = true;
    countdownDelay = delaySeconds;
  }
  void closeCountdown() override { countdown = false; }
  bool countdownOpen() const override { return countdown; }
  // Answers from countdownAtZero alone, whether or not a countdown is open; the default true lets
  // anything that waits on the countdown go on at once.
  bool countdownFinished() const override { return countdownAtZero; }
  bool countdownAtZero = true;
  void showBalloon(const QString& title, const QString& text, int) override {
    // Balloons with an empty title are dropped; the others are kept as "title|text" and the
    // display time is ignored.
    if (!title.isEmpty()) balloons.append(title + u'|' + text);
  }
  // The request is recorded before it is answered; a set selectorOpener takes precedence over the
  // fixed selectorServes answer.
  bool openSelector(SnapMode mode) override {
    selectors.append(mode);
    return selectorOpener ? selectorOpener(mode) : selectorServes;
  }
  QList<SnapMode> selectors;
  bool selectorServes = true;
  std::function<bool(SnapMode)> selectorOpener;
};

// A 40 x 20 desktop whose box starts at x = -10; `fail` makes every grab come back empty.
struct FakeSource final : CaptureSource {
  QImage desktop = [] {
    QImage image(40, 20, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgb(x * 6, y * 12, 200));
    return image;
  }();
  QList<SnapMode> grabs;
  bool fail = false;

  // The mode is recorded even when `fail` makes the grab empty; the bool argument is ignored.
  QImage grabForMode(SnapMode mode, bool) override {
    grabs.append(mode);
    return fail ? QImage() : desktop;
  }
  QRect desktopBox() override { return {-10, 0, 40, 20}; }
};

// Records each delivery and the history entries.
struct FakeOutputs final : CaptureOutputs {
  QStringList calls;
  QImage last;
  // Returned unchanged by every saveToFile, whatever the image.
  std::optional<QString> savedPath = QStringLiteral("/shots/截图00.png");
  QList<std::optional<QString>> history;
  bool clipboardWorks = true;

  std::optional<QString> saveToFile(const QImage& image, bool ask) override {
    // "file+ask" and "file" let a test see whether the pipeline asked for a save dialog.
    calls.append(ask ? "file+ask" : "file");
    last = image;
    return savedPath;
  }
  bool copyToClipboard(const QImage& image) override {
    calls.append("clipboard");
    last = image;
    return clipboardWorks;
  }
  void sendToPaint(const QImage& image) override {
    calls.append("paint");
    last = image;
  }
  void print(const QImage& image) override {
    calls.append("print");
    last = image;
  }
  void playSound(const QString&) override { calls.append("sound"); }
  // Only the path is kept; the image is ignored.
  void recordInHistory(const std::optional<QString>& path, const QImage&) override { history.append(path); }
};

// The editor: records what it is opened on; `open` stays true until the pipeline closes it.
struct FakePreview final : CapturePreview {
  bool shown = false;
  QList<QImage> opened;
  QList<MainWindowState> handedStates;
  int closes = 0;

  bool isOpen() const override { return shown; }
  void close() override {
    ++closes;
    shown = false;
  }
  // Nothing stops a second open while shown; each one appends its capture and state again.
  void open(const QImage& capture, const MainWindowState& saved) override {
    shown = true;
    opened.append(capture);
    handedStates.append(saved);
  }
};

}  // namespace pictoly
