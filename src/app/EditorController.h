#pragma once

#include "app/ProgramState.h"
#include "capture/CapturePorts.h"
#include "editor/EditorOutput.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

namespace pictoly {

class ActionRegistry;
class Clipboard;
class EditorRedactionCommands;
class EditorSelectionCommands;
class EditorTextCommands;
class SelectTool;
class Clock;
class ColorChooser;
class FileDialogs;
class ImageOpener;
class Settings;
enum class ToolId;
struct SaveResult;
class BigFrm;
class EditorDocument;
class EditorImageCommands;
class EditorView;
class Messenger;
class SettingValues;
class TimerSource;

// The editor's flow: it opens on a finished capture (the preview) or on a picture file, runs the
// editor's commands on its document, delivers the image on Finish by the output setting, and on
// closing records the capture by the history rule and gives the main window back its state. There is
// at most one editor; a new capture or file replaces it.
class EditorController final : public QObject, public CapturePreview, private EditorOutputHost {
  Q_OBJECT
 public:
  struct Parts {
    Settings& settings;  // the window's place is read with the default folders' rules
    ActionRegistry& actions;
    CaptureOutputs& outputs;
    CaptureSaver& saver;
    ImageOpener& opener;
    // A dropped link goes to the desktop's handler.
    std::function<void(const QUrl& link)> openLink;
    CaptureHost& host;
    TimerSource& timers;
    Messenger& messenger;
    ColorChooser& colours;
    // A yes/no question, "No" preselected: true for yes.
    std::function<bool(const QString& title, const QString& text)> ask;
    // A capture runs: closing the editor then leaves the main window as the capture has it.
    std::function<bool()> captureInProgress;
    Clipboard& clipboard;
    // The stamp panel's folder dialog; none: its folder button does nothing.
    FileDialogs* folders = nullptr;
    // The text dialog's dates; none: the system's clock.
    const Clock* clock = nullptr;
  };
  explicit EditorController(Parts parts, QObject* parent = nullptr);
  ~EditorController() override;

  bool isOpen() const override;
  void close() override;
  void open(const QImage& capture, const MainWindowState& saved) override;
  // A picture opened from a file: file mode.
  void openFile(const QImage& picture, const QString& path, const MainWindowState& saved);

  // Where the shown editor's canvas and tool buttons are on the screen; nothing while it is hidden.
  std::optional<ProgramState::EditorOnScreen> onScreen() const;

  BigFrm* window() const;
  EditorDocument* document() const;
  EditorView* view() const;
  EditorSelectionCommands& selectionCommands() { return *m_selection; }
  EditorTextCommands& textCommands() { return *m_text; }

 signals:
  void opened();
  void closed();
  // The editor appeared, moved, changed its layout or went away (see onScreen()).
  void onScreenChanged();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Session;
  void start(const MainWindowState& saved);
  void connectCommands();
  // Commits what the old tool left floating, then the new tool takes the mouse.
  void selectTool(ToolId tool);
  SelectTool* currentSelectTool() const;
  void showState();
  // The status panes: size, pointer or frame, zoom.
  void showPanes();
  void printQuestion();
  void closeNow();
  // What the file commands ask of the window.
  void hideEditor() override;
  void closeEditor() override;
  void raiseMainWindowForDialog() override;
  QWidget* dialogOwner() override;

  Parts m_parts;
  std::unique_ptr<EditorSelectionCommands> m_selection;
  std::unique_ptr<Session> m_session;
  std::unique_ptr<Session> m_ending;
  std::unique_ptr<EditorImageCommands> m_imageCommands;
  std::unique_ptr<EditorRedactionCommands> m_redaction;
  std::unique_ptr<Clock> m_systemClock;
  std::unique_ptr<EditorTextCommands> m_text;
};

}  // namespace pictoly
