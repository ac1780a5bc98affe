// Every script value the host made, counted: who made it, who holds it, and its text form.
#pragma once

#include <cstdint>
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
    Point = 5,
    Rect = 6,
    List = 7,
    MemberRef = 8,
    Object = 9,
};

struct ValueEntry {
    ValueType type = ValueType::Void;
    int32_t integer = 0;
    pellumor::Symbol symbol = 0;
    std::string text;
    std::vector<pellumor::ScriptValue> items;
    pellumor::HostPoint point = {0, 0};
    pellumor::HostRect rect = {0, 0, 0, 0};
    pellumor::MemberRef ref = {0, 0};
    int32_t refs = 0;
};

class ValueStore {
public:
    explicit ValueStore(const SymbolTable& symbols) : symbols_(symbols) {}

    // A new value with one reference, the maker's.
    pellumor::ScriptValue make(ValueEntry entry);

    enum class State { Void, Live, Released, Poison, Unknown };
    State state(const pellumor::ScriptValue& v) const;
    // The live entry of v, or null (void, released, poisoned or foreign).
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

    // Descriptions of every value still live.
    std::vector<std::string> live() const;

private:
    const SymbolTable& symbols_;
    std::vector<ValueEntry> entries_;  // id n is entries_[n - 1]
};

}  // namespace refhost
