// The steps of a handler's call, inline in the few functions that make calls (always_inline:
// the compiler leaves them out of line in a recursion this deep, and each call through a
// function of its own costs its registers and its frame, a tenth of the call). The tree's
// calls and the compiled form's share them.
#pragma once

#include "runner/language/interpreter.h"
#include "runner/language/machine.h"
#include "runner/language/machine_statement_forms.h"

namespace runner {

[[gnu::always_inline]] inline Interpreter::CallSlots::CallSlots(Interpreter& interpreter, const Handler& h)
    : in(interpreter), base(in.slotTop_), top(base + h.slotNames.size()) {
    if (in.slots_.size() < top) {
        in.slots_.resize(top);
        in.findFrameSlots();
    }
    in.slotTop_ = top;
}

[[gnu::always_inline]] inline void Interpreter::emptySlots(size_t base, size_t top) {
    for (size_t k = base; k < top; ++k) {
        Slot& slot = slots_[k];
        slot.value.clear();
        slot.global = nullptr;  // a "global" statement may have bound it
        slot.defined = false;
    }
    slotTop_ = base;
}

[[gnu::always_inline]] inline void Interpreter::CallSlots::release() {
    if (extra) in.extraArgs_.pop_back();
    extra = false;
    if (framed) {
        in.frames_.pop_back();
        in.findFrameSlots();
        --in.handlerDepth_;
        framed = false;
    }
    in.emptySlots(base, top);
    top = base;
}

[[gnu::always_inline]] inline Interpreter::CallSlots::~CallSlots() { release(); }

// Each found where the instance's script put it, by its very characters, or else by its name.
[[gnu::always_inline]] inline void Interpreter::bindProperties(const Handler& h, size_t base, const Value& self,
                                                              const Position& at) {
    PropList& props = *self.instanceProps();
    // Read once: the slots written below could be anything to the compiler.
    const size_t count = h.scriptProperties.size(), entries = props.size();
    for (size_t k = 0; k < count; ++k) {
        const size_t first = h.scriptPropertyPositions[k];
        Value* v = first < entries && props[first].first.text().sameCharacters(h.scriptProperties[k]->spelledText())
                       ? &props.valueAt(first)
                       : propertyByName(h, k, self, at);
        slots_[base + static_cast<size_t>(h.scriptPropertySlots[k])].global = v;
    }
}

[[gnu::always_inline]] inline void Interpreter::runBody(const Handler& h) {
    // A library call's failure must let the next statement run: the tree's statements know how.
    if (!compiledCalls_) {
        runBlock(h.body);
        return;
    }
    Machine::block(*this, h.compiled ? h.compiled->body : compiledBody(h).body);
}

[[gnu::always_inline]] inline void Interpreter::runHandler(const Handler& h, CallSlots& slots, const Position& at,
                                                          Position* returnedAt, uint32_t argCount,
                                                          const std::vector<Value>* args, const Value* self) {
    if (handlerDepth_ >= limits_.maxHandlerDepth) handlersNestedTooDeeply(at);
    Nest nest(*this, at);
    step(at);
    if (!h.scriptGlobals.empty()) bindScriptGlobals(h, slots.base);
    // The caller keeps the instance while its handler runs, whatever happens to `me`.
    const bool bound = self && !h.scriptProperties.empty();
    if (bound) bindProperties(h, slots.base, *self, at);
    if (argCount > h.params.size()) {
        keepExtraArguments(h, *args);
        slots.extra = true;
    }
    Frame& frame = frames_.emplace_back();
    frame.handler = &h;
    frame.base = slots.base;
    frame.returnedAt = &h.at;
    frame.argCount = argCount;
    frame.self = bound ? self : nullptr;
    frameSlots_ = slots_.data() + slots.base;
    ++handlerDepth_;
    slots.framed = true;
    if (!returned_.isVoid()) returned_.clear();
    runBody(h);
    if (returnedAt) *returnedAt = *frames_.back().returnedAt;
}

}  // namespace runner
