#pragma once

#include <QIcon>
#include <array>

namespace pictoly {

// The icons of the history list by icon index (2 BMP, 3 GIF, 4 JPG, 5 PNG, 6 TIF; others none),
// drawn once: a page with a coloured band per file type, in 16 and 32 pixels.
class HistoryPageIcons {
 public:
  HistoryPageIcons();
  // An empty icon for index 0 and unknown indices.
  const QIcon& icon(int index) const;

 private:
  static constexpr int kFirst = 2;
  static constexpr int kLast = 6;
  std::array<QIcon, kLast - kFirst + 1> m_icons;
  QIcon m_none;
};

}  // namespace pictoly
