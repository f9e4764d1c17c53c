#pragma once

#include "core/SnapMode.h"

#include <QImage>
#include <QRect>
#include <QString>
#include <iterator>
#include <optional>

namespace pictoly {

// The output targets, as stored in OutMode.
enum class OutMode { File = 0, Clipboard, Paint, Mail, Printer };

// The output as the program names it: "文件", "剪贴板", "画图", "邮件", "打印机"; empty for any other value.
inline QString outputName(int outMode) {
  static const QString kNames[] = {QStringLiteral("文件"), QStringLiteral("剪贴板"), QStringLiteral("画图"),
                                   QStringLiteral("邮件"), QStringLiteral("打印机")};
  return outMode >= 0 && outMode < int(std::size(kNames)) ? kNames[outMode] : QString();
}

// The main window's state kept across a capture.
struct MainWindowState {
  bool visible = false;
  bool minimized = false;
};

// What the pipeline asks of the windows: it never touches a widget itself.
class CaptureHost {
 public:
  virtual ~CaptureHost() = default;
  virtual MainWindowState mainWindowState() const = 0;
  // Hides the main window for the capture; done before the next timer.
  virtual void hideForCapture() = 0;
  virtual void restoreMainWindow(const MainWindowState& state) = 0;
  // Hides the main window while the editor shows; the editor gives it back its state when it closes.
  virtual void hideMainWindow() = 0;
  // Shows the main window before the name dialog so that the dialog has an owner.
  virtual void raiseForDialog(bool wasVisible) = 0;
  virtual void openCountdown(int delaySeconds) = 0;
  virtual void closeCountdown() = 0;
  virtual bool countdownOpen() const = 0;
  // True once the countdown reads 0 (or it is closed).
  virtual bool countdownFinished() const = 0;
  virtual void showBalloon(const QString& title, const QString& text, int timeoutMs) = 0;
  // Hands an interactive mode (2 to 6) to its selector over the frozen capture image. The selector
  // ends the capture through the pipeline's finish steps or abandon(). False when no selector serves
  // the mode; the capture is then abandoned.
  virtual bool openSelector(SnapMode mode) = 0;
};

// Where the pixels come from.
class CaptureSource {
 public:
  virtual ~CaptureSource() = default;
  // The grab of a mode: the chosen monitor(s) for 0, the active window for 1, the whole desktop for
  // 2 to 4, the primary screen on black for 5 and 6; with the cursor drawn in when asked.
  virtual QImage grabForMode(SnapMode mode, bool withCursor) = 0;
  // The desktop box in screen coordinates (the origin of desktop grabs).
  virtual QRect desktopBox() = 0;
};

// Where a finished capture goes.
class CaptureOutputs {
 public:
  virtual ~CaptureOutputs() = default;
  // The saved file's path; nothing when the dialog was cancelled, the save failed (the saver says
  // why) or the name marks an unsaved capture.
  virtual std::optional<QString> saveToFile(const QImage& image, bool askForName) = 0;
  // False when the clipboard did not take the picture.
  virtual bool copyToClipboard(const QImage& image) = 0;
  virtual void sendToPaint(const QImage& image) = 0;
  virtual void print(const QImage& image) = 0;
  virtual void playSound(const QString& path) = 0;
  // Applies the history rule to a file capture: saved path, or nothing when it was not saved.
  virtual void recordInHistory(const std::optional<QString>& savedPath, const QImage& image) = 0;
};

// The preview window (the editor) as a capture sees it.
class CapturePreview {
 public:
  virtual ~CapturePreview() = default;
  virtual bool isOpen() const = 0;
  // Closes it without output: a new capture takes its place.
  virtual void close() = 0;
  // Opens it on a finished capture; when it closes it gives the main window back `saved`.
  virtual void open(const QImage& capture, const MainWindowState& saved) = 0;
};

// Draws the watermarks onto a finished capture, in place.
class CaptureMarker {
 public:
  virtual ~CaptureMarker() = default;
  virtual void mark(QImage& image) = 0;
};

}  // namespace pictoly
