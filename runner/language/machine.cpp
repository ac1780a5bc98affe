// The compiled form run: each node's function does what the tree does for its node, in the
// same order, with the same steps, errors and places. An expression's value comes back as an
// integer where it is one (true), else held in the caller's scratch (false): an integer
// never comes back held, so that a caller that needs one looks at one answer.
#include "runner/language/machine.h"

#include <cstdint>
#include <string>

#include "runner/language/handler_call.h"

namespace runner {
namespace {

[[noreturn]] void fail(Position at, const std::string& message) {
    throw ScriptError(ScriptError::Kind::Runtime, at, message);
}

int32_t wrap(int64_t n) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(n))); }

// The nesting raised to what the tree counts where it is reached from a compiled node, while
// it lives (also when an error passes).
struct Raise {
    int& nesting;
    int by;
    Raise(int& n, int b) : nesting(n), by(b) { nesting += by; }
    ~Raise() { nesting -= by; }
    Raise(const Raise&) = delete;
    Raise& operator=(const Raise&) = delete;
};

// A value made by the tree or an operator, answered as the compiled form answers.
bool settle(Value&& v, int32_t& integer, Scratch& other) {
    if (v.kind == Value::Kind::Integer) {
        integer = v.integer;
        return true;
    }
    other.hold(std::move(v));
    return false;
}

bool evaluate(Interpreter& in, const CompiledExpr& c, int32_t& integer, Scratch& other) {
    return c.evaluate(in, c, integer, other);
}

Value valueOf(Interpreter& in, const CompiledExpr& c) {
    int32_t integer = 0;
    Scratch other;
    if (evaluate(in, c, integer, other)) return Value::integerValue(integer);
    return std::move(other.held());
}

// A condition's truth, as the tree's: an error at the condition's place.
bool truthOf(Interpreter& in, const CompiledExpr& c) {
    int32_t integer = 0;
    Scratch other;
    if (evaluate(in, c, integer, other)) return integer != 0;
    return truth(other.held(), c.tree->at);
}

int32_t integerArgument(Interpreter& in, const CompiledExpr& c, const char* role) {
    int32_t integer = 0;
    Scratch other;
    if (evaluate(in, c, integer, other)) return integer;
    fail(c.tree->at, std::string(role) + " must be an integer, not " + literal(other.held()));
}

// Operands of which one is no integer, or integers the operator has no shortcut for.
[[gnu::noinline]] bool combine(Interpreter& in, const CompiledExpr& c, bool leftInteger, int32_t x, Scratch& left,
                               bool rightInteger, int32_t y, Scratch& right, int32_t& integer, Scratch& other) {
    const Value& a = leftInteger ? left.hold(Value::integerValue(x)) : left.held();
    const Value& b = rightInteger ? right.hold(Value::integerValue(y)) : right.held();
    return settle(applyOperator(in, c.tree->op, a, b, c.tree->at), integer, other);
}

}  // namespace

bool Machine::listItem(Interpreter& in, Slot* frame, const CompiledExpr& c, int32_t position, int32_t& integer) {
    const Expr& e = *c.tree;
    in.resolveCall(e);
    if (e.resolved != nullptr) return false;
    const Slot& slot = frame[c.args[0]->slot];
    const Value* l = slot.global ? slot.global : &slot.value;
    if (l->kind != Value::Kind::LinearList) return false;
    const List& items = *l->list;
    if (position < 1 || static_cast<size_t>(position) > items.size()) return false;
    const Value& item = items[static_cast<size_t>(position - 1)];
    if (item.kind != Value::Kind::Integer) return false;
    integer = item.integer;
    return true;
}

namespace {

// How an operand is read: from its slot or as a literal inline, or through its own function.
// ListItem: getAt(list, i) of a list in a slot and a slot or literal i.
enum class Shape { Slot, Literal, ListItem, Any };

// The integer result of kOp on two integers; false where it has none (a division by zero,
// an operator on texts), which the operator's own way then answers.
template <Op kOp>
inline bool integerResult(int32_t x, int32_t y, int32_t& result) {
    if constexpr (kOp == Op::Divide || kOp == Op::Mod) {
        if (y == 0) return false;
        const int64_t a = x, b = y;
        result = wrap(kOp == Op::Divide ? a / b : a % b);
        return true;
    } else {
        return integerOperation(kOp, x, y, result);
    }
}

// An integer operand read where it is, without a call; false for anything else.
// An integer operand read in place, without a call; false for anything else. operand: its
// slot or its value (CompiledExpr::operands); node: the operand's node, for a list's item;
// frame: the running handler's slots, found once for a statement that calls nothing.
template <Shape kShape>
[[gnu::always_inline]] inline bool quickOperand(Interpreter& in, Slot* frame, int32_t operand, const CompiledExpr& node,
                                                int32_t& integer) {
    if constexpr (kShape == Shape::Literal) {
        integer = operand;
        return true;
    } else if constexpr (kShape == Shape::ListItem) {
        int32_t position = 0;
        return quickOperand<Shape::Slot>(in, frame, node.args[1]->slot, node, position) &&
               Machine::listItem(in, frame, node, position, integer);
    } else {
        // A slot that holds anything but VOID is defined: every store defines it.
        const Slot& slot = frame[operand];
        const Value& v = slot.global ? *slot.global : slot.value;
        if (v.kind != Value::Kind::Integer) return false;
        integer = v.integer;
        return true;
    }
}

// Both operands of an operator (whose node is e, whose operands in place are `operands`).
template <Shape kLeft, Shape kRight>
[[gnu::always_inline]] inline bool quickOperands(Interpreter& in, Slot* frame, const int32_t* operands, const CompiledExpr& e,
                                                 int32_t& x, int32_t& y) {
    return quickOperand<kLeft>(in, frame, operands[0], kLeft == Shape::ListItem ? *e.left : e, x) &&
           quickOperand<kRight>(in, frame, operands[1], kRight == Shape::ListItem ? *e.right : e, y);
}

}  // namespace

// Operands of any kind: each evaluated by its own function, left first.
template <Op kOp>
bool Machine::binary(Interpreter& in, const CompiledExpr& c, int32_t& integer, Scratch& other) {
    int32_t x = 0, y = 0;
    Scratch left, right;
    const bool leftInteger = evaluate(in, *c.left, x, left);
    const bool rightInteger = evaluate(in, *c.right, y, right);
    if (leftInteger && rightInteger && integerResult<kOp>(x, y, integer)) return true;
    return combine(in, c, leftInteger, x, left, rightInteger, y, right, integer, other);
}

namespace {

// Two operands read where they are (a slot, a literal): integers combined there, anything
// else the general way, which reads them again (reading changes nothing).
template <Op kOp, Shape kLeft, Shape kRight>
bool quickBinary(Interpreter& in, const CompiledExpr& c, int32_t& integer, Scratch& other) {
    Slot* frame = Machine::frameSlots(in);
    int32_t x = 0, y = 0;
    if (quickOperands<kLeft, kRight>(in, frame, c.operands, c, x, y) && integerResult<kOp>(x, y, integer))
        return true;
    return Machine::binary<kOp>(in, c, integer, other);
}

// (x * 3 + 1) mod 7: a left operand of any kind, a literal on the right read in place.
template <Op kOp>
bool anyWithLiteral(Interpreter& in, const CompiledExpr& c, int32_t& integer, Scratch& other) {
    int32_t x = 0;
    Scratch left;
    const bool leftInteger = evaluate(in, *c.left, x, left);
    if (leftInteger && integerResult<kOp>(x, c.operands[1], integer)) return true;
    Scratch right;
    return combine(in, c, leftInteger, x, left, true, c.operands[1], right, integer, other);
}

Shape shapeOf(const CompiledExpr& c) {
    if (c.evaluate == Machine::integerLiteral) return Shape::Literal;
    if (c.evaluate == Machine::variable) return Shape::Slot;
    if (c.direct == CompiledExpr::Direct::GetAt && c.args[1]->evaluate == Machine::variable) return Shape::ListItem;
    return Shape::Any;
}

template <Op kOp>
EvaluateFn binaryOf(Shape left, Shape right) {
    // Texts and the other operators gain nothing from shapes.
    if constexpr (!(kOp == Op::Join || kOp == Op::JoinSpace || kOp == Op::Contains || kOp == Op::Starts)) {
        using S = Shape;
        if (left == S::Slot && right == S::Literal) return quickBinary<kOp, S::Slot, S::Literal>;
        if (left == S::Slot && right == S::Slot) return quickBinary<kOp, S::Slot, S::Slot>;
        if (left == S::Literal && right == S::Slot) return quickBinary<kOp, S::Literal, S::Slot>;
        if (left == S::Slot && right == S::ListItem) return quickBinary<kOp, S::Slot, S::ListItem>;
        if (left == S::ListItem && right == S::Literal) return quickBinary<kOp, S::ListItem, S::Literal>;
        if (left == S::Any && right == S::Literal) return anyWithLiteral<kOp>;
    }
    return Machine::binary<kOp>;
}

}  // namespace

const CompiledBody& Interpreter::compiledBody(const Handler& h) {
    h.compiled = compileBody(h);
    return *h.compiled;
}

// Expressions ------------------------------------------------------------------------------

bool Machine::integerLiteral(Interpreter&, const CompiledExpr& c, int32_t& integer, Scratch&) {
    integer = c.integer;
    return true;
}

bool Machine::valueLiteral(Interpreter&, const CompiledExpr& c, int32_t& integer, Scratch& other) {
    return settle(Value(*c.tree->value), integer, other);
}

bool Machine::variable(Interpreter& in, const CompiledExpr& c, int32_t& integer, Scratch& other) {
    const Value* v = slotValue(in, c.slot);
    if (v == nullptr) Interpreter::hasNoValue(*c.tree);
    if (v->kind == Value::Kind::Integer) {
        integer = v->integer;
        return true;
    }
    other.hold(Value(*v));
    return false;
}

EvaluateFn Machine::binaryOperator(Op op, const CompiledExpr& left, const CompiledExpr& right) {
    const Shape l = shapeOf(left), r = shapeOf(right);
    switch (op) {
        case Op::Add: return binaryOf<Op::Add>(l, r);
        case Op::Subtract: return binaryOf<Op::Subtract>(l, r);
        case Op::Multiply: return binaryOf<Op::Multiply>(l, r);
        case Op::Divide: return binaryOf<Op::Divide>(l, r);
        case Op::Mod: return binaryOf<Op::Mod>(l, r);
        case Op::Equal: return binaryOf<Op::Equal>(l, r);
        case Op::NotEqual: return binaryOf<Op::NotEqual>(l, r);
        case Op::Less: return binaryOf<Op::Less>(l, r);
        case Op::Greater: return binaryOf<Op::Greater>(l, r);
        case Op::LessEqual: return binaryOf<Op::LessEqual>(l, r);
        case Op::GreaterEqual: return binaryOf<Op::GreaterEqual>(l, r);
        case Op::Join: return binaryOf<Op::Join>(l, r);
        case Op::JoinSpace: return binaryOf<Op::JoinSpace>(l, r);
        case Op::Contains: return binaryOf<Op::Contains>(l, r);
        case Op::Starts: return binaryOf<Op::Starts>(l, r);
        default: return handOver;
    }
}

bool Machine::andOperator(Interpreter& in, const CompiledExpr& c, int32_t& integer, Scratch&) {
    integer = truthOf(in, *c.left) && truthOf(in, *c.right) ? 1 : 0;
    return true;
}

bool Machine::orOperator(Interpreter& in, const CompiledExpr& c, int32_t& integer, Scratch&) {
    integer = truthOf(in, *c.left) || truthOf(in, *c.right) ? 1 : 0;
    return true;
}

bool Machine::notOperator(Interpreter& in, const CompiledExpr& c, int32_t& integer, Scratch&) {
    integer = truthOf(in, *c.left) ? 0 : 1;
    return true;
}

bool Machine::negate(Interpreter& in, const CompiledExpr& c, int32_t& integer, Scratch& other) {
    int32_t x = 0;
    Scratch operand;
    if (evaluate(in, *c.left, x, operand)) {
        integer = static_cast<int32_t>(-static_cast<int64_t>(x));
        return true;
    }
    const Value& v = operand.held();
    if (v.kind == Value::Kind::Float) return settle(Value::floatValue(-v.number), integer, other);
    return settle(negateOther(in, v, c.tree->at), integer, other);
}

bool Machine::call(Interpreter& in, const CompiledExpr& c, int32_t& integer, Scratch& other) {
    const Expr& e = *c.tree;
    in.resolveCall(e);
    const Handler* h = static_cast<const Handler*>(e.resolved);
    const size_t count = c.argCount;
    const size_t params = h == nullptr ? 0 : h->params.size();
    if (h == nullptr || count > params) return callOther(in, c, integer, other);
    Raise raise(in.nesting_, c.raise);
    Interpreter::CallSlots slots(in, *h);
    for (size_t i = 0; i < count; ++i) {
        int32_t argument = 0;
        Scratch held;
        // The slots are found after evaluating: calls among the arguments may move them.
        if (evaluate(in, *c.args[i], argument, held)) {
            Slot& into = in.slots_[slots.base + i];
            into.value.kind = Value::Kind::Integer;
            into.value.integer = argument;
            into.defined = true;
            continue;
        }
        Value& v = held.held();
        if (i == 0 && v.kind == Value::Kind::Instance) {
            // The instance's own handler, if it has one: out of the slots, which its call takes.
            slots.release();
            return settle(in.callWithArguments(e, &v), integer, other);
        }
        Slot& into = in.slots_[slots.base + i];
        into.value = std::move(v);
        into.defined = true;
    }
    for (size_t i = count; i < params; ++i) in.slots_[slots.base + i].defined = true;
    in.runHandler(*h, slots, e.at, nullptr, static_cast<uint32_t>(count));
    return returnedValue(in, integer, other);
}

bool Machine::returnedValue(Interpreter& in, int32_t& integer, Scratch& other) {
    if (in.returned_.kind == Value::Kind::Integer) {
        integer = in.returned_.integer;
        in.returned_.kind = Value::Kind::Void;
        return true;
    }
    other.hold(in.takeReturned());
    return false;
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
    List& items = *l->list;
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
    if (l->list.sorted() || items.size() + 1 > in.limits_.maxItems) return false;
    if (!isInteger && (held.held().list || held.held().props)) return false;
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
    const bool isInteger = evaluate(in, *c.args[0], first, target);
    const size_t count = c.argCount;
    const Handler* h =
        !isInteger && target.held().kind == Value::Kind::Instance ? in.rememberedMethod(e, target.held()) : nullptr;
    if (h == nullptr || count > h->params.size()) {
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
        int32_t argument = 0;
        Scratch held;
        if (evaluate(in, *c.args[i], argument, held)) {
            Slot& into = in.slots_[slots.base + i];
            into.value.kind = Value::Kind::Integer;
            into.value.integer = argument;
            into.defined = true;
            continue;
        }
        Slot& into = in.slots_[slots.base + i];
        into.value = std::move(held.held());
        into.defined = true;
    }
    for (size_t i = count; i < h->params.size(); ++i) in.slots_[slots.base + i].defined = true;
    in.runHandler(*h, slots, e.at, nullptr, static_cast<uint32_t>(count), nullptr, &self);
    return returnedValue(in, integer, other);
}

bool Machine::handOver(Interpreter& in, const CompiledExpr& c, int32_t& integer, Scratch& other) {
    Raise raise(in.nesting_, c.raise);
    return settle(in.evaluate(*c.tree), integer, other);
}

// Statements (each begun by Machine::statement) -------------------------------------------

Flow Machine::assign(Interpreter& in, const CompiledStmt& c, const Stmt& s) {
    int32_t integer = 0;
    Scratch other;
    if (evaluate(in, *c.exprs[0], integer, other)) {
        Value& target = slotTarget(in, s.slot);
        if (target.kind == Value::Kind::Integer || target.holdsNothing()) {
            target.kind = Value::Kind::Integer;
            target.integer = integer;
        } else {
            target = Value::integerValue(integer);
        }
        return Flow::Normal;
    }
    Value& v = other.held();
    Value& target = in.variable(s);
    if ((v.list || v.props) && in.frames_.back().self) in.checkPropertyValue(target, v, s.at);
    target = std::move(v);
    return Flow::Normal;
}

Flow Machine::expression(Interpreter& in, const CompiledStmt& c, const Stmt& s) {
    int32_t integer = 0;
    Scratch other;
    const bool isInteger = evaluate(in, *c.exprs[0], integer, other);
    // A handler called as a command leaves its value in the result.
    if (s.exprs[0]->kind == Expr::Kind::Call)
        in.lastResult_ = isInteger ? Value::integerValue(integer) : std::move(other.held());
    return Flow::Normal;
}

Flow Machine::ifStatement(Interpreter& in, const CompiledStmt& c, const Stmt&) {
    for (size_t k = 0; k < c.exprs.size(); ++k)
        if (truthOf(in, *c.exprs[k])) return Machine::block(in, c.blocks[k]);
    if (c.blocks.size() > c.exprs.size()) return Machine::block(in, c.blocks.back());
    return Flow::Normal;
}

Flow Machine::repeatRange(Interpreter& in, const CompiledStmt& c, const Stmt& s) {
    const int64_t from = integerArgument(in, *c.exprs[0], "a repeat's start");
    const int64_t to = integerArgument(in, *c.exprs[1], "a repeat's end");
    return s.down ? countRounds<-1>(in, c, s, from, to) : countRounds<1>(in, c, s, from, to);
}

template <int kBy>
Flow Machine::countRounds(Interpreter& in, const CompiledStmt& c, const Stmt& s, int64_t from, int64_t to) {
    const CompiledBlock& body = c.blocks[0];
    for (int64_t i = from; kBy > 0 ? i <= to : i >= to; i += kBy) {
        in.step(s.at);
        Value& counter = slotTarget(in, s.slot);
        if (counter.kind == Value::Kind::Integer) counter.integer = static_cast<int32_t>(i);
        else counter = Value::integerValue(static_cast<int32_t>(i));
        const Flow flow = block(in, body);
        if (flow == Flow::ExitRepeat) break;
        if (flow == Flow::Exit) return flow;
    }
    return Flow::Normal;
}

Flow Machine::repeatWhile(Interpreter& in, const CompiledStmt& c, const Stmt& s) {
    const CompiledBlock& body = c.blocks[0];
    for (;;) {
        in.step(s.at);
        if (!truthOf(in, *c.exprs[0])) break;
        const Flow flow = Machine::block(in, body);
        if (flow == Flow::ExitRepeat) break;
        if (flow == Flow::Exit) return flow;
    }
    return Flow::Normal;
}

Flow Machine::exitRepeat(Interpreter&, const CompiledStmt&, const Stmt&) { return Flow::ExitRepeat; }

Flow Machine::nextRepeat(Interpreter&, const CompiledStmt&, const Stmt&) { return Flow::NextRepeat; }

Flow Machine::exitHandler(Interpreter&, const CompiledStmt&, const Stmt&) { return Flow::Exit; }

Flow Machine::returnStatement(Interpreter& in, const CompiledStmt& c, const Stmt& s) {
    if (c.exprs.empty()) {
        in.returned_.clear();
    } else {
        int32_t integer = 0;
        Scratch other;
        if (!evaluate(in, *c.exprs[0], integer, other)) {
            in.returned_ = std::move(other.held());
        } else if (in.returned_.holdsNothing()) {
            in.returned_.kind = Value::Kind::Integer;
            in.returned_.integer = integer;
        } else {
            in.returned_ = Value::integerValue(integer);
        }
    }
    in.frames_.back().returnedAt = &s.at;
    return Flow::Exit;
}

namespace {

// x = y + 1 with both operands read where they are and an integer stored where x holds
// nothing else; anything else the general way (which reads the operands again).
template <Op kOp, Shape kLeft, Shape kRight>
[[gnu::always_inline]] inline Flow quickAssign(Interpreter& in, const CompiledStmt& c, const Stmt& s) {
    Slot* frame = Machine::frameSlots(in);
    int32_t x = 0, y = 0, result = 0;
    if (quickOperands<kLeft, kRight>(in, frame, c.operands, *c.exprs[0], x, y) && integerResult<kOp>(x, y, result)) {
        Slot& slot = frame[c.slot];
        Value& target = slot.global ? *slot.global : slot.value;
        if (target.kind == Value::Kind::Integer || target.holdsNothing()) {
            slot.defined = true;
            target.kind = Value::Kind::Integer;
            target.integer = result;
            return Flow::Normal;
        }
    }
    return Machine::assign(in, c, s);
}

template <Op kOp>
RunFn quickAssignOf(Shape left, Shape right) {
    using S = Shape;
    if (left == S::Slot && right == S::Literal) return Machine::statement<quickAssign<kOp, S::Slot, S::Literal>>;
    if (left == S::Slot && right == S::Slot) return Machine::statement<quickAssign<kOp, S::Slot, S::Slot>>;
    if (left == S::Literal && right == S::Slot) return Machine::statement<quickAssign<kOp, S::Literal, S::Slot>>;
    if (left == S::Slot && right == S::ListItem) return Machine::statement<quickAssign<kOp, S::Slot, S::ListItem>>;
    return Machine::statement<Machine::assign>;
}

RunFn assignOf(const CompiledExpr& e) {
    if (e.tree->kind != Expr::Kind::Binary || e.left == nullptr || e.right == nullptr) return Machine::statement<Machine::assign>;
    const Shape l = shapeOf(*e.left), r = shapeOf(*e.right);
    switch (e.tree->op) {
        case Op::Add: return quickAssignOf<Op::Add>(l, r);
        case Op::Subtract: return quickAssignOf<Op::Subtract>(l, r);
        case Op::Multiply: return quickAssignOf<Op::Multiply>(l, r);
        case Op::Divide: return quickAssignOf<Op::Divide>(l, r);
        case Op::Mod: return quickAssignOf<Op::Mod>(l, r);
        default: return Machine::statement<Machine::assign>;
    }
}

// if x < 2 then ...: the one condition's operands read where they are.
template <Op kOp, Shape kLeft, Shape kRight>
[[gnu::always_inline]] inline Flow quickIf(Interpreter& in, const CompiledStmt& c, const Stmt& s) {
    Slot* frame = Machine::frameSlots(in);
    int32_t x = 0, y = 0, result = 0;
    if (!(quickOperands<kLeft, kRight>(in, frame, c.operands, *c.exprs[0], x, y) && integerOperation(kOp, x, y, result)))
        return Machine::ifStatement(in, c, s);
    if (result != 0) return Machine::block(in, c.blocks[0]);
    if (c.blocks.size() > 1) return Machine::block(in, c.blocks[1]);
    return Flow::Normal;
}

template <Op kOp>
RunFn quickIfOf(Shape left, Shape right) {
    using S = Shape;
    if (left == S::Slot && right == S::Literal) return Machine::statement<quickIf<kOp, S::Slot, S::Literal>>;
    if (left == S::Slot && right == S::Slot) return Machine::statement<quickIf<kOp, S::Slot, S::Slot>>;
    return Machine::statement<Machine::ifStatement>;
}

RunFn ifOf(const CompiledStmt& c) {
    const CompiledExpr& e = *c.exprs[0];
    if (c.exprs.size() != 1 || e.tree->kind != Expr::Kind::Binary || e.left == nullptr || e.right == nullptr)
        return Machine::statement<Machine::ifStatement>;
    const Shape l = shapeOf(*e.left), r = shapeOf(*e.right);
    switch (e.tree->op) {
        case Op::Equal: return quickIfOf<Op::Equal>(l, r);
        case Op::NotEqual: return quickIfOf<Op::NotEqual>(l, r);
        case Op::Less: return quickIfOf<Op::Less>(l, r);
        case Op::Greater: return quickIfOf<Op::Greater>(l, r);
        case Op::LessEqual: return quickIfOf<Op::LessEqual>(l, r);
        case Op::GreaterEqual: return quickIfOf<Op::GreaterEqual>(l, r);
        default: return Machine::statement<Machine::ifStatement>;
    }
}

}  // namespace

// return x: the slot's integer where it holds one.
Flow Machine::quickReturn(Interpreter& in, const CompiledStmt& c, const Stmt& s) {
    Slot* frame = Machine::frameSlots(in);
    int32_t integer = 0;
    if (!quickOperand<Shape::Slot>(in, frame, c.exprs[0]->slot, *c.exprs[0], integer) || !in.returned_.holdsNothing())
        return returnStatement(in, c, s);
    in.returned_.kind = Value::Kind::Integer;
    in.returned_.integer = integer;
    in.frames_.back().returnedAt = &s.at;
    return Flow::Exit;
}

// add(list, x) as a command, x a slot or a literal: as the tree's shortcut, the list where
// it is; anything out of the ordinary the general way.
Flow Machine::quickListAdd(Interpreter& in, const CompiledStmt& c, const Stmt& s) {
    Slot* frame = Machine::frameSlots(in);
    const CompiledExpr& call = *c.exprs[0];
    const Expr& e = *call.tree;
    in.resolveCall(e);
    int32_t item = 0;
    const Value* l = e.resolved == nullptr ? slotValue(in, call.args[0]->slot) : nullptr;
    const CompiledExpr& added = *call.args[1];
    const bool quickItem = added.evaluate == integerLiteral ? quickOperand<Shape::Literal>(in, frame, added.integer, added, item)
                                                            : quickOperand<Shape::Slot>(in, frame, added.slot, added, item);
    if (l == nullptr || l->kind != Value::Kind::LinearList || l->list.sorted() || !in.lastResult_.isVoid() || !quickItem)
        return expression(in, c, s);
    List& items = *l->list;
    if (items.size() + 1 > in.limits_.maxItems) return expression(in, c, s);
    const bool grows = items.size() == items.capacity();
    items.push_back(Value::integerValue(item));
    if (grows) in.checkMemory(e.at);
    return Flow::Normal;
}

RunFn Machine::statementOf(const CompiledStmt& c) {
    using SK = Stmt::Kind;
    switch (c.tree->kind) {
        case SK::Assign:
        case SK::PutInto: return assignOf(*c.exprs[0]);
        case SK::Expression:
            if (c.exprs[0]->direct == CompiledExpr::Direct::Add && shapeOf(*c.exprs[0]->args[1]) != Shape::Any)
                return statement<quickListAdd>;
            return statement<expression>;
        case SK::If: return ifOf(c);
        case SK::RepeatRange: return statement<repeatRange>;
        case SK::RepeatWhile: return statement<repeatWhile>;
        case SK::ExitRepeat: return statement<exitRepeat>;
        case SK::NextRepeat: return statement<nextRepeat>;
        case SK::Exit: return statement<exitHandler>;
        case SK::Return:
            if (!c.exprs.empty() && shapeOf(*c.exprs[0]) == Shape::Slot) return statement<quickReturn>;
            return statement<returnStatement>;
        default: return treeStatement;
    }
}

Flow Machine::treeStatement(Interpreter& in, const CompiledStmt& c) { return in.run(*c.tree); }

Flow Machine::treeBlock(Interpreter& in, const CompiledStmt& c) { return in.runBlock(*c.treeBlock); }

}  // namespace runner
