// Pixels encoded as a PNG file's bytes: 8-bit RGB, deflated at zlib's fastest level with
// each row filtered by its left neighbour, so that a stage picture (mostly runs of one
// colour) is packed well and quickly; lossless.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runner/pictures/display_list.h"

namespace runner::pictures {

// picture's pixels (0xRRGGBB each, alpha left out) as PNG bytes into *out; false, and *error
// says why, when the picture has no pixels or zlib cannot be opened or set up. zlib is opened
// at the first picture encoded.
bool encodePng(const Pixels& picture, std::vector<unsigned char>* out, std::string* error);

}  // namespace runner::pictures
