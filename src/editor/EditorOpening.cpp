/*
 * Routes each way of opening a picture into EditorDocument::openFile. Before that, any floating
 * object is merged into the current image, so it is not lost when the history starts again.
 */
#include "editor/EditorOpening.h"

#include "editor/EditorDocument.h"
#include "output/DropRules.h"
#include "output/ImageOpener.h"

namespace pictoly::editoropening {

bool openWithDialog(EditorDocument& document, ImageOpener& opener, QWidget* owner) {
  document.commitPendingObject();
  const std::optional<OpenedImage> opened = opener.openImage(owner);
  return opened && document.openFile(opened->image, opened->path);
}

bool openImageFile(EditorDocument& document, ImageOpener& opener, const QString& path) {
  document.commitPendingObject();
  const OpenedImage opened = opener.openFile(path);
  return document.openFile(opened.image, opened.path);
}

bool openDroppedFiles(EditorDocument& document, ImageOpener& opener, const QStringList& paths) {
  // Files that are not pictures, or that fail to decode, are skipped; the loop stops at the first
  // one opened.
  for (const QString& path : paths) {
    if (isDroppableImageFile(path) && openImageFile(document, opener, path)) return true;
  }
  return false;
}

}  // namespace pictoly::editoropening
