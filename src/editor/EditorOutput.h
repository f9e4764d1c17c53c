#pragma once

#include <QString>
#include <optional>

class QWidget;

namespace pictoly {

class CaptureOutputs;
class CaptureSaver;
class EditorDocument;
class Messenger;
class SettingValues;

// What the output commands ask of the editor's window.
class EditorOutputHost {
 public:
  virtual void hideEditor() = 0;
  virtual void closeEditor() = 0;
  // Shows the main window as it was before the capture, so that the file-name dialog has an owner.
  virtual void raiseMainWindowForDialog() = 0;
  // The owner of the editor's own dialogs.
  virtual QWidget* dialogOwner() = 0;

 protected:
  ~EditorOutputHost() = default;
};

// The tooltip of the Finish button: "完成图像输出: 发送捕捉图像到用户选定的输出 (文件)" and so on.
QString finishTooltip(int outMode);
// What the user is told when Finish would print.
QString editorPrintingUnavailableText();

// The editor's file-level commands over the capture outputs and the saver the capture pipeline uses:
// Finish by OutMode, Save, Save As, Copy, Send to Paint, and the history rule when the editor closes.
// Each first merges a floating object into the document.
class EditorOutput {
 public:
  EditorOutput(EditorDocument& document, CaptureOutputs& outputs, CaptureSaver& saver, const SettingValues& settings,
               Messenger& messenger, EditorOutputHost& host);

  // 0 file (hidden, saved, closed), 1 clipboard, 2 Paint (then closed), 3 mail: nothing, the editor stays;
  // 4 printer: printing is not available yet, the user is told and the editor stays, nothing lost.
  void finish();
  // Ctrl+S: Save in file mode, Save As in preview mode.
  void saveByKey();
  // File mode: written back to its own path without a dialog, unless it is an unsaved capture.
  void save();
  // With the save dialog; in file mode the caption follows the new path.
  void saveAs();
  void copyToClipboard();
  void sendToPaint();

  // Closing: the capture enters the history by HistRecType (in file mode only for an unsaved capture
  // since saved under a name of its own). The saved path is forgotten then.
  void recordOnClose();
  // The last path the document was saved to under a name that counts as saved; empty when none.
  const QString& lastSavedPath() const { return m_lastSavedPath; }

 private:
  void saveWith(bool silentWhenPossible);

  EditorDocument& m_document;
  CaptureOutputs& m_outputs;
  CaptureSaver& m_saver;
  const SettingValues& m_settings;
  Messenger& m_messenger;
  EditorOutputHost& m_host;
  QString m_lastSavedPath;
};

}  // namespace pictoly
