#include "runner/language/interpreter.h"
#include "runner/language/integer_shortcuts.h"
#include "runner/language/handler_call.h"

#include <algorithm>
#include <atomic>
#include <cstdint>

#include "runner/language/parser.h"

namespace runner {
namespace {

[[noreturn]] void fail(Position at, const std::string& message) {
    throw ScriptError(ScriptError::Kind::Runtime, at, message);
}

// Numbers start at 1 and do not repeat within the process, even across threads. Generations and
// identities share the counter because Expr::resolvedFor is compared with either, and one kind
// must not pass for the other.
uint64_t nextGeneration() {
    static std::atomic<uint64_t> counter{0};
    return ++counter;
}

}  // namespace

namespace {

std::vector<Value>& nextArgList(std::deque<std::vector<Value>>& lists, size_t& inUse) {
    if (inUse == lists.size()) lists.emplace_back();
    return lists[inUse++];
}

}  // namespace

// A deque: the lists of the calls in progress stay where they are while more are added.
Interpreter::ArgList::ArgList(Interpreter& interpreter)
    : in(interpreter), values(nextArgList(in.argLists_, in.argListsInUse_)) {}

// Lists are given back in the reverse order of taking. clear() keeps the capacity, so the next
// call at this depth can fill its list without allocating anew.
Interpreter::ArgList::~ArgList() {
    values.clear();
    --in.argListsInUse_;
}


Interpreter::Interpreter(Environment& env, Limits limits)
    : RunBounds(limits), Variables(nextGeneration()), env_(env), generation_(nextGeneration()) {}

void Interpreter::load(Script script) {
    refuseProperties(script);
    auto kept = std::make_shared<Script>(std::move(script));
    for (const auto& h : kept->handlers) handlers_[h->name->folded] = h;
    scripts_.push_back(std::move(kept));
    // Puts the handlers remembered in call expressions out of date; without it a call resolved
    // earlier would go on reaching a handler that this script has replaced.
    generation_ = nextGeneration();
}

void Interpreter::forgetLastScriptIfBare() {
    // Its statements ran; a script without handlers leaves nothing that points into it (a
    // top-level variable is a global), so a message window's lines do not pile up.
    if (!scripts_.empty() && scripts_.back()->handlers.empty()) scripts_.pop_back();
}

void Interpreter::runTopLevel(const Block& block) {
    Frame& frame = frames_.emplace_back();
    frame.handler = nullptr;
    frame.base = slotTop_;
    frame.returnedAt = nullptr;
    frame.argCount = 0;
    frame.self = nullptr;
    findFrameSlots();
    struct Pop {
        Interpreter& in;
        ~Pop() {
            in.frames_.pop_back();
            in.findFrameSlots();
        }
    } pop{*this};
    const Flow flow = runBlock(block);
    (void)flow;  // exit and return at the top level end it
}

void Interpreter::runTopLevels() {
    // An index and an own shared_ptr, since runText may push to scripts_ while a top level runs
    // and so move the vector's elements.
    for (size_t i = 0; i < scripts_.size(); ++i) {
        std::shared_ptr<Script> script = scripts_[i];
        runTopLevel(script->topLevel);
    }
}

void Interpreter::runStart() {
    runTopLevels();
    if (hasHandler("startmovie")) callHandler("startmovie", {}, handlers_.at("startmovie")->at);
}

void Interpreter::runText(const std::string& text) {
    Script script = parseScript(text, Position{1, 1, true});
    refuseProperties(script);
    if (!script.handlers.empty())
        throw ScriptError(ScriptError::Kind::Syntax, script.handlers.front()->at, "a \"do\" text cannot define handlers");
    // Not kept among the scripts loaded: it defines nothing, a loop of "do" would hold every
    // text it ran, and the scripts' top levels (runTopLevels) would run it again.
    runTopLevel(script.topLevel);
}

bool Interpreter::hasHandler(const std::string& name) const { return handlers_.count(name) != 0; }

std::vector<std::string> Interpreter::handlerNames() const {
    std::vector<std::string> names;
    for (const auto& [name, h] : handlers_) names.push_back(h->name->spelled);
    return names;
}

// `name` must be folded already, as it is looked up as it stands. The arguments are copied into
// the parameters, so the caller's list is unchanged.
Value Interpreter::callHandler(const std::string& name, const std::vector<Value>& args, Position at,
                               Position* returnedAt) {
    auto it = handlers_.find(name);
    if (it == handlers_.end()) fail(at, "unknown handler \"" + name + "\"");
    // Every script loaded stays, and with it its handlers: one redefined meanwhile lives on.
    return invoke(*it->second, args, at, returnedAt);
}


void Interpreter::handlersNestedTooDeeply(const Position& at) const {
    throw ScriptError(ScriptError::Kind::Limit, at,
                      "handlers nested deeper than " + std::to_string(limits_.maxHandlerDepth) + " (endless recursion?)");
}

void Interpreter::bindScriptGlobals(const Handler& h, size_t base) {
    for (size_t k = 0; k < h.scriptGlobals.size(); ++k)
        slots_[base + static_cast<size_t>(h.scriptGlobalSlots[k])].global =
            &globals_.emplace(h.scriptGlobals[k]->folded, Value()).first->second;
}

Value Interpreter::invoke(const Handler& h, const std::vector<Value>& args, Position at, Position* returnedAt,
                          std::vector<Value>* movable, const Value* self) {
    CallSlots slots(*this, h);
    for (size_t i = 0; i < h.params.size(); ++i) {
        Slot& slot = slots_[slots.base + i];
        if (i >= args.size()) {
        } else if (movable) {
            // args and movable are the same list when a caller gives both. Values up to the
            // parameter count are moved out, and those beyond stay for keepExtraArguments to read.
            slot.value = std::move((*movable)[i]);
        } else {
            slot.value = args[i];
        }
        slot.defined = true;
    }
    runHandler(h, slots, at, returnedAt, static_cast<uint32_t>(args.size()), &args, self);
    return takeReturned();
}

// The handler's slots are taken first, so that calls among the arguments take theirs above
// them.
[[gnu::always_inline]] inline void Interpreter::callIntoReturned(const Expr& e) {
    // The call must be resolved to a handler and have no more arguments than it has parameters:
    // slots are filled by argument number, and no list is kept for extra ones.
    const Handler& h = *static_cast<const Handler*>(e.resolved);
    CallSlots slots(*this, h);
    const size_t count = e.args.size();
    for (size_t i = 0; i < count; ++i) {
        const Expr& a = *e.args[i];
        // The slots are found after evaluating: calls among the arguments may move them.
        int32_t integer = 0;
        // A false answer means that nothing was evaluated, so evaluate(a) below does not run the
        // argument a second time.
        if (integerResult(a, integer)) {
            Slot& into = slots_[slots.base + i];
            into.value.kind = Value::Kind::Integer;
            into.value.integer = integer;
            into.defined = true;
            continue;
        }
        Value v = evaluate(a);
        // An instance in front may have a handler of its own with this name, which comes before
        // the one resolved. The value already computed is handed on, so that its expression does
        // not run twice.
        if (i == 0 && v.kind == Value::Kind::Instance) {
            // Rare: out of the slots, which the instance's call takes again.
            slots.release();
            returned_ = callWithArguments(e, &v);
            return;
        }
        Slot& into = slots_[slots.base + i];
        into.value = std::move(v);
        into.defined = true;
    }
    // Parameters the call gave no value: VOID.
    for (size_t i = count; i < h.params.size(); ++i) slots_[slots.base + i].defined = true;
    runHandler(h, slots, e.at, nullptr, static_cast<uint32_t>(count));
}

Value Interpreter::callWithArguments(const Expr& e, Value* first) {
    ArgList args(*this);
    if (first) args.values.push_back(std::move(*first));
    for (size_t i = args.values.size(); i < e.args.size(); ++i) {
        const Expr& a = *e.args[i];
        int32_t integer = 0;
        if (integerResult(a, integer)) args.values.push_back(Value::integerValue(integer));
        else args.values.push_back(evaluate(a));
    }
    if (!args.values.empty() && args.values[0].kind == Value::Kind::Instance) return callForInstance(e, args.values);
    return callExpr(e, args.values);
}



Interpreter::Flow Interpreter::runKeepingGoing(const Stmt& s) {
    try {
        return runStatement(s);
    } catch (const ScriptError& e) {
        // A library's error is reported and the script goes on with the next statement; other
        // kinds end the run.
        if (e.kind() != ScriptError::Kind::Library) throw;
        env_.report(e);
        return Flow::Normal;
    }
}




// A handler first, then a function of the language, then a library method.
Value Interpreter::call(const Name& name, std::vector<Value>& args, Position at) {
    auto it = handlers_.find(name.folded);
    if (it != handlers_.end()) return invoke(*it->second, args, at, nullptr, &args);
    const int32_t function = findFunction(name.folded);
    if (function >= 0) return callFunction(*this, function, name.spelled, args, at);
    if (env_.hasMethod(name.folded)) return env_.callMethod(name.spelled, args, at);
    // Both cases fail; an object in front only changes the wording to that of a method.
    if (!args.empty() && args[0].kind == Value::Kind::Object) fail(at, "unknown method \"" + name.spelled + "\"");
    fail(at, "unknown handler \"" + name.spelled + "\"");
}

// A call remembers the handler it reached until the next load, and its function for good.
void Interpreter::resolveCallNow(const Expr& e) {
    if (e.resolvedFor != generation_) {
        auto it = handlers_.find(e.name->folded);
        e.resolved = it == handlers_.end() ? nullptr : it->second.get();
        e.resolvedFor = generation_;
    }
    // -1 stands for not looked up yet and -2 for looked up and not a function, so a miss is not
    // searched for again.
    if (e.function == -1) {
        const int32_t found = findFunction(e.name->folded);
        e.function = found >= 0 ? found : -2;
    }
}

Value Interpreter::callExpr(const Expr& e, std::vector<Value>& args) {
    if (e.resolved) return invoke(*static_cast<const Handler*>(e.resolved), args, e.at, nullptr, &args);
    if (e.function >= 0) return callFunction(*this, e.function, e.name->spelled, args, e.at);
    // Neither a handler nor a function: call() goes through the names again and ends at a library
    // method or an error.
    return call(*e.name, args, e.at);
}

// A variable or a literal as it is, without a copy; anything else evaluated into scratch.
const Value& Interpreter::operand(const Expr& e, Scratch& scratch) {
    if (e.kind == Expr::Kind::Variable) {
        Nest nest(*this, e.at);
        return valueOf(e);
    }
    if (e.kind == Expr::Kind::Literal && !e.integerLiteral) {
        Nest nest(*this, e.at);
        return *e.value;
    }
    // An integer literal comes here too, since it is kept as a bare number with no Value to refer
    // to. The reference lasts as long as scratch does.
    return scratch.hold(evaluate(e));
}

Value Interpreter::evaluate(const Expr& e) {
    using EK = Expr::Kind;
    Nest nest(*this, e.at);
    switch (e.kind) {
        case EK::Literal: return e.integerLiteral ? Value::integerValue(e.integer) : *e.value;
        case EK::Variable: return valueOf(e);
        case EK::Call: return evalCall(e);
        case EK::MethodCall: return evalMethodCall(e);
        case EK::Unary: {
            Scratch scratch;
            const Value& v = operand(*e.args[0], scratch);
            if (e.op == Op::Not) return Value::integerValue(truth(v, e.args[0]->at) ? 0 : 1);
            if (v.kind == Value::Kind::Integer)
                return Value::integerValue(static_cast<int32_t>(-static_cast<int64_t>(v.integer)));
            if (v.kind == Value::Kind::Float) return Value::floatValue(-v.number);
            return negateOther(*this, v, e.at);
        }
        case EK::Binary:
            if (longChain(e)) return evalChain(e);
            return evalBinary(e);
        case EK::ListLiteral: {
            checkItems(e.args.size(), e.at);
            List items;
            items.reserve(e.args.size());
            for (const ExprPtr& a : e.args) items.push_back(evaluate(*a));
            return Value::listValue(std::move(items));
        }
        case EK::PropLiteral: {
            checkItems(e.args.size() / 2, e.at);
            PropList items;
            items.reserve(e.args.size() / 2);
            for (size_t i = 0; i + 1 < e.args.size(); i += 2) {
                Value key = evaluate(*e.args[i]);
                items.add(std::move(key), evaluate(*e.args[i + 1]));
            }
            return Value::propListValue(std::move(items));
        }
        case EK::Chunk: return evalChunk(e);
        case EK::ChunkCount: return Value::integerValue(evalChunkCount(e));
        case EK::Xtra: {
            const Value name = evaluate(*e.args[0]);
            if (name.kind != Value::Kind::String) fail(e.at, "\"xtra\" needs the Xtra's name as a string");
            return Value::xtra(name.text());
        }
        case EK::Index: return evalIndex(e);
        case EK::Property: return evalProperty(e);
        case EK::GlobalProperty: return evalGlobalProperty(e);
    }
    return Value();
}

Value Interpreter::evalCall(const Expr& e) {
    resolveCall(e);
    if (e.resolved) {
        // Extra arguments are kept aside for param(n): the general path.
        if (e.args.size() <= static_cast<const Handler*>(e.resolved)->params.size()) {
            callIntoReturned(e);
            return takeReturned();
        }
    } else if (e.function >= 0) {
        Value result;
        if (callDirectly(e, result)) return result;
    }
    return callWithArguments(e, nullptr);
}

// A handler's value read where it left it.
bool Interpreter::integerCall(const Expr& e, int32_t& into, Scratch& other) {
    Nest nest(*this, e.at);
    resolveCall(e);
    if (e.resolved == nullptr || e.args.size() > static_cast<const Handler*>(e.resolved)->params.size()) {
        const Value& v = other.hold(evalCall(e));
        if (v.kind != Value::Kind::Integer) return false;
        into = v.integer;
        return true;
    }
    callIntoReturned(e);
    if (returned_.kind == Value::Kind::Integer) {
        into = returned_.integer;
        // The value is marked as taken by its kind alone, so runHandler has nothing to clear for
        // the next call.
        returned_.kind = Value::Kind::Void;
        return true;
    }
    other.hold(takeReturned());
    return false;
}

namespace {

bool inChain(const Expr& n, int level) { return n.kind == Expr::Kind::Binary && chainLevel(n.op) == level; }

}  // namespace

// Each link is a step (a list combined item by item, a step an item), so that a chain of any
// length stays within --max-steps; a join grows one text, in time linear in its length.
Value Interpreter::evalChain(const Expr& e) {
    std::vector<const Expr*> spine;
    const Expr* n = &e;
    for (; inChain(*n, chainLevel(e.op)); n = n->args[0].get()) spine.push_back(n);
    Value acc = evaluate(*n);
    if (e.op == Op::Join || e.op == Op::JoinSpace) {
        std::string text = textForm(acc);
        for (size_t k = spine.size(); k-- > 0;) {
            step(spine[k]->at);
            Scratch right;
            const std::string added = textForm(operand(*spine[k]->args[1], right));
            const size_t space = spine[k]->op == Op::JoinSpace ? 1 : 0;
            if (text.size() + space + added.size() > limits_.maxText) checkText(text.size() + space + added.size(), spine[k]->at);
            if (space) text += ' ';
            text += added;
        }
        return Value::stringValue(std::move(text));
    }
    for (size_t k = spine.size(); k-- > 0;) {
        step(spine[k]->at);
        Scratch right;
        const Value& b = operand(*spine[k]->args[1], right);
        acc = combine(*spine[k], acc, b);
        if (acc.kind == Value::Kind::LinearList) steps(static_cast<int64_t>(acc.list()->size()), spine[k]->at);
    }
    return acc;
}

// Inline in evaluate(), as a call's steps are in the functions that make calls.
[[gnu::always_inline]] inline Value Interpreter::evalBinary(const Expr& e) {
    // The right side is left unevaluated when the left one decides. The answer is 1 or 0 and not
    // an operand: 5 and 3 gives 1.
    if (e.op == Op::And) {
        if (!truth(evaluate(*e.args[0]), e.args[0]->at)) return Value::integerValue(0);
        return Value::integerValue(truth(evaluate(*e.args[1]), e.args[1]->at) ? 1 : 0);
    }
    if (e.op == Op::Or) {
        if (truth(evaluate(*e.args[0]), e.args[0]->at)) return Value::integerValue(1);
        return Value::integerValue(truth(evaluate(*e.args[1]), e.args[1]->at) ? 1 : 0);
    }
    int64_t x = 0, y = 0;
    int32_t result = 0;
    if (integerOperand(*e.args[0], x) && integerOperand(*e.args[1], y) && integerOperation(e.op, x, y, result))
        return Value::integerValue(result);
    // The shortcut above ran nothing, so the operands can be evaluated from the start. When
    // integerBinary answers false, the finished result, of whatever kind, is already in `other`.
    if (hasIntegerOperation(e.op)) {
        Scratch other;
        if (integerBinary(e, result, other)) return Value::integerValue(result);
        return std::move(other.held());
    }
    return evalBinaryValues(e);
}

// Operands of any kind, or an operator with no shortcut.
[[gnu::always_inline]] inline Value Interpreter::evalBinaryValues(const Expr& e) {
    const Expr& left = *e.args[0];
    const Expr& right = *e.args[1];
    Scratch rightScratch;
    // The left operand read in place only when nothing runs before it is used.
    if (runsNothing(right)) {
        Scratch leftScratch;
        const Value& a = operand(left, leftScratch);
        return combine(e, a, operand(right, rightScratch));
    }
    // The right side may run a handler that changes the left variable. In x + f(), with x at 1 and
    // f setting it to 5, this copy keeps the 1.
    const Value a = evaluate(left);
    return combine(e, a, operand(right, rightScratch));
}

[[gnu::always_inline]] inline Value Interpreter::combine(const Expr& e, const Value& a, const Value& b) {
    int32_t result = 0;
    // Two integers can still arrive here, for one when an operand had to be evaluated in full.
    // What integerOperation turns down goes to applyOperator with the operands unchanged.
    if (a.kind == Value::Kind::Integer && b.kind == Value::Kind::Integer && integerOperation(e.op, a.integer, b.integer, result))
        return Value::integerValue(result);
    return applyOperator(*this, e.op, a, b, e.at);
}

}  // namespace runner
