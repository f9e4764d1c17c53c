#pragma once

#include "editor/redaction/RedactionArea.h"

#include <QImage>
#include <QSize>

namespace pictoly {

// What the mosaic and effects dialogs show while the user moves the strength: the area scaled once to
// fit the preview box (never enlarged), and each operation run on that small copy with its strength
// scaled alike. A slider move thus costs a thumbnail's pixels, not the image's.
class RedactionPreview {
 public:
  RedactionPreview(const QImage& image, const RedactionArea& area, QSize box);

  // The area as it is now, scaled.
  const QImage& original() const { return m_original; }
  // Image pixels to preview pixels (at most 1).
  double scale() const { return m_scale; }

  QImage mosaic(int block) const;
  QImage blurred(int radius) const;
  QImage sharpened(int amount) const;

 private:
  QImage m_original;
  QImage m_mask;
  QPoint m_origin;
  double m_scale = 1.0;
};

}  // namespace pictoly
