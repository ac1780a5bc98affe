// Which method each selector runs, and how many script arguments it reads.
#pragma once

#include "script/script_instance.h"

namespace pellumor {

using InstanceMethod = Result (*)(ScriptInstance& self, CallInfo& info);
// Global handlers see no CallInfo: they read no arguments and store no result.
using GlobalHandler = Result (*)(ScriptInstance& self);
// A whole script call of one selector: the call's frame, the argument count's check and the
// method (or global handler), in one function.
using CallEntry = Result (*)(ScriptInstance& self, CallInfo& info);

struct SelectorRow {
    InstanceMethod method;
    GlobalHandler global;
    // Fixed script arguments after the object that the method reads; a final "*" adds none.
    int32_t argumentsRead;
    CallEntry entry;
};

constexpr int32_t kSelectorCount = 48;

// Row k is selector k + 1 (script/selector_table.cpp).
extern const SelectorRow kSelectorTable[kSelectorCount];

// The row of a selector from 1 to kSelectorCount, else null. Inline, since every call looks
// its selector up.
inline const SelectorRow* selectorRow(int32_t selector) {
    // Unsigned after subtracting one, so 0 and every negative selector fall outside.
    const uint32_t index = static_cast<uint32_t>(selector) - 1u;
    return index < static_cast<uint32_t>(kSelectorCount) ? &kSelectorTable[index] : nullptr;
}

}  // namespace pellumor
