// The everyday functions of the language. Each checks its arguments and names itself in
// its errors; list positions are 1-based.
#include <cmath>
#include <cstdlib>
#include <map>

#include "runner/language/functions_internal.h"
#include "runner/language/parser.h"

namespace runner {
namespace {

using namespace functions;
using K = Value::Kind;

// The functions of no family of their own.
const std::vector<Entry>& coreFunctions() {
    // The table is built on the first call and never changes afterwards. Names are written folded,
    // because findFunction compares them character by character with a folded name.
    static const std::vector<Entry> table = {
        {"length", [](Call& c) {
             c.count(1, 1);
             // Counts the bytes of the text form, so a number can be measured as well as a string.
             return Value::integerValue(static_cast<int32_t>(textOf(c.args[0]).size()));
         }},
        {"string", [](Call& c) {
             c.count(1, 1);
             return Value::stringValue(textOf(c.args[0]));
         }},
        {"integer", [](Call& c) {
             c.count(1, 1);
             const Value& v = c.args[0];
             if (v.kind == K::Integer) return v;
             // Rounds to the nearest integer, halves away from zero: 2.5 gives 3 and -2.5 gives
             // -3. A float outside 32 bits is an error here, while a string holding such a number
             // gives VOID below.
             if (v.kind == K::Float) return Value::integerValue(c.fromDouble(v.number));
             if (v.kind == K::String) {
                 const char* s = v.text.c_str();
                 char* end = nullptr;
                 const double d = std::strtod(s, &end);
                 while (end && (*end == ' ' || *end == '\t')) ++end;
                 // Anything but blanks and tabs left after the number gives VOID: "12 " gives 12,
                 // "12abc" gives VOID. The range is checked before lround so that the cast to 32
                 // bits always fits.
                 if (end == s || *end != '\0' || !std::isfinite(d) || d > 2147483647.0 || d < -2147483648.0) return Value();
                 return Value::integerValue(static_cast<int32_t>(std::lround(d)));
             }
             return Value();
         }},
        {"float", [](Call& c) {
             c.count(1, 1);
             const Value& v = c.args[0];
             if (v.kind == K::Integer) return Value::floatValue(v.integer);
             if (v.kind == K::Float) return v;
             if (v.kind == K::String) {
                 char* end = nullptr;
                 const double d = std::strtod(v.text.c_str(), &end);
                 // The text must end right after the number, so "1.5" gives 1.5 and "1.5x" gives
                 // VOID.
                 if (end == v.text.c_str() || *end != '\0' || !std::isfinite(d)) return Value();
                 return Value::floatValue(d);
             }
             return Value();
         }},
        {"value", [](Call& c) {
             c.count(1, 1);
             if (c.args[0].kind != K::String) return c.args[0];
             // The text as an expression of the language; text that is none gives VOID. An
             // error while it runs is placed at this call, with its place in the text.
             Expression e;
             try {
                 // Positions are counted from the start of the text, not of the calling script,
                 // which is why an error that leaves here first goes through leftText with the
                 // place of the call.
                 e = parseExpression(c.args[0].text, Position{1, 1, true}, c.in.scope());
             } catch (ScriptError& error) {
                 // A text beyond a bound is an error, not a text that is no expression.
                 if (error.kind() != ScriptError::Kind::Limit) return Value();
                 error.leftText("value()", c.at);
                 throw;
             }
             // Kept apart from the parse above, because only a failed parse may turn into VOID.
             // Whatever fails while the expression runs must reach the script as an error.
             try {
                 return c.in.evaluate(*e.root);
             } catch (ScriptError& error) {
                 error.leftText("value()", c.at);
                 throw;
             }
         }},
        {"ilk", [](Call& c) {
             c.count(1, 1);
             return Value::symbolValue(ilkName(c.args[0]));
         }},
        {"voidp", [](Call& c) {
             c.count(1, 1);
             return Value::integerValue(c.args[0].isVoid() ? 1 : 0);
         }},
        {"abs", [](Call& c) {
             c.count(1, 1);
             const Value& v = c.args[0];
             // The negation is done in 64 bits, since that of -2147483648 does not fit in 32 and
             // would be undefined there.
             if (v.kind == K::Integer) return Value::integerValue(v.integer < 0 ? static_cast<int32_t>(-static_cast<int64_t>(v.integer)) : v.integer);
             if (v.kind == K::Float) return Value::floatValue(std::fabs(v.number));
             c.fail("needs a number, not " + literal(v));
         }},
        {"offset", [](Call& c) {
             c.count(2, 2);
             // Both texts are folded, so the case of letters does not count: offset("B", "abc") is
             // 2.
             const std::string needle = fold(textOf(c.args[0])), hay = fold(textOf(c.args[1]));
             const size_t at = hay.find(needle);
             // find() reports an empty needle at index 0, which would come out as position 1; the
             // extra test makes it 0, the answer for not found.
             return Value::integerValue(at == std::string::npos || needle.empty() ? 0 : static_cast<int32_t>(at + 1));
         }},
        {"chars", [](Call& c) {
             c.count(3, 3);
             const std::string s = textOf(c.args[0]);
             return Value::stringValue(chunkOf(s, ChunkKind::Char, c.integer(1), c.integer(2)));
         }},
        {"numtochar", [](Call& c) {
             c.count(1, 1);
             const int32_t n = c.integer(0);
             // A number outside 1 to 255 gives an empty string and no error, so a zero character
             // is never made.
             if (n < 1 || n > 255) return Value::stringValue("");
             return Value::stringValue(std::string(1, static_cast<char>(n)));
         }},
        {"chartonum", [](Call& c) {
             c.count(1, 1);
             const std::string s = textOf(c.args[0]);
             // Only the first byte counts. Without the cast to unsigned, a byte above 127 would
             // come out negative where char is signed: 233 would read as -23.
             return Value::integerValue(s.empty() ? 0 : static_cast<unsigned char>(s[0]));
         }},
        {"point", [](Call& c) {
             c.count(2, 2);
             return Value::point(c.integer(0), c.integer(1));
         }},
        {"rect", [](Call& c) {
             c.count(4, 4);
             return Value::rect(c.integer(0), c.integer(1), c.integer(2), c.integer(3));
         }},
        {"new", [](Call& c) {
             // Tested before the count below, since a script's instance takes any number of
             // further arguments, which go to its "new" handler. The Xtra form takes the Xtra
             // alone.
             if (!c.args.empty() && c.args[0].kind == K::Script)
                 return c.in.newInstance(c.args[0], Args(c.args.begin() + 1, c.args.end()), c.at);
             c.count(1, 1);
             if (c.args[0].kind != K::Xtra)
                 c.fail("makes an Xtra's object or a script's instance: new(xtra \"Pellumor\"), new(script \"name\")");
             return c.in.environment().newObject(c.args[0].text, c.at);
         }},
        // Parent scripts and behaviours (instances.cpp).
        {"script", [](Call& c) {
             c.count(1, 1);
             const std::string name = fold(c.text(0));
             if (!c.in.hasScript(name)) c.fail("no script \"" + c.args[0].text + "\"");
             // The reference carries the folded name, the key under which the interpreter looks
             // its scripts up.
             return Value::scriptRef(name);
         }},
        {"sendsprite", [](Call& c) {
             if (c.args.size() < 2) c.fail("takes a sprite's channel, a message and its arguments");
             if (c.args[1].kind != K::Symbol) c.fail("argument 2 must be a symbol, not " + literal(c.args[1]));
             return c.in.sendSprite(c.integer(0), fold(c.args[1].text), Args(c.args.begin() + 2, c.args.end()), c.at);
         }},
        {"sendallsprites", [](Call& c) {
             if (c.args.empty() || c.args[0].kind != K::Symbol) c.fail("takes a message (a symbol) and its arguments");
             const std::string name = fold(c.args[0].text);
             const Args rest(c.args.begin() + 1, c.args.end());
             // The channels are copied out first: a handler run by sendSprite may change the
             // sprites' behaviours, and the map must not change under a loop that walks it.
             std::vector<int32_t> channels;
             for (const auto& [channel, instances] : c.in.behaviours()) channels.push_back(channel);
             Value result;
             // Each channel takes the message along its whole route, so a movie script's handler
             // can run once for every channel. The answer is that of the last channel, VOID if
             // nothing handled the message there.
             for (int32_t channel : channels) result = c.in.sendSprite(channel, name, rest, c.at);
             return result;
         }},
        {"call", [](Call& c) {
             if (c.args.size() < 2 || c.args[0].kind != K::Symbol)
                 c.fail("takes a message (a symbol), an instance or a list of them, and the message's arguments");
             const std::string name = fold(c.args[0].text);
             // Instances without the handler are passed over, as the host passes them.
             List targets = c.args[1].kind == K::LinearList ? *c.args[1].list : List{c.args[1]};
             Value result;
             // The loop walks a copy of the list, so a handler may change the script's list
             // meanwhile. Kinds are checked one by one: the instances before a wrong item have
             // already been called when the error is thrown.
             for (const Value& target : targets) {
                 if (target.kind != K::Instance) c.fail("can call script instances, not " + literal(target));
                 Args withMe{target};
                 withMe.insert(withMe.end(), c.args.begin() + 2, c.args.end());
                 // The instance must be the first argument, where callOnInstance looks for it.
                 // When it has no such handler, result is left alone, so the answer comes from the
                 // last instance that had one.
                 c.in.callOnInstance(name, withMe, c.at, result);
             }
             return result;
         }},
        {"param", [](Call& c) {
             c.count(1, 1);
             return c.in.param(c.integer(0), c.at);
         }},
    };
    return table;
}

// By name, as findFunction looks them up; a call remembers its entry's index.
const std::vector<Entry>& allFunctions() {
    // Joined once, the core functions first. An entry's index is its place in the joined table, so
    // it holds for the whole run.
    static const std::vector<Entry> table = [] {
        std::vector<Entry> all;
        for (const std::vector<Entry>* family : {&coreFunctions(), &listFunctions(), &movieFunctions()})
            all.insert(all.end(), family->begin(), family->end());
        return all;
    }();
    return table;
}

}  // namespace

// Searches from the front, so a name present in two families finds the earlier one. Gives -1 when
// there is none.
int32_t findFunction(const std::string& name) {
    const auto& table = allFunctions();
    for (size_t k = 0; k < table.size(); ++k)
        if (name == table[k].name) return static_cast<int32_t>(k);
    return -1;
}

// The index must be one that findFunction found, as it is used unchecked; -1 must be handled
// before. The function gets the caller's own args, not a copy, and spelled is the name its errors
// show.
Value callFunction(Interpreter& in, int32_t index, const std::string& spelled, std::vector<Value>& args, Position at) {
    Call call{in, spelled, args, at};
    return allFunctions()[static_cast<size_t>(index)].run(call);
}

}  // namespace runner
