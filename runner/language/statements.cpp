// The statements: one function for each kind, reached from runStatement's table of cases.
// Each case is a tail call, so that a statement pays for its own function alone, not for the
// registers and stack of every other kind's.
#include "runner/language/integer_shortcuts.h"
#include "runner/language/interpreter.h"

namespace runner {
namespace {

[[noreturn]] void fail(Position at, const std::string& message) {
    throw ScriptError(ScriptError::Kind::Runtime, at, message);
}

// A value of another kind is refused, not converted.
int32_t integerArgument(const Value& v, Position at, const char* role) {
    if (v.kind != Value::Kind::Integer) fail(at, std::string(role) + " must be an integer, not " + literal(v));
    return v.integer;
}

}  // namespace

// The Flow tells the caller how to go on. ExitRepeat and NextRepeat concern the innermost repeat,
// whose loop does not hand them further up; Exit passes up through the loops unchanged.
Interpreter::Flow Interpreter::runStatement(const Stmt& s) {
    using SK = Stmt::Kind;
    switch (s.kind) {
        case SK::Put: return runPut(s);
        case SK::PutInto:
        case SK::Assign: return runAssign(s);
        case SK::Global: return runGlobal(s);
        case SK::Expression: return runExpression(s);
        case SK::If: return runIf(s);
        case SK::Case: return runCase(s);
        case SK::RepeatRange: return runRepeatRange(s);
        case SK::RepeatWhile: return runRepeatWhile(s);
        case SK::RepeatIn: return runRepeatIn(s);
        case SK::ExitRepeat: return Flow::ExitRepeat;
        case SK::NextRepeat: return Flow::NextRepeat;
        case SK::Exit: return Flow::Exit;
        case SK::Return: return runReturn(s);
        case SK::SetIndex:
        case SK::SetProperty:
        case SK::SetGlobalProperty: return runSetStatement(s);
        case SK::PutChunk:
        case SK::DeleteChunk: return runChunkEdit(s);
        case SK::GoMovie: return runGoMovie(s);
        case SK::GoFrame: return runGoFrame(s);
        case SK::GoMarker: return runGoMarker(s);
        case SK::Halt: return runHalt(s);
        case SK::Play:
            env_.playFrame(evaluate(*s.exprs[0]), s.at);
            return Flow::Normal;
        case SK::PlayDone:
            env_.playDone(s.at);
            return Flow::Normal;
        case SK::Pass:
            // A return value left from before must not go out with pass, so it is cleared first.
            returned_.clear();
            event_.passed = true;
            return Flow::Exit;
    }
    return Flow::Normal;
}

Interpreter::Flow Interpreter::runPut(const Stmt& s) {
    const Value v = evaluate(*s.exprs[0]);
    env_.print("-- " + literal(v, env_.floatPrecision()));
    return Flow::Normal;
}

Interpreter::Flow Interpreter::runAssign(const Stmt& s) {
    const Expr& e = *s.exprs[0];
    int32_t result = 0;
    if (integerResult(e, result)) {
        // The target is looked up after the expression has run, so no reference to it is held
        // during the evaluation.
        Value& target = variable(s);
        if (target.holdsNothing()) {
            target.kind = Value::Kind::Integer;
            target.integer = result;
        } else {
            target = Value::integerValue(result);
        }
        return Flow::Normal;
    }
    // Where appendInPlace answers false it has left the target's text as it was, so evaluate can
    // work out the whole join from the start; right sides already read are then read again.
    if (e.kind == Expr::Kind::Binary && (e.op == Op::Join || e.op == Op::JoinSpace) && appendInPlace(s))
        return Flow::Normal;
    Value v = evaluate(e);
    Value& target = variable(s);
    // The check comes before the move, while v still has its contents and the target its old
    // value.
    if (v.holdsItems() && frames_.back().self) checkPropertyValue(target, v, s.at);
    target = std::move(v);
    return Flow::Normal;
}

// Only a Call has its value stored in lastResult_ here; a MethodCall or another kind is evaluated
// for its effects and errors, and its value is dropped.
Interpreter::Flow Interpreter::runExpression(const Stmt& s) {
    // A handler called as a command leaves its value in the result.
    if (s.exprs[0]->kind == Expr::Kind::Call) lastResult_ = evaluate(*s.exprs[0]);
    else evaluate(*s.exprs[0]);
    return Flow::Normal;
}

Interpreter::Flow Interpreter::runIf(const Stmt& s) {
    for (size_t k = 0; k < s.exprs.size(); ++k)
        if (condition(*s.exprs[k])) return runBlock(s.blocks[k]);
    // One block more than conditions is the else: with two conditions and three blocks, the third
    // runs when both fail.
    if (s.blocks.size() > s.exprs.size()) return runBlock(s.blocks.back());
    return Flow::Normal;
}

Interpreter::Flow Interpreter::runCase(const Stmt& s) {
    const Value subject = evaluate(*s.exprs[0]);
    const auto& labels = s.rare->labels;
    for (size_t k = 0; k < labels.size(); ++k)
        for (const ExprPtr& label : labels[k]) {
            bool same = false;
            try {
                same = alike(subject, evaluate(*label));
            } catch (ScriptError& e) {
                throw e.placeAt(label->at);
            }
            // The block runs outside the try, so an error in its statements is not placed at the
            // label. Labels after the match are not evaluated.
            if (same) return runBlock(s.blocks[k]);
        }
    if (s.hasOtherwise) return runBlock(s.blocks.back());
    return Flow::Normal;
}

Interpreter::Flow Interpreter::runRepeatRange(const Stmt& s) {
    const int64_t from = integerArgument(evaluate(*s.exprs[0]), s.exprs[0]->at, "a repeat's start");
    const int64_t to = integerArgument(evaluate(*s.exprs[1]), s.exprs[1]->at, "a repeat's end");
    // Both ends are fixed before the first round and i is kept apart from the script's variable,
    // so a body that changes the counter does not change the number of rounds. Being 64 bits wide,
    // i can step past an end of 2147483647 to 2147483648 and stop, where 32 bits would overflow.
    // From 3 to 1 without down runs no round and leaves the variable alone.
    for (int64_t i = from; s.down ? i >= to : i <= to; i += s.down ? -1 : 1) {
        step(s.at);
        Value& counter = variable(s);
        if (counter.kind == Value::Kind::Integer) counter.integer = static_cast<int32_t>(i);
        else counter = Value::integerValue(static_cast<int32_t>(i));
        const Flow flow = runBlock(s.blocks[0]);
        if (flow == Flow::ExitRepeat) break;
        if (flow == Flow::Exit) return flow;
    }
    return Flow::Normal;
}

Interpreter::Flow Interpreter::runRepeatWhile(const Stmt& s) {
    for (;;) {
        // Each round takes a step before its condition is read, so a loop with an empty body still
        // counts against the step bound.
        step(s.at);
        if (!condition(*s.exprs[0])) break;
        const Flow flow = runBlock(s.blocks[0]);
        if (flow == Flow::ExitRepeat) break;
        if (flow == Flow::Exit) return flow;
    }
    return Flow::Normal;
}

Interpreter::Flow Interpreter::runRepeatIn(const Stmt& s) {
    const Value list = evaluate(*s.exprs[0]);
    if (list.kind != Value::Kind::LinearList && list.kind != Value::Kind::PropertyList)
        fail(s.exprs[0]->at, "\"repeat with ... in\" needs a list, not " + literal(list));
    // The list as it is at each round: a body that changes it sees its change.
    for (size_t i = 0;; ++i) {
        // The size is read again each round while i only moves up: if the first round deletes the
        // first item of [1, 2, 3], the second reads index 1 of [2, 3] and gets 3, so 2 is skipped.
        const size_t count = list.list() ? list.list()->size() : list.props()->size();
        if (i >= count) break;
        step(s.at);
        variable(s) = list.list() ? (*list.list())[i] : (*list.props())[i].second;
        const Flow flow = runBlock(s.blocks[0]);
        if (flow == Flow::ExitRepeat) break;
        if (flow == Flow::Exit) return flow;
    }
    return Flow::Normal;
}

Interpreter::Flow Interpreter::runReturn(const Stmt& s) {
    if (s.exprs.empty()) {
        returned_.clear();
    } else if (s.exprs[0]->kind == Expr::Kind::Variable) {
        // Copied straight from the variable.
        Scratch unused;
        returned_ = operand(*s.exprs[0], unused);
    } else {
        int32_t integer = 0;
        Scratch other;
        // On false the value is in other and is moved out from there; on true it is in integer.
        if (!evaluateInteger(*s.exprs[0], integer, other)) returned_ = std::move(other.held());
        else if (returned_.holdsNothing()) {
            returned_.kind = Value::Kind::Integer;
            returned_.integer = integer;
        } else {
            returned_ = Value::integerValue(integer);
        }
    }
    // A pointer is kept, not a copy, so the statement must outlive the use of returnedAt.
    frames_.back().returnedAt = &s.at;
    return Flow::Exit;
}

Interpreter::Flow Interpreter::runGoMovie(const Stmt& s) {
    const Value name = evaluate(*s.exprs[0]);
    if (name.kind != Value::Kind::String) fail(s.exprs[0]->at, "\"go movie\" needs a movie's name as a string");
    env_.goMovie(name.text(), s.at);
    return Flow::Normal;
}

Interpreter::Flow Interpreter::runGoFrame(const Stmt& s) {
    env_.goFrame(evaluate(*s.exprs[0]), s.at);
    return Flow::Normal;
}

Interpreter::Flow Interpreter::runGoMarker(const Stmt& s) {
    env_.goMarker(s.slot, s.at);
    return Flow::Normal;
}

// An exception and not a Flow, so that halt unwinds the blocks and loops under way without each
// having to pass it up.
Interpreter::Flow Interpreter::runHalt(const Stmt& s) { throw ScriptError(ScriptError::Kind::Halt, s.at, "halt"); }

Interpreter::Flow Interpreter::runGlobal(const Stmt& s) {
    declareGlobals(s);
    return Flow::Normal;
}

Interpreter::Flow Interpreter::runSetStatement(const Stmt& s) {
    runSet(s);
    return Flow::Normal;
}

Interpreter::Flow Interpreter::runChunkEdit(const Stmt& s) {
    changeChunk(s);
    return Flow::Normal;
}

}  // namespace runner
