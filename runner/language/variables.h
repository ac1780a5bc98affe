// A run's variables: the globals, and the slots of the handlers running on one stack, a
// frame a call. A handler's variables are found by the slot the parser gave them; at the top
// level every variable is a global, and a global a top-level name found once is remembered
// by the name's place in the tree, for this interpreter alone.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "runner/language/call_stack.h"
#include "runner/language/syntax.h"
#include "runner/language/value.h"

namespace runner {

class Variables {
public:
    // identity: the interpreter's own, which what a name remembers is for.
    explicit Variables(uint64_t identity) : identity_(identity) {}

    // A global variable the runner sets before the script runs.
    void setGlobal(const std::string& name, Value v) {
        globalSpellings_[fold(name)] = name;
        globals_[fold(name)] = std::move(v);
    }
    // Every global VOID again (clearGlobals); the names stay, as handlers refer to them.
    void clearGlobals();
    // The running handler's variables that hold a value, in its order (showLocals); none at
    // the top level.
    std::vector<std::pair<std::string, Value>> localsWithValues() const;
    // The handler running, whose variables value()'s text reads; none at the top level.
    const Handler* scope() const { return frames_.empty() ? nullptr : frames_.back().handler; }

protected:
    using Slot = runner::Slot;
    using Frame = runner::CallFrame;

    // A variable's value, or null when it has none; read in the handler's slots where it
    // can be (inline: every operand comes here).
    const Value* lookup(const Expr& e) {
        const Frame& frame = frames_.back();
        if (frame.handler == nullptr) return lookupAtTopLevel(e);
        if (e.slot < 0) return nullptr;
        const Slot& slot = frameSlots_[e.slot];
        if (slot.global) return slot.global;
        return slot.defined ? &slot.value : nullptr;
    }
    const Value* lookupAtTopLevel(const Expr& e);
    // The value of a slot of the running handler's frame, or null when it has none.
    const Value* slotValue(int32_t slot) const {
        const Slot& s = frameSlots_[slot];
        return s.global ? s.global : s.defined ? &s.value : nullptr;
    }
    // A variable's value; an error at its place when it has none.
    const Value& valueOf(const Expr& e) {
        const Value* v = lookup(e);
        if (v == nullptr) hasNoValue(e);
        return *v;
    }
    [[noreturn]] static void hasNoValue(const Expr& e);
    // The variable a statement sets, defined from now on.
    Value& variable(const Stmt& s) {
        const Frame& frame = frames_.back();
        if (frame.handler == nullptr) return variableAtTopLevel(s);
        Slot& slot = frameSlots_[s.slot];
        if (slot.global) return *slot.global;
        slot.defined = true;
        return slot.value;
    }
    Value& variableAtTopLevel(const Stmt& s) { return globals_[s.name->folded]; }
    Value* global(const Name& name);
    // A "global" statement: its names made globals, bound to the handler's slots.
    void declareGlobals(const Stmt& s);

    // Never erased: slots and calls keep pointers to its values.
    std::map<std::string, Value> globals_;
    // The spelling of the globals the runner set (setGlobal); the scripts' own come from
    // their names.
    std::map<std::string, std::string> globalSpellings_;
    std::vector<Slot> slots_;
    size_t slotTop_ = 0;
    std::vector<Frame> frames_;
    // The running frame's first slot, kept with every frame pushed or popped and every growth
    // of the slots: a variable is then one load away, not three.
    Slot* frameSlots_ = nullptr;
    void findFrameSlots() { frameSlots_ = frames_.empty() ? nullptr : slots_.data() + frames_.back().base; }
    // This interpreter's own: the globals a top-level variable remembers are of it alone.
    uint64_t identity_ = 0;
};

}  // namespace runner
