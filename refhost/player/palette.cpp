/*
 * Builds the standard palette in a fixed order and finds the closest entry to a colour by scanning
 * all 256.
 */
#include "refhost/player/palette.h"

namespace refhost {
namespace {

constexpr uint8_t kCubeLevels[6] = {0xFF, 0xCC, 0x99, 0x66, 0x33, 0x00};
// The ramps' levels: every multiple of 0x11 from 0xEE down that is not a cube level.
constexpr uint8_t kRampLevels[10] = {0xEE, 0xDD, 0xBB, 0xAA, 0x88, 0x77, 0x55, 0x44, 0x22, 0x11};

Palette build() {
    Palette palette{};
    size_t at = 0;
    // Black is left out, so the cube fills 6 * 6 * 6 - 1 = 215 entries; four ramps of 10 make 255,
    // and the black after them takes index 255.
    for (uint8_t r : kCubeLevels)
        for (uint8_t g : kCubeLevels)
            for (uint8_t b : kCubeLevels)
                if (r != 0 || g != 0 || b != 0) palette[at++] = {r, g, b};
    for (uint8_t level : kRampLevels) palette[at++] = {level, 0, 0};
    for (uint8_t level : kRampLevels) palette[at++] = {0, level, 0};
    for (uint8_t level : kRampLevels) palette[at++] = {0, 0, level};
    for (uint8_t level : kRampLevels) palette[at++] = {level, level, level};
    palette[at++] = {0, 0, 0};
    return palette;
}

// With channels from 0 to 255 the sum is at most 3 * 255 * 255 = 195075, which fits. Only the
// order matters, so no root is taken.
int32_t distance(const pellumor::ColorRgb& a, const pellumor::ColorRgb& b) {
    const int32_t dr = a.red - b.red, dg = a.green - b.green, db = a.blue - b.blue;
    return dr * dr + dg * dg + db * db;
}

}  // namespace

const Palette& standardPalette() {
    // Built at the first call and shared by later ones.
    static const Palette palette = build();
    return palette;
}

int32_t nearestIndex(const Palette& palette, const pellumor::ColorRgb& rgb) {
    int32_t best = 0;
    for (int32_t i = 1; i < static_cast<int32_t>(palette.size()); ++i)
        if (distance(palette[static_cast<size_t>(i)], rgb) < distance(palette[static_cast<size_t>(best)], rgb)) best = i;
    return best;
}

}  // namespace refhost
