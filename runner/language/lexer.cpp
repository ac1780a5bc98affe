#include "runner/language/lexer.h"

#include <cctype>
#include <cstdint>
#include <cstdlib>

namespace runner {
namespace {

bool nameStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool namePart(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }
bool digit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

}  // namespace

std::vector<Token> tokenize(const std::string& source, Position from) {
    std::vector<Token> tokens;
    size_t i = 0;
    Position at = from;
    auto advance = [&](size_t n) {
        for (size_t k = 0; k < n && i < source.size(); ++k, ++i) {
            if (source[i] == '\n') {
                ++at.line;
                at.column = 1;
            } else {
                ++at.column;
            }
        }
    };
    // "\r\n" and a lone "\r" end a line as "\n" does.
    auto skipLineEnd = [&]() {
        if (source[i] == '\r' && i + 1 < source.size() && source[i + 1] == '\n') ++i;
        ++i;
        ++at.line;
        at.column = 1;
    };
    auto push = [&](Token::Kind kind, std::string text, Position where) {
        Token t;
        t.kind = kind;
        t.text = std::move(text);
        t.at = where;
        tokens.push_back(std::move(t));
        return &tokens.back();
    };
    while (i < source.size()) {
        const char c = source[i];
        const Position start = at;
        if (c == '\n' || c == '\r') {
            if (tokens.empty() || tokens.back().kind != Token::Kind::LineEnd) push(Token::Kind::LineEnd, "", start);
            skipLineEnd();
            continue;
        }
        if (c == ' ' || c == '\t' || c == '\f' || c == '\v') {
            advance(1);
            continue;
        }
        if (c == '-' && i + 1 < source.size() && source[i + 1] == '-') {
            while (i < source.size() && source[i] != '\n' && source[i] != '\r') advance(1);
            continue;
        }
        if (c == '\\') {
            // A backslash at the end of a line continues the statement on the next line.
            size_t j = i + 1;
            while (j < source.size() && (source[j] == ' ' || source[j] == '\t')) ++j;
            if (j < source.size() && (source[j] == '\n' || source[j] == '\r')) {
                advance(j - i);
                skipLineEnd();
                continue;
            }
            throw ScriptError(ScriptError::Kind::Syntax, start, "unexpected character '\\'");
        }
        if (nameStart(c)) {
            size_t j = i;
            while (j < source.size() && namePart(source[j])) ++j;
            push(Token::Kind::Name, source.substr(i, j - i), start);
            advance(j - i);
            continue;
        }
        if (digit(c) || (c == '.' && i + 1 < source.size() && digit(source[i + 1]))) {
            size_t j = i;
            while (j < source.size() && digit(source[j])) ++j;
            bool isFloat = false;
            if (j < source.size() && source[j] == '.' && j + 1 < source.size() && digit(source[j + 1])) {
                isFloat = true;
                ++j;
                while (j < source.size() && digit(source[j])) ++j;
            }
            const std::string text = source.substr(i, j - i);
            if (j < source.size() && nameStart(source[j]))
                throw ScriptError(ScriptError::Kind::Syntax, start, "a number runs into a name: \"" + source.substr(i, j - i + 1) + "\"");
            Token* t = push(isFloat ? Token::Kind::Float : Token::Kind::Integer, text, start);
            if (isFloat) {
                t->number = std::strtod(text.c_str(), nullptr);
            } else {
                if (text.size() > 10 || std::strtoll(text.c_str(), nullptr, 10) > INT32_MAX)
                    throw ScriptError(ScriptError::Kind::Syntax, start, "the number " + text + " does not fit in 32 bits");
                t->integer = static_cast<int32_t>(std::strtoll(text.c_str(), nullptr, 10));
            }
            advance(j - i);
            continue;
        }
        if (c == '"') {
            size_t j = i + 1;
            while (j < source.size() && source[j] != '"' && source[j] != '\n' && source[j] != '\r') ++j;
            if (j >= source.size() || source[j] != '"')
                throw ScriptError(ScriptError::Kind::Syntax, start, "a string has no closing quote on its line");
            push(Token::Kind::String, source.substr(i + 1, j - i - 1), start);
            advance(j + 1 - i);
            continue;
        }
        if (c == '#') {
            size_t j = i + 1;
            if (j >= source.size() || !nameStart(source[j]))
                throw ScriptError(ScriptError::Kind::Syntax, start, "'#' must be followed by a symbol's name");
            while (j < source.size() && namePart(source[j])) ++j;
            push(Token::Kind::Symbol, source.substr(i + 1, j - i - 1), start);
            advance(j - i);
            continue;
        }
        static const char* const twoChar[] = {"<>", "<=", ">=", "&&"};
        bool matched = false;
        for (const char* op : twoChar) {
            if (source.compare(i, 2, op) == 0) {
                push(Token::Kind::Operator, op, start);
                advance(2);
                matched = true;
                break;
            }
        }
        if (matched) continue;
        static const std::string oneChar = "+-*/&=<>()[],:.";
        if (oneChar.find(c) != std::string::npos) {
            push(Token::Kind::Operator, std::string(1, c), start);
            advance(1);
            continue;
        }
        const unsigned char u = static_cast<unsigned char>(c);
        std::string shown = std::isprint(u) ? std::string("'") + c + "'" : "byte " + std::to_string(u);
        throw ScriptError(ScriptError::Kind::Syntax, start, "unexpected character " + shown);
    }
    if (tokens.empty() || tokens.back().kind != Token::Kind::LineEnd) push(Token::Kind::LineEnd, "", at);
    push(Token::Kind::End, "", at);
    return tokens;
}

}  // namespace runner
