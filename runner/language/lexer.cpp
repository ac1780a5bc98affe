/*
 * Splits script text into tokens, one for each call of next(), which skips blanks and comments and
 * then picks a branch by the character at i_. The branches are tried in order, so a comment is
 * recognised before a minus sign and a number before a lone dot. Index i_ and position at_ move
 * together, while make() records what was last produced, which decides whether a line end becomes
 * a token. tokenize() repeats next() until End; text that fits no branch ends the run with a
 * ScriptError at the token's start.
 */
#include "runner/language/lexer.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "runner/language/limits.h"
#include "runner/language/value.h"

namespace runner {
namespace {

// The cast matters where char is signed: the <cctype> functions are undefined for negative values
// other than EOF, which bytes above 127 would be.
bool nameStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool namePart(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }
bool digit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

}  // namespace

// Stops quietly at the end of the text. Columns count bytes, so a tab is one column.
void Lexer::advance(size_t n) {
    for (size_t k = 0; k < n && i_ < source_.size(); ++k, ++i_) {
        if (source_[i_] == '\n') {
            ++at_.line;
            at_.column = 1;
        } else {
            ++at_.column;
        }
    }
}

// "\r\n" and a lone "\r" end a line as "\n" does.
void Lexer::skipLineEnd() {
    // i_ must already stand on a line end, since the character is stepped over unchecked. "\r\n"
    // moves i_ by two but the line by one.
    if (source_[i_] == '\r' && i_ + 1 < source_.size() && source_[i_ + 1] == '\n') ++i_;
    ++i_;
    ++at_.line;
    at_.column = 1;
}

// Every token passes through here so that last_, any_ and continued_ stay true to what was
// produced. It leaves i_ alone: the caller advances afterwards, and so must pass the start
// position it saved.
Token Lexer::make(Token::Kind kind, std::string text, Position where) {
    Token t;
    t.kind = kind;
    t.text = std::move(text);
    t.at = where;
    last_ = kind;
    any_ = true;
    continued_ = false;
    return t;
}

Token Lexer::next() {
    const std::string& source = source_;
    while (i_ < source.size()) {
        const char c = source[i_];
        const Position start = at_;
        if (c == '\n' || c == '\r') {
            // Blank lines collapse: "a\n\n\nb" gives a single LineEnd between the names. A line
            // end at the very start of the text still gives one.
            const bool first = !any_ || last_ != Token::Kind::LineEnd;
            skipLineEnd();
            if (first) return make(Token::Kind::LineEnd, "", start);
            continue;
        }
        if (c == ' ' || c == '\t' || c == '\f' || c == '\v') {
            advance(1);
            continue;
        }
        if (c == '-' && i_ + 1 < source.size() && source[i_ + 1] == '-') {
            while (i_ < source.size() && source[i_] != '\n' && source[i_] != '\r') advance(1);
            continue;
        }
        if (c == '\\') {
            // A backslash at the end of a line continues the statement on the next line.
            // A comment may stand after it.
            size_t j = i_ + 1;
            while (j < source.size() && (source[j] == ' ' || source[j] == '\t')) ++j;
            // j may equal the text's size here; compare() accepts that and finds the empty rest
            // unequal.
            if (source.compare(j, 2, "--") == 0)
                while (j < source.size() && source[j] != '\n' && source[j] != '\r') ++j;
            if (j < source.size() && (source[j] == '\n' || source[j] == '\r')) {
                advance(j - i_);
                skipLineEnd();
                // Holds until the next token is made, so it only matters if the text runs out
                // first.
                continued_ = true;
                continue;
            }
            throw ScriptError(ScriptError::Kind::Syntax, start, "unexpected character '\\'");
        }
        if (nameStart(c)) {
            size_t j = i_;
            while (j < source.size() && namePart(source[j])) ++j;
            Token t = make(Token::Kind::Name, source.substr(i_, j - i_), start);
            t.folded = fold(t.text);
            advance(j - i_);
            return t;
        }
        if (digit(c) || (c == '.' && i_ + 1 < source.size() && digit(source[i_ + 1]))) {
            size_t j = i_;
            while (j < source.size() && digit(source[j])) ++j;
            bool isFloat = false;
            // The dot belongs to the number only when a digit follows, so "1..3" reads as 1, ".."
            // and 3.
            if (j < source.size() && source[j] == '.' && j + 1 < source.size() && digit(source[j + 1])) {
                isFloat = true;
                ++j;
                while (j < source.size() && digit(source[j])) ++j;
            }
            // An exponent: 1e3, 2.5E-2.
            if (j < source.size() && (source[j] == 'e' || source[j] == 'E')) {
                // k looks ahead and j follows only once a digit is found. In "2e+" j stays on the
                // e, and the check below rejects it as a number running into a name.
                size_t k = j + 1;
                if (k < source.size() && (source[k] == '+' || source[k] == '-')) ++k;
                if (k < source.size() && digit(source[k])) {
                    isFloat = true;
                    j = k;
                    while (j < source.size() && digit(source[j])) ++j;
                }
            }
            std::string text = source.substr(i_, j - i_);
            if (j < source.size() && nameStart(source[j])) {
                if (text == "0" && (source[j] == 'x' || source[j] == 'X'))
                    throw ScriptError(ScriptError::Kind::Syntax, start, "hexadecimal numbers (0x...) are not supported");
                throw ScriptError(ScriptError::Kind::Syntax, start, "a number runs into a name: \"" + source.substr(i_, j - i_ + 1) + "\"");
            }
            // Digits past 32 bits read as a float, as the host reads them.
            if (!isFloat && (text.size() > 10 || std::strtoll(text.c_str(), nullptr, 10) > INT32_MAX)) isFloat = true;
            // The length test comes first, so strtoll sees ten digits at most and cannot overflow.
            // 2147483647 stays an Integer, 2147483648 becomes a Float, and so does 00000000001, by
            // its eleven characters. A minus sign is a separate operator, so no number token is
            // negative.
            Token t = make(isFloat ? Token::Kind::Float : Token::Kind::Integer, text, start);
            if (isFloat) {
                t.number = std::strtod(text.c_str(), nullptr);
                // strtod gives infinity for a value such as 1e999.
                if (!std::isfinite(t.number))
                    throw ScriptError(ScriptError::Kind::Syntax, start, "the number " + text.substr(0, 40) + " is too large");
            }
            else t.integer = static_cast<int32_t>(std::strtoll(text.c_str(), nullptr, 10));
            advance(j - i_);
            return t;
        }
        if (c == '"') {
            // There are no escapes: a backslash is an ordinary character, and the next quote
            // closes the string.
            size_t j = i_ + 1;
            while (j < source.size() && source[j] != '"' && source[j] != '\n' && source[j] != '\r') ++j;
            if (j >= source.size() || source[j] != '"')
                throw ScriptError(ScriptError::Kind::Syntax, start, "a string has no closing quote on its line");
            // A literal is a text as any other: within the language's bound.
            if (j - i_ - 1 > Limits{}.maxText)
                throw ScriptError(ScriptError::Kind::Limit, start,
                                  "a text longer than " + std::to_string(Limits{}.maxText) + " characters");
            // The token's text leaves out both quotes, but the advance covers them: for "ab" two
            // characters are kept and four are passed.
            Token t = make(Token::Kind::String, source.substr(i_ + 1, j - i_ - 1), start);
            advance(j + 1 - i_);
            return t;
        }
        if (c == '#') {
            size_t j = i_ + 1;
            if (j >= source.size() || !nameStart(source[j]))
                throw ScriptError(ScriptError::Kind::Syntax, start, "'#' must be followed by a symbol's name");
            while (j < source.size() && namePart(source[j])) ++j;
            // The text is kept without its '#', and unlike a name's it gets no folded form here.
            Token t = make(Token::Kind::Symbol, source.substr(i_ + 1, j - i_ - 1), start);
            advance(j - i_);
            return t;
        }
        // Tried before the single characters, or "<=" would come out as "<" and "=".
        static const char* const twoChar[] = {"<>", "<=", ">=", "&&", ".."};
        for (const char* op : twoChar) {
            if (source.compare(i_, 2, op) == 0) {
                Token t = make(Token::Kind::Operator, op, start);
                advance(2);
                return t;
            }
        }
        static const std::string oneChar = "+-*/&=<>()[],:.";
        if (oneChar.find(c) != std::string::npos) {
            Token t = make(Token::Kind::Operator, std::string(1, c), start);
            advance(1);
            return t;
        }
        if (c == ';')
            throw ScriptError(ScriptError::Kind::Syntax, start, "';' between statements is not supported: a statement ends with its line");
        // Unsigned, so that a byte such as 0xC3 is reported as 195 and not as a negative number.
        const unsigned char u = static_cast<unsigned char>(c);
        std::string shown = std::isprint(u) ? std::string("'") + c + "'" : "byte " + std::to_string(u);
        throw ScriptError(ScriptError::Kind::Syntax, start, "unexpected character " + shown);
    }
    // The text ends with a line end, then End; a statement continued past the text's end is
    // left open (the message window reads its next line).
    if (!continued_ && (!any_ || last_ != Token::Kind::LineEnd)) return make(Token::Kind::LineEnd, "", at_);
    // For "x" the calls give Name, LineEnd, End: the added LineEnd sets last_, so the following
    // call gets here. An empty text gives LineEnd, then End.
    ended_ = true;
    return make(Token::Kind::End, "", at_);
}

// The result is never empty and its last token is End. The loop must stop there, because a further
// next() would find last_ no longer a LineEnd and produce another one.
std::vector<Token> tokenize(const std::string& source, Position from) {
    Lexer lexer(source, from);
    std::vector<Token> tokens;
    do tokens.push_back(lexer.next());
    while (tokens.back().kind != Token::Kind::End);
    return tokens;
}

}  // namespace runner
