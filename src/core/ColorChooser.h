#pragma once

#include <QColor>
#include <optional>

class QWidget;

namespace pictoly {

// The system's colour chooser; nothing when cancelled.
class ColorChooser {
 public:
  virtual ~ColorChooser() = default;
  virtual std::optional<QColor> choose(QWidget* owner, const QColor& current) = 0;
};

}  // namespace pictoly
