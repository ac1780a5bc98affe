// A picture written as a PNG file: 8-bit RGB, compressed for speed (a stage picture is
// mostly runs of one colour, which the fastest deflate already packs well), still lossless.
#pragma once

#include <cstdint>
#include <string>

namespace runner::pictures {

// Writes width x height pixels of 32 bits (0x00RRGGBB in the machine's order, as cairo's
// RGB24 surfaces hold them), rows stride bytes apart; false with the reason.
bool writeRgbPng(const unsigned char* pixels, int width, int height, int stride, const std::string& path,
                 std::string* error);

}  // namespace runner::pictures
