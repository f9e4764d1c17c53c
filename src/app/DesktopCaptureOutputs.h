#pragma once

#include "capture/CapturePorts.h"

#include <QObject>
#include <functional>

class QWidget;

namespace pictoly {

class BusyGate;
class CaptureSaver;
class Clipboard;
class HistoryStore;
class Launcher;
class Messenger;
class PaintHandoffFiles;
class SoundPlayer;
class TimerSource;

// Delivers finished captures: the saver, the clipboard, the paint program, the capture sound. Printing
// is not offered yet: a capture for the printer is kept as an unsaved capture and the user is told.
class DesktopCaptureOutputs final : public QObject, public CaptureOutputs {
  Q_OBJECT
 public:
  struct Parts {
    CaptureSaver& saver;
    Clipboard& clipboard;
    Launcher& launcher;
    SoundPlayer& sound;
    BusyGate& gate;
    PaintHandoffFiles& paintFiles;
    Messenger& messenger;
    TimerSource& timers;
  };
  explicit DesktopCaptureOutputs(Parts parts, QObject* parent = nullptr);
  // Paint files not changed by their program are removed now.
  ~DesktopCaptureOutputs() override;

  void setDialogOwner(QWidget* owner) { m_owner = owner; }
  // Where file captures are recorded, and the rule (HistRecType) read at each capture.
  void setHistory(HistoryStore* history, std::function<int()> histRecType) {
    m_history = history;
    m_histRecType = std::move(histRecType);
  }

  std::optional<QString> saveToFile(const QImage& image, bool askForName) override;
  bool copyToClipboard(const QImage& image) override;
  void sendToPaint(const QImage& image) override;
  void print(const QImage& image) override;
  void playSound(const QString& path) override;
  void recordInHistory(const std::optional<QString>& savedPath, const QImage& image) override;

 private:
  Parts m_parts;
  QWidget* m_owner = nullptr;
  HistoryStore* m_history = nullptr;
  std::function<int()> m_histRecType;
};

// What the printer output says while printing is not there: where the capture was kept (empty: it could
// not be kept).
QString printingUnavailableText(const QString& keptPath);

}  // namespace pictoly
