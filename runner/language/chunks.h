// Changing chunks of a text in place: put into, before or after a chunk, delete a chunk;
// ranges, the last chunk, and chunks of chunks (char 1 of word 2 of s) as a path from the
// whole text inwards. A chunk past the end is made first, as the host pads: items and lines
// add their delimiters, a word a blank, a char nothing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runner/language/syntax.h"

namespace runner {

struct ChunkRef {
    ChunkKind kind = ChunkKind::Char;
    // 1-based; to 0 for one chunk; to below from an empty chunk where from begins.
    int32_t from = 1;
    int32_t to = 0;
    // The last chunk (from and to unused).
    bool last = false;
};

enum class ChunkEdited : uint8_t { Done, PositionBelowOne, TooLong };

// Applies edit with piece to the chunk path names (outermost first). A chunk to delete that
// is not there changes nothing. Refused, the text as it was: a position below 1, and padding
// that would make the text longer than maxLength (item 1000000000 of s).
ChunkEdited editChunk(std::string& text, const std::vector<ChunkRef>& path, ChunkEdit edit, const std::string& piece,
                      char itemDelimiter, size_t maxLength = std::string::npos);

}  // namespace runner
