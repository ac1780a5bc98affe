// Reading chunks of a text where they are, and changing them in place: put into, before or
// after a chunk, delete a chunk;
// ranges, the last chunk, and chunks of chunks (char 1 of word 2 of s) as a path from the
// whole text inwards. A chunk past the end is made first, as the host pads: items and lines
// add their delimiters, a word a blank, a char nothing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runner/language/syntax.h"
#include "runner/language/value.h"

namespace runner {

struct ChunkRef {
    ChunkKind kind = ChunkKind::Char;
    // 1-based; to 0 for one chunk; to below from an empty chunk where from begins.
    int32_t from = 1;
    int32_t to = 0;
    // The last chunk (from and to unused).
    bool last = false;
};

// Reading chunks where they are: a region [begin, end) of a text narrowed to a chunk of it,
// looking no further than that chunk. place (the text's own, or null) is what the text
// remembers of its chunks, used and updated when the region is the whole text.
struct TextRegion {
    size_t begin = 0;
    size_t end = 0;
};
// Narrows region to chunks from..to (to 0: from alone) of it, as chunkOf reads them; an
// empty region when there are none.
void narrowToChunk(const std::string& text, TextRegion& region, ChunkKind kind, int32_t from, int32_t to,
                   char itemDelimiter, Text::ChunkPlace* place);
// Narrows region to its last chunk of kind (empty when it has none).
void narrowToLastChunk(const std::string& text, TextRegion& region, ChunkKind kind, char itemDelimiter,
                       Text::ChunkPlace* place);
// How many chunks of kind the region has.
int32_t countChunks(const std::string& text, TextRegion region, ChunkKind kind, char itemDelimiter,
                    Text::ChunkPlace* place);

enum class ChunkEdited : uint8_t { Done, PositionBelowOne, TooLong };

// Applies edit with piece to the chunk path names (outermost first). A chunk to delete that
// is not there changes nothing. Refused, the text as it was: a position below 1, and padding
// that would make the text longer than maxLength (item 1000000000 of s).
// place: what the text remembers of its chunks, used to find the outermost chunk and left
// true of the text as the edit leaves it.
ChunkEdited editChunk(std::string& text, const std::vector<ChunkRef>& path, ChunkEdit edit, const std::string& piece,
                      char itemDelimiter, size_t maxLength = std::string::npos, Text::ChunkPlace* place = nullptr);

}  // namespace runner
