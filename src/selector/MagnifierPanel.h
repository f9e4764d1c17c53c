#pragma once

#include <QFrame>
#include <QImage>

class QLabel;

namespace pictoly {

struct SelectorView;
class MagnifierViewWidget;

// The magnifier panel `FFd`: the 4x view `PicFD`, the read-out `Lbl_sb` and the two help frames.
class MagnifierPanel final : public QFrame {
 public:
  MagnifierPanel(const QImage& frozen, QWidget* parent);

  // Follows the selector's view: repaints the lens only when what it shows changed.
  void showView(const SelectorView& view);

 private:
  MagnifierViewWidget* m_lens;
  QLabel* m_readout;
};

}  // namespace pictoly
