// What the interpreter's one stack holds: a variable's slot and a handler call's frame, and
// how a statement ends.
#pragma once

#include <cstddef>
#include <cstdint>

#include "runner/language/syntax.h"
#include "runner/language/value.h"

namespace runner {

// A handler's variable: its value, or the global a "global" statement bound it to.
// Padded to a power of two: a slot is found by a shift of its number.
struct Slot {
    Value value;
    Value* global = nullptr;
    bool defined = false;
    char padding[64 - sizeof(Value) - sizeof(Value*) - sizeof(bool)];
};
static_assert(sizeof(Slot) == 64, "a slot is found by a shift of its number");
// Built empty where it stays on the stack and filled there, every field: a frame built aside
// and copied in stalls on its own stores, and one zeroed first stores twice.
struct CallFrame {
    CallFrame() {}
    // None at the top level, where every variable is a global.
    const Handler* handler;
    size_t base;
    // The place of the "return" that ended the handler (in its tree, which outlives the
    // frame).
    const Position* returnedAt;
    // The arguments the call gave, extra ones kept in extraArgs_.
    uint32_t argCount;
    // The instance whose properties are variables of the handler.
    const Value* self;
};
enum class Flow { Normal, ExitRepeat, NextRepeat, Exit };

}  // namespace runner
