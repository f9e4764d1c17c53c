#pragma once

#include "editor/UndoHistory.h"
#include "editor/tools/SelectionFrame.h"

#include <QImage>
#include <QObject>
#include <QRect>
#include <QString>
#include <functional>

namespace pictoly {

// What floats over the document without being part of it yet (a text box, a pasted image, a stamp).
// The tool that owns it registers itself; the document merges it before any command that reads or
// replaces the whole image, and redo waits while one exists.
class PendingObjectCommitter {
 public:
  virtual bool hasPendingObject() const = 0;
  // Merges the object into the image (a change of the document, one history state).
  virtual void commitPendingObject() = 0;

 protected:
  ~PendingObjectCommitter() = default;
};

// The edited picture: the current image and its undo history, capture preview or file mode with the
// caption and paths, and the selection state. The window only shows it: every change is announced, so
// the window repaints what changed and refreshes its commands when the history moves.
class EditorDocument final : public QObject {
  Q_OBJECT
 public:
  enum class Mode { CapturePreview, File };

  explicit EditorDocument(QObject* parent = nullptr);

  // A capture to preview becomes the document and its first state.
  void openPreview(const QImage& capture);
  // A decoded picture opened from `path`: the history starts again with it and the document enters file
  // mode. A null image changes nothing and gives false.
  bool openFile(const QImage& picture, const QString& path);

  const QImage& image() const { return m_image; }
  QSize size() const { return m_image.size(); }

  Mode mode() const { return m_mode; }
  bool isFileMode() const { return m_mode == Mode::File; }
  // "捕捉预览 - " or "图像编辑[name] - ", followed by the product name.
  QString caption() const;
  // The path the file was opened from, and where it is now (they differ after a save under a new name).
  const QString& origFileName() const { return m_origFileName; }
  const QString& documentPath() const { return m_documentPath; }
  void setDocumentPath(const QString& path);
  // The file is one of the unsaved captures kept for the history ("未保存截图_..."): saving asks for a name.
  bool isUnsavedCapture() const;

  // A change inside `area`: `pixels` are the new pixels, either of the area alone or of a whole image of
  // the document's size. Pushes one state.
  void commitPixels(const QRect& area, const QImage& pixels);
  // A command that replaces the whole image (a transform, a new size). Pushes one state.
  void replaceImage(const QImage& image);
  // The same for a command computed from the image: the floating object is merged first, so that the
  // command sees it.
  void transformImage(const std::function<QImage(const QImage&)>& transform);
  // The same for a command that may give the image a new size (a turn, a new canvas): afterwards the
  // selection is removed and the view starts again at the top-left corner.
  void reshapeImage(const std::function<QImage(const QImage&)>& transform);
  // Scales the image to `width` x `height` (sizes below 1 become 1), bilinear; removes the selection.
  void resizePic(int width, int height);

  void undo();
  void redo();
  void restore();
  bool canUndo() const { return m_history.canUndo(); }
  // Redo waits while an object floats: committing it would make the redo states unreachable.
  bool canRedo() const;
  const UndoHistory& history() const { return m_history; }

  void setPendingObjectCommitter(PendingObjectCommitter* committer) { m_committer = committer; }
  bool hasPendingObject() const { return m_committer && m_committer->hasPendingObject(); }
  void commitPendingObject();

  // The selection frame in image pixels (`IsSel`: whether it is shown).
  bool isSel() const { return m_isSel; }
  const QRect& frame() const { return m_selection.rect; }
  FrameShape frameShape() const { return m_selection.shape; }
  const SelectionFrame& selection() const { return m_selection; }
  void setSelection(const SelectionFrame& frame);
  void setSelection(const QRect& frame, FrameShape shape) { setSelection(SelectionFrame{frame, shape}); }
  void removeSelection();

 signals:
  // Pixels in `imageRect` changed (the whole image after an undo, a new image or a new size).
  void imageChanged(const QRect& imageRect);
  void sizeChanged(QSize size);
  // Undo, redo or restore became possible or impossible, or the number of states changed.
  void historyChanged();
  void selectionChanged();
  // Mode, caption or paths.
  void captionChanged();
  // The view starts again at the image's top-left corner (after undo, redo, restore, a new size, open).
  void viewReset();

 private:
  void startHistory(const QImage& image);
  void afterHistoryMove(QSize sizeBefore);
  void announceWholeImage(QSize sizeBefore);

  QImage m_image;
  UndoHistory m_history;
  Mode m_mode = Mode::CapturePreview;
  QString m_origFileName;
  QString m_documentPath;
  PendingObjectCommitter* m_committer = nullptr;
  bool m_isSel = false;
  SelectionFrame m_selection;
};

}  // namespace pictoly
