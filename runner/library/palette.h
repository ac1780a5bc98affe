// The host's default palette, whose indices scripts give as colours (paletteIndex(n), a
// sprite's foreColor and backColor, the stageColor): 0 is white and 255 black, the 6x6x6
// colour cube from white down first, then ramps of red, green, blue and grey, black last.
// It is the palette the reference host's colour service converts with, so that what the
// library answers for an index and what a script draws with it agree.
#pragma once

#include <cstdint>

namespace runner {

// 0xRRGGBB of index (0 to 255; other indices are taken modulo 256).
int32_t paletteRgb(int32_t index);
// The index nearest to 0xRRGGBB (squared distance; the lowest index on a tie).
int32_t nearestPaletteIndex(int32_t rgb);

}  // namespace runner
