#pragma once

#include <QDialog>

namespace pictoly {

// Our own small properties window of an image file, shown when the desktop has none: name, folder,
// size, dates and picture dimensions.
class HistoryPropertiesDialog final : public QDialog {
  Q_OBJECT
 public:
  explicit HistoryPropertiesDialog(const QString& path, QWidget* parent = nullptr);
};

}  // namespace pictoly
