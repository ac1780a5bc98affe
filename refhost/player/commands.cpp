/*
 * Reads a command text in one forward pass. The Reader keeps a position and moves it past a part
 * only when that part matches, though blanks before it are skipped either way; parseCommand asks
 * for the parts in order and returns the Unknown default once a needed one is missing.
 */
#include "refhost/player/commands.h"

#include "refhost/core/symbols.h"

namespace refhost {
namespace {

bool blank(char c) { return c == ' ' || c == '\t'; }

class Reader {
public:
    explicit Reader(const std::string& text) : text_(text) {}

    void skipBlanks() {
        while (at_ < text_.size() && blank(text_[at_])) ++at_;
    }
    // A keyword followed by a blank or the end: taken when it is there.
    bool keyword(const std::string& word) {
        skipBlanks();
        // Only the text is folded, so word has to be given in folded form.
        if (foldCase(text_.substr(at_, word.size())) != word) return false;
        const size_t end = at_ + word.size();
        // The word must end here: "goto" is not "go", but movie"a" is taken.
        if (end < text_.size() && !blank(text_[end]) && text_[end] != '"') return false;
        at_ = end;
        return true;
    }
    bool quoted(std::string* out) {
        skipBlanks();
        if (at_ >= text_.size() || text_[at_] != '"') return false;
        const size_t close = text_.find('"', at_ + 1);
        if (close == std::string::npos) return false;
        *out = text_.substr(at_ + 1, close - at_ - 1);
        at_ = close + 1;
        return true;
    }
    bool atEnd() {
        skipBlanks();
        return at_ == text_.size();
    }

private:
    const std::string& text_;
    size_t at_ = 0;
};

}  // namespace

Command parseCommand(const std::string& text) {
    Reader reader(text);
    Command command;
    if (!reader.keyword("go")) return command;
    // Optional, so the result is ignored.
    reader.keyword("to");
    std::string name;
    if (!reader.keyword("movie") || !reader.quoted(&name) || !reader.atEnd()) return command;
    if (name.find_first_of("\r\n") != std::string::npos) return command;
    command.kind = Command::Kind::GoMovie;
    command.movie = name;
    return command;
}

}  // namespace refhost
