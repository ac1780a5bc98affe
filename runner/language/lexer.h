// Splits a script's text into tokens, each with its place. Comments ("--" to the end of the
// line) are dropped; line ends are tokens, since statements end with their line.
#pragma once

#include <string>
#include <vector>

#include "runner/language/position.h"

namespace runner {

struct Token {
    enum class Kind { Name, Integer, Float, String, Symbol, Operator, LineEnd, End };
    Kind kind = Kind::End;
    // A name as written, a string's text, a symbol's name, an operator ("<>", "&&", "(").
    std::string text;
    // A name folded to lowercase, as the parser compares it.
    std::string folded;
    int32_t integer = 0;
    double number = 0;
    Position at;
};

// Reads tokens one at a time, so that a long script's tokens never all exist at once. Throws
// ScriptError (Syntax) at the first character that starts no token, a string without its
// closing quote, or a number beyond a float's range. Places count from `from` (a message
// window's line, a text's own places). `source` must outlive the lexer.
class Lexer {
public:
    // A UTF-8 byte-order mark that starts the source (as some editors save a file) is no
    // part of the script.
    explicit Lexer(const std::string& source, Position from = {})
        : source_(source), i_(source.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0), at_(from) {}
    // The next token; End once the text is over, and again after that.
    Token next();

private:
    void advance(size_t n);
    void skipLineEnd();
    Token make(Token::Kind kind, std::string text, Position where);

    const std::string& source_;
    size_t i_ = 0;
    Position at_;
    Token::Kind last_ = Token::Kind::LineEnd;
    bool any_ = false;
    bool ended_ = false;
    // A "\" ended the last line: the statement goes on.
    bool continued_ = false;
};

// Every token of the text at once, End last.
std::vector<Token> tokenize(const std::string& source, Position from = {});

}  // namespace runner
