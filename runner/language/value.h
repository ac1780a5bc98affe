// The interpreter's values: what a script variable holds. Lists and property lists are
// shared, as in the host's language: two variables may name one list.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace runner {

struct Value;
using List = std::vector<Value>;
using PropList = std::vector<std::pair<Value, Value>>;

struct Value {
    enum class Kind { Void, Integer, Float, String, Symbol, LinearList, PropertyList, Point, Rect, Member, Object, Xtra };

    Kind kind = Kind::Void;
    // One of these, as kind says (a value stays small: it is copied at every step).
    union {
        // point: x, y; rect: left, top, right, bottom; member: member, castLib; object: its number.
        int32_t n[4] = {0, 0, 0, 0};
        int32_t integer;
        double number;
    };
    // A string's text, a symbol's name, an object's or an xtra's class name.
    std::string text;
    std::shared_ptr<List> list;
    std::shared_ptr<PropList> props;

    Value() = default;
    Value(const Value&) = default;
    Value(Value&&) = default;
    Value& operator=(const Value&) = default;
    Value& operator=(Value&&) = default;
    // Lists nested a million deep go one at a time, not by recursion.
    ~Value() {
        if (list || props) releaseLists();
    }

    static Value integerValue(int32_t i) {
        Value v;
        v.kind = Kind::Integer;
        v.integer = i;
        return v;
    }
    static Value floatValue(double d) {
        Value v;
        v.kind = Kind::Float;
        v.number = d;
        return v;
    }
    static Value stringValue(std::string s);
    static Value symbolValue(std::string name);
    static Value listValue(List items = {});
    static Value propListValue(PropList items = {});
    static Value point(int32_t x, int32_t y);
    static Value rect(int32_t left, int32_t top, int32_t right, int32_t bottom);
    static Value member(int32_t memberIndex, int32_t castIndex);
    static Value object(const std::string& className, int32_t number);
    static Value xtra(const std::string& name);

    void releaseLists();

    bool isVoid() const { return kind == Kind::Void; }
    bool isNumber() const { return kind == Kind::Integer || kind == Kind::Float; }
};

// The form `put` shows: strings quoted, symbols with '#', lists in brackets, floats with four
// decimals, <Void>. Lists nested deeper than 100 print "[...]" there, and a text longer than a
// mebibyte ends in "...".
std::string literal(const Value& v);
// The form string() gives and '&' joins: a string's own text, a symbol's name, else literal;
// void gives the empty text.
std::string textOf(const Value& v);
// #integer, #float, #string, ... as ilk() answers.
std::string ilkName(const Value& v);
// Whether putting item into container would make a list that holds itself, which the
// interpreter refuses (such a list could never be printed or freed).
bool wouldHoldItself(const Value& container, const Value& item);
// Equality as '=' decides it: numbers by value, texts and symbols without regard to case,
// lists item by item. Throws ScriptError (Limit) past a million items compared.
bool equal(const Value& a, const Value& b);
// Lowercase ASCII, for names and comparisons without regard to case.
std::string fold(const std::string& s);

}  // namespace runner
