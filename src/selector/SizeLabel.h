#pragma once

#include <QLabel>

namespace pictoly {

// The selection's size beside the pointer while a region is selected: light text on a dark box with
// a light edge, readable over any desktop.
class SizeLabel final : public QLabel {
 public:
  explicit SizeLabel(QWidget* parent);

  // Shows `size` ("W × H"), resized to fit; nothing is redrawn when it is unchanged.
  void showSize(QSize size);
};

}  // namespace pictoly
