/*
 * Runs the editor's output commands on the document's current image. Each command merges the
 * floating object and hands the image to CaptureOutputs or CaptureSaver. The last saved path is
 * kept, and recordOnClose passes it to the history before forgetting it.
 */
#include "editor/EditorOutput.h"

#include "capture/CapturePorts.h"
#include "core/Messenger.h"
#include "core/ProductInfo.h"
#include "editor/EditorDocument.h"
#include "history/HistoryRecording.h"
#include "output/CaptureSaver.h"
#include "settings/SettingValues.h"

namespace pictoly {

QString finishTooltip(int outMode) {
  return QStringLiteral("完成图像输出: 发送捕捉图像到用户选定的输出 (") + outputName(outMode) + QStringLiteral(")");
}

QString editorPrintingUnavailableText() {
  return QStringLiteral("暂不支持打印。图像仍在编辑窗口中，可以保存或复制到剪贴板。");
}

EditorOutput::EditorOutput(EditorDocument& document, CaptureOutputs& outputs, CaptureSaver& saver,
                           const SettingValues& settings, Messenger& messenger, EditorOutputHost& host)
    : m_document(document),
      m_outputs(outputs),
      m_saver(saver),
      m_settings(settings),
      m_messenger(messenger),
      m_host(host) {}

void EditorOutput::finish() {
  m_document.commitPendingObject();
  switch (static_cast<OutMode>(m_settings.intValue(keys::OutMode))) {
    case OutMode::File: {
      // The editor is hidden before the save and closed after it whether or not a path came back;
      // m_lastSavedPath changes only when one did.
      m_host.hideEditor();
      const bool ask = m_settings.boolValue(keys::IsConfirmFileName);
      if (ask) m_host.raiseMainWindowForDialog();
      if (const std::optional<QString> saved = m_outputs.saveToFile(m_document.image(), ask)) m_lastSavedPath = *saved;
      m_host.closeEditor();
      return;
    }
    case OutMode::Clipboard:
      m_outputs.copyToClipboard(m_document.image());
      m_host.closeEditor();
      return;
    case OutMode::Paint:
      m_outputs.sendToPaint(m_document.image());
      m_host.closeEditor();
      return;
    // Printer and mail return without closing, so the image stays in the editor.
    case OutMode::Printer:
      m_messenger.show(MessageIcon::Information, applicationName(), editorPrintingUnavailableText());
      return;
    case OutMode::Mail:
      return;
  }
}

void EditorOutput::saveByKey() {
  if (m_document.isFileMode()) {
    save();
  } else {
    saveAs();
  }
}

void EditorOutput::save() {
  saveWith(true);
}

void EditorOutput::saveAs() {
  saveWith(false);
}

void EditorOutput::saveWith(bool silentWhenPossible) {
  m_document.commitPendingObject();
  QWidget* owner = m_host.dialogOwner();
  SaveResult result;
  // A preview, or a file that is one of the unsaved captures, goes through the capture save path
  // and so is given a name; only a file with a name of its own is written back to documentPath.
  if (!m_document.isFileMode() || m_document.isUnsavedCapture()) {
    result = m_saver.saveCaptureToFile(owner, m_document.image(), true, false, 0);
  } else {
    result = m_saver.saveImageAs(owner, m_document.image(), silentWhenPossible, m_document.documentPath());
  }
  // A cancelled or failed save leaves both the saved path and the document path as they were.
  if (!result.saved) return;
  if (!result.lastSavedPath.isEmpty()) m_lastSavedPath = result.lastSavedPath;
  // Only in file mode does the document take the path it was saved to.
  if (m_document.isFileMode()) m_document.setDocumentPath(result.path);
}

void EditorOutput::copyToClipboard() {
  m_document.commitPendingObject();
  if (!m_outputs.copyToClipboard(m_document.image()))
    m_messenger.show(MessageIcon::Error, QStringLiteral("错误"),
                     QStringLiteral("复制图像到剪贴板失败！由于内存不足等原因，未能打开剪贴板。"));
}

void EditorOutput::sendToPaint() {
  m_document.commitPendingObject();
  m_outputs.sendToPaint(m_document.image());
}

void EditorOutput::recordOnClose() {
  if (HistoryRecording::editorCloseApplies(m_document.isFileMode(), m_document.origFileName(),
                                           m_document.documentPath())) {
    const std::optional<QString> saved =
        m_lastSavedPath.isEmpty() ? std::nullopt : std::optional<QString>(m_lastSavedPath);
    m_outputs.recordInHistory(saved, m_document.image());
  }
  // Cleared on every close, recorded or not, so the next capture starts without a saved path.
  m_lastSavedPath.clear();
}

}  // namespace pictoly
