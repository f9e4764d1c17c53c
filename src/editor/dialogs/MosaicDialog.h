#pragma once

#include <QDialog>

namespace pictoly {

class RedactionPreview;
class RedactionPreviewPane;
class RedactionStrength;

// "马赛克": the block size, 2 to 100 pixels, and the selection (or the image) pixelated with it in the
// preview at every move.
class MosaicDialog final : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kSmallest = 2;
  static constexpr int kLargest = 100;

  MosaicDialog(const RedactionPreview& preview, int blockSize, QWidget* parent);

  int blockSize() const;

 private:
  void showPreview(int blockSize);

  const RedactionPreview& m_preview;
  RedactionStrength* m_size;
  RedactionPreviewPane* m_pane;
};

}  // namespace pictoly
