/*
 * Creates, finds and empties a run's variables. A top-level read that finds its global keeps the
 * pointer in the expression, and declareGlobals points a handler's slots at globals. Both rely on
 * clearGlobals overwriting values in place rather than erasing entries.
 */
#include "runner/language/variables.h"

namespace runner {

void Variables::hasNoValue(const Expr& e) {
    throw ScriptError(ScriptError::Kind::Runtime, e.at, "variable \"" + e.name->spelled + "\" has no value");
}

Value* Variables::global(const Name& name) {
    auto it = globals_.find(name.folded);
    return it == globals_.end() ? nullptr : &it->second;
}

// A miss is not remembered, so a global created later is found by the next read.
const Value* Variables::lookupAtTopLevel(const Expr& e) {
    // A global found once stays where it is; remembered for this interpreter only.
    if (e.resolvedFor == identity_) return static_cast<const Value*>(e.resolved);
    Value* v = global(*e.name);
    if (v) {
        e.resolved = v;
        e.resolvedFor = identity_;
    }
    return v;
}

void Variables::declareGlobals(const Stmt& s) {
    const Frame& frame = frames_.back();
    for (size_t k = 0; k < s.rare->names.size(); ++k) {
        // emplace leaves an existing global's value alone; a new one starts as an empty Value. At
        // the top level the entry is all that is needed.
        Value* g = &globals_.emplace(s.rare->names[k]->folded, Value()).first->second;
        if (frame.handler != nullptr) slots_[frame.base + static_cast<size_t>(s.rare->slots[k])].global = g;
    }
}

void Variables::clearGlobals() {
    for (auto& entry : globals_) entry.second = Value();
}

std::vector<std::pair<std::string, Value>> Variables::localsWithValues() const {
    std::vector<std::pair<std::string, Value>> shown;
    if (frames_.empty() || frames_.back().handler == nullptr) return shown;
    const Frame& frame = frames_.back();
    const std::vector<const Name*>& names = frame.handler->slotNames;
    for (size_t k = 0; k < names.size(); ++k) {
        const Slot& slot = slots_[frame.base + k];
        // Slots bound to globals are left out, as are variables set to VOID.
        if (slot.global != nullptr || !slot.defined || slot.value.kind == Value::Kind::Void) continue;
        shown.emplace_back(names[k]->spelled, slot.value);
    }
    return shown;
}

}  // namespace runner
