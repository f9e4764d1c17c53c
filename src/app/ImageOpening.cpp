/*
 * Routes pictures from the open dialog, a command line, history entries and drops through
 * ImageOpener. Each one that decodes goes to the editor callback, and its path is kept as
 * editorFileName. Files that regularfile::isRegular rejects get a warning on the dialog and drop
 * paths, but are passed over silently on the command-line path. Only editFile falls back to the
 * paint program when a picture does not decode.
 */
#include "app/ImageOpening.h"

#include "app/CommandLineOpen.h"
#include "common/RegularFile.h"
#include "core/Messenger.h"
#include "core/ProductInfo.h"
#include "output/DropRules.h"
#include "output/ImageOpener.h"
#include "platform/desktop/PaintProgram.h"
#include "settings/Settings.h"

#include <QDir>
#include <QFileInfo>
#include <QWidget>

namespace pictoly {

ImageOpening::ImageOpening(ImageOpener& opener, Settings& settings, Messenger& messenger, Launcher& launcher,
                           QObject* parent)
    : QObject(parent), m_opener(opener), m_settings(settings), m_messenger(messenger), m_launcher(launcher) {}

void ImageOpening::oleOpen(const QString& commandLine) {
  const std::optional<OpenRequest> request = openRequestFromCommandLine(commandLine);
  // Like a missing file, anything but a regular file is passed over without a word.
  if (!request || !regularfile::isRegular(request->path)) return;
  // Unlike the open command, a file that does not decode leaves OpenDir1 alone.
  const QImage image = m_opener.load(request->path);
  if (image.isNull()) return;
  m_settings.setText(keys::OpenDir1, request->folder);
  showOpenedImage(image, request->path);
}

void ImageOpening::openImage() {
  const std::optional<OpenedImage> opened = m_opener.openImage(m_dialogOwner);
  if (!opened) return;
  if (!opened->image.isNull()) {
    showOpenedImage(opened->image, opened->path);
  } else if (QFileInfo::exists(opened->path) && !regularfile::isRegular(opened->path)) {
    tellNotARegularFile(opened->path);
  }
}

void ImageOpening::tellNotARegularFile(const QString& path) {
  m_messenger.show(MessageIcon::Warning, applicationName(),
                   QStringLiteral("无法打开 ") + QDir::toNativeSeparators(path) +
                       QStringLiteral("，它不是一个普通的图像文件（可能是管道或设备）。"));
}

// The editor shows an opened picture in file mode.
void ImageOpening::showOpenedImage(const QImage& image, const QString& path) {
  m_editorFileName = path;
  // The path is recorded even when no editor has been set, so editorFileName still follows the
  // last picture opened.
  if (m_showInEditor) m_showInEditor(image, path);
}

void ImageOpening::editFile(const QString& path) {
  const OpenedImage opened = m_opener.openFile(path);
  if (opened.image.isNull()) {
    openInPaint(path);
    return;
  }
  showOpenedImage(opened.image, opened.path);
}

void ImageOpening::openInPaint(const QString& path) {
  openInPaintProgram(m_launcher, path);
}

void ImageOpening::openDroppedFiles(const QList<QUrl>& urls) {
  for (const QUrl& url : urls) {
    if (!url.isLocalFile()) continue;
    const QString path = url.toLocalFile();
    // Directories and missing paths are not warned about; they go on to the isDroppableImageFile
    // filter.
    if (QFileInfo::exists(path) && !QFileInfo(path).isDir() && !regularfile::isRegular(path)) {
      tellNotARegularFile(path);
      continue;
    }
    if (!isDroppableImageFile(path)) continue;
    const OpenedImage opened = m_opener.openFile(url.toLocalFile());
    // A dropped picture that fails to load is skipped without a message.
    if (!opened.image.isNull()) showOpenedImage(opened.image, opened.path);
  }
}

}  // namespace pictoly
