#pragma once

#include <QtGlobal>
#include <cstdint>

namespace pictoly::png {

// Undoes a row's filter in place. `prior` is the previous unfiltered row of the same pass, or null for the
// first row (then it counts as all zeros, as do the bytes left of the row). `bytesPerPixel` is 1 for depths
// under 8 bits. A filter type other than the five PNG defines leaves the row as it is.
void unfilterRow(std::uint8_t* row, const std::uint8_t* prior, qsizetype length, int bytesPerPixel, int filterType);

}  // namespace pictoly::png
