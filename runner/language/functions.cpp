// The core functions of the language (lists, points, objects, kinds) and the one table of
// every family's functions (functions.h). List positions are 1-based.
#include "runner/language/functions.h"

namespace runner {
namespace {

using Args = std::vector<Value>;
using K = Value::Kind;

// The list functions' own checks, on top of the common ones.
struct Call : FunctionCall {
    const Value& anyList(size_t k) const {
        if (args[k].kind != K::LinearList && args[k].kind != K::PropertyList)
            fail("argument " + std::to_string(k + 1) + " must be a list, not " + literal(args[k]));
        return args[k];
    }
    List& list(size_t k) const {
        if (args[k].kind != K::LinearList) fail("argument " + std::to_string(k + 1) + " must be a linear list, not " + literal(args[k]));
        return *args[k].list;
    }
    PropList& props(size_t k) const {
        if (args[k].kind != K::PropertyList) fail("argument " + std::to_string(k + 1) + " must be a property list, not " + literal(args[k]));
        return *args[k].props;
    }
    size_t position(size_t k, size_t size) const {
        const int32_t p = integer(k);
        if (p < 1 || static_cast<size_t>(p) > size)
            fail("position " + std::to_string(p) + " is outside the list of " + std::to_string(size) + " items");
        return static_cast<size_t>(p - 1);
    }
    void mayHold(const Value& container, const Value& item) const {
        if (wouldHoldItself(container, item)) fail("a list cannot hold itself");
    }
};

size_t sizeOf(const Value& v) { return v.list ? v.list->size() : v.props->size(); }

using Function = Value (*)(Call&);

Value minMax(Call& c, bool wantMax) {
    const List* items = &c.args;
    if (c.args.size() == 1 && c.args[0].kind == K::LinearList) items = c.args[0].list.get();
    if (items->empty()) return Value();
    Value best = (*items)[0];
    for (const Value& v : *items) {
        if (!v.isNumber() && v.kind != K::String) c.fail("compares numbers or strings, not " + literal(v));
        const Value cmp = applyOperator(c.in, wantMax ? Op::Greater : Op::Less, v, best, c.at);
        if (cmp.integer) best = v;
    }
    return best;
}

Value appendItem(Call& c) {
    c.count(2, 2);
    List& l = c.list(0);
    if (c.args[1].list || c.args[1].props) c.mayHold(c.args[0], c.args[1]);
    c.in.checkItems(l.size() + 1, c.at);
    l.push_back(c.args[1]);
    return Value();
}

struct Entry {
    const char* name;
    Function run;
};

const std::vector<Entry>& coreFunctions() {
    static const std::vector<Entry> table = {
        {"count", [](Call& c) {
             c.count(1, 1);
             return Value::integerValue(static_cast<int32_t>(sizeOf(c.anyList(0))));
         }},
        {"getat", [](Call& c) {
             c.count(2, 2);
             const Value& l = c.anyList(0);
             const size_t p = c.position(1, sizeOf(l));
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
             c.fail("no property " + literal(c.args[1]));
         }},
        {"getaprop", [](Call& c) {
             c.count(2, 2);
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
             if (l.list) l.list->erase(l.list->begin() + static_cast<std::ptrdiff_t>(p));
             else l.props->erase(l.props->begin() + static_cast<std::ptrdiff_t>(p));
             return Value();
         }},
        {"getpos", [](Call& c) {
             c.count(2, 2);
             const Value& l = c.anyList(0);
             for (size_t i = 0; i < sizeOf(l); ++i)
                 if (equal(l.list ? (*l.list)[i] : (*l.props)[i].second, c.args[1]))
                     return Value::integerValue(static_cast<int32_t>(i + 1));
             return Value::integerValue(0);
         }},
        {"ilk", [](Call& c) {
             c.count(1, 1);
             return Value::symbolValue(ilkName(c.args[0]));
         }},
        {"min", [](Call& c) { return minMax(c, false); }},
        {"max", [](Call& c) { return minMax(c, true); }},
        {"point", [](Call& c) {
             c.count(2, 2);
             return Value::point(c.integer(0), c.integer(1));
         }},
        {"rect", [](Call& c) {
             c.count(4, 4);
             return Value::rect(c.integer(0), c.integer(1), c.integer(2), c.integer(3));
         }},
        {"list", [](Call& c) {
             c.in.checkItems(c.args.size(), c.at);
             return Value::listValue(c.args);
         }},
        {"new", [](Call& c) {
             c.count(1, 1);
             if (c.args[0].kind != K::Xtra) c.fail("makes an Xtra's object: new(xtra \"Pellumor\")");
             return c.in.environment().newObject(c.args[0].text, c.at);
         }},
    };
    return table;
}

// Every family's, by name, as findFunction looks them up; a call remembers its index here.
struct Joined {
    const char* name;
    Function core;
    FunctionBody family;
};
const std::vector<Joined>& functions() {
    static const std::vector<Joined> table = [] {
        std::vector<Joined> all;
        for (const Entry& e : coreFunctions()) all.push_back({e.name, e.run, nullptr});
        for (const auto* family : {&textFunctions(), &numberFunctions()})
            for (const FunctionEntry& e : *family) all.push_back({e.name, nullptr, e.run});
        return all;
    }();
    return table;
}

}  // namespace

int32_t findFunction(const std::string& name) {
    const auto& table = functions();
    for (size_t k = 0; k < table.size(); ++k)
        if (name == table[k].name) return static_cast<int32_t>(k);
    return -1;
}

Value callFunction(Interpreter& in, int32_t index, const std::string& spelled, std::vector<Value>& args, Position at) {
    Call call{{in, spelled, args, at}};
    const Joined& f = functions()[static_cast<size_t>(index)];
    return f.core ? f.core(call) : f.family(call);
}

}  // namespace runner
