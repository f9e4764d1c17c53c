/*
 * Records each finished change as a step of saved pixels and moves between states by swapping
 * those pixels with the caller's image, so one swap serves both undo and redo. pushChange and
 * pushWholeImage drop the redo tail before appending. m_current splits the applied steps from
 * those waiting for redo.
 */
#include "editor/UndoHistory.h"

#include <algorithm>
#include <cstring>

namespace pictoly {

namespace {

// Exchanges the pixels of `patch` with those of `image` at `at`; the patch has the image's format.
void swapPixels(QImage& image, QImage& patch, QPoint at) {
  const int bytesPerPixel = image.depth() / 8;
  const qsizetype rowBytes = qsizetype(patch.width()) * bytesPerPixel;
  for (int y = 0; y < patch.height(); ++y) {
    uchar* target = image.scanLine(at.y() + y) + qsizetype(at.x()) * bytesPerPixel;
    uchar* stored = patch.scanLine(y);
    // Swapping raw bytes requires the patch to lie inside the image at `at` and to have the same
    // format.
    std::swap_ranges(target, target + rowBytes, stored);
  }
}

}  // namespace

void UndoHistory::reset() {
  m_steps.clear();
  m_current = 0;
}

void UndoHistory::pushChange(const QImage& image, const QRegion& area, const QImage& before) {
  const QRegion clipped = area.intersected(image.rect());
  // `before` covers the unclipped bounding rectangle, so each clipped rect is located in it
  // relative to that origin. For example, origin (10, 20) and rect (15, 25, 5, 5) copy before's
  // (5, 5, 5, 5).
  const QPoint origin = area.boundingRect().topLeft();
  Step step;
  for (const QRect& rect : clipped) {
    QImage pixels = before.copy(rect.translated(-origin));
    if (pixels.format() != image.format()) pixels = pixels.convertToFormat(image.format());
    step.patches.push_back({rect.topLeft(), std::move(pixels)});
  }
  m_steps.resize(m_current);
  m_steps.push_back(std::move(step));
  ++m_current;
}

void UndoHistory::pushWholeImage(QImage before) {
  m_steps.resize(m_current);
  m_steps.push_back({{}, std::move(before)});
  ++m_current;
}

void UndoHistory::swapStep(Step& step, QImage& image) {
  if (!step.whole.isNull()) {
    // The image takes the stored whole image, and the step keeps the one it replaced, ready for
    // the opposite move.
    std::swap(step.whole, image);
    return;
  }
  for (Patch& patch : step.patches) swapPixels(image, patch.pixels, patch.at);
}

bool UndoHistory::undo(QImage& image) {
  if (!canUndo()) return false;
  --m_current;
  swapStep(m_steps[m_current], image);
  return true;
}

bool UndoHistory::redo(QImage& image) {
  if (!canRedo()) return false;
  swapStep(m_steps[m_current], image);
  ++m_current;
  return true;
}

bool UndoHistory::restore(QImage& image) {
  if (!canUndo()) return false;
  while (m_current > 0) undo(image);
  return true;
}

qint64 UndoHistory::memoryBytes() const {
  qint64 bytes = 0;
  for (const Step& step : m_steps) {
    bytes += step.whole.sizeInBytes();
    for (const Patch& patch : step.patches) bytes += patch.pixels.sizeInBytes();
  }
  return bytes;
}

}  // namespace pictoly
