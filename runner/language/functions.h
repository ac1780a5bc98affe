// The functions of the language, by family, a file each: the core (functions.cpp), texts and
// kinds (functions_text.cpp), numbers (functions_numbers.cpp). One table joins them; a call
// remembers its entry's index in it. Each function checks its arguments and names itself in
// its errors.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "runner/language/interpreter.h"

namespace runner {

struct FunctionCall {
    Interpreter& in;
    const std::string& spelled;
    std::vector<Value>& args;
    Position at;

    [[noreturn]] void fail(const std::string& message) const {
        throw ScriptError(ScriptError::Kind::Runtime, at, spelled + ": " + message);
    }
    void count(size_t least, size_t most) const {
        if (args.size() < least || args.size() > most) {
            const std::string wanted = least == most ? std::to_string(least) : std::to_string(least) + " to " + std::to_string(most);
            fail("takes " + wanted + " argument" + (most == 1 ? "" : "s") + ", not " + std::to_string(args.size()));
        }
    }
    int32_t integer(size_t k) const {
        if (args[k].kind != Value::Kind::Integer)
            fail("argument " + std::to_string(k + 1) + " must be an integer, not " + literal(args[k]));
        return args[k].integer;
    }
    // An integer or a float, as a double.
    double number(size_t k) const {
        if (!args[k].isNumber()) fail("argument " + std::to_string(k + 1) + " must be a number, not " + literal(args[k]));
        return args[k].kind == Value::Kind::Integer ? args[k].integer : args[k].number;
    }
    const std::string& text(size_t k) const {
        if (args[k].kind != Value::Kind::String)
            fail("argument " + std::to_string(k + 1) + " must be a string, not " + literal(args[k]));
        return args[k].text;
    }
    int32_t fromDouble(double d) const {
        if (!std::isfinite(d) || d > 2147483647.0 || d < -2147483648.0) fail("the number is outside 32 bits");
        return static_cast<int32_t>(std::lround(d));
    }
};

using FunctionBody = Value (*)(FunctionCall&);

struct FunctionEntry {
    const char* name;  // folded
    FunctionBody run;
};

const std::vector<FunctionEntry>& textFunctions();
const std::vector<FunctionEntry>& numberFunctions();

}  // namespace runner
