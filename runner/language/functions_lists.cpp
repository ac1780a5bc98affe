// The functions of lists: linear lists ([1, 2]) and property lists ([#a: 1]), and what
// lists have as values: their properties (l.count) and items (l[2], p[#a], p.a).
#include "runner/language/functions_internal.h"
#include "runner/language/properties.h"

namespace runner::functions {
namespace {

using K = Value::Kind;

// For access by property or index, where there is no Call and so no function name to put before
// the message.
[[noreturn]] void fail(Position at, const std::string& message) {
    throw ScriptError(ScriptError::Kind::Runtime, at, message);
}

// The position of key among p's properties (as '=' compares them), or p.size().
size_t findKey(const PropList& p, const Value& key) {
    // The first match wins. addProp can store a key twice, and then reading or setting by key
    // reaches the earlier pair.
    for (size_t i = 0; i < p.size(); ++i)
        if (equal(p[i].first, key)) return i;
    return p.size();
}

// The counterpart of Call::position for l[2], with the same 1-based range; the index returned
// counts from 0.
size_t position(const Value& list, const Value& index, Position at) {
    if (index.kind != K::Integer) fail(at, "a list's position must be an integer, not " + literal(index));
    const size_t size = sizeOf(list);
    if (index.integer < 1 || static_cast<size_t>(index.integer) > size)
        fail(at, "position " + std::to_string(index.integer) + " is outside the list of " + std::to_string(size) + " items");
    return static_cast<size_t>(index.integer - 1);
}

// Only a list can close a circle, so for other items the search through the container is skipped.
void mayHold(const Value& container, const Value& item, Position at) {
    if ((item.list || item.props) && wouldHoldItself(container, item)) fail(at, "a list cannot hold itself");
}

// Sets property key of p to v, added at the end when p has none (as setaProp does).
void setProperty(Interpreter& in, const Value& p, const Value& key, const Value& v, Position at) {
    // A key may be a list as well, so both key and value are checked, and before anything changes.
    mayHold(p, key, at);
    mayHold(p, v, at);
    PropList& items = *p.props;
    const size_t k = findKey(items, key);
    if (k < items.size()) {
        // Only the value is replaced; the pair keeps its place and its first key.
        items[k].second = v;
        return;
    }
    // The size the list is about to have is checked before it grows.
    in.checkItems(items.size() + 1, at);
    items.emplace_back(key, v);
}

// l.count, p.count; p.name is the value of property #name, VOID when p has none.
bool readListProperty(Interpreter&, const Value& target, const Name& name, Value& result, Position) {
    // Tested before the properties, so p.count is the number of items even when p has a property
    // #count; p[#count] reads that one.
    if (name.folded == "count") {
        result = Value::integerValue(static_cast<int32_t>(sizeOf(target)));
        return true;
    }
    // False means a linear list has no property but count.
    if (target.kind != K::PropertyList) return false;
    const PropList& items = *target.props;
    const size_t k = findKey(items, Value::symbolValue(name.spelled));
    result = k < items.size() ? items[k].second : Value();
    return true;
}

bool writeListProperty(Interpreter& in, Value& target, const Name& name, const Value& v, Position at) {
    // Handled before the kind is looked at, so count is treated alike for both kinds and is not
    // taken for a property to add.
    if (name.folded == "count") readOnly(target, name, at);
    if (target.kind != K::PropertyList) return false;
    setProperty(in, target, Value::symbolValue(name.spelled), v, at);
    return true;
}

// l[2]; p[2] by position, p[#a] by property (VOID when p has none).
Value readListItem(Interpreter&, const Value& target, const Value& index, Position at) {
    if (target.kind == K::LinearList) return (*target.list)[position(target, index, at)];
    const PropList& items = *target.props;
    // An integer is a position in a property list too, even when its keys are integers: with p =
    // [3: "a"], p[1] is "a" and p[3] is an error. getaProp(p, 3) looks by key instead.
    if (index.kind == K::Integer) return items[position(target, index, at)].second;
    const size_t k = findKey(items, index);
    return k < items.size() ? items[k].second : Value();
}

// A position must already exist, so l[4] = x fails on a list of three. Only a key that is not an
// integer can make a property list longer, through setProperty.
void writeListItem(Interpreter& in, Value& target, const Value& index, const Value& v, Position at) {
    if (target.kind == K::LinearList) {
        const size_t p = position(target, index, at);
        mayHold(target, v, at);
        (*target.list)[p] = v;
        return;
    }
    if (index.kind == K::Integer) {
        const size_t p = position(target, index, at);
        mayHold(target, v, at);
        (*target.props)[p].second = v;
        return;
    }
    setProperty(in, target, index, v, at);
}

const Registration registered([] {
    for (const K kind : {K::LinearList, K::PropertyList}) {
        registerProperties(kind, readListProperty, writeListProperty);
        registerIndexing(kind, readListItem, writeListItem);
    }
});

// Takes its candidates from the arguments, or from the items when the one argument is a linear
// list. max(3, 7, 5) starts with 3, takes 7, and keeps it because 5 is not greater. With nothing
// to compare, as in max([]), the answer is VOID.
Value minMax(Call& c, bool wantMax) {
    const List* items = &c.args;
    if (c.args.size() == 1 && c.args[0].kind == K::LinearList) items = c.args[0].list.get();
    if (items->empty()) return Value();
    Value best = (*items)[0];
    // Starts again at the first item, already held as best, so that its kind is checked too:
    // max(#a) is an error.
    for (const Value& v : *items) {
        if (!v.isNumber() && v.kind != K::String) c.fail("compares numbers or strings, not " + literal(v));
        const Value cmp = applyOperator(c.in, wantMax ? Op::Greater : Op::Less, v, best, c.at);
        // The comparison is strict, so among equal items the first is kept.
        if (cmp.integer) best = v;
    }
    return best;
}

Value appendItem(Call& c) {
    c.count(2, 2);
    List& l = c.list(0);
    // Both this check and the size check come before push_back, so a refused item leaves the list
    // unchanged.
    if (c.args[1].list || c.args[1].props) c.mayHold(c.args[0], c.args[1]);
    c.in.checkItems(l.size() + 1, c.at);
    l.push_back(c.args[1]);
    return Value();
}

}  // namespace

const std::vector<Entry>& listFunctions() {
    static const std::vector<Entry> table = {
        {"count", [](Call& c) {
             c.count(1, 1);
             return Value::integerValue(static_cast<int32_t>(sizeOf(c.anyList(0))));
         }},
        {"getat", [](Call& c) {
             c.count(2, 2);
             const Value& l = c.anyList(0);
             const size_t p = c.position(1, sizeOf(l));
             // For a property list this is the value at that position, not its key.
             return l.list ? (*l.list)[p] : (*l.props)[p].second;
         }},
        {"setat", [](Call& c) {
             c.count(3, 3);
             const Value& l = c.anyList(0);
             const size_t p = c.position(1, sizeOf(l));
             c.mayHold(l, c.args[2]);
             if (l.list) (*l.list)[p] = c.args[2];
             else (*l.props)[p].second = c.args[2];
             return Value();
         }},
        {"getprop", [](Call& c) {
             c.count(2, 2);
             for (const auto& kv : c.props(0))
                 if (equal(kv.first, c.args[1])) return kv.second;
             // A missing property is an error here, while getaProp answers VOID.
             c.fail("no property " + literal(c.args[1]));
         }},
        {"getaprop", [](Call& c) {
             c.count(2, 2);
             // On a linear list the second argument is a position, and one outside the list gives
             // VOID where getAt fails: getaProp([5, 6], 3) is VOID.
             if (c.args[0].kind == K::LinearList) {
                 const List& l = *c.args[0].list;
                 const int32_t p = c.integer(1);
                 return p >= 1 && static_cast<size_t>(p) <= l.size() ? l[static_cast<size_t>(p - 1)] : Value();
             }
             for (const auto& kv : c.props(0))
                 if (equal(kv.first, c.args[1])) return kv.second;
             return Value();
         }},
        {"addprop", [](Call& c) {
             c.count(3, 3);
             PropList& p = c.props(0);
             c.mayHold(c.args[0], c.args[1]);
             c.mayHold(c.args[0], c.args[2]);
             // No search for the key is made: addProp always appends, so the same key can stand
             // twice. Setting through p[#a] replaces the value instead.
             c.in.checkItems(p.size() + 1, c.at);
             p.emplace_back(c.args[1], c.args[2]);
             return Value();
         }},
        // Lists here are never sorted, so add appends as append does.
        {"add", appendItem},
        {"append", appendItem},
        {"deleteat", [](Call& c) {
             c.count(2, 2);
             const Value& l = c.anyList(0);
             const size_t p = c.position(1, sizeOf(l));
             // Later items move down by one, so their positions change: after deleteAt(l, 1) the
             // old item 2 is item 1.
             if (l.list) l.list->erase(l.list->begin() + static_cast<std::ptrdiff_t>(p));
             else l.props->erase(l.props->begin() + static_cast<std::ptrdiff_t>(p));
             return Value();
         }},
        {"getpos", [](Call& c) {
             c.count(2, 2);
             const Value& l = c.anyList(0);
             // Searches the values, also in a property list, and gives the first match counted
             // from 1: getPos([4, 7, 7], 7) is 2. As positions begin at 1, 0 is free to mean not
             // found.
             for (size_t i = 0; i < sizeOf(l); ++i)
                 if (equal(l.list ? (*l.list)[i] : (*l.props)[i].second, c.args[1]))
                     return Value::integerValue(static_cast<int32_t>(i + 1));
             return Value::integerValue(0);
         }},
        {"min", [](Call& c) { return minMax(c, false); }},
        {"max", [](Call& c) { return minMax(c, true); }},
        {"list", [](Call& c) {
             // The argument count is not limited by count, so the size of the new list is checked
             // instead.
             c.in.checkItems(c.args.size(), c.at);
             return Value::listValue(c.args);
         }},
    };
    return table;
}

}  // namespace runner::functions
