// The integer shortcuts every operand passes through, inline where they are used: an integer
// variable or literal read, and an operator on two of them combined, without a value in
// between. Each answers false when it does not apply, having evaluated nothing.
#pragma once

#include "runner/language/interpreter.h"

namespace runner {

// An integer variable or literal, read without a value of its own; false for anything else
// (evaluated then as any operand, with its errors).
inline bool Interpreter::integerOperand(const Expr& e, int64_t& into) {
    if (nesting_ + 1 > limits_.maxNesting) return false;
    if (e.kind == Expr::Kind::Literal) {
        into = e.integer;
        return e.integerLiteral;
    }
    if (e.kind == Expr::Kind::Call) {
        // A handler's call is no list function: nothing to try.
        if (e.resolvedFor == generation_ && e.resolved != nullptr) return false;
        return integerFromList(e, into);
    }
    if (e.kind != Expr::Kind::Variable) return false;
    const Value* v = lookup(e);
    if (v == nullptr || v->kind != Value::Kind::Integer) return false;
    into = v->integer;
    return true;
}

inline bool Interpreter::integerResult(const Expr& e, int32_t& result) {
    if (e.kind == Expr::Kind::Literal && e.integerLiteral) {
        if (nesting_ + 1 > limits_.maxNesting) return false;
        result = e.integer;
        return true;
    }
    if (e.kind != Expr::Kind::Binary || nesting_ + 1 > limits_.maxNesting) return false;
    int64_t x = 0, y = 0;
    ++nesting_;
    const bool done = integerOperand(*e.args[0], x) && integerOperand(*e.args[1], y) && integerOperation(e.op, x, y, result);
    --nesting_;
    return done;
}

inline bool Interpreter::condition(const Expr& e) {
    if (e.kind == Expr::Kind::Binary && nesting_ + 1 <= limits_.maxNesting) {
        int64_t x = 0, y = 0;
        int32_t result = 0;
        ++nesting_;
        const bool done = integerOperand(*e.args[0], x) && integerOperand(*e.args[1], y) &&
                          integerOperation(e.op, x, y, result);
        --nesting_;
        if (done) return result != 0;
    }
    return truth(evaluate(e), e.at);
}

}  // namespace runner
