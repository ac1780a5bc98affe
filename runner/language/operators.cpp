// Binary operators. Integers stay integers (32 bits, wrapping as the host's do; division
// truncates); a float on either side makes the result a float.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "runner/language/interpreter.h"

namespace runner {
namespace {

// Declared as never returning, so a function that must give a Value or an int can end on a call to
// it.
[[noreturn]] void fail(Position at, const std::string& message) {
    throw ScriptError(ScriptError::Kind::Runtime, at, message);
}

// Expects a number: whatever is not an Integer is read through its float field, so callers check
// the kinds first.
double asDouble(const Value& v) { return v.kind == Value::Kind::Integer ? v.integer : v.number; }

// Keeps the low 32 bits. 2147483647 + 1 arrives as 2147483648 and leaves as -2147483648; the cut
// is made on unsigned types, where it is defined as a remainder.
int32_t wrap(int64_t n) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(n))); }

bool isGeometric(const Value& v) { return v.kind == Value::Kind::Point || v.kind == Value::Kind::Rect; }

bool isText(const Value& v) { return v.kind == Value::Kind::String || v.kind == Value::Kind::Symbol; }

Value arithmetic(Op op, const Value& a, const Value& b, Position at) {
    if (!a.isNumber() || !b.isNumber()) {
        // A text that is a number counts as that number, as in the host's arithmetic.
        Value x, y;
        // Runs at most once per operation, because numberFromText gives an Integer or a Float and
        // the second round then passes the test above. "7" + 1 gives the integer 8, "1.5" + 1 the
        // float 2.5.
        if ((a.isNumber() || numberFromText(a, x)) && (b.isNumber() || numberFromText(b, y)))
            return arithmetic(op, a.isNumber() ? a : x, b.isNumber() ? b : y, at);
        fail(at, std::string("'") + opText(op) + "' needs numbers, not " + literal(a) + " and " + literal(b));
    }
    if (a.kind == Value::Kind::Integer && b.kind == Value::Kind::Integer) {
        // Widened to 64 bits so that no result can overflow before wrap() cuts it. This covers
        // division too: -2147483648 / -1 is 2147483648 here and wraps back to -2147483648, where a
        // 32-bit division would be undefined.
        const int64_t x = a.integer, y = b.integer;
        if (op == Op::Add) return Value::integerValue(wrap(x + y));
        if (op == Op::Subtract) return Value::integerValue(wrap(x - y));
        if (op == Op::Multiply) return Value::integerValue(wrap(x * y));
        // Must stand before the division and the remainder, which are undefined for an integer
        // zero; the three operators above accept a zero.
        if (y == 0) fail(at, op == Op::Mod ? "mod by zero" : "division by zero");
        if (op == Op::Divide) return Value::integerValue(wrap(x / y));
        // The remainder takes the sign of the left side, so -7 mod 3 is -1, and std::fmod below
        // agrees for floats.
        return Value::integerValue(wrap(x % y));
    }
    // Reached when at least one side is a float: 7 / 2 gives 3 above, 7 / 2.0 gives 3.5 here.
    const double x = asDouble(a), y = asDouble(b);
    double r = 0;
    if (op == Op::Add) r = x + y;
    else if (op == Op::Subtract) r = x - y;
    else if (op == Op::Multiply) r = x * y;
    else if (y == 0) fail(at, op == Op::Mod ? "mod by zero" : "division by zero");
    else r = op == Op::Divide ? x / y : std::fmod(x, y);
    // As power() and exp() refuse theirs: a float is a finite number, never inf or NaN.
    if (!std::isfinite(r))
        fail(at, std::string("'") + opText(op) + "' gives no finite number (" + literal(a) + " and " + literal(b) + ")");
    return Value::floatValue(r);
}

// Texts and integers join without a text of their own made first.
bool joinsWhereItIs(const Value& v) {
    // Must match what JoinedPart can read: a kind let in here has to be an Integer or have a
    // text(). The others go through textForm() in applyOperator.
    return v.kind == Value::Kind::String || v.kind == Value::Kind::Symbol || v.kind == Value::Kind::Integer;
}

// A text or an integer's digits, where they are.
struct JoinedPart {
    // The longest integer, -2147483648, takes 11 characters, so to_chars has room. It writes no
    // terminator, which is why the size is kept.
    char digits[16];
    const char* data;
    size_t size;
    explicit JoinedPart(const Value& v) {
        if (v.kind != Value::Kind::Integer) {
            // Borrowed from the value, which must outlive this part.
            data = v.text().data();
            size = v.text().size();
            return;
        }
        data = digits;
        size = static_cast<size_t>(std::to_chars(digits, digits + sizeof digits, v.integer).ptr - digits);
    }
    // A copy would keep pointing into the digits of the part it was copied from.
    JoinedPart(const JoinedPart&) = delete;
    JoinedPart& operator=(const JoinedPart&) = delete;
};

Value joinedInPlace(Interpreter& in, Op op, const Value& a, const Value& b, Position at) {
    const JoinedPart left(a), right(b);
    // Tested before the joined text is reserved, so an oversized join is refused before its memory
    // is asked for.
    if (left.size + right.size + 1 > in.limits().maxText) in.checkText(left.size + right.size, at);
    std::string joined;
    joined.reserve(left.size + right.size + 1);
    joined.append(left.data, left.size);
    if (op == Op::JoinSpace) joined += ' ';
    joined.append(right.data, right.size);
    return Value::stringValue(std::move(joined));
}

// Makes a three-way answer from two "less" tests; texts of which neither is less, such as "ABC"
// and "abc", give 0.
int foldedCompare(const char* a, size_t an, const char* b, size_t bn) {
    if (foldedLess(a, an, b, bn)) return -1;
    return foldedLess(b, bn, a, an) ? 1 : 0;
}

// Bounds the recursion of order(). The outermost pair is at depth 0, so a pair at depth 100 is
// still compared and one at 101 is refused.
constexpr int kMaxOrderDepth = 100;

// -1, 0, 1, as the host orders values: numbers by value; a string that reads as a number
// with a number by value; strings and symbols by their texts without regard to case, and a
// number with any other text by the number's text; VOID before every other value; linear
// lists item by item, a list that is the start of another first.
int order(Interpreter& in, const Value& a, const Value& b, Op op, Position at, int depth = 0) {
    if (a.isNumber() && b.isNumber()) {
        // Compared, not subtracted: the difference of two 32-bit integers may not fit in 32 bits.
        if (a.kind == Value::Kind::Integer && b.kind == Value::Kind::Integer)
            return a.integer < b.integer ? -1 : a.integer > b.integer ? 1 : 0;
        const double x = asDouble(a), y = asDouble(b);
        return x < y ? -1 : x > y ? 1 : 0;
    }
    if (isText(a) && isText(b)) return foldedCompare(a.text().data(), a.text().size(), b.text().data(), b.text().size());
    // Symbols are not let in here, so a number against a symbol ends at the failure below.
    if ((a.isNumber() && b.kind == Value::Kind::String) || (b.isNumber() && a.kind == Value::Kind::String)) {
        Value number;
        const Value& text = a.isNumber() ? b : a;
        // The number takes its text's place on the same side, which keeps the sign right: 10
        // against "9" gives 1, though as texts "10" would come first.
        if (numberFromText(text, number)) return a.isNumber() ? order(in, a, number, op, at) : order(in, number, b, op, at);
        const std::string x = in.textForm(a), y = in.textForm(b);
        return foldedCompare(x.data(), x.size(), y.data(), y.size());
    }
    if (a.isVoid() || b.isVoid()) return a.isVoid() && b.isVoid() ? 0 : a.isVoid() ? -1 : 1;
    if (a.kind == Value::Kind::LinearList && b.kind == Value::Kind::LinearList) {
        if (depth > kMaxOrderDepth) throw ScriptError(ScriptError::Kind::Limit, at, "lists nested too deeply to order");
        const size_t n = std::min(a.list()->size(), b.list()->size());
        // The first unequal pair decides: [1, 3] comes after [1, 2, 9]. Sizes count only when the
        // shared items are all equal.
        for (size_t i = 0; i < n; ++i)
            if (const int c = order(in, (*a.list())[i], (*b.list())[i], op, at, depth + 1)) return c;
        return a.list()->size() < b.list()->size() ? -1 : a.list()->size() > b.list()->size() ? 1 : 0;
    }
    fail(at, std::string("'") + opText(op) + "' cannot order " + literal(a) + " and " + literal(b));
}

}  // namespace

// Blanks around; a sign; digits with a fraction or without: an integer where it has no
// fraction and fits in 32 bits, else a float.
bool numberFromText(const Value& v, Value& number) {
    // On a false answer `number` is left as it was. Symbols are refused even when their text is
    // digits.
    if (v.kind != Value::Kind::String) return false;
    const std::string& s = v.text();
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    size_t i = 0, end = s.size();
    while (i < end && blank(s[i])) ++i;
    while (end > i && blank(s[end - 1])) --end;
    size_t k = i;
    if (k < end && (s[k] == '+' || s[k] == '-')) ++k;
    // Counts digits on both sides of the point, so ".5" and "5." pass while "", "-" and "." fail.
    // "1e5" is refused at its letter.
    size_t digits = 0;
    bool fraction = false;
    for (; k < end; ++k) {
        if (s[k] >= '0' && s[k] <= '9') ++digits;
        else if (s[k] == '.' && !fraction) fraction = true;
        else return false;
    }
    // With at most 300 digits the value stays below the largest double, about 1.8e308, so strtod
    // cannot give infinity.
    if (digits == 0 || digits > 300) return false;
    const std::string text = s.substr(i, end - i);
    const double d = std::strtod(text.c_str(), nullptr);
    // A double holds every 32-bit integer exactly, so the cast loses nothing. "2147483648" is one
    // too large and becomes a float; "3.0" is a float because of its point.
    if (!fraction && d >= -2147483648.0 && d <= 2147483647.0) number = Value::integerValue(static_cast<int32_t>(d));
    else number = Value::floatValue(d);
    return true;
}

// A value that is already a number must be negated before this call; here it would match no case
// and fail.
Value negateOther(Interpreter& in, const Value& v, Position at) {
    if (v.isList()) return negateList(in, v, at);
    if (isGeometric(v)) return geometryArithmetic(Op::Multiply, v, Value::integerValue(-1), at);
    Value number;
    // Subtracting from zero reuses the wrapping: "-2147483648" negated stays -2147483648.
    if (numberFromText(v, number)) return applyOperator(in, Op::Subtract, Value::integerValue(0), number, at);
    fail(at, "'-' needs a number, not " + literal(v));
}

// Stricter than arithmetic: the string "1" is no condition, though it can be added.
bool truth(const Value& v, Position at) {
    switch (v.kind) {
        case Value::Kind::Void: return false;
        case Value::Kind::Integer: return v.integer != 0;
        case Value::Kind::Float: return v.number != 0;
        default: fail(at, "a condition must be a number (TRUE or FALSE), not " + literal(v));
    }
}

Value applyOperator(Interpreter& in, Op op, const Value& a, const Value& b, Position at) {
    switch (op) {
        case Op::Add:
        case Op::Subtract:
        case Op::Multiply:
        case Op::Divide:
        case Op::Mod:
            // Points and rects are tested before lists, so a point combined with a list is handled
            // as geometry.
            if (isGeometric(a) || isGeometric(b)) return geometryArithmetic(op, a, b, at);
            if (a.isList() || b.isList()) return listArithmetic(in, op, a, b, at);
            return arithmetic(op, a, b, at);
        case Op::Equal:
        case Op::NotEqual: try {
                // Comparing with (op == Op::Equal) turns the answer round for NotEqual: unlike
                // values give false == false, hence 1.
                return Value::integerValue(alike(a, b) == (op == Op::Equal) ? 1 : 0);
            } catch (ScriptError& e) {
                // alike() is not told the position, so its errors get their place here.
                throw e.placeAt(at);
            }
        case Op::Less: return Value::integerValue(order(in, a, b, op, at) < 0 ? 1 : 0);
        case Op::Greater: return Value::integerValue(order(in, a, b, op, at) > 0 ? 1 : 0);
        case Op::LessEqual: return Value::integerValue(order(in, a, b, op, at) <= 0 ? 1 : 0);
        case Op::GreaterEqual: return Value::integerValue(order(in, a, b, op, at) >= 0 ? 1 : 0);
        case Op::Join:
        case Op::JoinSpace: {
            if (joinsWhereItIs(a) && joinsWhereItIs(b)) return joinedInPlace(in, op, a, b, at);
            const std::string left = in.textForm(a), right = in.textForm(b);
            if (left.size() + right.size() + 1 > in.limits().maxText) in.checkText(left.size() + right.size(), at);
            std::string joined;
            joined.reserve(left.size() + right.size() + 1);
            joined += left;
            if (op == Op::JoinSpace) joined += ' ';
            joined += right;
            return Value::stringValue(std::move(joined));
        }
        case Op::Contains:
        case Op::Starts: {
            // Numbers are searched by their text, so 1234 contains 23; VOID and lists are refused.
            if ((!isText(a) && !a.isNumber()) || (!isText(b) && !b.isNumber()))
                fail(at, std::string("'") + opText(op) + "' compares texts, not " + literal(a) + " and " + literal(b));
            const std::string hay = fold(in.textForm(a)), needle = fold(in.textForm(b));
            if (op == Op::Contains) return Value::integerValue(hay.find(needle) != std::string::npos ? 1 : 0);
            // compare() stops at the end of a shorter text, so "ab" starts "abc" gives 0. An empty
            // right side gives 1, here and for contains.
            return Value::integerValue(hay.compare(0, needle.size(), needle) == 0 ? 1 : 0);
        }
        default: break;
    }
    // Reached by operators without a case above, such as Op::And and Op::Or.
    fail(at, std::string("operator '") + opText(op) + "' is not supported");
}

}  // namespace runner
