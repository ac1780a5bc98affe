// Chunk expressions: chars, words (runs of non-blanks), items (split at the itemDelimiter)
// and lines (split at RETURN, a line feed or both), read and changed.
#include "runner/language/chunks.h"

#include <cstdint>
#include <cstring>

#include "runner/language/interpreter.h"

namespace runner {
namespace {

bool blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The chunks of one kind other than chars of [begin, end) of a text, one after another:
// words are runs of non-blanks; items and lines end at their delimiter (a line at RETURN, a
// line feed or both), an empty region has none and a final delimiter ends the last one.
class ChunkWalk {
public:
    ChunkWalk(const char* text, size_t begin, size_t end, ChunkKind kind, char delimiter)
        : text_(text), begin_(begin), end_(end), kind_(kind), delimiter_(delimiter) {}

    // At chunk 1; false when there is none.
    bool first() {
        number = 1;
        chunkEnd_ = kNotFound;
        if (kind_ == ChunkKind::Word) {
            start = skipBlanks(begin_);
            return start < end_;
        }
        start = begin_;
        return begin_ < end_;
    }
    // At chunk `n`, known to begin at offset.
    void resume(int64_t n, size_t offset) {
        number = n;
        start = offset;
        chunkEnd_ = kNotFound;
    }
    // At the next chunk; false (and where it was) when this one is the last.
    bool next() {
        const size_t e = chunkEnd();
        size_t following;
        if (kind_ == ChunkKind::Word) {
            following = skipBlanks(e);
            if (following >= end_) return false;
        } else {
            if (e == end_) return false;
            following = e + (kind_ == ChunkKind::Line && text_[e] == '\r' && e + 1 < end_ && text_[e + 1] == '\n' ? 2 : 1);
            if (following == end_) return false;
        }
        ++number;
        start = following;
        chunkEnd_ = kNotFound;
        return true;
    }
    // Where this chunk ends (before its delimiter).
    size_t chunkEnd() {
        if (chunkEnd_ != kNotFound) return chunkEnd_;
        size_t i = start;
        if (kind_ == ChunkKind::Word) {
            while (i < end_ && !blank(text_[i])) ++i;
        } else if (kind_ == ChunkKind::Item) {
            const void* found = std::memchr(text_ + i, delimiter_, end_ - i);
            i = found ? static_cast<size_t>(static_cast<const char*>(found) - text_) : end_;
        } else {
            while (i < end_ && text_[i] != '\r' && text_[i] != '\n') ++i;
        }
        chunkEnd_ = i;
        return i;
    }

    int64_t number = 0;
    size_t start = 0;

private:
    static constexpr size_t kNotFound = static_cast<size_t>(-1);
    size_t skipBlanks(size_t i) const {
        while (i < end_ && blank(text_[i])) ++i;
        return i;
    }
    const char* text_;
    size_t begin_, end_;
    ChunkKind kind_;
    char delimiter_;
    size_t chunkEnd_ = kNotFound;
};

// What the text remembers of its chunks of this kind, when the region is the whole text;
// else null. A place of another kind is emptied for this one.
Text::ChunkPlace* placeFor(const std::string& text, TextRegion region, ChunkKind kind, char delimiter,
                           Text::ChunkPlace* place) {
    if (place == nullptr || region.begin != 0 || region.end != text.size()) return nullptr;
    const uint8_t kindNumber = static_cast<uint8_t>(static_cast<uint8_t>(kind) + 1);
    const char placeDelimiter = kind == ChunkKind::Item ? delimiter : 0;
    if (place->kind != kindNumber || place->delimiter != placeDelimiter) {
        *place = Text::ChunkPlace();
        place->kind = kindNumber;
        place->delimiter = placeDelimiter;
    }
    return place;
}

// The walk at chunk `wanted`, on from where it is or from the remembered place, whichever
// is nearer and not past it; false, with the walk at the last chunk (number 0: none), when
// the region has fewer.
bool walkTo(ChunkWalk& walk, int64_t wanted, Text::ChunkPlace* place) {
    if (place && place->number > walk.number && place->number <= wanted) walk.resume(place->number, place->offset);
    else if ((walk.number == 0 || walk.number > wanted) && !walk.first()) {
        walk.number = 0;
        if (place) place->count = 0;
        return false;
    }
    bool reached = true;
    while (walk.number < wanted)
        if (!walk.next()) {
            reached = false;
            if (place) place->count = static_cast<int32_t>(walk.number);
            break;
        }
    if (place && walk.start <= UINT32_MAX) {
        place->number = static_cast<int32_t>(walk.number);
        place->offset = static_cast<uint32_t>(walk.start);
    }
    return reached;
}

bool endsWithDelimiter(const std::string& text, size_t begin, size_t end, ChunkKind kind, char itemDelimiter) {
    if (end == begin) return false;
    const char c = text[end - 1];
    return kind == ChunkKind::Item ? c == itemDelimiter : c == '\r' || c == '\n';
}

// What makes chunk `wanted` of the region [begin, end), which has `count`, its last one.
std::string padding(const std::string& text, size_t begin, size_t end, ChunkKind kind, int64_t count, int64_t wanted,
                    char itemDelimiter) {
    if (kind == ChunkKind::Char) return "";
    // One blank is enough however far off the wanted word is, since a run of blanks separates only
    // once: word 9 of "a b" becomes its third.
    if (kind == ChunkKind::Word) return end > begin && !blank(text[end - 1]) ? " " : "";
    // Item 5 of "a,b" needs 5 - 2 = 3 commas. "a,b," already has the one that opens item 3, so 5 -
    // 3 = 2 do; an empty region needs 5 - 1 = 4.
    int64_t needed = begin == end ? wanted - 1
                     : endsWithDelimiter(text, begin, end, kind, itemDelimiter) ? wanted - (count + 1)
                                                                               : wanted - count;
    if (needed < 0) needed = 0;
    return std::string(static_cast<size_t>(needed), kind == ChunkKind::Item ? itemDelimiter : '\r');
}

// Deletes [begin, end), a chunk of the region [regionBegin, regionEnd), with what separates it
// from the next one (or from the one before, when it is the region's last).
void deleteChunk(std::string& text, size_t begin, size_t end, size_t regionBegin, size_t regionEnd, ChunkKind kind,
                 char itemDelimiter) {
    // "a b c" without word 2 becomes "a c": the blanks after it go. The region's last word takes
    // the blanks before it instead, leaving "a b".
    if (kind == ChunkKind::Word) {
        size_t after = end;
        while (after < regionEnd && blank(text[after])) ++after;
        if (after < regionEnd) end = after;
        else
            while (begin > regionBegin && blank(text[begin - 1])) --begin;
    } else if (kind != ChunkKind::Char) {
        // Deleting from "a,b,c" removes "b," for item 2 and ",c" for item 3, so no empty item
        // stays behind. A return and line feed pair goes as a whole.
        if (end < regionEnd) {
            end += kind == ChunkKind::Line && text[end] == '\r' && end + 1 < regionEnd && text[end + 1] == '\n' ? 2 : 1;
        } else if (begin > regionBegin && (kind == ChunkKind::Item ? text[begin - 1] == itemDelimiter
                                                                    : text[begin - 1] == '\r' || text[begin - 1] == '\n')) {
            begin -= kind == ChunkKind::Line && text[begin - 1] == '\n' && begin - 1 > regionBegin && text[begin - 2] == '\r' ? 2 : 1;
        }
    }
    text.erase(begin, end - begin);
}

}  // namespace

void narrowToChunk(const std::string& text, TextRegion& region, ChunkKind kind, int32_t from, int32_t to,
                   char itemDelimiter, Text::ChunkPlace* place) {
    const int64_t last = to == 0 ? from : to;
    if (from < 1 || last < from) {
        region.end = region.begin;
        return;
    }
    if (kind == ChunkKind::Char) {
        const int64_t count = static_cast<int64_t>(region.end - region.begin);
        if (from > count) {
            region.end = region.begin;
            return;
        }
        region.end = region.begin + static_cast<size_t>(last > count ? count : last);
        region.begin += static_cast<size_t>(from - 1);
        return;
    }
    place = placeFor(text, region, kind, itemDelimiter, place);
    ChunkWalk walk(text.data(), region.begin, region.end, kind, itemDelimiter);
    if (!walkTo(walk, from, place)) {
        region.end = region.begin;
        return;
    }
    region.begin = walk.start;
    if (last > from) walkTo(walk, last, place);
    region.end = walk.chunkEnd();
}

int32_t countChunks(const std::string& text, TextRegion region, ChunkKind kind, char itemDelimiter,
                    Text::ChunkPlace* place) {
    if (kind == ChunkKind::Char) return static_cast<int32_t>(region.end - region.begin);
    place = placeFor(text, region, kind, itemDelimiter, place);
    if (place && place->count >= 0) return place->count;
    ChunkWalk walk(text.data(), region.begin, region.end, kind, itemDelimiter);
    walkTo(walk, INT64_MAX, place);
    return static_cast<int32_t>(walk.number);
}

void narrowToLastChunk(const std::string& text, TextRegion& region, ChunkKind kind, char itemDelimiter,
                       Text::ChunkPlace* place) {
    const int32_t count = countChunks(text, region, kind, itemDelimiter, place);
    narrowToChunk(text, region, kind, count, 0, itemDelimiter, place);
}

std::string chunkOf(const std::string& text, ChunkKind kind, int32_t from, int32_t to, char itemDelimiter) {
    TextRegion region{0, text.size()};
    narrowToChunk(text, region, kind, from, to, itemDelimiter, nullptr);
    return text.substr(region.begin, region.end - region.begin);
}

int32_t chunkCount(const std::string& text, ChunkKind kind, char itemDelimiter) {
    return countChunks(text, TextRegion{0, text.size()}, kind, itemDelimiter, nullptr);
}

ChunkEdited editChunk(std::string& text, const std::vector<ChunkRef>& path, ChunkEdit edit, const std::string& piece,
                      char itemDelimiter, size_t maxLength, Text::ChunkPlace* place) {
    // What the text remembers that the edit leaves true: the place of the chunk before the
    // outermost one put into, before or after (a text added at the end moves no chunk);
    // never the count.
    Text::ChunkPlace kept;
    if (path.empty() && edit == ChunkEdit::After && place) kept = *place;
    // The region the path has reached, and the one around it.
    size_t begin = 0, end = text.size();
    size_t outerBegin = 0, outerEnd = text.size();
    ChunkKind kind = ChunkKind::Char;
    // Padding goes into a copy, so that a refusal leaves the text as it was.
    std::string work;
    const std::string* current = &text;
    for (const ChunkRef& ref : path) {
        kind = ref.kind;
        outerBegin = begin;
        outerEnd = end;
        const std::string& t = *current;
        Text::ChunkPlace* usable = &ref == &path.front() ? placeFor(t, TextRegion{begin, end}, kind, itemDelimiter, place) : nullptr;
        int64_t first = ref.from, last = ref.to == 0 ? ref.from : ref.to;
        // The chunks walked only as far as the edit needs: to the chunk, or to the last one.
        int64_t count = static_cast<int64_t>(end - begin);
        size_t chunkBegin = 0, chunkEnd = 0;
        bool reached = false;
        if (kind == ChunkKind::Char) {
            if (ref.last) {
                if (count == 0 && edit == ChunkEdit::Delete) return ChunkEdited::Done;
                first = last = count == 0 ? 1 : count;
            }
            if (first < 1) return ChunkEdited::PositionBelowOne;
            reached = first <= count;
            if (reached) {
                chunkBegin = begin + static_cast<size_t>(first - 1);
                chunkEnd = last < first ? chunkBegin : begin + static_cast<size_t>(last > count ? count : last);
            }
        } else {
            ChunkWalk walk(t.data(), begin, end, kind, itemDelimiter);
            if (ref.last) {
                walkTo(walk, INT64_MAX, usable);
                count = walk.number;
                if (count == 0 && edit == ChunkEdit::Delete) return ChunkEdited::Done;
                first = last = count == 0 ? 1 : count;
                reached = count > 0;
            } else {
                if (first < 1) return ChunkEdited::PositionBelowOne;
                if (usable && first > 1 && walkTo(walk, first - 1, usable)) kept = *usable;
                reached = walkTo(walk, first, usable);
                count = walk.number;
                if (!reached && usable) kept = *usable;
            }
            if (reached) {
                chunkBegin = walk.start;
                if (last > first) walkTo(walk, last, usable);
                chunkEnd = last < first ? chunkBegin : walk.chunkEnd();
            }
        }
        if (!reached) {
            if (edit == ChunkEdit::Delete) return ChunkEdited::Done;
            // Items and lines are padded up to the one wanted; a char or a word past the end is
            // the text's next (it is never padded), whatever its number.
            const bool padded = kind == ChunkKind::Item || kind == ChunkKind::Line;
            if (padded && static_cast<uint64_t>(first) > maxLength) return ChunkEdited::TooLong;
            const std::string pad = padding(t, begin, end, kind, count, first, itemDelimiter);
            if (t.size() + pad.size() > maxLength) return ChunkEdited::TooLong;
            if (current == &text) {
                work = text;
                current = &work;
            }
            work.insert(end, pad);
            begin = end + pad.size();
            end = begin;
            continue;
        }
        begin = chunkBegin;
        end = chunkEnd;
    }
    if (current != &text) text.swap(work);
    switch (edit) {
        case ChunkEdit::Into: text.replace(begin, end - begin, piece); break;
        case ChunkEdit::Before: text.insert(begin, piece); break;
        case ChunkEdit::After: text.insert(end, piece); break;
        case ChunkEdit::Delete:
            if (!path.empty()) deleteChunk(text, begin, end, outerBegin, outerEnd, kind, itemDelimiter);
            break;
    }
    if (place) {
        // A deletion may take the delimiter that kept an empty chunk before it (a,,b: delete
        // item 3): nothing is kept.
        if (edit == ChunkEdit::Delete) kept = Text::ChunkPlace();
        kept.count = -1;
        *place = kept;
    }
    return ChunkEdited::Done;
}

}  // namespace runner
