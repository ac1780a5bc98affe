// Chunk expressions: chars, words (runs of non-blanks), items (split at the itemDelimiter)
// and lines (split at RETURN, a line feed or both), read and changed.
#include "runner/language/chunks.h"

#include "runner/language/interpreter.h"

namespace runner {
namespace {

struct Span {
    size_t begin, end;
};

bool blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The chunks of the size characters at text, other than chars.
std::vector<Span> spans(const char* text, size_t size, ChunkKind kind, char itemDelimiter) {
    std::vector<Span> out;
    if (kind == ChunkKind::Word) {
        size_t i = 0;
        while (i < size) {
            while (i < size && blank(text[i])) ++i;
            if (i >= size) break;
            const size_t start = i;
            while (i < size && !blank(text[i])) ++i;
            out.push_back({start, i});
        }
    } else {
        // Items and lines: an empty text has none; a final delimiter ends the last one.
        if (size == 0) return out;
        size_t start = 0;
        for (size_t i = 0; i <= size; ++i) {
            const bool atEnd = i == size;
            bool split = false;
            size_t skip = 1;
            if (!atEnd) {
                if (kind == ChunkKind::Item) split = text[i] == itemDelimiter;
                else if (text[i] == '\r' || text[i] == '\n') {
                    split = true;
                    if (text[i] == '\r' && i + 1 < size && text[i + 1] == '\n') skip = 2;
                }
            }
            if (atEnd || split) {
                if (!(atEnd && start == size && !out.empty())) out.push_back({start, i});
                start = i + skip;
                i += skip - 1;
            }
        }
    }
    return out;
}

std::vector<Span> spans(const std::string& text, ChunkKind kind, char itemDelimiter) {
    return spans(text.data(), text.size(), kind, itemDelimiter);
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
    if (kind == ChunkKind::Word) return end > begin && !blank(text[end - 1]) ? " " : "";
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
    if (kind == ChunkKind::Word) {
        size_t after = end;
        while (after < regionEnd && blank(text[after])) ++after;
        if (after < regionEnd) end = after;
        else
            while (begin > regionBegin && blank(text[begin - 1])) --begin;
    } else if (kind != ChunkKind::Char) {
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

std::string chunkOf(const std::string& text, ChunkKind kind, int32_t from, int32_t to, char itemDelimiter) {
    if (kind == ChunkKind::Char) {
        const int64_t count = static_cast<int64_t>(text.size());
        const int64_t last = to == 0 ? from : to;
        if (from < 1 || from > count || last < from) return "";
        const int64_t end = last > count ? count : last;
        return text.substr(static_cast<size_t>(from - 1), static_cast<size_t>(end - from + 1));
    }
    const std::vector<Span> s = spans(text, kind, itemDelimiter);
    const int64_t count = static_cast<int64_t>(s.size());
    const int64_t last = to == 0 ? from : to;
    if (from < 1 || from > count || last < from) return "";
    const int64_t end = last > count ? count : last;
    return text.substr(s[static_cast<size_t>(from - 1)].begin,
                       s[static_cast<size_t>(end - 1)].end - s[static_cast<size_t>(from - 1)].begin);
}

int32_t chunkCount(const std::string& text, ChunkKind kind, char itemDelimiter) {
    if (kind == ChunkKind::Char) return static_cast<int32_t>(text.size());
    return static_cast<int32_t>(spans(text, kind, itemDelimiter).size());
}

ChunkEdited editChunk(std::string& text, const std::vector<ChunkRef>& path, ChunkEdit edit, const std::string& piece,
                      char itemDelimiter, size_t maxLength) {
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
        std::vector<Span> found;
        int64_t count = static_cast<int64_t>(end - begin);
        if (kind != ChunkKind::Char) {
            found = spans(t.data() + begin, end - begin, kind, itemDelimiter);
            count = static_cast<int64_t>(found.size());
        }
        int64_t first = ref.from, last = ref.to == 0 ? ref.from : ref.to;
        if (ref.last) {
            if (count == 0 && edit == ChunkEdit::Delete) return ChunkEdited::Done;
            first = last = count == 0 ? 1 : count;
        }
        if (first < 1) return ChunkEdited::PositionBelowOne;
        auto spanOf = [&](int64_t k) {
            if (kind == ChunkKind::Char) return Span{static_cast<size_t>(k - 1), static_cast<size_t>(k)};
            return found[static_cast<size_t>(k - 1)];
        };
        if (first > count) {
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
        const size_t chunkBegin = begin + spanOf(first).begin;
        const size_t chunkEnd = last < first ? chunkBegin : begin + spanOf(last > count ? count : last).end;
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
    return ChunkEdited::Done;
}

}  // namespace runner
