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
  FileDialogRequest request;
  request.owner = owner;
  request.title = QStringLiteral("打开图像");
  request.filters = openFilters();
  request.selectedFilter = 0;
  request.folder = m_settings.text(keys::OpenDir1);
  request.defaultSuffix = QStringLiteral("bmp");
  const std::optional<QString> answer = m_dialogs.askOpenPath(request);
  if (!answer) return std::nullopt;
  return openFile(cutAtNul(*answer));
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
  if (loaded.tooLarge.isValid())
    m_messenger.show(MessageIcon::Warning, applicationName(), tooLargeText(path, loaded.tooLarge));
  return std::move(loaded.image);
}

}  // namespace pictoly
