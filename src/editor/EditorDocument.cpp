/*
 * Holds the editor's image, its undo history and its selection, and tells views what changed
 * through signals. Each edit goes through commitPixels for an area or replaceImage for the whole
 * image, and both record the old pixels in m_history before signalling. Undo, redo and restore
 * first commit any pending object, then move the history and drop the selection. Opening a capture
 * or a file starts a new history.
 */
#include "editor/EditorDocument.h"

#include "core/ProductInfo.h"
#include "output/SaveFolder.h"

#include <QFileInfo>
#include <QPainter>

namespace pictoly {

namespace {

// Every state shares one pixel layout, so undo can swap pixels in place.
QImage documentPixels(const QImage& image) {
  // An image already in RGB32 is returned as it is, sharing its data instead of converting.
  return image.format() == QImage::Format_RGB32 ? image : image.convertToFormat(QImage::Format_RGB32);
}

}  // namespace

EditorDocument::EditorDocument(QObject* parent) : QObject(parent) {}

void EditorDocument::startHistory(const QImage& image) {
  const QSize sizeBefore = m_image.size();
  m_image = documentPixels(image);
  m_history.reset();
  m_isSel = false;
  m_selection.shape = FrameShape::Rect;
  // sizeBefore belongs to the old image, so sizeChanged fires only when the new one differs in
  // size.
  announceWholeImage(sizeBefore);
  emit selectionChanged();
  emit historyChanged();
  emit viewReset();
}

void EditorDocument::openPreview(const QImage& capture) {
  m_mode = Mode::CapturePreview;
  m_origFileName.clear();
  m_documentPath.clear();
  startHistory(capture);
  emit captionChanged();
}

bool EditorDocument::openFile(const QImage& picture, const QString& path) {
  if (picture.isNull()) return false;
  m_mode = Mode::File;
  m_origFileName = path;
  m_documentPath = path;
  startHistory(picture);
  emit captionChanged();
  return true;
}

QString EditorDocument::caption() const {
  if (m_mode == Mode::CapturePreview) return QStringLiteral("捕捉预览 - ") + productName();
  return QStringLiteral("图像编辑[") + QFileInfo(m_documentPath).fileName() + QStringLiteral("] - ") + productName();
}

void EditorDocument::setDocumentPath(const QString& path) {
  m_documentPath = path;
  emit captionChanged();
}

bool EditorDocument::isUnsavedCapture() const {
  return m_mode == Mode::File && isUnsavedCaptureName(m_documentPath);
}

void EditorDocument::commitPixels(const QRect& area, const QImage& pixels) {
  const QRect changed = area.intersected(m_image.rect());
  // The source offset of the changed part inside `pixels`.
  const QPoint source = pixels.size() == m_image.size() ? changed.topLeft() : changed.topLeft() - area.topLeft();
  // The old pixels are copied before painting so the history can put them back.
  const QImage before = m_image.copy(changed);
  if (!changed.isEmpty()) {
    QPainter painter(&m_image);
    // Source mode copies the pixels as they are, with no blending.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(changed.topLeft(), pixels, QRect(source, changed.size()));
  }
  // Pushed even when nothing of area lies on the image.
  m_history.pushChange(m_image, changed, before);
  if (!changed.isEmpty()) emit imageChanged(changed);
  emit historyChanged();
}

void EditorDocument::replaceImage(const QImage& image) {
  const QSize sizeBefore = m_image.size();
  // The old image moves into the history rather than being copied.
  QImage before = std::exchange(m_image, documentPixels(image));
  m_history.pushWholeImage(std::move(before));
  announceWholeImage(sizeBefore);
  emit historyChanged();
}

void EditorDocument::transformImage(const std::function<QImage(const QImage&)>& transform) {
  // A pending object is committed first, so the transform sees it in the pixels.
  commitPendingObject();
  replaceImage(transform(m_image));
}

void EditorDocument::reshapeImage(const std::function<QImage(const QImage&)>& transform) {
  transformImage(transform);
  // A new shape invalidates the selection and the scroll position.
  removeSelection();
  emit viewReset();
}

void EditorDocument::resizePic(int width, int height) {
  reshapeImage([width, height](const QImage& image) {
    // Sides below 1 become 1; for example, 0 x 300 gives 1 x 300.
    QImage scaled(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32);
    scaled.fill(Qt::white);
    QPainter painter(&scaled);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(scaled.rect(), image);
    return scaled;
  });
}

bool EditorDocument::canRedo() const {
  // Redo waits while an object is pending, since redo() would first commit that object into the
  // history.
  return m_history.canRedo() && !hasPendingObject();
}

void EditorDocument::commitPendingObject() {
  if (hasPendingObject()) m_committer->commitPendingObject();
}

void EditorDocument::undo() {
  commitPendingObject();
  const QSize sizeBefore = m_image.size();
  // A move that did nothing, such as an undo with no history, signals nothing.
  if (m_history.undo(m_image)) afterHistoryMove(sizeBefore);
}

void EditorDocument::redo() {
  commitPendingObject();
  const QSize sizeBefore = m_image.size();
  if (m_history.redo(m_image)) afterHistoryMove(sizeBefore);
}

void EditorDocument::restore() {
  commitPendingObject();
  const QSize sizeBefore = m_image.size();
  if (m_history.restore(m_image)) afterHistoryMove(sizeBefore);
}

void EditorDocument::afterHistoryMove(QSize sizeBefore) {
  announceWholeImage(sizeBefore);
  m_isSel = false;
  m_selection.shape = FrameShape::Rect;
  emit selectionChanged();
  emit historyChanged();
  emit viewReset();
}

void EditorDocument::announceWholeImage(QSize sizeBefore) {
  if (m_image.size() != sizeBefore) emit sizeChanged(m_image.size());
  // Every whole-image change repaints all of it, whether the size changed or not.
  emit imageChanged(m_image.rect());
}

void EditorDocument::setSelection(const SelectionFrame& frame) {
  // Setting the same frame again emits nothing.
  if (m_isSel && m_selection == frame) return;
  m_isSel = true;
  m_selection = frame;
  emit selectionChanged();
}

void EditorDocument::removeSelection() {
  // The shape is reset even when no selection was set.
  m_selection.shape = FrameShape::Rect;
  if (!m_isSel) return;
  m_isSel = false;
  emit selectionChanged();
}

}  // namespace pictoly
