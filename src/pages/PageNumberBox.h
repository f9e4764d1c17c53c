#pragma once

#include "widgets/NumberBox.h"

namespace pictoly {

// The number boxes of the settings pages: from 1 to `high`, corrected as the user types, with the
// corrected text selected; `hint` is their status tip.
inline NumberBox* pageNumberBox(const char* fieldName, const char* barName, const QString& hint,
                                std::function<int()> high, int maxLength, QWidget* parent) {
  constexpr int kFieldWidth = 52;
  return new NumberBox({.fieldName = fieldName,
                        .barName = barName,
                        .low = 1,
                        .high = std::move(high),
                        .maxLength = maxLength,
                        .correction = NumberBox::Correction::SelectCorrected,
                        .hint = hint,
                        .fieldWidth = kFieldWidth},
                       parent);
}

}  // namespace pictoly
