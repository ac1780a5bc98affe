// The functions of lists: linear lists ([1, 2]) and property lists ([#a: 1]), and what
// lists have as values: their properties (l.count) and items (l[2], p[#a], p.a).
#include <algorithm>

#include "runner/library/function_call.h"
#include "runner/language/properties.h"

namespace runner::functions {
namespace {

using K = Value::Kind;

[[noreturn]] void fail(Position at, const std::string& message) {
    throw ScriptError(ScriptError::Kind::Runtime, at, message);
}

// The order sort() puts values in: VOID, numbers by value, strings, symbols (both without
// regard to case), then the other kinds, each kind together and in the order it came: lists,
// property lists, points, rects, members, Xtra objects, Xtras, sprites, castLibs, instances,
// scripts, colours, the stage.
int rank(const Value& v) {
    switch (v.kind) {
        case K::Void: return 0;
        case K::Integer:
        case K::Float: return 1;
        case K::String: return 2;
        case K::Symbol: return 3;
        case K::LinearList: return 4;
        case K::PropertyList: return 5;
        case K::Point: return 6;
        case K::Rect: return 7;
        case K::Member: return 8;
        case K::Object: return 9;
        case K::Xtra: return 10;
        case K::Sprite: return 11;
        case K::CastLib: return 12;
        case K::Instance: return 13;
        case K::Script: return 14;
        case K::Color: return 15;
        case K::Stage: return 16;
    }
    return 17;
}
bool before(const Value& a, const Value& b) {
    const int ra = rank(a), rb = rank(b);
    if (ra != rb) return ra < rb;
    if (ra == 1) {
        if (a.kind == K::Integer && b.kind == K::Integer) return a.integer < b.integer;
        return (a.kind == K::Integer ? a.integer : a.number) < (b.kind == K::Integer ? b.integer : b.number);
    }
    if (ra == 2 || ra == 3) return foldedLess(a.text().data(), a.text().size(), b.text().data(), b.text().size());
    return false;
}

// The position of key among p's properties (as '=' compares them), or p.size().
size_t findKey(const PropList& p, const Value& key) { return p.find(key); }

size_t position(const Value& list, const Value& index, Position at) {
    if (index.kind != K::Integer) fail(at, "a list's position must be an integer, not " + literal(index));
    const size_t size = sizeOf(list);
    if (index.integer < 1 || static_cast<size_t>(index.integer) > size)
        fail(at, "position " + std::to_string(index.integer) + " is outside the list of " + std::to_string(size) + " items");
    return static_cast<size_t>(index.integer - 1);
}

void mayHold(const Value& container, const Value& item, Position at) {
    if (item.holdsItems() && wouldHoldItself(container, item)) fail(at, "a list cannot hold itself");
}

// An item added to a linear list: at the end, or where its order puts it in a sorted one.
void addItem(Interpreter& in, const Value& l, const Value& item, Position at) {
    mayHold(l, item, at);
    List& items = *l.list();
    in.checkItems(items.size() + 1, at);
    if (l.list().sorted()) items.insert(std::upper_bound(items.begin(), items.end(), item, before), item);
    else items.push_back(item);
}

// A property added: at the end, or in its property's order in a sorted list.
void addProperty(Interpreter& in, const Value& p, const Value& key, const Value& v, Position at) {
    mayHold(p, key, at);
    mayHold(p, v, at);
    PropList& items = *p.props();
    in.checkItems(items.size() + 1, at);
    if (p.props().sorted()) {
        auto place = std::upper_bound(items.begin(), items.end(), key,
                                      [](const Value& k, const std::pair<Value, Value>& e) { return before(k, e.first); });
        items.insert(static_cast<size_t>(place - items.begin()), key, v);
    } else {
        items.add(key, v);
    }
}

// Sets property key of p to v, added when p has none (as setaProp does).
void setProperty(Interpreter& in, const Value& p, const Value& key, const Value& v, Position at) {
    PropList& items = *p.props();
    const size_t k = findKey(items, key);
    if (k == items.size()) return addProperty(in, p, key, v, at);
    mayHold(p, v, at);
    items.valueAt(k) = v;
}

// Sets the item at a position; a linear list's order is then the script's, no longer sort's.
void setItem(const Value& l, size_t p, const Value& v, Position at) {
    mayHold(l, v, at);
    if (l.list()) {
        (*l.list())[p] = v;
        l.list().setSorted(false);
    } else {
        l.props()->valueAt(p) = v;
    }
}

// The position of property #name (folded), or p.size(): found without making the symbol.
size_t findSymbol(const PropList& p, const std::string& folded) { return p.findSymbol(folded.data(), folded.size()); }

// l.count, p.count; p.name is the value of property #name, VOID when p has none.
bool readListProperty(Interpreter&, const Value& target, const Name& name, Value& result, Position) {
    if (name.folded == "count") {
        result = Value::integerValue(static_cast<int32_t>(sizeOf(target)));
        return true;
    }
    if (target.kind != K::PropertyList) return false;
    const PropList& items = *target.props();
    const size_t k = findSymbol(items, name.folded);
    result = k < items.size() ? items[k].second : Value();
    return true;
}

bool writeListProperty(Interpreter& in, Value& target, const Name& name, const Value& v, Position at) {
    if (name.folded == "count") readOnly(target, name, at);
    if (target.kind != K::PropertyList) return false;
    const size_t k = findSymbol(*target.props(), name.folded);
    if (k < target.props()->size()) setItem(target, k, v, at);
    else addProperty(in, target, Value::symbolValue(name.spelled), v, at);
    return true;
}

// l[2]; p[2] by position, p[#a] by property (VOID when p has none).
Value readListItem(Interpreter&, const Value& target, const Value& index, Position at) {
    if (target.kind == K::LinearList) return (*target.list())[position(target, index, at)];
    const PropList& items = *target.props();
    if (index.kind == K::Integer) return items[position(target, index, at)].second;
    const size_t k = findKey(items, index);
    return k < items.size() ? items[k].second : Value();
}

// A linear list's position to set: past the end, the list is first padded with 0 up to it,
// as the host pads (l = [1], then l[4] = 9 gives [1, 0, 0, 9]).
size_t paddedPosition(Interpreter& in, const Value& l, const Value& index, Position at) {
    if (l.kind == K::LinearList && index.kind == K::Integer && index.integer > 0 &&
        static_cast<size_t>(index.integer) > l.list()->size()) {
        in.checkItems(static_cast<size_t>(index.integer), at);
        l.list()->resize(static_cast<size_t>(index.integer), Value::integerValue(0));
        l.list().setSorted(false);
    }
    return position(l, index, at);
}

void writeListItem(Interpreter& in, Value& target, const Value& index, const Value& v, Position at) {
    if (target.kind == K::LinearList || index.kind == K::Integer) {
        mayHold(target, v, at);
        return setItem(target, paddedPosition(in, target, index, at), v, at);
    }
    setProperty(in, target, index, v, at);
}

const Registration registered([] {
    for (const K kind : {K::LinearList, K::PropertyList}) {
        registerProperties(kind, readListProperty, writeListProperty);
        registerIndexing(kind, readListItem, writeListItem);
    }
});

// A list and every list in it copied, by a work list (lists may nest a million deep); the
// copies keep their sorting. An instance in it stays that instance (its properties are no
// list of the script's).
Value deepCopy(Interpreter& in, const Value& v, Position at) {
    auto shallow = [&](const Value& from) {
        in.checkItems(sizeOf(from), at);
        Value to = from.list() ? Value::listValue(*from.list()) : Value::propListValue(*from.props());
        if (from.list()) to.list().setSorted(from.list().sorted());
        else to.props().setSorted(from.props().sorted());
        return to;
    };
    // A script instance is no list: it and what it holds are not copied.
    if (!v.isList()) return v;
    Value root = shallow(v);
    // The copies' items are copied in turn; a copy never grows, so pointers into it hold.
    std::vector<Value*> pending{&root};
    auto copyIn = [&](Value& item) {
        if (!item.isList()) return;
        item = shallow(item);
        pending.push_back(&item);
    };
    while (!pending.empty()) {
        Value* current = pending.back();
        pending.pop_back();
        if (current->list()) {
            for (Value& item : *current->list()) copyIn(item);
        } else {
            PropList& props = *current->props();
            for (size_t i = 0; i < props.size(); ++i) {
                copyIn(props.keyAt(i));
                copyIn(props.valueAt(i));
            }
        }
    }
    return root;
}

Value minMax(Call& c, bool wantMax) {
    List values;
    const List* items = &c.args;
    if (c.args.size() == 1 && c.args[0].kind == K::LinearList) items = c.args[0].list().get();
    if (c.args.size() == 1 && c.args[0].kind == K::PropertyList) {
        for (const auto& kv : *c.args[0].props()) values.push_back(kv.second);
        items = &values;
    }
    if (items->empty()) return Value();
    Value best = (*items)[0];
    for (const Value& v : *items) {
        const Value cmp = applyOperator(c.in, wantMax ? Op::Greater : Op::Less, v, best, c.at);
        if (cmp.integer) best = v;
    }
    return best;
}

Value appendItem(Call& c) {
    c.count(2, 2);
    List& l = c.list(0);
    c.mayHold(c.args[0], c.args[1]);
    c.in.checkItems(l.size() + 1, c.at);
    l.push_back(c.args[1]);
    c.args[0].list().setSorted(false);
    return Value();
}

// The value at a list's position, or of a property list's property.
const Value& itemAt(const Value& l, size_t i) { return l.list() ? (*l.list())[i] : (*l.props())[i].second; }

}  // namespace

// Reading lists: counts, items and properties by place, by value and by name.
const std::vector<Entry>& listReadingFunctions() {
    static const std::vector<Entry> table = {
        // A list's items; a text's characters.
        {"count", [](Call& c) {
             c.count(1, 1);
             if (c.args[0].kind == K::String) return Value::integerValue(static_cast<int32_t>(c.args[0].text().size()));
             return Value::integerValue(static_cast<int32_t>(sizeOf(c.anyList(0))));
         }},
        {"getat", [](Call& c) {
             c.count(2, 2);
             const Value& l = c.anyList(0);
             return itemAt(l, c.position(1, sizeOf(l)));
         }},
        {"getlast", [](Call& c) {
             c.count(1, 1);
             const Value& l = c.anyList(0);
             return sizeOf(l) ? itemAt(l, sizeOf(l) - 1) : Value();
         }},
        // A linear list's position of the value, or a property list's property of it; 0 for none.
        {"getone", [](Call& c) {
             c.count(2, 2);
             const Value& l = c.anyList(0);
             for (size_t i = 0; i < sizeOf(l); ++i)
                 if (alike(itemAt(l, i), c.args[1])) return l.list() ? Value::integerValue(static_cast<int32_t>(i + 1)) : (*l.props())[i].first;
             return Value::integerValue(0);
         }},
        {"getpos", [](Call& c) {
             c.count(2, 2);
             const Value& l = c.anyList(0);
             for (size_t i = 0; i < sizeOf(l); ++i)
                 if (alike(itemAt(l, i), c.args[1])) return Value::integerValue(static_cast<int32_t>(i + 1));
             return Value::integerValue(0);
         }},
        // A property's value, an error where there is none; of a linear list, a position's.
        {"getprop", [](Call& c) {
             c.count(2, 2);
             if (c.args[0].kind == K::LinearList) return (*c.args[0].list())[c.position(1, c.args[0].list()->size())];
             const PropList& p = c.props(0);
             const size_t k = findKey(p, c.args[1]);
             if (k == p.size()) c.fail("no property " + literal(c.args[1]));
             return p[k].second;
         }},
        {"getaprop", [](Call& c) {
             c.count(2, 2);
             if (c.args[0].kind == K::LinearList) {
                 const List& l = *c.args[0].list();
                 const int32_t p = c.integer(1);
                 return p >= 1 && static_cast<size_t>(p) <= l.size() ? l[static_cast<size_t>(p - 1)] : Value();
             }
             const PropList& p = c.props(0);
             const size_t k = findKey(p, c.args[1]);
             return k < p.size() ? p[k].second : Value();
         }},
        {"getpropat", [](Call& c) {
             c.count(2, 2);
             const PropList& p = c.props(0);
             return p[c.position(1, p.size())].first;
         }},
        // The position of a property; VOID when there is none.
        {"findpos", [](Call& c) {
             c.count(2, 2);
             const PropList& p = c.props(0);
             const size_t k = findKey(p, c.args[1]);
             return k < p.size() ? Value::integerValue(static_cast<int32_t>(k + 1)) : Value();
         }},
        // The position of a property; where there is none, the position it would have in
        // a sorted list (after the last in one that is not sorted).
        {"findposnear", [](Call& c) {
             c.count(2, 2);
             const Value& l = c.args[0];
             const PropList& p = c.props(0);
             const size_t k = findKey(p, c.args[1]);
             if (k < p.size()) return Value::integerValue(static_cast<int32_t>(k + 1));
             if (!l.props().sorted()) return Value::integerValue(static_cast<int32_t>(p.size() + 1));
             const auto place = std::upper_bound(p.begin(), p.end(), c.args[1],
                                                 [](const Value& key, const std::pair<Value, Value>& e) { return before(key, e.first); });
             return Value::integerValue(static_cast<int32_t>(place - p.begin() + 1));
         }},
    };
    return table;
}

// Changing lists in place: items and properties set, added and deleted.
const std::vector<Entry>& listChangingFunctions() {
    static const std::vector<Entry> table = {
        {"setat", [](Call& c) {
             c.count(3, 3);
             c.mayHold(c.args[0], c.args[2]);
             const Value& l = c.anyList(0);
             c.integer(1);
             setItem(l, paddedPosition(c.in, l, c.args[1], c.at), c.args[2], c.at);
             return Value();
         }},
        {"addprop", [](Call& c) {
             c.count(3, 3);
             c.props(0);
             c.mayHold(c.args[0], c.args[1]);
             c.mayHold(c.args[0], c.args[2]);
             addProperty(c.in, c.args[0], c.args[1], c.args[2], c.at);
             return Value();
         }},
        // Sets a property, added when there is none; on a linear list, the item at a position.
        {"setaprop", [](Call& c) {
             c.count(3, 3);
             c.mayHold(c.args[0], c.args[2]);
             if (c.args[0].kind == K::LinearList) {
                 setItem(c.args[0], c.position(1, sizeOf(c.args[0])), c.args[2], c.at);
                 return Value();
             }
             c.props(0);
             c.mayHold(c.args[0], c.args[1]);
             setProperty(c.in, c.args[0], c.args[1], c.args[2], c.at);
             return Value();
         }},
        // Sets a property the list has; on a linear list, the item at a position.
        {"setprop", [](Call& c) {
             c.count(3, 3);
             c.mayHold(c.args[0], c.args[2]);
             if (c.args[0].kind == K::LinearList) {
                 setItem(c.args[0], c.position(1, sizeOf(c.args[0])), c.args[2], c.at);
                 return Value();
             }
             const PropList& p = c.props(0);
             const size_t k = findKey(p, c.args[1]);
             if (k == p.size()) c.fail("no property " + literal(c.args[1]));
             setItem(c.args[0], k, c.args[2], c.at);
             return Value();
         }},
        // The first entry of that property; none, nothing. On a linear list, a position.
        {"deleteprop", [](Call& c) {
             c.count(2, 2);
             if (c.args[0].kind == K::LinearList) {
                 List& l = *c.args[0].list();
                 l.erase(l.begin() + static_cast<std::ptrdiff_t>(c.position(1, l.size())));
                 return Value();
             }
             PropList& p = c.props(0);
             const size_t k = findKey(p, c.args[1]);
             if (k < p.size()) p.erase(k);
             return Value();
         }},
        // The first item of that value (a property list's first entry); none, nothing.
        {"deleteone", [](Call& c) {
             c.count(2, 2);
             const Value& l = c.anyList(0);
             for (size_t i = 0; i < sizeOf(l); ++i)
                 if (alike(itemAt(l, i), c.args[1])) {
                     if (l.list()) l.list()->erase(l.list()->begin() + static_cast<std::ptrdiff_t>(i));
                     else l.props()->erase(i);
                     break;
                 }
             return Value();
         }},
        {"deleteat", [](Call& c) {
             c.count(2, 2);
             const Value& l = c.anyList(0);
             const size_t p = c.position(1, sizeOf(l));
             if (l.list()) l.list()->erase(l.list()->begin() + static_cast<std::ptrdiff_t>(p));
             else l.props()->erase(p);
             return Value();
         }},
        // In its order in a sorted list, else at the end.
        {"add", [](Call& c) {
             c.count(2, 2);
             c.list(0);
             c.mayHold(c.args[0], c.args[1]);
             addItem(c.in, c.args[0], c.args[1], c.at);
             return Value();
         }},
        {"append", appendItem},
        // Inserted at a position from 1; past the end, after 0s up to it.
        {"addat", [](Call& c) {
             c.count(3, 3);
             List& l = c.list(0);
             const int32_t p = c.integer(1);
             if (p < 1) c.fail("position " + std::to_string(p) + " is below 1");
             c.mayHold(c.args[0], c.args[2]);
             if (static_cast<size_t>(p) > l.size() + 1) {
                 c.in.checkItems(static_cast<size_t>(p), c.at);
                 l.resize(static_cast<size_t>(p) - 1, Value::integerValue(0));
             }
             c.in.checkItems(l.size() + 1, c.at);
             l.insert(l.begin() + (p - 1), c.args[2]);
             c.args[0].list().setSorted(false);
             return Value();
         }},
    };
    return table;
}

// Lists whole: made, sorted, copied, their least and greatest item.
const std::vector<Entry>& wholeListFunctions() {
    static const std::vector<Entry> table = {
        // A linear list by value, a property list by property; the list stays sorted.
        {"sort", [](Call& c) {
             c.count(1, 1);
             const Value& l = c.anyList(0);
             if (l.list()) {
                 std::stable_sort(l.list()->begin(), l.list()->end(), before);
                 l.list().setSorted(true);
             } else {
                 l.props()->stableSort([](const auto& x, const auto& y) { return before(x.first, y.first); });
                 l.props().setSorted(true);
             }
             return Value();
         }},
        // A copy of the list and of every list in it, where '=' shares them.
        {"duplicate", [](Call& c) {
             c.count(1, 1);
             return deepCopy(c.in, c.args[0], c.at);
         }},
        {"min", [](Call& c) { return minMax(c, false); }},
        {"max", [](Call& c) { return minMax(c, true); }},
        {"list", [](Call& c) {
             c.in.checkItems(c.args.size(), c.at);
             return Value::listValue(c.args);
         }},
        // propList(#a, 1, #b, 2): properties and values in turn.
        {"proplist", [](Call& c) {
             if (c.args.size() % 2) c.fail("takes properties and their values in pairs, not " + std::to_string(c.args.size()) + " arguments");
             c.in.checkItems(c.args.size() / 2, c.at);
             PropList items;
             for (size_t i = 0; i < c.args.size(); i += 2) items.add(c.args[i], c.args[i + 1]);
             return Value::propListValue(std::move(items));
         }},
    };
    return table;
}

// The three families of list functions as one (function_call.h).
const std::vector<Entry>& listFunctions() {
    static const std::vector<Entry> table = [] {
        std::vector<Entry> all;
        for (const std::vector<Entry>* part : {&listReadingFunctions(), &listChangingFunctions(), &wholeListFunctions()})
            all.insert(all.end(), part->begin(), part->end());
        return all;
    }();
    return table;
}

}  // namespace runner::functions

namespace runner {

using functions::fail;
using K = Value::Kind;

// Lists nested deeper than this are an error in arithmetic, not a recursion as deep.
constexpr int kMaxArithmeticDepth = 100;

Value listArithmetic(Interpreter& in, Op op, const Value& a, const Value& b, Position at, int depth) {
    if (a.kind == K::PropertyList || b.kind == K::PropertyList)
        fail(at, std::string("'") + opText(op) + "' on a property list is not supported");
    if (depth > kMaxArithmeticDepth)
        throw ScriptError(ScriptError::Kind::Limit, at, "lists nested too deeply for arithmetic");
    auto one = [&](const Value& x, const Value& y) {
        if (x.isList() || y.isList()) return listArithmetic(in, op, x, y, at, depth + 1);
        return applyOperator(in, op, x, y, at);
    };
    List result;
    if (a.list() && b.list()) {
        // The shorter list decides the length.
        const size_t n = std::min(a.list()->size(), b.list()->size());
        result.reserve(n);
        for (size_t i = 0; i < n; ++i) result.push_back(one((*a.list())[i], (*b.list())[i]));
    } else if (a.list()) {
        result.reserve(a.list()->size());
        for (const Value& x : *a.list()) result.push_back(one(x, b));
    } else {
        result.reserve(b.list()->size());
        for (const Value& y : *b.list()) result.push_back(one(a, y));
    }
    return Value::listValue(std::move(result));
}

Value negateList(Interpreter& in, const Value& l, Position at, int depth) {
    if (l.kind == K::PropertyList) fail(at, "'-' on a property list is not supported");
    if (depth > kMaxArithmeticDepth)
        throw ScriptError(ScriptError::Kind::Limit, at, "lists nested too deeply for arithmetic");
    List result;
    result.reserve(l.list()->size());
    for (const Value& x : *l.list()) {
        if (x.isList()) result.push_back(negateList(in, x, at, depth + 1));
        else if (x.kind == K::Integer) result.push_back(Value::integerValue(static_cast<int32_t>(-static_cast<int64_t>(x.integer))));
        else if (x.kind == K::Float) result.push_back(Value::floatValue(-x.number));
        else fail(at, "'-' needs numbers, not " + literal(x));
    }
    return Value::listValue(std::move(result));
}

}  // namespace runner
