// Texts and the kinds of values: conversions between texts, symbols and values, the kind
// tests (stringP, listP, ...), and the functions on characters.
#include <algorithm>

#include "runner/library/function_call.h"
#include "runner/language/parser.h"
#include "runner/language/properties.h"

namespace runner {
namespace {

using namespace functions;


Value truthOf(bool b) { return Value::integerValue(b ? 1 : 0); }

// A kind test: one argument, TRUE when it is of one of the kinds.
template <K... kinds>
Value kindTest(Call& c) {
    c.count(1, 1);
    return truthOf(((c.args[0].kind == kinds) || ...));
}

// the itemDelimiter: one character, where item chunks and the number of items split.
const Registration itemDelimiter([] {
    registerGlobalProperty(
        "itemDelimiter",
        [](Interpreter& in, Position) { return Value::stringValue(std::string(1, in.environment().itemDelimiter())); },
        [](Interpreter& in, const Value& v, Position at) {
            if (v.kind != K::String || v.text().size() != 1)
                throw ScriptError(ScriptError::Kind::Runtime, at,
                                  "the itemDelimiter must be a string of one character, not " + literal(v));
            in.environment().setItemDelimiter(v.text()[0]);
        });
});

}  // namespace

std::string Interpreter::textForm(const Value& v) const {
    if (v.kind == Value::Kind::String || v.kind == Value::Kind::Symbol) return v.text();
    // An integer's text needs no precision, which the player is asked for by name.
    if (v.kind == Value::Kind::Integer) return textOf(v);
    return textOf(v, env_.floatPrecision());
}

const std::vector<Entry>& functions::textFunctions() {
    static const std::vector<Entry> table = {
        {"length", [](Call& c) {
             c.count(1, 1);
             return Value::integerValue(static_cast<int32_t>(c.in.textForm(c.args[0]).size()));
         }},
        {"string", [](Call& c) {
             c.count(1, 1);
             return Value::stringValue(c.in.textForm(c.args[0]));
         }},
        // A symbol of a text's characters as they are; a symbol stays itself.
        {"symbol", [](Call& c) {
             c.count(1, 1);
             const Value& v = c.args[0];
             if (v.kind == K::Symbol) return v;
             if (v.kind != K::String) c.fail("needs a string, not " + literal(v));
             if (v.text().empty()) c.fail("needs a string that is not empty");
             // The string's characters, shared: texts are never changed while shared.
             Value symbol = v;
             symbol.kind = K::Symbol;
             return symbol;
         }},
        {"value", [](Call& c) {
             c.count(1, 1);
             if (c.args[0].kind != K::String) return c.args[0];
             // The text as an expression of the language; text that is none gives VOID. An
             // error while it runs is placed at this call, with its place in the text.
             Expression e;
             try {
                 e = parseExpression(c.args[0].text(), Position{1, 1, true}, c.in.scope());
             } catch (ScriptError& error) {
                 // A text beyond a bound is an error, not a text that is no expression.
                 if (error.kind() != ScriptError::Kind::Limit) return Value();
                 error.leftText("value()", c.at);
                 throw;
             }
             try {
                 return c.in.evaluate(*e.root);
             } catch (ScriptError& error) {
                 error.leftText("value()", c.at);
                 throw;
             }
         }},
        // do "statements": the text run as statements outside handlers (the globals are
        // its variables); an error in it is placed at the call, then in the text.
        {"do", [](Call& c) {
             c.count(1, 1);
             if (c.args[0].kind != K::String) c.fail("needs a string, not " + literal(c.args[0]));
             try {
                 c.in.runText(c.args[0].text());
             } catch (ScriptError& error) {
                 error.leftText("\"do\"", c.at);
                 throw;
             }
             return Value();
         }},
        {"stringp", kindTest<K::String>},
        {"integerp", kindTest<K::Integer>},
        {"floatp", kindTest<K::Float>},
        {"symbolp", kindTest<K::Symbol>},
        // Points and rects are lists of their numbers to the host's list tests.
        {"listp", kindTest<K::LinearList, K::PropertyList, K::Point, K::Rect>},
        {"objectp", kindTest<K::Object, K::Xtra, K::Instance, K::Script>},
        {"voidp", kindTest<K::Void>},
        {"offset", [](Call& c) {
             // offset(rect, h, v) moves a rect; offset(needle, text) finds a text.
             if (!c.args.empty() && c.args[0].kind == K::Rect) return rectOffset(c);
             c.count(2, 2);
             const std::string needle = fold(c.in.textForm(c.args[0])), hay = fold(c.in.textForm(c.args[1]));
             const size_t at = hay.find(needle);
             return Value::integerValue(at == std::string::npos || needle.empty() ? 0 : static_cast<int32_t>(at + 1));
         }},
        {"chars", [](Call& c) {
             c.count(3, 3);
             // The range is cut to the text's characters: chars("hello", -1, 15) is "hello".
             const std::string s = c.in.textForm(c.args[0]);
             const int64_t from = std::max<int64_t>(c.integer(1), 1);
             const int64_t to = std::min<int64_t>(c.integer(2), static_cast<int64_t>(s.size()));
             if (to < from) return Value::stringValue("");
             return Value::stringValue(s.substr(static_cast<size_t>(from - 1), static_cast<size_t>(to - from + 1)));
         }},
        {"numtochar", [](Call& c) {
             c.count(1, 1);
             const int32_t n = c.integer(0);
             if (n < 1 || n > 255) return Value::stringValue("");
             return Value::stringValue(std::string(1, static_cast<char>(n)));
         }},
        {"chartonum", [](Call& c) {
             c.count(1, 1);
             const std::string s = c.in.textForm(c.args[0]);
             return Value::integerValue(s.empty() ? 0 : static_cast<unsigned char>(s[0]));
         }},
    };
    return table;
}

}  // namespace runner
