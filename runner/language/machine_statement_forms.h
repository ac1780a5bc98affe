// The statements done whole, with their operands read in place: inline in their own statement
// functions (machine_statements.cpp), and in a handler's body as a call runs it
// (Machine::bodyBlock), where the common ones need no function of their own. A C++ call a
// statement is most of what a short handler's call costs.
#pragma once

#include "runner/language/machine_operands.h"

namespace runner {

inline Flow Machine::expression(Interpreter& in, const CompiledStmt& c, const Stmt& s) {
    int32_t integer = 0;
    Scratch other;
    const bool isInteger = nodes::evaluate(in, *c.exprs[0], integer, other);
    // A handler called as a command leaves its value in the result.
    if (s.exprs[0]->kind == Expr::Kind::Call)
        in.lastResult_ = isInteger ? Value::integerValue(integer) : std::move(other.held());
    return Flow::Normal;
}

inline Flow Machine::returnStatement(Interpreter& in, const CompiledStmt& c, const Stmt& s) {
    if (c.exprs.empty()) {
        in.returned_.clear();
    } else {
        int32_t integer = 0;
        Scratch other;
        if (!nodes::evaluate(in, *c.exprs[0], integer, other)) {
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

// return x: the slot's integer where it holds one.
inline Flow Machine::quickReturn(Interpreter& in, const CompiledStmt& c, const Stmt& s) {
    Slot* frame = Machine::frameSlots(in);
    int32_t integer = 0;
    if (!nodes::quickOperand<nodes::Shape::Slot>(in, frame, c.exprs[0]->slot, *c.exprs[0], integer) ||
        !in.returned_.holdsNothing())
        return returnStatement(in, c, s);
    in.returned_.kind = Value::Kind::Integer;
    in.returned_.integer = integer;
    in.frames_.back().returnedAt = &s.at;
    return Flow::Exit;
}

namespace nodes {

// if x < 2 then ...: the one condition's operands read where they are, compared by op.
template <Shape kLeft, Shape kRight>
[[gnu::always_inline]] inline Flow quickIfBy(Op op, Interpreter& in, const CompiledStmt& c, const Stmt& s) {
    Slot* frame = Machine::frameSlots(in);
    int32_t x = 0, y = 0, result = 0;
    if (!(quickOperands<kLeft, kRight>(in, frame, c.operands, *c.exprs[0], x, y) && integerOperation(op, x, y, result)))
        return Machine::ifStatement(in, c, s);
    if (result != 0) return Machine::block(in, c.blocks[0]);
    if (c.blocks.size() > 1) return Machine::block(in, c.blocks[1]);
    return Flow::Normal;
}
template <Op kOp, Shape kLeft, Shape kRight>
[[gnu::always_inline]] inline Flow quickIf(Interpreter& in, const CompiledStmt& c, const Stmt& s) {
    return quickIfBy<kLeft, kRight>(kOp, in, c, s);
}
// The comparison told by the statement's formBits: one function for every comparison, without
// a switch on the operator (bodyBlock's).
template <Shape kLeft, Shape kRight>
[[gnu::always_inline]] inline Flow quickIfByBits(Interpreter& in, const CompiledStmt& c, const Stmt& s) {
    Slot* frame = Machine::frameSlots(in);
    int32_t x = 0, y = 0;
    if (!quickOperands<kLeft, kRight>(in, frame, c.operands, *c.exprs[0], x, y)) return Machine::ifStatement(in, c, s);
    const int order = (x > y) + (x >= y);  // 0 less, 1 equal, 2 greater
    if ((c.formBits >> order) & 1) return Machine::branch(in, c.blocks[0]);
    if (c.blocks.size() > 1) return Machine::branch(in, c.blocks[1]);
    return Flow::Normal;
}

// x = y + 1 with both operands read where they are and an integer stored where x holds
// nothing else; anything else the general way (which reads the operands again). compute:
// the integer result of the operator, false where it has none.
template <Shape kLeft, Shape kRight, class Compute>
[[gnu::always_inline]] inline Flow quickAssignBy(Compute compute, Interpreter& in, const CompiledStmt& c, const Stmt& s) {
    Slot* frame = Machine::frameSlots(in);
    int32_t x = 0, y = 0, result = 0;
    if (quickOperands<kLeft, kRight>(in, frame, c.operands, *c.exprs[0], x, y) && compute(x, y, result)) {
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
template <Op kOp, Shape kLeft, Shape kRight>
[[gnu::always_inline]] inline Flow quickAssign(Interpreter& in, const CompiledStmt& c, const Stmt& s) {
    return quickAssignBy<kLeft, kRight>([](int32_t x, int32_t y, int32_t& r) { return integerResult<kOp>(x, y, r); },
                                        in, c, s);
}
// An addition, or a subtraction where the statement's formBits say so, as integerOperation
// computes them (bodyBlock's).
template <Shape kLeft, Shape kRight>
[[gnu::always_inline]] inline Flow quickAssignByBits(Interpreter& in, const CompiledStmt& c, const Stmt& s) {
    const int64_t negate = -static_cast<int64_t>(c.formBits);  // 0, or all ones to subtract
    return quickAssignBy<kLeft, kRight>(
        [negate](int32_t x, int32_t y, int32_t& r) {
            r = wrap(static_cast<int64_t>(x) + ((static_cast<int64_t>(y) ^ negate) - negate));
            return true;
        },
        in, c, s);
}

}  // namespace nodes

// A branch of one statement that reaches nothing, of a form run here (return x, x = y + 1),
// as its function would run it; any other branch by Machine::block.
[[gnu::always_inline]] inline Flow Machine::branch(Interpreter& in, const CompiledBlock& b) {
    using F = StatementForm;
    using S = nodes::Shape;
    if (b.size() == 1) {
        const CompiledStmt& c = *b[0].stmt;
        switch (c.form) {
            case F::QuickReturn: return statement<quickReturn>(in, c);
            case F::AssignSlotLiteral: return statement<nodes::quickAssignByBits<S::Slot, S::Literal>>(in, c);
            case F::AssignSlotSlot: return statement<nodes::quickAssignByBits<S::Slot, S::Slot>>(in, c);
            default: break;
        }
    }
    return block(in, b);
}

// A statement of a common form run here, as its own function (CompiledEntry::run) would run
// it; any other by that function.
[[gnu::always_inline]] inline Flow Machine::bodyBlock(Interpreter& in, const CompiledBlock& b) {
    using F = StatementForm;
    using S = nodes::Shape;
    for (const CompiledEntry& e : b) {
        const CompiledStmt& c = *e.stmt;
        Flow flow;
        switch (c.form) {
            case F::QuickReturn: flow = statement<quickReturn>(in, c); break;
            case F::Return: flow = nestedStatement<returnStatement>(in, c); break;
            case F::Command: flow = nestedStatement<expression>(in, c); break;
            case F::IfSlotLiteral: flow = nestedStatement<nodes::quickIfByBits<S::Slot, S::Literal>>(in, c); break;
            case F::IfSlotSlot: flow = nestedStatement<nodes::quickIfByBits<S::Slot, S::Slot>>(in, c); break;
            case F::AssignSlotLiteral: flow = statement<nodes::quickAssignByBits<S::Slot, S::Literal>>(in, c); break;
            case F::AssignSlotSlot: flow = statement<nodes::quickAssignByBits<S::Slot, S::Slot>>(in, c); break;
            default: flow = e.run(in, c);
        }
        if (flow != Flow::Normal) return flow;
    }
    return Flow::Normal;
}

}  // namespace runner
