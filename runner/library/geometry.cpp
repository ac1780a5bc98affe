// Points and rects: point() and rect(), their properties and items (p.locH, r.width, r[3],
// each settable), the arithmetic the host does with them, and inside, intersect, union,
// inflate, map and offset of a rect. Coordinates are 32-bit integers, wrapping as the
// language's integers do; a float in their arithmetic is refused (they hold no fractions here).
#include <algorithm>

#include "runner/library/function_call.h"
#include "runner/language/properties.h"

namespace runner {
namespace functions {
namespace {

[[noreturn]] void fail(Position at, const std::string& message) {
    throw ScriptError(ScriptError::Kind::Runtime, at, message);
}

int32_t wrap(int64_t n) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(n))); }

// The properties by name, and the coordinate each reads: a point's locH and locV, a rect's
// sides; a rect's width and height are the differences of two.
struct Coordinate {
    const char* name;
    int index;
};
constexpr Coordinate kPointNames[] = {{"loch", 0}, {"locv", 1}};
constexpr Coordinate kRectNames[] = {{"left", 0}, {"top", 1}, {"right", 2}, {"bottom", 3}, {"width", 4}, {"height", 5}};

int coordinateOf(const Value& target, const Name& name) {
    if (target.kind == K::Point) {
        for (const Coordinate& c : kPointNames)
            if (name.folded == c.name) return c.index;
    } else {
        for (const Coordinate& c : kRectNames)
            if (name.folded == c.name) return c.index;
    }
    return -1;
}

bool readCoordinate(Interpreter&, const Value& target, const Name& name, Value& result, Position) {
    const int k = coordinateOf(target, name);
    if (k < 0) return false;
    if (k >= 4) return result = Value::integerValue(wrap(int64_t{target.n[k - 2]} - target.n[k - 4])), true;
    return result = Value::integerValue(target.n[k]), true;
}

int32_t coordinateValue(const Value& target, const std::string& what, const Value& v, Position at) {
    if (v.kind != K::Integer) fail(at, "the " + what + " of a " + ilkName(target) + " must be an integer, not " + literal(v));
    return v.integer;
}

bool writeCoordinate(Interpreter&, Value& target, const Name& name, const Value& v, Position at) {
    const int k = coordinateOf(target, name);
    if (k < 0) return false;
    const int32_t n = coordinateValue(target, name.spelled, v, at);
    // A rect's width and height move its right and bottom side.
    if (k >= 4) target.n[k - 2] = wrap(int64_t{target.n[k - 4]} + n);
    else target.n[k] = n;
    return true;
}

int32_t coordinates(const Value& v) { return v.kind == K::Point ? 2 : 4; }

size_t itemOf(const Value& target, const Value& index, Position at) {
    if (index.kind != K::Integer || index.integer < 1 || index.integer > coordinates(target))
        fail(at, "a " + ilkName(target) + " has items 1 to " + std::to_string(coordinates(target)) + ", not " + literal(index));
    return static_cast<size_t>(index.integer - 1);
}

Value readItem(Interpreter&, const Value& target, const Value& index, Position at) {
    return Value::integerValue(target.n[itemOf(target, index, at)]);
}

void writeItem(Interpreter&, Value& target, const Value& index, const Value& v, Position at) {
    const size_t k = itemOf(target, index, at);
    target.n[k] = coordinateValue(target, "item " + std::to_string(k + 1), v, at);
}

const Registration registered([] {
    for (const K kind : {K::Point, K::Rect}) {
        registerProperties(kind, readCoordinate, writeCoordinate);
        registerIndexing(kind, readItem, writeItem);
    }
});

int32_t combine(Op op, int32_t x, int32_t y, Position at) {
    switch (op) {
        case Op::Add: return wrap(int64_t{x} + y);
        case Op::Subtract: return wrap(int64_t{x} - y);
        case Op::Multiply: return wrap(int64_t{x} * y);
        default:
            if (y == 0) fail(at, op == Op::Mod ? "mod by zero" : "division by zero");
            return op == Op::Divide ? wrap(int64_t{x} / y) : wrap(int64_t{x} % y);
    }
}

const Value& rectArgument(const Call& c, size_t k) {
    if (c.args[k].kind != K::Rect) c.fail("argument " + std::to_string(k + 1) + " must be a rect, not " + literal(c.args[k]));
    return c.args[k];
}

const Value& pointArgument(const Call& c, size_t k) {
    if (c.args[k].kind != K::Point) c.fail("argument " + std::to_string(k + 1) + " must be a point, not " + literal(c.args[k]));
    return c.args[k];
}

// One coordinate of map(): where x of the source's span [from, to) lands in the target's.
int32_t mapped(int32_t x, int32_t from, int32_t to, int32_t onto, int32_t ontoEnd, const Call& c) {
    const int64_t span = int64_t{to} - from;
    if (span == 0) c.fail("the rect mapped from has no width or height");
    return wrap(onto + (int64_t{x} - from) * (int64_t{ontoEnd} - onto) / span);
}

}  // namespace

Value rectOffset(Call& c) {
    c.count(3, 3);
    const Value& r = rectArgument(c, 0);
    const int32_t h = c.integer(1), v = c.integer(2);
    return Value::rect(wrap(int64_t{r.n[0]} + h), wrap(int64_t{r.n[1]} + v), wrap(int64_t{r.n[2]} + h),
                       wrap(int64_t{r.n[3]} + v));
}

const std::vector<Entry>& geometryFunctions() {
    static const std::vector<Entry> table = {
        {"point", [](Call& c) {
             c.count(2, 2);
             return Value::point(c.integer(0), c.integer(1));
         }},
        // rect(left, top, right, bottom), or rect(topLeft, bottomRight) of two points.
        {"rect", [](Call& c) {
             if (c.args.size() == 2) {
                 const Value& a = pointArgument(c, 0);
                 const Value& b = pointArgument(c, 1);
                 return Value::rect(a.n[0], a.n[1], b.n[0], b.n[1]);
             }
             if (c.args.size() != 4) c.fail("takes 4 integers or 2 points, not " + std::to_string(c.args.size()) + " arguments");
             return Value::rect(c.integer(0), c.integer(1), c.integer(2), c.integer(3));
         }},
        // Within the left and top sides, short of the right and bottom ones.
        {"inside", [](Call& c) {
             c.count(2, 2);
             const Value& p = pointArgument(c, 0);
             const Value& r = rectArgument(c, 1);
             return Value::integerValue(p.n[0] >= r.n[0] && p.n[0] < r.n[2] && p.n[1] >= r.n[1] && p.n[1] < r.n[3]);
         }},
        // What two rects share; rect(0, 0, 0, 0) where they share nothing.
        {"intersect", [](Call& c) {
             c.count(2, 2);
             const Value& a = rectArgument(c, 0);
             const Value& b = rectArgument(c, 1);
             const Value r = Value::rect(std::max(a.n[0], b.n[0]), std::max(a.n[1], b.n[1]), std::min(a.n[2], b.n[2]),
                                         std::min(a.n[3], b.n[3]));
             return r.n[0] < r.n[2] && r.n[1] < r.n[3] ? r : Value::rect(0, 0, 0, 0);
         }},
        {"union", [](Call& c) {
             c.count(2, 2);
             const Value& a = rectArgument(c, 0);
             const Value& b = rectArgument(c, 1);
             return Value::rect(std::min(a.n[0], b.n[0]), std::min(a.n[1], b.n[1]), std::max(a.n[2], b.n[2]),
                                std::max(a.n[3], b.n[3]));
         }},
        {"inflate", [](Call& c) {
             c.count(3, 3);
             const Value& r = rectArgument(c, 0);
             const int32_t h = c.integer(1), v = c.integer(2);
             return Value::rect(wrap(int64_t{r.n[0]} - h), wrap(int64_t{r.n[1]} - v), wrap(int64_t{r.n[2]} + h),
                                wrap(int64_t{r.n[3]} + v));
         }},
        // map(pointOrRect, from, onto): placed and scaled as from's rect is onto onto's.
        {"map", [](Call& c) {
             c.count(3, 3);
             const Value& from = rectArgument(c, 1);
             const Value& onto = rectArgument(c, 2);
             Value out = c.args[0];
             if (out.kind != K::Point && out.kind != K::Rect) c.fail("argument 1 must be a point or a rect, not " + literal(out));
             for (int k = 0; k < coordinates(out); ++k) {
                 const int axis = k % 2;
                 out.n[k] = mapped(out.n[k], from.n[axis], from.n[axis + 2], onto.n[axis], onto.n[axis + 2], c);
             }
             return out;
         }},
    };
    return table;
}

}  // namespace functions

// point op number, point op point, rect op number, rect op rect: coordinate by coordinate;
// rect + point and rect - point move the rect (point + rect too).
Value geometryArithmetic(Op op, const Value& a, const Value& b, Position at) {
    using K = Value::Kind;
    const bool geometric[2] = {a.kind == K::Point || a.kind == K::Rect, b.kind == K::Point || b.kind == K::Rect};
    auto refuse = [&] { functions::fail(at, std::string("'") + opText(op) + "' cannot combine " + literal(a) + " and " + literal(b)); };
    if (a.kind == K::Float || b.kind == K::Float)
        functions::fail(at, std::string("'") + opText(op) + "' takes integers with points and rects (they hold no fractions here), not " +
                     literal(a.kind == K::Float ? a : b));
    if (!geometric[0] || !geometric[1]) {
        if (!a.isNumber() && !b.isNumber()) refuse();
        const Value& shape = geometric[0] ? a : b;
        const int32_t n = geometric[0] ? b.integer : a.integer;
        Value out = shape;
        for (int k = 0; k < functions::coordinates(shape); ++k)
            out.n[k] = geometric[0] ? functions::combine(op, shape.n[k], n, at) : functions::combine(op, n, shape.n[k], at);
        return out;
    }
    if (a.kind == b.kind) {
        Value out = a;
        for (int k = 0; k < functions::coordinates(a); ++k) out.n[k] = functions::combine(op, a.n[k], b.n[k], at);
        return out;
    }
    const bool moves = op == Op::Add || (op == Op::Subtract && a.kind == K::Rect);
    if (!moves) refuse();
    const Value& r = a.kind == K::Rect ? a : b;
    const Value& p = a.kind == K::Point ? a : b;
    Value out = r;
    for (int k = 0; k < 4; ++k) out.n[k] = functions::combine(op, r.n[k], p.n[k % 2], at);
    return out;
}

}  // namespace runner
