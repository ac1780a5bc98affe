// The integer shortcuts every operand passes through, inline where they are used: an integer
// variable or literal read, and an operator on two of them combined, without a value in
// between. Each answers false when it does not apply, having evaluated nothing.
#pragma once

#include "runner/language/interpreter.h"

namespace runner {

// An integer variable or literal, read without a value of its own; false for anything else
// (evaluated then as any operand, with its errors).
inline bool Interpreter::integerOperand(const Expr& e, int64_t& into) {
    return nesting_ + 1 <= limits_.maxNesting && integerLeaf(e, into);
}

// As integerOperand, where the caller made sure of the nesting's room.
inline bool Interpreter::integerLeaf(const Expr& e, int64_t& into) {
    if (e.kind == Expr::Kind::Variable) {
        const Value* v = lookup(e);
        if (v == nullptr || v->kind != Value::Kind::Integer) return false;
        into = v->integer;
        return true;
    }
    if (e.kind == Expr::Kind::Literal) {
        into = e.integer;
        return e.integerLiteral;
    }
    if (e.kind == Expr::Kind::Call) {
        // A handler's call is no list function: nothing to try.
        if (e.resolvedFor == generation_ && e.resolved != nullptr) return false;
        return integerFromList(e, into);
    }
    return false;
}

// An operator on two integer operands, the room for both levels looked at once.
inline bool Interpreter::integerOfOperands(const Expr& e, int32_t& result) {
    if (nesting_ + 2 > limits_.maxNesting) return false;
    int64_t x = 0, y = 0;
    ++nesting_;
    const bool done = integerLeaf(*e.args[0], x) && integerLeaf(*e.args[1], y) && integerOperation(e.op, x, y, result);
    --nesting_;
    return done;
}

inline bool Interpreter::integerResult(const Expr& e, int32_t& result) {
    if (e.kind == Expr::Kind::Literal && e.integerLiteral) {
        if (nesting_ + 1 > limits_.maxNesting) return false;
        result = e.integer;
        return true;
    }
    return e.kind == Expr::Kind::Binary && integerOfOperands(e, result);
}

inline bool Interpreter::condition(const Expr& e) {
    int32_t result = 0;
    if (e.kind == Expr::Kind::Binary && integerOfOperands(e, result)) return result != 0;
    return truth(evaluate(e), e.at);
}

}  // namespace runner
