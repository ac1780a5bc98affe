// The compiled form's calls: of a handler, of an instance's handler, of the list functions
// done where the list is, and of anything else as the tree makes them.
#include "runner/language/handler_call.h"
#include "runner/language/machine_operands.h"

namespace runner {
using namespace nodes;

const CompiledBody& Interpreter::compiledBody(const Handler& h) {
    h.compiled = compileBody(h, limits_.maxNesting);
    return *h.compiled;
}

bool Machine::listItem(Interpreter& in, Slot* frame, const CompiledExpr& c, int32_t position, int32_t& integer) {
    const Expr& e = *c.tree;
    in.resolveCall(e);
    if (e.resolved != nullptr) return false;
    const Slot& slot = frame[c.args[0]->slot];
    const Value* l = slot.global ? slot.global : &slot.value;
    if (l->kind != Value::Kind::LinearList) return false;
    const List& items = *l->list();
    if (position < 1 || static_cast<size_t>(position) > items.size()) return false;
    const Value& item = items[static_cast<size_t>(position - 1)];
    if (item.kind != Value::Kind::Integer) return false;
    integer = item.integer;
    return true;
}

// An argument of a form read in place (n, 5, n - 1), as its function reads it where it is an
// integer; false, nothing read, for any other.
[[gnu::always_inline]] inline bool quickArgument(Interpreter& in, const CompiledExpr& a, int32_t& integer) {
    using F = ArgumentForm;
    Slot* frame = Machine::frameSlots(in);
    int32_t x = 0;
    switch (a.argumentForm) {
        case F::Literal: integer = a.integer; return true;
        case F::Slot: return quickOperand<Shape::Slot>(in, frame, a.slot, a, integer);
        case F::SlotPlusLiteral:
        case F::SlotMinusLiteral:
            if (!quickOperand<Shape::Slot>(in, frame, a.operands[0], a, x)) return false;
            integer = wrap(a.argumentForm == F::SlotPlusLiteral ? int64_t{x} + a.operands[1] : int64_t{x} - a.operands[1]);
            return true;
        default: return false;
    }
}

// The slot is found after evaluating: calls among the arguments may move the slots.
[[gnu::always_inline]] inline bool Machine::integerInto(Interpreter& in, const CompiledExpr& argument, size_t slot, Scratch& held) {
    int32_t integer = 0;
    if (!quickArgument(in, argument, integer) && !evaluate(in, argument, integer, held)) return false;
    Slot& into = in.slots_[slot];
    into.value.kind = Value::Kind::Integer;
    into.value.integer = integer;
    into.defined = true;
    return true;
}

[[gnu::always_inline]] inline void Machine::valueInto(Interpreter& in, size_t slot, Value&& v) {
    Slot& into = in.slots_[slot];
    into.value = std::move(v);
    into.defined = true;
}

template <class Release>
[[gnu::always_inline]] inline bool Machine::argumentsInto(Interpreter& in, const CompiledExpr& c, size_t count,
                                                         size_t base, Release&& release, bool& answer,
                                                         int32_t& integer, Scratch& other) {
    for (size_t i = 0; i < count; ++i) {
        Scratch held;
        if (integerInto(in, *c.args[i], base + i, held)) continue;
        Value& v = held.held();
        if (i == 0 && v.kind == Value::Kind::Instance) {
            // The instance's own handler, if it has one: out of the slots, which its call takes.
            release();
            answer = settle(in.callWithArguments(*c.tree, &v), integer, other);
            return true;
        }
        valueInto(in, base + i, std::move(v));
    }
    return false;
}

[[gnu::always_inline]] inline bool Machine::returnedValue(Interpreter& in, int32_t& integer, Scratch& other) {
    if (in.returned_.kind == Value::Kind::Integer) {
        integer = in.returned_.integer;
        in.returned_.kind = Value::Kind::Void;
        return true;
    }
    return returnedOther(in, other);
}

bool Machine::returnedOther(Interpreter& in, Scratch& other) {
    other.hold(in.takeReturned());
    return false;
}

// A plain handler's call as it runs: its slots above the top, its level of nesting and its
// frame, each given back by the destructor on every path, an error's too, as far as it got.
struct Machine::PlainCall {
    Interpreter& in;
    const size_t base;
    size_t top;
    const int raised;
    // 1: the handler's own level counted; 2: its frame pushed too.
    int stage = 0;

    [[gnu::always_inline]] PlainCall(Interpreter& interpreter, const CompiledBody& body, int raise)
        : in(interpreter), base(in.slotTop_), top(base + body.slotCount), raised(raise) {
        in.nesting_ += raised;
        if (in.slots_.size() < top) {
            in.slots_.resize(top);
            in.findFrameSlots();
        }
        in.slotTop_ = top;
    }
    PlainCall(const PlainCall&) = delete;
    PlainCall& operator=(const PlainCall&) = delete;
    [[gnu::always_inline]] ~PlainCall() {
        if (stage == 2) {
            in.frames_.pop_back();
            // A plain call is made from a compiled body, whose frame is under it.
            in.frameSlots_ = in.slots_.data() + in.frames_.back().base;
            --in.handlerDepth_;
        }
        releaseSlots();
        in.nesting_ -= raised + (stage != 0);
    }
    // The slots emptied and given back (before the end, for a call that becomes another).
    [[gnu::always_inline]] void releaseSlots() {
        in.emptySlots(base, top);
        top = base;
    }
};

// A handler that binds no globals of its script, given no more arguments than it declares,
// its body compiled: the steps of runHandler for it alone, in its order (the handlers' depth,
// the nesting, the step, the frame), and its slots filled and emptied in place.
template <int kArgs>
bool Machine::plainCall(Interpreter& in, const CompiledExpr& c, const Handler& h, const CompiledBody& body,
                        int32_t& integer, Scratch& other) {
    PlainCall call(in, body, c.raise);
    const size_t count = kArgs >= 0 ? static_cast<size_t>(kArgs) : c.argCount;
    bool answer = false;
    if (argumentsInto(in, c, count, call.base, [&call] { call.releaseSlots(); }, answer, integer, other)) return answer;
    if (kArgs < 0)
        for (size_t i = count; i < body.paramCount; ++i) in.slots_[call.base + i].defined = true;
    const Position& at = c.tree->at;
    if (in.handlerDepth_ >= in.limits_.maxHandlerDepth) in.handlersNestedTooDeeply(at);
    if (++in.nesting_ > in.limits_.maxNesting) in.nestedTooDeeply(at);
    call.stage = 1;
    in.step(at);
    Interpreter::Frame& frame = in.frames_.emplace_back();
    frame.handler = &h;
    frame.base = call.base;
    frame.returnedAt = &h.at;
    frame.argCount = static_cast<uint32_t>(count);
    frame.self = nullptr;
    in.frameSlots_ = in.slots_.data() + call.base;
    ++in.handlerDepth_;
    call.stage = 2;
    if (!in.returned_.isVoid()) in.returned_.clear();
    bodyBlock(in, body.body);
    return returnedValue(in, integer, other);
}

// Every way out a tail call, so that the call costs no frame of its own. A call that went the
// plain way under this load goes it again without asking; one not resolved for this load goes
// the general way, which resolves it.
bool Machine::call(Interpreter& in, const CompiledExpr& c, int32_t& integer, Scratch& other) {
    if (c.plainFor == in.generation_) return c.plainCall(in, c, *c.plainHandler, *c.plainBody, integer, other);
    const Expr& e = *c.tree;
    if (e.resolvedFor != in.generation_ || e.function == -1) return handlerCall(in, c, integer, other);
    const Handler* h = static_cast<const Handler*>(e.resolved);
    const CompiledBody* body = h != nullptr ? h->compiled.get() : nullptr;
    if (body == nullptr || !body->plain || c.argCount > body->paramCount || !in.compiledCalls_)
        return handlerCall(in, c, integer, other);
    static constexpr PlainCallFn kMade[kMostArgsMade + 1] = {plainCall<0>, plainCall<1>, plainCall<2>, plainCall<3>};
    c.plainFor = in.generation_;
    c.plainHandler = h;
    c.plainBody = body;
    c.plainCall = c.argCount == body->paramCount && c.argCount <= kMostArgsMade ? kMade[c.argCount] : plainCall<-1>;
    return c.plainCall(in, c, *h, *body, integer, other);
}

bool Machine::handlerCall(Interpreter& in, const CompiledExpr& c, int32_t& integer, Scratch& other) {
    const Expr& e = *c.tree;
    in.resolveCall(e);
    const Handler* h = static_cast<const Handler*>(e.resolved);
    const size_t count = c.argCount;
    const size_t params = h == nullptr ? 0 : h->params.size();
    if (h == nullptr || count > params) return callOther(in, c, integer, other);
    Raise raise(in.nesting_, c.raise);
    Interpreter::CallSlots slots(in, *h);
    bool answer = false;
    if (argumentsInto(in, c, count, slots.base, [&slots] { slots.release(); }, answer, integer, other)) return answer;
    for (size_t i = count; i < params; ++i) in.slots_[slots.base + i].defined = true;
    in.runHandler(*h, slots, e.at, nullptr, static_cast<uint32_t>(count));
    return returnedValue(in, integer, other);
}


// A function of the language, a library method, or more arguments than the handler declares
// (kept aside for param(n)): the tree's, but for the list functions done where they are.
bool Machine::callOther(Interpreter& in, const CompiledExpr& c, int32_t& integer, Scratch& other) {
    const Expr& e = *c.tree;
    if (e.resolved == nullptr && c.direct != CompiledExpr::Direct::None) {
        bool answered = false;
        const bool isInteger = listFunction(in, c, integer, other, answered);
        if (answered) return isInteger;
    }
    if (e.resolved == nullptr && !c.treeShortcut) {
        // As the tree's call with its arguments evaluated into a list: an instance first
        // takes the call if it has the handler, else the function or the library's method.
        Raise raise(in.nesting_, c.raise);
        Interpreter::ArgList args(in);
        for (size_t i = 0; i < c.argCount; ++i) args.values.push_back(valueOf(in, *c.args[i]));
        if (!args.values.empty() && args.values[0].kind == Value::Kind::Instance)
            return settle(in.callForInstance(e, args.values), integer, other);
        return settle(in.callExpr(e, args.values), integer, other);
    }
    Raise raise(in.nesting_, c.raise - 1);
    return settle(in.evaluate(e), integer, other);
}

// As the tree's own shortcut for these functions does (shortcuts.cpp): the list where it is,
// and anything out of the ordinary left to the function, which evaluates the arguments again.
bool Machine::listFunction(Interpreter& in, const CompiledExpr& c, int32_t& integer, Scratch& other, bool& answered) {
    using D = CompiledExpr::Direct;
    const Value* l = slotValue(in, c.args[0]->slot);
    if (l == nullptr || l->kind != Value::Kind::LinearList) return false;
    List& items = *l->list();
    if (c.direct == D::Count) {
        answered = true;
        integer = static_cast<int32_t>(items.size());
        return true;
    }
    int32_t argument = 0;
    Scratch held;
    const bool isInteger = evaluate(in, *c.args[1], argument, held);
    if (c.direct == D::GetAt) {
        if (!isInteger || argument < 1 || static_cast<size_t>(argument) > items.size()) return false;
        answered = true;
        const Value& item = items[static_cast<size_t>(argument - 1)];
        if (item.kind == Value::Kind::Integer) {
            integer = item.integer;
            return true;
        }
        other.hold(Value(item));
        return false;
    }
    // add, append: a sorted list keeps its order, a list as the item is checked, by the
    // function itself.
    if (l->list().sorted() || items.size() + 1 > in.limits_.maxItems) return false;
    if (!isInteger && held.held().holdsItems()) return false;
    const Position& at = c.tree->at;
    // An integer adds to the memory taken only when the list grows its room.
    if (!isInteger) in.checkMemory(at);
    const bool grows = items.size() == items.capacity();
    if (isInteger) items.push_back(Value::integerValue(argument));
    else items.push_back(held.held());
    if (grows) in.checkMemory(at);
    answered = true;
    other.hold(Value());
    return false;
}

bool Machine::methodCall(Interpreter& in, const CompiledExpr& c, int32_t& integer, Scratch& other) {
    const Expr& e = *c.tree;
    // The arguments are evaluated a level below the call, the handler nests one more.
    Raise raise(in.nesting_, c.raise);
    int32_t first = 0;
    Scratch target;
    // An instance in a variable taken as it is: the variable's own function asks its kind again.
    const CompiledExpr& receiver = *c.args[0];
    const Value* inSlot = receiver.evaluate == variable ? slotValue(in, receiver.slot) : nullptr;
    const bool isInteger = inSlot != nullptr && inSlot->kind == Value::Kind::Instance
                               ? (target.hold(Value(*inSlot)), false)
                               : evaluate(in, receiver, first, target);
    const size_t count = c.argCount;
    const Handler* h =
        !isInteger && target.held().kind == Value::Kind::Instance ? in.rememberedMethod(e, target.held()) : nullptr;
    const size_t params = h == nullptr ? 0 : h->params.size();
    if (h == nullptr || count > params) {
        // An Xtra object's method, a function, an instance's handler found the long way.
        Interpreter::ArgList args(in);
        args.values.push_back(isInteger ? Value::integerValue(first) : std::move(target.held()));
        for (size_t i = 1; i < count; ++i) args.values.push_back(valueOf(in, *c.args[i]));
        return settle(in.methodCallWith(e, args.values), integer, other);
    }
    // The caller keeps the instance while its handler runs, whatever happens to `me`.
    const Value& self = target.held();
    Interpreter::CallSlots slots(in, *h);
    Slot& me = in.slots_[slots.base];
    me.value = self;
    me.defined = true;
    for (size_t i = 1; i < count; ++i) {
        Scratch held;
        if (!integerInto(in, *c.args[i], slots.base + i, held)) valueInto(in, slots.base + i, std::move(held.held()));
    }
    for (size_t i = count; i < params; ++i) in.slots_[slots.base + i].defined = true;
    in.runHandler(*h, slots, e.at, nullptr, static_cast<uint32_t>(count), nullptr, &self);
    // A method called as a command answers nothing as often as not.
    if (in.returned_.kind == Value::Kind::Void) {
        other.hold(Value());
        return false;
    }
    return returnedValue(in, integer, other);
}

}  // namespace runner
