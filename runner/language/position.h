// Where a token, a syntax node or an error sits in a script: 1-based line and column.
#pragma once

#include <stdexcept>
#include <string>

namespace runner {

struct Position {
    int line = 1;
    int column = 1;
};

// A script error: one message and its place. The interpreter's own failures (syntax, types,
// unknown names, limits) and a library call that returned a non-zero code are all of this kind.
class ScriptError : public std::runtime_error {
public:
    enum class Kind { Syntax, Incomplete, Runtime, Limit, Library };
    ScriptError(Kind kind, Position at, const std::string& message)
        : std::runtime_error(message), kind_(kind), at_(at) {}
    Kind kind() const { return kind_; }
    Position at() const { return at_; }
    // "file:line:col: message"
    std::string where(const std::string& file) const {
        return file + ":" + std::to_string(at_.line) + ":" + std::to_string(at_.column) + ": " + what();
    }

private:
    Kind kind_;
    Position at_;
};

}  // namespace runner
