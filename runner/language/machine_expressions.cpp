// The compiled form's expressions: literals, variables, operators (their operands read in
// place by shape where they can be), and a node handed to the tree.
#include "runner/language/machine_operands.h"

namespace runner {
using namespace nodes;

namespace {

// Operands of which one is no integer, or integers the operator has no shortcut for.
[[gnu::noinline]] bool combine(Interpreter& in, const CompiledExpr& c, bool leftInteger, int32_t x, Scratch& left,
                               bool rightInteger, int32_t y, Scratch& right, int32_t& integer, Scratch& other) {
    // An operand that came back as an integer is only in x or y, with nothing in its Scratch, so
    // it is boxed there. applyOperator then gets two Values, both living in the caller's Scratches
    // until the result is settled.
    const Value& a = leftInteger ? left.hold(Value::integerValue(x)) : left.held();
    const Value& b = rightInteger ? right.hold(Value::integerValue(y)) : right.held();
    return settle(applyOperator(in, c.tree->op, a, b, c.tree->at), integer, other);
}

}  // namespace

// Operands of any kind: each evaluated by its own function, left first.
template <Op kOp>
bool Machine::binary(Interpreter& in, const CompiledExpr& c, int32_t& integer, Scratch& other) {
    int32_t x = 0, y = 0;
    Scratch left, right;
    // Both operands are evaluated before either kind is looked at, so the right one's calls and
    // errors happen whatever the left one is.
    const bool leftInteger = evaluate(in, *c.left, x, left);
    const bool rightInteger = evaluate(in, *c.right, y, right);
    // When integerResult declines, combine takes the operands already read, so a call among them
    // is not made twice.
    if (leftInteger && rightInteger && integerResult<kOp>(x, y, integer)) return true;
    return combine(in, c, leftInteger, x, left, rightInteger, y, right, integer, other);
}

namespace {

// Two operands read where they are (a slot, a literal): integers combined there, anything
// else the general way, which reads them again (reading changes nothing).
template <Op kOp, Shape kLeft, Shape kRight>
bool quickBinary(Interpreter& in, const CompiledExpr& c, int32_t& integer, Scratch& other) {
    // Fetched on each run and not kept, because a call may move the slots.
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
    // operands[1] is the literal's own value. With x = 4 in the example, the left side gives 13,
    // and 13 mod 7 answers 6 without a Value being built.
    if (leftInteger && integerResult<kOp>(x, c.operands[1], integer)) return true;
    Scratch right;
    // right is still empty here: passing true for rightInteger makes combine box the literal into
    // it.
    return combine(in, c, leftInteger, x, left, true, c.operands[1], right, integer, other);
}

// Chooses the function once, for the node to keep, so that running it tests no shapes. A pair not
// listed, such as two literals or a literal before an operand of shape Any, gets the general
// binary.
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

bool Machine::integerLiteral(Interpreter&, const CompiledExpr& c, int32_t& integer, Scratch&) {
    integer = c.integer;
    return true;
}

bool Machine::valueLiteral(Interpreter&, const CompiledExpr& c, int32_t& integer, Scratch& other) {
    return settle(Value(*c.tree->value), integer, other);
}

bool Machine::variable(Interpreter& in, const CompiledExpr& c, int32_t& integer, Scratch& other) {
    const Value* v = slotValue(in, c.slot);
    // This must not return, since v is read right after it.
    if (v == nullptr) Interpreter::hasNoValue(*c.tree);
    if (v->kind == Value::Kind::Integer) {
        integer = v->integer;
        return true;
    }
    // A Value of its own and not a pointer to the slot: a call in the other operand may move the
    // slots before this one is used.
    other.hold(Value(*v));
    return false;
}

// Turns the operator known when compiling into a template argument, so each node's function has
// its operator fixed. An operator without a case is left to the tree.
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
    // The right operand is not evaluated when the left is false, so its calls do not run. The
    // answer is the integer 1 or 0, never an operand's own value, and other stays untouched.
    integer = truthOf(in, *c.left) && truthOf(in, *c.right) ? 1 : 0;
    return true;
}

bool Machine::orOperator(Interpreter& in, const CompiledExpr& c, int32_t& integer, Scratch&) {
    // Here a true left operand leaves the right one unevaluated.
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
        // Negated in 64 bits because -2147483648 has no positive counterpart in 32: the 2147483648
        // it gives is cast back to -2147483648, where negating the int32_t directly would
        // overflow.
        integer = static_cast<int32_t>(-static_cast<int64_t>(x));
        return true;
    }
    const Value& v = operand.held();
    if (v.kind == Value::Kind::Float) return settle(Value::floatValue(-v.number), integer, other);
    // Neither integer nor float: negateOther decides, given the position in the source.
    return settle(negateOther(in, v, c.tree->at), integer, other);
}

bool Machine::handOver(Interpreter& in, const CompiledExpr& c, int32_t& integer, Scratch& other) {
    // The compiled operators do not count their levels in nesting_ as they run, so c.raise is
    // added before the tree, which does count, takes over.
    Raise raise(in.nesting_, c.raise);
    return settle(in.evaluate(*c.tree), integer, other);
}

}  // namespace runner
