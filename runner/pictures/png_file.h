// A display list written as a PNG file, and a PNG file read back as pixels: what the back end
// of the build does (cairo_back_end.cpp, or gdiplus_back_end.cpp on Windows).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runner/pictures/display_list.h"

namespace runner::pictures {

// Paints list and writes it to path as an opaque PNG, whole or not at all (a new file beside
// the old one, put in its place when whole: png_file.cpp); false with the reason, among them
// the list's refusal.
bool writePng(const DisplayList& list, const std::string& path, std::string* error);

// What the back end does for writePng: the list painted and encoded as a PNG file's bytes;
// false with the reason.
bool encodeListAsPng(const DisplayList& list, std::vector<unsigned char>* bytes, std::string* error);

// The PNG file at path as pixels (any alpha over black); false with the reason.
bool readPng(const std::string& path, Pixels* out, std::string* error);

}  // namespace runner::pictures
