/*
 * Opens images for editing. openImage refreshes OpenDir1 and starts the open dialog there.
 * openFile refuses anything that is not a regular file, loads the picture on a white background,
 * and stores its folder only when the picture decoded and its name is not an unsaved capture. load
 * warns the user when the picture reports a size over the limit.
 */
#include "output/ImageOpener.h"

#include "codecs/ImageCodecs.h"
#include "common/RegularFile.h"
#include "core/FileDialogs.h"
#include "core/Messenger.h"
#include "core/ProductInfo.h"
#include "output/SaveFolder.h"
#include "output/SaveFormat.h"
#include "settings/Settings.h"

namespace pictoly {

std::optional<OpenedImage> ImageOpener::openImage(QWidget* owner) {
  m_settings.refresh(keys::OpenDir1);
  const std::optional<QString> path = askImagePath(owner, QStringLiteral("打开图像"), m_settings.text(keys::OpenDir1));
  if (!path) return std::nullopt;
  return openFile(*path);
}

std::optional<QString> ImageOpener::askImagePath(QWidget* owner, const QString& title, const QString& folder) {
  FileDialogRequest request;
  request.owner = owner;
  request.title = title;
  request.filters = openFilters();
  request.selectedFilter = 0;
  request.folder = folder;
  request.defaultSuffix = QStringLiteral("bmp");
  const std::optional<QString> answer = m_dialogs.askOpenPath(request);
  if (!answer) return std::nullopt;
  return cutAtNul(*answer);
}

OpenedImage ImageOpener::openFile(const QString& path) {
  // Nothing is read from a FIFO or a device, and its folder is not remembered.
  if (!regularfile::isRegular(path)) return {QImage(), path};
  OpenedImage opened{load(path), path};
  if (!opened.image.isNull() && !isUnsavedCaptureName(path)) m_settings.setText(keys::OpenDir1, folderOf(path));
  return opened;
}

QImage ImageOpener::load(const QString& path) {
  LoadedPicture loaded = loadPicture(path, qRgb(255, 255, 255));
  // Only a warning is added here; the image is returned as loaded either way.
  if (loaded.tooLarge.isValid())
    m_messenger.show(MessageIcon::Warning, applicationName(), tooLargeText(path, loaded.tooLarge));
  return std::move(loaded.image);
}

}  // namespace pictoly
