// Where a token, a syntax node or an error sits in a script: 1-based line and column.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace runner {

struct Position {
    int line = 1;
    int column = 1;
    // In a text run by "do" or read by value(), not in the script itself: such a place means
    // nothing alone and is shown after the place of the call that ran the text.
    bool inText = false;
    // The script the place is in: 0 the one run, else one more (a --script file, a script
    // member of the movie) whose name is scriptNames()[script - 1].
    uint16_t script = 0;

    bool operator==(const Position& o) const {
        return line == o.line && column == o.column && inText == o.inText && script == o.script;
    }
    bool operator!=(const Position& o) const { return !(*this == o); }
};

// The name the message window gives the lines typed in it: their places read "line 3,
// column 5 of what you typed", counted from the window's first line.
inline constexpr char kWhatYouTyped[] = "what you typed";

// The names of the scripts beyond the one run, as errors name their places.
inline std::vector<std::string>& scriptNames() {
    static std::vector<std::string> names;
    return names;
}

// A script error: one message and its place. The interpreter's own failures (syntax, types,
// unknown names, limits) and a library call that returned a non-zero code are all of this kind.
//
// An error that leaves a text ("do", value()) moves to the place of the call that ran the
// text and keeps its place in the text; one that leaves a handler the library called keeps
// its place and notes the script's call that led to it:
//   file:line:col: at L:C of the text given to value(): message, in the call at file:line:col
// A message at most about a thousand characters long: one that quotes a value of megabytes
// keeps its start and its end, the middle cut (never inside a UTF-8 character).
inline std::string readableMessage(const std::string& message) {
    constexpr size_t kHead = 800, kTail = 150;
    if (message.size() <= kHead + kTail + 50) return message;
    auto continuation = [&](size_t i) { return (static_cast<unsigned char>(message[i]) & 0xC0) == 0x80; };
    size_t head = kHead, tail = message.size() - kTail;
    while (head > 0 && continuation(head)) --head;
    while (tail < message.size() && continuation(tail)) ++tail;
    return message.substr(0, head) + " ... (" + std::to_string(tail - head) + " bytes cut) ... " + message.substr(tail);
}

class ScriptError : public std::runtime_error {
public:
    // Halt is no error: `halt` leaves every handler running and ends the run or the play.
    enum class Kind { Syntax, Incomplete, Runtime, Limit, Library, Halt };
    ScriptError(Kind kind, Position at, const std::string& message)
        : std::runtime_error(readableMessage(message)), kind_(kind), at_(at) {}
    Kind kind() const { return kind_; }
    Position at() const { return at_; }
    // A place for an error raised where no place is known (comparing two values): line 0,
    // given its place by the operator, statement or function that met it (placeAt). One
    // that is no script's (the player's bounds) keeps it, and names the file alone.
    static Position unplaced() {
        Position p;
        p.line = 0;
        return p;
    }
    ScriptError& placeAt(Position at) {
        if (at_.line == 0) at_ = at;
        return *this;
    }

    // The error left a handler the library called during the script's call at `call`.
    void passedCall(Position call) { calls_.push_back(call); }
    // The error left the text given to `ranBy` ("value()", "\"do\"") at `call`: each of its
    // places in that text becomes `call`, its own place in the text is kept to be shown.
    void leftText(const std::string& ranBy, Position call) {
        if (at_.inText) {
            texts_.insert(texts_.begin(), {ranBy, at_});
            at_ = call;
        }
        for (Position& p : calls_)
            if (p.inText) p = call;
    }

    // "file:line:col: message" with the places in texts and the calls; without a file name
    // "line:col: message".
    std::string where(const std::string& file) const {
        std::string s = place(file, at_) + ": ";
        for (const auto& [ranBy, at] : texts_) s += "at " + place("", at) + " of the text given to " + ranBy + ": ";
        s += what();
        std::vector<Position> shown;
        for (const Position& p : calls_) {
            bool seen = p == at_;
            for (const Position& q : shown) seen = seen || p == q;
            if (seen) continue;
            shown.push_back(p);
            s += ", in the call at " + place(file, p);
        }
        return s;
    }

private:
    static std::string place(const std::string& file, Position at) {
        const std::vector<std::string>& others = scriptNames();
        const std::string& shown = at.script != 0 && at.script <= others.size() ? others[at.script - 1u] : file;
        // An error of no place in the script (the player's bounds): the file alone.
        if (at.line == 0) return shown.empty() ? "pellumor-run" : shown;
        if (shown == kWhatYouTyped)
            return "line " + std::to_string(at.line) + ", column " + std::to_string(at.column) + " of " + shown;
        return (shown.empty() ? "" : shown + ":") + std::to_string(at.line) + ":" + std::to_string(at.column);
    }

    Kind kind_;
    Position at_;
    // Outermost first.
    std::vector<std::pair<std::string, Position>> texts_;
    // Innermost first.
    std::vector<Position> calls_;
};

}  // namespace runner
