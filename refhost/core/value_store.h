// Every script value the host made, counted: who made it, who holds it, and its text form.
// A released value's place is made again for a later value under a new generation, which
// the value's words carry: a value released before is known as released, never taken for the
// one made in its place. A place whose generations are used up is retired, so the store grows
// with the values live at once, not with every value ever made.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "host/records.h"
#include "refhost/core/symbols.h"

namespace refhost {

// typeOf codes; only the list's is fixed for every host.
enum class ValueType : int32_t {
    Void = 0,
    Integer = 1,
    Symbol = 2,
    String = 3,
    Float = 4,
    Point = 5,
    Rect = 6,
    List = 7,
    MemberRef = 8,
    Object = 9,
    PropertyList = 10,
};

// A list that the script engine on top of the host keeps itself (the runner's): the host's
// value is a handle onto that very list, so that the engine, the module and the host's models
// all see one list, and a change made on either side is there for the other at once.
class EngineList {
public:
    virtual ~EngineList() = default;
    // A linear list's items; a property list's pairs.
    virtual int32_t count() const = 0;
    // Item position (1 to count) of a linear list, as a new value with one reference, the
    // caller's; void when there is none.
    virtual pellumor::ScriptValue item(int32_t position) = 0;
    // A linear list takes value (the caller keeps its own); 0 or the host's refusal code.
    virtual pellumor::Result append(const pellumor::ScriptValue& value) = 0;
    // The items (a property list's keys and values in turn), as new values, the caller's.
    virtual std::vector<pellumor::ScriptValue> contents() = 0;
    // The text form, as the host prints the list; makes no values.
    virtual std::string text() const = 0;
};

struct ValueEntry {
    ValueType type = ValueType::Void;
    int32_t integer = 0;
    double number = 0;
    pellumor::Symbol symbol = 0;
    std::string text;
    // A list's items; a property list's keys and values in turn (key, value, key, value...).
    // Each holds a reference. Unused when engine is set.
    std::vector<pellumor::ScriptValue> items;
    std::shared_ptr<EngineList> engine;
    pellumor::HostPoint point = {0, 0};
    pellumor::HostRect rect = {0, 0, 0, 0};
    pellumor::MemberRef ref = {0, 0};
    int32_t refs = 0;
    // Which of the values made in this place it is.
    uint32_t generation = 0;
};

class ValueStore {
public:
    explicit ValueStore(const SymbolTable& symbols) : symbols_(symbols) {}

    // A new value with one reference, the maker's.
    pellumor::ScriptValue make(ValueEntry entry);

    enum class State { Void, Live, Released, Poison, Unknown };
    State state(const pellumor::ScriptValue& v) const;
    // The live entry of v, or null (void, released, poisoned or foreign). Entries stay where
    // they are while others are made (an engine list makes values as it is read).
    const ValueEntry* find(const pellumor::ScriptValue& v) const;
    ValueEntry* find(const pellumor::ScriptValue& v);

    void retain(const pellumor::ScriptValue& v);
    // False when v was not live (void aside): a release too many.
    bool release(const pellumor::ScriptValue& v);

    ValueType typeOf(const pellumor::ScriptValue& v) const;
    // The text form as the scripting language prints the value with string().
    std::string text(const pellumor::ScriptValue& v) const;
    // The literal form, as inside a printed list: strings quoted, symbols with #.
    std::string literal(const pellumor::ScriptValue& v) const;
    // A list's or property list's items (keys and values in turn) as new references, the
    // caller's; empty for any other value.
    std::vector<pellumor::ScriptValue> contents(const pellumor::ScriptValue& v);

    // Descriptions of the first `most` values still live, and how many are live in all.
    std::vector<std::string> live(size_t most, size_t* count) const;
    // Places for values, live, free or retired: what the store holds.
    size_t places() const { return entries_.size(); }

private:
    pellumor::ScriptValue handle(size_t index) const;

    const SymbolTable& symbols_;
    std::deque<ValueEntry> entries_;  // place n is entries_[n - 1]
    std::vector<uint32_t> free_;      // places of released values, to be made again
};

// A float's text form: four decimals, as the host shows floats at its default precision.
std::string floatText(double number);

}  // namespace refhost
