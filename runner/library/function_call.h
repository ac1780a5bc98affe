// What the families of built-in functions share (functions.cpp, lists.cpp, ...):
// a call's arguments with their checks, and the entries of the table findFunction searches.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "runner/language/interpreter.h"

namespace runner::functions {

using Args = std::vector<Value>;
using K = Value::Kind;

// One call as a built-in sees it. It holds references to the interpreter, name and arguments, so
// it must not outlive them. The checks below index args directly: a function makes sure of the
// count before it asks for argument k, which counts from 0 while messages count from 1.
struct Call {
    Interpreter& in;
    const std::string& spelled;
    Args& args;
    Position at;

    [[noreturn]] void fail(const std::string& message) const {
        throw ScriptError(ScriptError::Kind::Runtime, at, spelled + ": " + message);
    }
    // Both bounds are included; count(1, 2) refuses three arguments with "takes 1 to 2 arguments,
    // not 3".
    void count(size_t least, size_t most) const {
        if (args.size() < least || args.size() > most) {
            const std::string wanted = least == most ? std::to_string(least) : std::to_string(least) + " to " + std::to_string(most);
            fail("takes " + wanted + " argument" + (most == 1 ? "" : "s") + ", not " + std::to_string(args.size()));
        }
    }
    // Nothing is converted: a float or a numeric text fails here, unlike in numeric().
    int32_t integer(size_t k) const {
        if (args[k].kind != K::Integer) fail("argument " + std::to_string(k + 1) + " must be an integer, not " + literal(args[k]));
        return args[k].integer;
    }
    // An integer or a float, or a text that reads as one (sqrt("4")): the argument becomes
    // that number.
    const Value& numeric(size_t k) const {
        if (args[k].isNumber()) return args[k];
        Value number;
        if (!numberFromText(args[k], number)) fail("argument " + std::to_string(k + 1) + " must be a number, not " + literal(args[k]));
        // The method is const, but args is a reference, so the caller's vector changes and a later
        // read of this argument sees the number.
        args[k] = number;
        return args[k];
    }
    // The same, as a double.
    double number(size_t k) const {
        const Value& v = numeric(k);
        return v.kind == K::Integer ? v.integer : v.number;
    }
    const std::string& text(size_t k) const {
        if (args[k].kind != K::String) fail("argument " + std::to_string(k + 1) + " must be a string, not " + literal(args[k]));
        return args[k].text();
    }
    const Value& anyList(size_t k) const {
        if (args[k].kind != K::LinearList && args[k].kind != K::PropertyList)
            fail("argument " + std::to_string(k + 1) + " must be a list, not " + literal(args[k]));
        return args[k];
    }
    // Gives the list itself, not a copy, so changes made through it reach the argument's list.
    List& list(size_t k) const {
        if (args[k].kind != K::LinearList) fail("argument " + std::to_string(k + 1) + " must be a linear list, not " + literal(args[k]));
        return *args[k].list();
    }
    PropList& props(size_t k) const {
        if (args[k].kind != K::PropertyList) fail("argument " + std::to_string(k + 1) + " must be a property list, not " + literal(args[k]));
        return *args[k].props();
    }
    // Turns a script's 1-based position into a 0-based index: with 3 items, 1 gives 0 and 3 gives
    // 2, while 0 and 4 fail. An empty list has no valid position. The test for p < 1 comes first
    // so that a negative number is never cast to size_t.
    size_t position(size_t k, size_t size) const {
        const int32_t p = integer(k);
        if (p < 1 || static_cast<size_t>(p) > size)
            fail("position " + std::to_string(p) + " is outside the list of " + std::to_string(size) + " items");
        return static_cast<size_t>(p - 1);
    }
    // For a function to ask before it stores item in container.
    void mayHold(const Value& container, const Value& item) const {
        if (wouldHoldItself(container, item)) fail("a list cannot hold itself");
    }
    // Rounds to the nearest integer, halves away from zero: 2.5 gives 3 and -2.5 gives -3. The
    // range is tested before rounding, and NaN needs isfinite because it would pass both
    // comparisons.
    int32_t fromDouble(double d) const {
        if (!std::isfinite(d) || d > 2147483647.0 || d < -2147483648.0) fail("the number is outside 32 bits");
        return static_cast<int32_t>(std::lround(d));
    }
};

// Only for a linear or property list, such as anyList has accepted; without a linear list it goes
// straight to props().
inline size_t sizeOf(const Value& v) { return v.list() ? v.list()->size() : v.props()->size(); }

using Function = Value (*)(Call&);

// findFunction compares name exactly, so it is written in lower case as the tables have it. run is
// a plain function pointer, so an entry's lambda cannot capture anything.
struct Entry {
    const char* name;
    Function run;
};

// Each family's functions; functions.cpp joins them into one table.
const std::vector<Entry>& listFunctions();
const std::vector<Entry>& movieFunctions();
const std::vector<Entry>& textFunctions();
const std::vector<Entry>& numberFunctions();
const std::vector<Entry>& systemFunctions();
const std::vector<Entry>& globalFunctions();
const std::vector<Entry>& xtraFunctions();
const std::vector<Entry>& geometryFunctions();
const std::vector<Entry>& colorFunctions();
// offset(rect, h, v), which the texts' offset hands a rect to.
Value rectOffset(Call& c);

}  // namespace runner::functions
