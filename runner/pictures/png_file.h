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

// The PNG file at path as pixels (any alpha over black); false with the reason.
bool readPng(const std::string& path, Pixels* out, std::string* error);

}  // namespace runner::pictures
