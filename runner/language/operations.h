// What the interpreter does to values outside its class: the built-in functions it calls
// (their table is the library's, runner/library/), operators, truth, list arithmetic and
// chunks of texts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runner/language/position.h"
#include "runner/language/syntax.h"
#include "runner/language/value.h"

namespace runner {

class Interpreter;

// The functions of the language (count, getAt, string, ...): the index of name's in their
// table, or -1 when name (folded) is no function of the language.
int32_t findFunction(const std::string& name);
// The list functions the interpreter may run on a list where it is (shortcuts.cpp), by index.
struct DirectListFunctions {
    int32_t count, getAt, setAt, add, append;
};
const DirectListFunctions& directListFunctions();
// Whether a call of function f is one the interpreter runs on the list where it is: one of
// those with its count of arguments, each of which changes nothing when evaluated again.
bool runsOnTheList(const Expr& call, int32_t f);
// Runs function `index`; throws ScriptError for wrong arguments.
Value callFunction(Interpreter& in, int32_t index, const std::string& spelled, std::vector<Value>& args, Position at);
// Binary operators on values: arithmetic, comparison, joining, contains, starts.
Value applyOperator(Interpreter& in, Op op, const Value& a, const Value& b, Position at);
// The integer result of op on two integers, wrapped to 32 bits; false when op has no such
// shortcut (division, mod, joins and the others go through applyOperator).
inline bool integerOperation(Op op, int64_t x, int64_t y, int32_t& result) {
    auto wrap = [](int64_t n) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(n))); };
    switch (op) {
        case Op::Add: result = wrap(x + y); return true;
        case Op::Subtract: result = wrap(x - y); return true;
        case Op::Multiply: result = wrap(x * y); return true;
        case Op::Equal: result = x == y; return true;
        case Op::NotEqual: result = x != y; return true;
        case Op::Less: result = x < y; return true;
        case Op::Greater: result = x > y; return true;
        case Op::LessEqual: result = x <= y; return true;
        case Op::GreaterEqual: result = x >= y; return true;
        default: return false;
    }
}
// Whether integerOperation answers op for every two integers.
inline bool hasIntegerOperation(Op op) {
    int32_t unused = 0;
    return integerOperation(op, 0, 0, unused);
}
bool truth(const Value& v, Position at);
// Arithmetic item by item (runner/library/lists.cpp): a linear list with a number, or two lists
// (the shorter decides the length); nested lists in turn.
Value listArithmetic(Interpreter& in, Op op, const Value& a, const Value& b, Position at, int depth = 0);
Value negateList(Interpreter& in, const Value& l, Position at, int depth = 0);
// Arithmetic with a point or a rect on either side (runner/library/geometry.cpp).
Value geometryArithmetic(Op op, const Value& a, const Value& b, Position at);
// The number a string's text is ("3", " -1.5 "), as arithmetic takes it; false for any other.
bool numberFromText(const Value& v, Value& number);
// Unary '-' of what is no integer and no float: a list item by item, a numeric text, else an
// error.
Value negateOther(Interpreter& in, const Value& v, Position at);
// A chunk of text: char/word/item/line from..to (1-based; to 0 for a single one); items
// split at itemDelimiter. Changing chunks: chunks.h.
std::string chunkOf(const std::string& text, ChunkKind kind, int32_t from, int32_t to, char itemDelimiter = ',');
int32_t chunkCount(const std::string& text, ChunkKind kind, char itemDelimiter = ',');

}  // namespace runner
