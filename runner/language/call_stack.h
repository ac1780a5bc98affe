// What the interpreter's one stack holds: a variable's slot and a handler call's frame, and
// how a statement ends.
#pragma once

#include <cstddef>
#include <cstdint>

#include "runner/language/syntax.h"
#include "runner/language/value.h"

namespace runner {

// A handler's variable: its value, or the global a "global" statement bound it to.
struct Slot {
    Value value;
    Value* global = nullptr;
    bool defined = false;
};
struct CallFrame {
    // None at the top level, where every variable is a global.
    const Handler* handler = nullptr;
    size_t base = 0;
    // The place of the "return" that ended the handler (in its tree, which outlives the
    // frame).
    const Position* returnedAt = nullptr;
    // The arguments the call gave, extra ones kept in extraArgs_.
    uint32_t argCount = 0;
    // The instance whose properties are variables of the handler.
    const Value* self = nullptr;
};
enum class Flow { Normal, ExitRepeat, NextRepeat, Exit };

}  // namespace runner
