#pragma once

#include <QMenu>

namespace pictoly {

// The text box's pop-up menu (right button with the text tool): edit the text (the default item),
// copy or clear the box's area after the text is rendered.
class TextMenu final : public QMenu {
  Q_OBJECT
 public:
  explicit TextMenu(QWidget* parent = nullptr);

 signals:
  void editRequested();
  void copyRequested();
  void eraseRequested();
};

}  // namespace pictoly
