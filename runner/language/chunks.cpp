// Chunk expressions for reading: chars, words (runs of non-blanks), items (split at ",") and
// lines (split at RETURN or a line feed).
#include <vector>

#include "runner/language/interpreter.h"

namespace runner {
namespace {

struct Span {
    size_t begin, end;
};

bool blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::vector<Span> spans(const std::string& text, ChunkKind kind) {
    std::vector<Span> out;
    if (kind == ChunkKind::Word) {
        size_t i = 0;
        while (i < text.size()) {
            while (i < text.size() && blank(text[i])) ++i;
            if (i >= text.size()) break;
            const size_t start = i;
            while (i < text.size() && !blank(text[i])) ++i;
            out.push_back({start, i});
        }
    } else {
        // Items and lines: an empty text has none; a final delimiter ends the last one.
        if (text.empty()) return out;
        size_t start = 0;
        for (size_t i = 0; i <= text.size(); ++i) {
            const bool atEnd = i == text.size();
            bool split = false;
            size_t skip = 1;
            if (!atEnd) {
                if (kind == ChunkKind::Item) split = text[i] == ',';
                else if (text[i] == '\r' || text[i] == '\n') {
                    split = true;
                    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') skip = 2;
                }
            }
            if (atEnd || split) {
                if (!(atEnd && start == text.size() && !out.empty())) out.push_back({start, i});
                start = i + skip;
                i += skip - 1;
            }
        }
    }
    return out;
}

}  // namespace

std::string chunkOf(const std::string& text, ChunkKind kind, int32_t from, int32_t to) {
    if (kind == ChunkKind::Char) {
        const int64_t count = static_cast<int64_t>(text.size());
        const int64_t last = to == 0 ? from : to;
        if (from < 1 || from > count || last < from) return "";
        const int64_t end = last > count ? count : last;
        return text.substr(static_cast<size_t>(from - 1), static_cast<size_t>(end - from + 1));
    }
    const std::vector<Span> s = spans(text, kind);
    const int64_t count = static_cast<int64_t>(s.size());
    const int64_t last = to == 0 ? from : to;
    if (from < 1 || from > count || last < from) return "";
    const int64_t end = last > count ? count : last;
    return text.substr(s[static_cast<size_t>(from - 1)].begin,
                       s[static_cast<size_t>(end - 1)].end - s[static_cast<size_t>(from - 1)].begin);
}

int32_t chunkCount(const std::string& text, ChunkKind kind) {
    if (kind == ChunkKind::Char) return static_cast<int32_t>(text.size());
    return static_cast<int32_t>(spans(text, kind).size());
}

}  // namespace runner
