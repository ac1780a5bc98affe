// A display list written as a PNG file, and a PNG file read back as pixels: what the back end
// of the build does (cairo_back_end.cpp, or gdiplus_back_end.cpp on Windows).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runner/pictures/display_list.h"

namespace runner::pictures {

// Paints list and writes it to path as an opaque PNG; false with the reason.
bool writePng(const DisplayList& list, const std::string& path, std::string* error);

// A picture's pixels, 0xRRGGBB a pixel, rows from the top.
struct Pixels {
    int32_t width = 0, height = 0;
    std::vector<uint32_t> rgb;
    uint32_t at(int32_t x, int32_t y) const { return rgb[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)]; }
};

// The PNG file at path as pixels (any alpha over black); false with the reason.
bool readPng(const std::string& path, Pixels* out, std::string* error);

}  // namespace runner::pictures
