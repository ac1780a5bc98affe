// A 256-colour palette: the 6x6x6 colour cube from white down to its darkest blue, then ramps
// of red, green, blue and grey at the levels the cube lacks, and black last.
#pragma once

#include <array>
#include <cstdint>

#include "host/records.h"

namespace refhost {

using Palette = std::array<pellumor::ColorRgb, 256>;

const Palette& standardPalette();

// The index of the entry nearest to rgb (squared distance in RGB); the lowest index on a tie.
int32_t nearestIndex(const Palette& palette, const pellumor::ColorRgb& rgb);

}  // namespace refhost
