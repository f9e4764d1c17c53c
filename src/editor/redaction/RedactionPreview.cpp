/*
 * Builds a scaled copy of a redaction area once, then runs mosaic, blur or sharpen on that copy
 * for each strength the dialog asks for. The constructor fixes the scale, the scaled pixels and
 * the scaled mask. Each operation starts again from that unchanged copy, so strengths never add
 * up. A null copy, from an area off the image or an empty box, makes every operation return a null
 * image.
 */
#include "editor/redaction/RedactionPreview.h"

#include "editor/redaction/BlockEdges.h"
#include "editor/redaction/GaussianBlur.h"
#include "editor/redaction/Mosaic.h"
#include "editor/redaction/Sharpen.h"

#include <algorithm>

namespace pictoly {

// The patch is converted to RGB32 because the mosaic and effect routines read four bytes a pixel.
RedactionPreview::RedactionPreview(const QImage& image, const RedactionArea& area, QSize box) : m_origin(area.origin) {
  const QImage patch = image.copy(area.rect).convertToFormat(QImage::Format_RGB32);
  if (patch.isNull() || box.isEmpty()) return;
  // Example: a 800 x 400 area in a 200 x 200 box gives min(1, 0.25, 0.5) = 0.25. A 100 x 50 area
  // gives 1, because the copy is never enlarged.
  m_scale = std::min(
      {1.0, static_cast<double>(box.width()) / patch.width(), static_cast<double>(box.height()) / patch.height()});
  if (m_scale >= 1.0) {
    m_original = patch;
    m_mask = area.mask;
    return;
  }
  // Each side is kept at least one pixel, so a very thin area still yields an image.
  const QSize size(std::max(1, qRound(patch.width() * m_scale)), std::max(1, qRound(patch.height() * m_scale)));
  m_original = patch.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  // Fast (nearest) scaling copies mask bytes without mixing them, so the scaled mask keeps only 0
  // and 255.
  if (!area.mask.isNull()) m_mask = area.mask.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

QImage RedactionPreview::mosaic(int block) const {
  QImage out = m_original;
  // A block of one pixel or less leaves every pixel as it is.
  if (out.isNull() || block <= 1) return out;
  // The block size stays in image pixels; blockEdges also receives the selection's offset and the
  // scale.
  const std::vector<int> columns = blockEdges(out.width(), m_origin.x(), block, m_scale);
  const std::vector<int> rows = blockEdges(out.height(), m_origin.y(), block, m_scale);
  mosaicBlocks(out, m_mask, columns, rows);
  return out;
}

QImage RedactionPreview::blurred(int radius) const {
  if (m_original.isNull()) return m_original;
  // The sigma is scaled like the pixels, so at scale 0.25 the blur is a quarter as wide in preview
  // pixels.
  QImage out = gaussianBlurred(m_original, m_original.rect(), blurSigma(radius) * m_scale);
  keepOutsideShape(out, m_original, m_mask);
  return out;
}

QImage RedactionPreview::sharpened(int amount) const {
  // Sharpening works on the finest detail, which is the preview's own pixels.
  if (m_original.isNull()) return m_original;
  QImage out = unsharpMasked(m_original, m_original.rect(), amount);
  keepOutsideShape(out, m_original, m_mask);
  return out;
}

}  // namespace pictoly
