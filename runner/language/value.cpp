/*
 * Makes, frees, prints and compares the values that scripts handle. The factory functions fill a
 * fresh Value through setText, setList and setProps, or write its kind and numbers directly.
 * Printing and comparing each go through one recursive helper that is bounded in depth and in
 * work, with literal, textOf, equal and alike as the ways in. Freeing and the search for cycles
 * use queues of their own instead of recursion. The cycle search relies on the shared listEvents
 * count, so it has to run before a list is stored into another.
 */
#include "runner/language/value.h"

#include <cctype>
#include <cstdio>

#include "runner/language/operations.h"
#include "runner/language/position.h"

namespace runner {

// Value::letGo calls this when this value is the sole holder. The move leaves list_ or props_
// null, so the ~Shared that letGo runs next finds nothing to free.
void Value::releaseLists() noexcept {
    // The outermost call drains a queue; the ones inside it only add to the queue.
    static thread_local std::vector<Shared<List>> lists;
    static thread_local std::vector<Shared<PropList>> propLists;
    static thread_local bool draining = false;
    // The else takes script instances as well as property lists, since both keep their items in
    // props_.
    if (kind == Kind::LinearList) lists.push_back(std::move(list_));
    else propLists.push_back(std::move(props_));
    // For [[1]], freeing the outer list destroys its item, whose letGo comes back here, queues the
    // inner list and returns. The loop below then frees the inner list, so the call stack stays
    // flat however deep the nesting.
    if (draining) return;
    draining = true;
    // Both queues are tested on every round because freeing a list can queue property lists, and
    // the other way round.
    while (!lists.empty() || !propLists.empty()) {
        if (!lists.empty()) {
            // The list is moved out before pop_back and dies at the end of the block. Its items'
            // destructors push onto these same vectors, which must not happen while pop_back is
            // changing one.
            Shared<List> last = std::move(lists.back());
            lists.pop_back();
        } else {
            Shared<PropList> last = std::move(propLists.back());
            propLists.pop_back();
        }
    }
    draining = false;
}

// An empty string gets no Rep, so a null rep_ stands for empty text and costs no allocation.
Text::Text(std::string s) {
    if (!s.empty()) rep_ = new Rep{1, std::move(s), {}};
}

void Text::destroy(Rep* rep) { delete rep; }

// Built at the first call, so texts can be read during other files' static initialisation.
const std::string& Text::emptyString() {
    static const std::string none;
    return none;
}

// Use the returned reference before this Text is copied again: a copy made afterwards shares the
// same Rep, and writing through the reference would change both.
std::string& Text::mutate() {
    if (rep_ == nullptr) rep_ = new Rep{1, std::string(), {}};
    else if (rep_->holders > 1) {
        // Allocated before the count goes down, so a failed allocation leaves this text as it was.
        // The other holders keep the old Rep with its remembered chunk place, which still fits
        // their unchanged characters.
        Rep* own = new Rep{1, rep_->chars, {}};
        --rep_->holders;
        rep_ = own;
    } else {
        // The characters are about to change, so a remembered offset or chunk count could no
        // longer be relied on.
        rep_->place = ChunkPlace();
    }
    return rep_->chars;
}

Value Value::stringValue(std::string s) {
    Value v;
    v.setText(Kind::String, std::move(s));
    return v;
}
Value Value::symbolValue(std::string name) {
    Value v;
    v.setText(Kind::Symbol, std::move(name));
    return v;
}
Value Value::listValue(List items) {
    Value v;
    v.setList(Shared<List>::make(std::move(items)));
    return v;
}
Value Value::propListValue(PropList items) {
    Value v;
    v.setProps(Kind::PropertyList, Shared<PropList>::make(std::move(items)));
    return v;
}
Value Value::instance(const Text& scriptName, int32_t serial, PropList properties) {
    Value v;
    // A value has room for one pointer, so the script's name goes into the box with the
    // properties; text() reads it from there.
    v.setProps(Kind::Instance, Shared<PropList>::make(std::move(properties), scriptName));
    v.n[0] = serial;
    return v;
}
Value Value::point(int32_t x, int32_t y) {
    Value v;
    v.kind = Kind::Point;
    v.n[0] = x;
    v.n[1] = y;
    return v;
}
Value Value::rect(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    Value v;
    v.kind = Kind::Rect;
    v.n[0] = left;
    v.n[1] = top;
    v.n[2] = right;
    v.n[3] = bottom;
    return v;
}
Value Value::member(int32_t memberIndex, int32_t castIndex) {
    Value v;
    v.kind = Kind::Member;
    v.n[0] = memberIndex;
    v.n[1] = castIndex;
    return v;
}
Value Value::object(const std::string& className, int32_t number) {
    Value v;
    v.setText(Kind::Object, className);
    v.n[0] = number;
    return v;
}
Value Value::scriptRef(const std::string& name) {
    Value v;
    v.setText(Kind::Script, name);
    return v;
}
Value Value::sprite(int32_t channel) {
    Value v;
    v.kind = Kind::Sprite;
    v.n[0] = channel;
    return v;
}
Value Value::castLib(int32_t number) {
    Value v;
    v.kind = Kind::CastLib;
    v.n[0] = number;
    return v;
}
Value Value::color(int32_t red, int32_t green, int32_t blue, int32_t paletteIndex) {
    Value v;
    v.kind = Kind::Color;
    v.n[0] = red;
    v.n[1] = green;
    v.n[2] = blue;
    v.n[3] = paletteIndex;
    return v;
}
Value Value::stage() {
    Value v;
    v.kind = Kind::Stage;
    return v;
}
Value Value::xtra(const std::string& name) {
    Value v;
    v.setText(Kind::Xtra, name);
    return v;
}

// Works byte by byte and keeps the length. The cast to unsigned char matters where char is signed:
// 0xC9 would otherwise be a negative table index. It becomes 0xE9, 32 higher.
std::string fold(const std::string& s) {
    std::string out = s;
    for (char& c : out) c = static_cast<char>(foldedChar(static_cast<unsigned char>(c)));
    return out;
}

namespace {

std::string floatText(double d, int precision) {
    // The largest double has 309 digits before the point, so with a sign, the point and the
    // closing zero there is room for 88 decimals. snprintf cuts off anything beyond that.
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.*f", precision, d);
    return buffer;
}

constexpr size_t kMaxLiteral = 1u << 20;
constexpr int kMaxPrintDepth = 100;

// Appends to one string shared by all the nested calls, so the size limit covers the whole output
// and not each list by itself.
void write(const Value& v, std::string& out, int depth, int precision) {
    using K = Value::Kind;
    // Tested before appending, so the limit is where writing stops, not an exact length: a single
    // string of three mebibytes is still written whole.
    if (out.size() > kMaxLiteral) return;
    switch (v.kind) {
        case K::Void: out += "<Void>"; return;
        case K::Integer: out += std::to_string(v.integer); return;
        case K::Float: out += floatText(v.number, precision); return;
        case K::String: out += "\"" + v.text() + "\""; return;
        case K::Symbol: out += "#" + v.text(); return;
        case K::Point: out += "point(" + std::to_string(v.n[0]) + ", " + std::to_string(v.n[1]) + ")"; return;
        case K::Rect:
            out += "rect(" + std::to_string(v.n[0]) + ", " + std::to_string(v.n[1]) + ", " + std::to_string(v.n[2]) +
                   ", " + std::to_string(v.n[3]) + ")";
            return;
        case K::Member:
            out += "(member " + std::to_string(v.n[0]) + " of castLib " + std::to_string(v.n[1]) + ")";
            return;
        case K::Sprite: out += "(sprite " + std::to_string(v.n[0]) + ")"; return;
        // As the host prints colours: blanks inside the parentheses.
        case K::Color:
            // The palette index decides the form. Red made by rgb has -1 there and prints "rgb(
            // 255, 0, 0 )"; an index of 5 prints "paletteIndex( 5 )".
            if (v.n[3] >= 0) out += "paletteIndex( " + std::to_string(v.n[3]) + " )";
            else
                out += "rgb( " + std::to_string(v.n[0]) + ", " + std::to_string(v.n[1]) + ", " + std::to_string(v.n[2]) + " )";
            return;
        case K::CastLib: out += "(castLib " + std::to_string(v.n[0]) + ")"; return;
        case K::Stage: out += "(the stage)"; return;
        case K::Object: out += "<Xtra child \"" + v.text() + "\" " + std::to_string(v.n[0]) + ">"; return;
        case K::Xtra: out += "<Xtra \"" + v.text() + "\">"; return;
        case K::Script: out += "(script \"" + v.text() + "\")"; return;
        // As the host shows it: the script, the values that hold it, then (where the host
        // shows an address) the instance's serial number.
        case K::Instance:
            // The count includes the value being printed, so an instance held by one variable and
            // printed from it directly shows 1.
            out += "<offspring \"" + v.text() + "\" " + std::to_string(v.props().holders()) + " " + std::to_string(v.n[0]) + ">";
            return;
        case K::LinearList: {
            // The outermost list has depth 0, so a hundred nested levels are written out and the
            // next one is shortened. This also bounds the recursion.
            if (depth >= kMaxPrintDepth) {
                out += "[...]";
                return;
            }
            out += "[";
            for (size_t i = 0; i < v.list()->size() && out.size() <= kMaxLiteral; ++i) {
                if (i) out += ", ";
                write((*v.list())[i], out, depth + 1, precision);
            }
            out += "]";
            return;
        }
        case K::PropertyList: {
            if (depth >= kMaxPrintDepth) {
                out += "[...]";
                return;
            }
            // An empty linear list prints "[]", so the colon keeps the two kinds apart.
            if (v.props()->empty()) out += "[:]";
            else {
                out += "[";
                for (size_t i = 0; i < v.props()->size() && out.size() <= kMaxLiteral; ++i) {
                    if (i) out += ", ";
                    write((*v.props())[i].first, out, depth + 1, precision);
                    out += ": ";
                    write((*v.props())[i].second, out, depth + 1, precision);
                }
                out += "]";
            }
            return;
        }
    }
}

// Objects, xtras and scripts hold a text too, but are left out here: their names do not make them
// equal to a string.
bool textKind(const Value& v) { return v.kind == Value::Kind::String || v.kind == Value::Kind::Symbol; }

// '=' between values of two kinds: a symbol and a string by their texts, a number and a string
// that reads as a number by value; any other two kinds are unequal.
bool equalAcross(const Value& a, const Value& b) {
    if (textKind(a) && textKind(b)) return sameFolded(a.text().data(), a.text().size(), b.text().data(), b.text().size());
    // If a is no string, b is taken for the text, and the test below rejects the pair when b is no
    // string either.
    const Value& text = a.kind == Value::Kind::String ? a : b;
    const Value& other = a.kind == Value::Kind::String ? b : a;
    Value number;
    if (text.kind != Value::Kind::String || !other.isNumber() || !numberFromText(text, number)) return false;
    // Both sides are widened to double, which holds each 32-bit integer exactly, so 5 equals a
    // string read as 5.0.
    const double x = number.kind == Value::Kind::Integer ? number.integer : number.number;
    const double y = other.kind == Value::Kind::Integer ? other.integer : other.number;
    return x == y;
}

// The budget is passed by reference and counts every pair visited in the whole comparison, a
// property's key and its value separately. It also stops lists that share sublists from being
// compared over and over without end.
bool equalWithin(const Value& a, const Value& b, int depth, long& budget, bool acrossKinds) {
    using K = Value::Kind;
    if (--budget < 0 || depth > kMaxPrintDepth)
        throw ScriptError(ScriptError::Kind::Limit, ScriptError::unplaced(), "lists too large or too deep to compare");
    // Comes before the test of kinds so that 1 equals 1.0 even when acrossKinds is false.
    if (a.isNumber() && b.isNumber()) return a.sameNumber(b);
    if (a.kind != b.kind) return acrossKinds && equalAcross(a, b);
    switch (a.kind) {
        case K::LinearList:
            // One shared list equals itself without a walk, even if it contains a NaN, which
            // equals nothing when compared as a number.
            if (a.list() == b.list()) return true;
            if (a.list()->size() != b.list()->size()) return false;
            for (size_t i = 0; i < a.list()->size(); ++i)
                if (!equalWithin((*a.list())[i], (*b.list())[i], depth + 1, budget, acrossKinds)) return false;
            return true;
        case K::PropertyList:
            if (a.props() == b.props()) return true;
            if (a.props()->size() != b.props()->size()) return false;
            // Entries are compared by position, so [#a: 1, #b: 2] differs from [#b: 2, #a: 1].
            // Keys never match across kinds: under alike, [#a: 1] differs from ["a": 1], while [1:
            // #a] and [1: "a"] are alike.
            for (size_t i = 0; i < a.props()->size(); ++i)
                if (!equalWithin((*a.props())[i].first, (*b.props())[i].first, depth + 1, budget, false) ||
                    !equalWithin((*a.props())[i].second, (*b.props())[i].second, depth + 1, budget, acrossKinds))
                    return false;
            return true;
        // Every other kind as a property list's index compares its keys.
        default: return PropList::sameKey(a, b);
    }
}

}  // namespace

std::string literal(const Value& v, int floatPrecision) {
    std::string out;
    write(v, out, 0, floatPrecision);
    if (out.size() > kMaxLiteral) out += "...";
    return out;
}

// Quotes and '#' are dropped for the value itself alone; strings and symbols inside a list keep
// them, since the list goes through literal.
std::string textOf(const Value& v, int floatPrecision) {
    switch (v.kind) {
        case Value::Kind::Void: return "";
        case Value::Kind::String:
        case Value::Kind::Symbol: return v.text();
        default: return literal(v, floatPrecision);
    }
}

std::string ilkName(const Value& v) {
    switch (v.kind) {
        case Value::Kind::Void: return "void";
        case Value::Kind::Integer: return "integer";
        case Value::Kind::Float: return "float";
        case Value::Kind::String: return "string";
        case Value::Kind::Symbol: return "symbol";
        case Value::Kind::LinearList: return "list";
        case Value::Kind::PropertyList: return "propList";
        case Value::Kind::Point: return "point";
        case Value::Kind::Rect: return "rect";
        case Value::Kind::Member: return "member";
        case Value::Kind::Object: return "instance";
        case Value::Kind::Xtra: return "xtra";
        case Value::Kind::Instance: return "instance";
        case Value::Kind::Script: return "script";
        case Value::Kind::Sprite: return "sprite";
        case Value::Kind::CastLib: return "castLib";
        case Value::Kind::Color: return "color";
        case Value::Kind::Stage: return "window";
    }
    // The cases above cover each enumerator of Kind; a new kind needs a case there or it answers
    // "void" here.
    return "void";
}

bool equal(const Value& a, const Value& b) {
    long budget = 1000000;
    return equalWithin(a, b, 0, budget, false);
}

bool alike(const Value& a, const Value& b) {
    long budget = 1000000;
    return equalWithin(a, b, 0, budget, true);
}

// Searches everything reachable from item for container's own list. Call it before each store,
// with a container that holds a list: target would otherwise be null and match an item that holds
// none.
bool wouldHoldItself(const Value& container, const Value& item) {
    // Each walk has a number of its own: a list it has seen carries that number.
    static uint64_t walks = 0;
    // Starts at 1, because a list no walk has seen carries 0.
    const uint64_t walk = ++walks;
    const void* target = container.list() ? static_cast<const void*>(container.list().get()) : container.props().get();
    if ((item.list() ? static_cast<const void*>(item.list().get()) : item.props().get()) == target) return true;
    // Nothing made or stored since the container was made: no list holds it (an instance
    // just made, given its ancestor: a chain of any length is built in linear time).
    const bool untouched = (container.list() ? container.list().born() : container.props().born()) == listEvents;
    // Counts the store that is about to follow. Say d was made at 40 and c at 41: putting c into d
    // raises the count to 42, so putting d into c no longer looks untouched and the walk finds the
    // cycle.
    ++listEvents;
    if (untouched) return false;
    std::vector<const Value*> todo;
    auto visit = [&](const Value& v) {
        // Only what holds a list can lead back: numbers and texts are passed over at once.
        if (v.list() ? !v.list().markSeen(walk) : v.props() ? !v.props().markSeen(walk) : true) return false;
        if ((v.list() ? static_cast<const void*>(v.list().get()) : v.props().get()) == target) return true;
        // The pointers stay valid because the walk changes no list.
        todo.push_back(&v);
        return false;
    };
    if (visit(item)) return true;
    while (!todo.empty()) {
        const Value* v = todo.back();
        todo.pop_back();
        if (v->list())
            for (const Value& x : *v->list())
                if (x.holdsItems() && visit(x)) return true;
        // Keys are followed as well as values, since a list can be a key. props() also answers for
        // script instances, so cycles through their properties are found.
        if (v->props())
            for (const auto& kv : *v->props())
                if ((kv.first.holdsItems() && visit(kv.first)) ||
                    (kv.second.holdsItems() && visit(kv.second)))
                    return true;
    }
    return false;
}

}  // namespace runner
