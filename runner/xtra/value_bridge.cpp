/*
 * Converts values both ways between the interpreter and the host's value store. toHost wraps a
 * list in an InterpreterList and remembers its handle by the list's address; fromHost recognises
 * that wrapper and gives back the Value inside, so a list keeps its identity on a round trip.
 * Items the host reads pass through itemToHost, which turns a ScriptError into void and a message
 * kept for takeRefusal.
 */
#include "runner/xtra/value_bridge.h"

#include "refhost/core/codes.h"

using pellumor::ScriptValue;

namespace runner {

// The host's view of one of the interpreter's lists: reading it converts the items as they
// are read, appending converts the value into the list itself.
class InterpreterList : public refhost::EngineList {
public:
    InterpreterList(ValueBridge& bridge, Value list) : bridge_(bridge), list_(std::move(list)) {}

    const Value& value() const { return list_; }

    // A property list counts its pairs, while contents gives two values for each of them.
    int32_t count() const override {
        return static_cast<int32_t>(list_.list() ? list_.list()->size() : list_.props()->size());
    }
    ScriptValue item(int32_t position) override {
        // Positions start at 1: in a list of three, 3 reads index 2, and 0 or 4 gives void. A
        // property list gives void for every position.
        if (!list_.list() || position < 1 || static_cast<size_t>(position) > list_.list()->size()) return pellumor::kVoidValue;
        return bridge_.itemToHost((*list_.list())[static_cast<size_t>(position) - 1]);
    }
    pellumor::Result append(const ScriptValue& value) override {
        if (!list_.list()) return pellumor::ErrNotAList;
        Value item = bridge_.fromHost(value);
        // fromHost can return this very list or one that contains it, so the check comes before
        // the push, which would otherwise close a cycle.
        if (wouldHoldItself(list_, item)) return refhost::ErrBadValue;
        list_.list()->push_back(std::move(item));
        return pellumor::kOk;
    }
    std::vector<ScriptValue> contents() override {
        std::vector<ScriptValue> out;
        if (list_.list())
            for (const Value& item : *list_.list()) out.push_back(bridge_.itemToHost(item));
        else
            for (const auto& [key, value] : *list_.props()) {
                // Keys and values alternate: [#a: 1, #b: 2] becomes #a, 1, #b, 2, the layout
                // fromHost reads back in pairs.
                out.push_back(bridge_.itemToHost(key));
                out.push_back(bridge_.itemToHost(value));
            }
        return out;
    }
    std::string text() const override { return literal(list_); }

private:
    ValueBridge& bridge_;
    Value list_;  // shares the list with the interpreter
};

namespace {

refhost::ValueEntry entryOf(refhost::ValueType type) {
    refhost::ValueEntry e;
    e.type = type;
    return e;
}

}  // namespace

ScriptValue ValueBridge::toHost(const Value& v, Position at) {
    using K = Value::Kind;
    using T = refhost::ValueType;
    refhost::ValueStore& store = world_.store();
    refhost::ValueEntry e;
    switch (v.kind) {
        case K::Void: return pellumor::kVoidValue;
        case K::Integer: e = entryOf(T::Integer), e.integer = v.integer; break;
        case K::Float: e = entryOf(T::Float), e.number = v.number; break;
        case K::String: e = entryOf(T::String), e.text = v.text(); break;
        case K::Symbol: e = entryOf(T::Symbol), e.symbol = world_.symbol(v.text()); break;
        case K::Point: e = entryOf(T::Point), e.point = {v.n[0], v.n[1]}; break;
        // Each pair is swapped for the host's field order: n of 10, 20, 30, 40 is stored as 20,
        // 10, 40, 30.
        case K::Rect: e = entryOf(T::Rect), e.rect = {v.n[1], v.n[0], v.n[3], v.n[2]}; break;
        case K::Member: e = entryOf(T::MemberRef), e.ref = {v.n[1], v.n[0]}; break;
        case K::Object: e = entryOf(T::Object), e.text = objects_.nameOf(v, at); break;
        case K::LinearList:
        case K::PropertyList: {
            // The address stands for the list's identity, so two Values that share one list get
            // the same handle.
            const void* address = v.list() ? static_cast<const void*>(v.list().get()) : v.props().get();
            auto known = handles_.find(address);
            // Entries stay in handles_ after the host lets a handle go, so its state is checked
            // first. A live handle gains a reference for this caller; otherwise a new one is made
            // and replaces the entry.
            if (known != handles_.end() && store.state(known->second) == refhost::ValueStore::State::Live) {
                store.retain(known->second);
                return known->second;
            }
            e = entryOf(v.list() ? T::List : T::PropertyList);
            e.engine = std::make_shared<InterpreterList>(*this, v);
            const ScriptValue handle = store.make(std::move(e));
            handles_[address] = handle;
            return handle;
        }
        case K::Xtra:
        case K::Instance:
        case K::Script:
        case K::Sprite:
        case K::CastLib:
        case K::Color:
        case K::Stage:
            throw ScriptError(ScriptError::Kind::Runtime, at,
                              "the host's values have no " + ilkName(v) + ": " + literal(v) + " cannot be handed to the library");
    }
    return store.make(std::move(e));
}

ScriptValue ValueBridge::itemToHost(const Value& v) {
    try {
        return toHost(v, Position{});
    } catch (const ScriptError& e) {
        // Only the first refusal is kept until takeRefusal collects it; later ones still give
        // void.
        if (!refusal_) refusal_ = std::string("the library read a list: ") + e.what();
        return pellumor::kVoidValue;
    }
}

std::optional<std::string> ValueBridge::takeRefusal() {
    std::optional<std::string> r = std::move(refusal_);
    // A moved-from optional still counts as filled, so without the reset itemToHost would drop
    // every later message.
    refusal_.reset();
    return r;
}

Value ValueBridge::fromHost(const ScriptValue& v, int depth) {
    using T = refhost::ValueType;
    const refhost::ValueEntry* e = world_.store().find(v);
    // The depth limit ends the recursion for host lists nested very deeply or holding themselves:
    // the outermost value is depth 0, and anything at depth 101 becomes void.
    if (e == nullptr || depth > 100) return Value();
    switch (e->type) {
        case T::Void: return Value();
        case T::Integer: return Value::integerValue(e->integer);
        case T::Float: return Value::floatValue(e->number);
        case T::Symbol: return Value::symbolValue(world_.symbolName(e->symbol));
        case T::String: return Value::stringValue(e->text);
        case T::Point: return Value::point(e->point.x, e->point.y);
        case T::Rect: return Value::rect(e->rect.left, e->rect.top, e->rect.right, e->rect.bottom);
        case T::MemberRef: return Value::member(e->ref.memberIndex, e->ref.castIndex);
        case T::Object: return objects_.valueOf(e->text);
        case T::List:
        case T::PropertyList: {
            // Returning the wrapped Value keeps changes visible on both sides. An entry with no
            // engine gives a null cast and is converted item by item below.
            if (const auto* mine = dynamic_cast<const InterpreterList*>(e->engine.get())) return mine->value();
            // A list the host or the module made: the interpreter gets its own, item by item.
            const std::vector<ScriptValue> items = e->items;
            if (e->type == T::List) {
                List out;
                for (const ScriptValue& item : items) out.push_back(fromHost(item, depth + 1));
                return Value::listValue(std::move(out));
            }
            PropList out;
            // Takes two items at a time; with five items, two pairs are made and the fifth is left
            // out.
            for (size_t i = 0; i + 1 < items.size(); i += 2)
                {
                // Converted in a statement of its own, because C++ does not fix the order in which
                // a call's arguments are evaluated.
                Value key = fromHost(items[i], depth + 1);
                out.add(std::move(key), fromHost(items[i + 1], depth + 1));
            }
            return Value::propListValue(std::move(out));
        }
    }
    return Value();
}

}  // namespace runner
