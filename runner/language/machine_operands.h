// What the compiled form's node functions share (machine_expressions.cpp, machine_calls.cpp,
// machine_statements.cpp): an expression's value as an integer or held, the nesting raised
// where the tree is reached, and operands read in place by their shapes.
#pragma once

#include <cstdint>
#include <string>

#include "runner/language/machine.h"
#include "runner/language/operations.h"

namespace runner::nodes {

[[noreturn]] inline void fail(Position at, const std::string& message) {
    throw ScriptError(ScriptError::Kind::Runtime, at, message);
}

inline int32_t wrap(int64_t n) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(n))); }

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
inline bool settle(Value&& v, int32_t& integer, Scratch& other) {
    if (v.kind == Value::Kind::Integer) {
        integer = v.integer;
        return true;
    }
    other.hold(std::move(v));
    return false;
}

inline bool evaluate(Interpreter& in, const CompiledExpr& c, int32_t& integer, Scratch& other) {
    return c.evaluate(in, c, integer, other);
}

inline Value valueOf(Interpreter& in, const CompiledExpr& c) {
    int32_t integer = 0;
    Scratch other;
    if (evaluate(in, c, integer, other)) return Value::integerValue(integer);
    return std::move(other.held());
}

// A condition's truth, as the tree's: an error at the condition's place.
inline bool truthOf(Interpreter& in, const CompiledExpr& c) {
    int32_t integer = 0;
    Scratch other;
    if (evaluate(in, c, integer, other)) return integer != 0;
    return truth(other.held(), c.tree->at);
}

inline int32_t integerArgument(Interpreter& in, const CompiledExpr& c, const char* role) {
    int32_t integer = 0;
    Scratch other;
    if (evaluate(in, c, integer, other)) return integer;
    fail(c.tree->at, std::string(role) + " must be an integer, not " + literal(other.held()));
}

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
        // A slot that holds anything but VOID is defined: every store defines it. A branch on
        // the global, not a choice of pointer: the slot's own kind is read without waiting for it.
        const Slot& slot = frame[operand];
        if (__builtin_expect(slot.global == nullptr, 1)) {
            if (slot.value.kind != Value::Kind::Integer) return false;
            integer = slot.value.integer;
            return true;
        }
        if (slot.global->kind != Value::Kind::Integer) return false;
        integer = slot.global->integer;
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

// How the compiler left an operand: its shape.
inline Shape shapeOf(const CompiledExpr& c) {
    if (c.evaluate == Machine::integerLiteral) return Shape::Literal;
    if (c.evaluate == Machine::variable) return Shape::Slot;
    if (c.direct == CompiledExpr::Direct::GetAt && c.args[1]->evaluate == Machine::variable) return Shape::ListItem;
    return Shape::Any;
}

}  // namespace runner::nodes
