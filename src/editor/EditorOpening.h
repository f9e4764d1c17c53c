#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace pictoly {

class EditorDocument;
class ImageOpener;

// Opening pictures in the editor: the Open command, a file handed in, and drops.
namespace editoropening {

// The Open command: the floating object merged, the open dialog, then openImageFile. False when the
// dialog was cancelled or the file not opened.
bool openWithDialog(EditorDocument& document, ImageOpener& opener, QWidget* owner);

// A file that decodes becomes the document in file mode with a new history, and its folder OpenDir1;
// one that does not leaves the document as it was.
bool openImageFile(EditorDocument& document, ImageOpener& opener, const QString& path);

// Dropped files: the first that exists, has a picture's extension and decodes is opened; only one.
bool openDroppedFiles(EditorDocument& document, ImageOpener& opener, const QStringList& paths);
// Dropped text is handed on by the rule of output/DropRules.h, as on the main window.

}  // namespace editoropening
}  // namespace pictoly
