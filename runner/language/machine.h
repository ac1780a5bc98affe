// What runs the compiled form: a function for each kind of node, which the compiler puts in
// the node. They are parts of the interpreter (its friend), reading its slots, bounds and
// calls as its tree-walking functions do, and giving the tree whatever they do not do.
#pragma once

#include "runner/language/compiled.h"
#include "runner/language/interpreter.h"

namespace runner {

struct Machine {
    // Expressions (EvaluateFn).
    static bool integerLiteral(Interpreter& in, const CompiledExpr& c, int32_t& integer, Scratch& other);
    static bool valueLiteral(Interpreter& in, const CompiledExpr& c, int32_t& integer, Scratch& other);
    static bool variable(Interpreter& in, const CompiledExpr& c, int32_t& integer, Scratch& other);
    // A binary operator other than and/or: its function for op on operands of such kinds.
    static EvaluateFn binaryOperator(Op op, const CompiledExpr& left, const CompiledExpr& right);
    // Its operands of any kind (machine.cpp).
    template <Op kOp>
    static bool binary(Interpreter& in, const CompiledExpr& c, int32_t& integer, Scratch& other);
    // The variable a statement sets in the running handler's frame, defined from now on.
    static Value& slotTarget(Interpreter& in, int32_t slot) {
        Slot& s = in.frameSlots_[slot];
        if (s.global) return *s.global;
        s.defined = true;
        return s.value;
    }
    // The value of a slot of the running handler's frame, or null when it has none.
    static const Value* slotValue(const Interpreter& in, int32_t slot) { return in.slotValue(slot); }
    static bool andOperator(Interpreter& in, const CompiledExpr& c, int32_t& integer, Scratch& other);
    static bool orOperator(Interpreter& in, const CompiledExpr& c, int32_t& integer, Scratch& other);
    static bool notOperator(Interpreter& in, const CompiledExpr& c, int32_t& integer, Scratch& other);
    static bool negate(Interpreter& in, const CompiledExpr& c, int32_t& integer, Scratch& other);
    // A call: of a handler that takes its arguments, compiled; anything else the tree's.
    static bool call(Interpreter& in, const CompiledExpr& c, int32_t& integer, Scratch& other);
    // A call of a handler that binds no globals, compiled, given no more arguments than it
    // declares; any other handler's call (handlerCall), or a call of anything else. kArgs:
    // the call's count of arguments where it is the handler's count of parameters, made for
    // it (0 to kMostArgsMade); -1 for any count.
    static constexpr int kMostArgsMade = 3;
    template <int kArgs>
    [[gnu::noinline]] static bool plainCall(Interpreter& in, const CompiledExpr& c, const Handler& h,
                                            const CompiledBody& body, int32_t& integer, Scratch& other);
    [[gnu::noinline]] static bool handlerCall(Interpreter& in, const CompiledExpr& c, int32_t& integer, Scratch& other);
    struct PlainCall;
    [[gnu::noinline]] static bool callOther(Interpreter& in, const CompiledExpr& c, int32_t& integer, Scratch& other);
    // A call's argument evaluated into the slot (above the top: it holds nothing) when it is an
    // integer; false with any other value left held, for valueInto.
    static bool integerInto(Interpreter& in, const CompiledExpr& argument, size_t slot, Scratch& held);
    static void valueInto(Interpreter& in, size_t slot, Value&& v);
    // A handler call's `count` arguments evaluated into its slots from base. A first argument that is
    // an instance makes the call the instance's own instead: true then, with its answer, once
    // release() gave the slots back.
    template <class Release>
    static bool argumentsInto(Interpreter& in, const CompiledExpr& c, size_t count, size_t base, Release&& release,
                              bool& answer, int32_t& integer, Scratch& other);
    // The value the handler just run left, answered as an expression's.
    static bool returnedValue(Interpreter& in, int32_t& integer, Scratch& other);
    [[gnu::noinline]] static bool returnedOther(Interpreter& in, Scratch& other);
    // obj.name(args): a handler of the instance obj, compiled; anything else the tree's.
    static bool methodCall(Interpreter& in, const CompiledExpr& c, int32_t& integer, Scratch& other);
    // count, getAt, add on the list where it is; false (nothing done) where the function's
    // own way must answer.
    static bool listFunction(Interpreter& in, const CompiledExpr& c, int32_t& integer, Scratch& other, bool& answered);
    // The node evaluated by the tree.
    static bool handOver(Interpreter& in, const CompiledExpr& c, int32_t& integer, Scratch& other);

    // Statements: each kind's function, run as statement<its function> (a RunFn), or as
    // nestedStatement<its function> where it reaches what sees the count of nesting.
    using StatementFn = WorkFn;
    // Takes the statement's step as the tree's statements do, then runs it; on the tree when its
    // expressions would nest past the bound (the tree reports that at its place). For a
    // statement that reaches nothing that sees its level, which it then does not count.
    // Its rare ways are calls of their own, so that the usual one keeps no registers.
    template <StatementFn kRun>
    [[gnu::always_inline]] static inline Flow statement(Interpreter& in, const CompiledStmt& c) {
        if (in.nesting_ > c.deepestNesting) return treeStatement(in, c);
        if (!in.stepBeforeCheck()) return checkedStatement<kRun>(in, c);
        return kRun(in, c, *c.tree);
    }
    // The statement whose step reached the look at the bounds.
    template <StatementFn kRun>
    [[gnu::noinline]] static Flow checkedStatement(Interpreter& in, const CompiledStmt& c) {
        in.stepCheck(c.tree->at);
        return kRun(in, c, *c.tree);
    }
    // The same, its level counted while it runs. Chosen when the statement is compiled: the
    // count's undoing after the run keeps registers that a statement of the other kind does
    // without.
    template <StatementFn kRun>
    [[gnu::always_inline]] static inline Flow nestedStatement(Interpreter& in, const CompiledStmt& c) {
        const Stmt& s = *c.tree;
        if (in.nesting_ > c.deepestNesting) return in.run(s);
        Interpreter::Nest nest(in, s.at);
        in.step(s.at);
        return kRun(in, c, s);
    }
    // A statement's functions: statement<kRun>, nestedStatement<kRun> and kRun itself, and the
    // form bodyBlock knows it by.
    struct StatementFns {
        RunFn run;
        RunFn nested;
        WorkFn work;
        StatementForm form;
    };
    template <StatementFn kRun>
    static constexpr StatementFns fns(StatementForm form = StatementForm::Other) {
        return {statement<kRun>, nestedStatement<kRun>, kRun, form};
    }
    // Whether bodyBlock runs a statement of this form as nestedStatement (else as statement):
    // a statement takes its form only where that is how its function runs it.
    static constexpr bool formCountsLevel(StatementForm form) {
        using F = StatementForm;
        return form == F::Return || form == F::Command || form == F::IfSlotLiteral || form == F::IfSlotSlot;
    }
    // A handler's body, or any block: its statements of the common forms in place
    // (machine_statement_forms.h), the others by their functions.
    [[gnu::always_inline]] static inline Flow bodyBlock(Interpreter& in, const CompiledBlock& b);
    // A branch of an if that bodyBlock runs in place: its one statement in place too where it
    // reaches nothing (return x, x = y + 1), else as any block.
    [[gnu::always_inline]] static inline Flow branch(Interpreter& in, const CompiledBlock& b);
    // The functions of a compiled statement whose expressions are compiled.
    static StatementFns statementOf(const CompiledStmt& c);
    static Flow assign(Interpreter& in, const CompiledStmt& c, const Stmt& s);
    // Inline in its statement's function: a command's call is one frame fewer.
    [[gnu::always_inline]] static inline Flow expression(Interpreter& in, const CompiledStmt& c, const Stmt& s);
    static Flow ifStatement(Interpreter& in, const CompiledStmt& c, const Stmt& s);
    static Flow repeatRange(Interpreter& in, const CompiledStmt& c, const Stmt& s);
    // How a counted repeat's rounds run its body: a block; one statement without the block's
    // loop; one that reaches neither the tree nor a handler, its nesting looked at once and its
    // work run alone (countRounds); one command, run in place.
    enum class Rounds { AnyBlock, One, Work, Command };
    template <int kBy, Rounds kRounds>
    static Flow countRounds(Interpreter& in, const CompiledStmt& c, const Stmt& s, int64_t from, int64_t to);
    static Flow repeatWhile(Interpreter& in, const CompiledStmt& c, const Stmt& s);
    static Flow exitRepeat(Interpreter& in, const CompiledStmt& c, const Stmt& s);
    static Flow nextRepeat(Interpreter& in, const CompiledStmt& c, const Stmt& s);
    static Flow exitHandler(Interpreter& in, const CompiledStmt& c, const Stmt& s);
    // These three inline in their statements' functions: a return ends every call, one frame
    // fewer in each; add(list, x) is a loop's whole body as often as not.
    [[gnu::always_inline]] static inline Flow returnStatement(Interpreter& in, const CompiledStmt& c, const Stmt& s);
    [[gnu::always_inline]] static inline Flow quickReturn(Interpreter& in, const CompiledStmt& c, const Stmt& s);
    [[gnu::always_inline]] static inline Flow quickListAdd(Interpreter& in, const CompiledStmt& c, const Stmt& s);
    // getAt(list, position) of a list in a slot, when it is the function's and answers an
    // integer; false (nothing done) otherwise.
    static bool listItem(Interpreter& in, Slot* frame, const CompiledExpr& c, int32_t position, int32_t& integer);
    // The running handler's slots; good until a call or a handler's slots taken.
    static Slot* frameSlots(Interpreter& in) { return in.frameSlots_; }
    // The statement run by the tree.
    static Flow treeStatement(Interpreter& in, const CompiledStmt& c);
    // The statements of c.treeBlock run by the tree.
    static Flow treeBlock(Interpreter& in, const CompiledStmt& c);

    static Flow block(Interpreter& in, const CompiledBlock& b) {
        for (const CompiledEntry& s : b) {
            const Flow flow = s.run(in, *s.stmt);
            if (flow != Flow::Normal) return flow;
        }
        return Flow::Normal;
    }
};

}  // namespace runner
