#pragma once

#include <QString>

namespace pictoly {

// Where the stamp tool gets its picture: the stamp library and its panel.
class StampSource {
 public:
  // The stamp file a press places: the chosen one; when that file is gone, the current category is
  // listed again and its first stamp taken instead; with none chosen, the first of the list. Empty
  // when there is nothing to place.
  virtual QString stampToPlace() = 0;
  // Whether the shown list holds no stamp: a floating stamp is then dropped rather than merged.
  virtual bool listEmpty() const = 0;

 protected:
  ~StampSource() = default;
};

}  // namespace pictoly
