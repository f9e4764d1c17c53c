/*
 * Writes captures and edited images to files. saveCaptureToFile takes its format from the task or
 * from SaveType, gets a path from chooseOutputPath, encodes it through write, and for non-task
 * saves stores folder and format in afterSaving. chooseOutputPath finds a free name first and only
 * then, when asked, runs the save dialog through askFinalPath, which keeps asking until the name
 * is new or the user agrees to replace it. saveImageAs uses the same dialog and write steps but
 * starts from the edited file's path and records its folder in SaveDir1. write reports every
 * failure to the user, so callers just return an empty result.
 */
#include "output/CaptureSaver.h"

#include "codecs/ImageCodecs.h"
#include "core/FileDialogs.h"
#include "core/Messenger.h"
#include "core/ProductInfo.h"
#include "output/FileNaming.h"
#include "output/SaveFolder.h"
#include "settings/Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

namespace pictoly {
namespace {

// Passed as the TIFF compression on every write, whatever the depth.
constexpr int kTiffNoCompression = 6;

// A successful result whose lastSavedPath stays empty when isUnsavedCaptureName matches the path.
SaveResult savedAt(const QString& path) {
  return {true, path, isUnsavedCaptureName(path) ? QString() : path};
}

// Any save type that formatFromSaveType does not recognise is written as PNG.
SaveFormat formatOrPng(int saveType) {
  return formatFromSaveType(saveType).value_or(SaveFormat::Png);
}

}  // namespace

QString saveFailureText(const QString& formatLetters, const QString& reason) {
  return QStringLiteral("无法将图像保存为 ") + formatLetters + QStringLiteral(" 格式，") + reason +
         QStringLiteral("。");
}

CaptureSaver::CaptureSaver(Settings& settings, FileNamer& namer, FileDialogs& dialogs, Messenger& messenger,
                           AppPaths paths, QObject* parent)
    : QObject(parent),
      m_settings(settings),
      m_namer(namer),
      m_dialogs(dialogs),
      m_messenger(messenger),
      m_paths(std::move(paths)) {}

// A task never reads SaveType and never reaches afterSaving, so task saves leave SaveDir, SaveType
// and the template counter as they were.
SaveResult CaptureSaver::saveCaptureToFile(QWidget* owner, const QImage& image, bool ask, bool isTask,
                                           int taskSaveType) {
  SaveFormat format = formatOrPng(taskSaveType);
  if (!isTask) {
    m_settings.refresh(keys::SaveType);
    format = formatOrPng(m_settings.intValue(keys::SaveType));
  }
  const std::optional<ChosenPath> chosen = chooseOutputPath(owner, ask && !isTask, isTask, format);
  if (!chosen) return {};
  // A failed write has already shown its message inside write, so the empty result here means
  // saved is false.
  if (!write(image, chosen->path, extensionOf(chosen->format), lettersOf(chosen->format), TiffDepth::Bits24)) return {};
  if (!isTask) afterSaving(*chosen);
  return savedAt(chosen->path);
}

// The free name is found before any dialog, so the dialog proposes it and generatedName is kept
// even when the user types something else. afterSaving compares against it.
std::optional<ChosenPath> CaptureSaver::chooseOutputPath(QWidget* owner, bool ask, bool isTask, SaveFormat format) {
  QString folder;
  if (isTask) {
    QDir().mkpath(m_paths.timedShotDir);
    folder = m_paths.timedShotDir;
  } else {
    folder = normaliseSaveDir(m_settings);
  }
  const FileNamer::Candidate candidate = m_namer.freeCandidate(folder, extensionOf(format), isTask);
  if (!ask || isTask) return ChosenPath{candidate.path, format, candidate.name};

  FileDialogRequest request;
  request.owner = owner;
  request.title = QStringLiteral("保存图像");
  request.filters = saveFilters();
  // Save types count from 1 (BMP is 1) and filter indices from 0, so BMP selects filter 0.
  request.selectedFilter = saveTypeOf(format) - 1;
  request.folder = folder;
  // The proposal carries the filter's extension, which the dialog swaps when another filter is chosen.
  // No default suffix: a name typed without extension is written as BMP, with ".bmp" added.
  request.proposedPath = folder + candidate.name + extensionOf(format);
  const std::optional<SavePath> typed = askFinalPath(request);
  if (!typed) return std::nullopt;
  return ChosenPath{typed->path, typed->format, candidate.name};
}

// The request is taken by value so that the refused name can be written back into it between
// rounds without touching the caller's copy.
std::optional<SavePath> CaptureSaver::askFinalPath(FileDialogRequest request) {
  for (;;) {
    const std::optional<QString> answer = m_dialogs.askSavePath(request);
    if (!answer) return std::nullopt;
    const SavePath typed = savePathFromDialog(*answer);
    // Asked here, on the name the file really gets, not by the dialog on the name typed.
    if (!QFileInfo::exists(typed.path) || m_dialogs.confirmReplace(request.owner, typed.path)) return typed;
    // Not replaced: the dialog again, on the name it refused.
    request.proposedPath = typed.path;
    // The filter follows the refused name's format, so the dialog reopens on the format that was
    // typed.
    request.selectedFilter = saveTypeOf(typed.format) - 1;
  }
}

void CaptureSaver::afterSaving(const ChosenPath& chosen) {
  // The counter moves on only when the written path still contains the generated name, ignoring
  // case. A name typed from scratch leaves it where it is.
  if (m_namer.namesByTemplate() && chosen.path.contains(chosen.generatedName, Qt::CaseInsensitive))
    m_namer.advanceCounter();
  m_settings.setText(keys::SaveDir, folderOf(chosen.path));
  m_settings.setInt(keys::SaveType, saveTypeOf(chosen.format));
  emit storageSettingsChanged();
}

// Silent saves also pass through usableFolder, so they too can rewrite SaveDir1 when the stored
// folder is replaced.
SaveResult CaptureSaver::saveImageAs(QWidget* owner, const QImage& image, bool silent, const QString& currentPath) {
  QString stored = folderOf(currentPath);
  if (!silent) {
    m_settings.refresh(keys::SaveDir1, stored);
    stored = m_settings.text(keys::SaveDir1);
  }
  const UsableFolder usable = usableFolder(stored, m_settings.context().screenshotDir);
  if (usable.replaced) m_settings.setText(keys::SaveDir1, usable.folder);

  QString path = currentPath;
  QString extension = extensionOfPath(currentPath);
  // Nothing here when the extension is not one we write. The dialog then starts on filter 0 and
  // proposes the bare base name.
  std::optional<SaveFormat> format = formatFromExtension(extension);
  if (!silent) {
    FileDialogRequest request;
    request.owner = owner;
    request.title = QStringLiteral("图像另存为");
    request.filters = saveFilters();
    request.selectedFilter = format ? saveTypeOf(*format) - 1 : 0;
    request.folder = usable.folder;
    request.proposedPath =
        usable.folder + QFileInfo(currentPath).completeBaseName() + (format ? extensionOf(*format) : QString());
    const std::optional<SavePath> typed = askFinalPath(request);
    if (!typed) return {};
    path = typed->path;
    format = typed->format;
  }
  // A file opened in a format we do not write keeps its extension and fails with that name.
  const QString letters = format ? lettersOf(*format) : extension.mid(1).toUpper();
  // For a known format, the encoder gets that format's own extension. The path keeps whatever
  // extension it had.
  if (format) extension = extensionOf(*format);
  if (!write(image, path, extension, letters, TiffDepth::Bits32)) return {};
  // The folder is recorded after every successful write, silent or not, even for unsaved-capture
  // names.
  m_settings.setText(keys::SaveDir1, folderOf(path));
  return savedAt(path);
}

// Uses the capture naming with BMP in SaveDir. With template naming this may step the counter past
// taken names, but it never advances past the name it returns.
QString CaptureSaver::choosePaintPath() {
  return m_namer.freeCandidate(normaliseSaveDir(m_settings), extensionOf(SaveFormat::Bmp), false).path;
}

std::optional<QString> CaptureSaver::writePaintFile(const QImage& image) {
  const QString path = choosePaintPath();
  if (!write(image, path, extensionOf(SaveFormat::Bmp), lettersOf(SaveFormat::Bmp), TiffDepth::Bits24))
    return std::nullopt;
  return path;
}

// JPEG quality and PNG depth come from the settings at each write. TIFF depth comes from the
// caller: 24 bits for captures and the paint file, 32 for the editor. A nonzero error code becomes
// the message's reason through qt_error_string.
bool CaptureSaver::write(const QImage& image, const QString& path, const QString& extension, const QString& letters,
                         TiffDepth tiffDepth) {
  EncodeOptions options;
  options.jpegQuality = m_settings.intValue(keys::cpq);
  options.pngDepth = m_settings.intValue(keys::PNGBitDepth);
  options.tiffDepth = tiffDepth;
  options.tiffCompression = kTiffNoCompression;
  const int error = writeImageFile(image, path, extension, options);
  if (error == 0) return true;
  m_messenger.show(MessageIcon::Warning, productName(), saveFailureText(letters, qt_error_string(error)));
  return false;
}

}  // namespace pictoly
