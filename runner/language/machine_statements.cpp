// The compiled form's statements, each begun by Machine::statement (its step, its nesting's
// room), and the common ones done whole with their operands read in place.
#include "runner/language/machine_statement_forms.h"

namespace runner {
using namespace nodes;

// The right side is evaluated in full before the target slot is looked up, because evaluating it
// may run handlers that change variables. An error in it therefore leaves the target as it was.
Flow Machine::assign(Interpreter& in, const CompiledStmt& c, const Stmt& s) {
    int32_t integer = 0;
    Scratch other;
    if (evaluate(in, *c.exprs[0], integer, other)) {
        Value& target = slotTarget(in, s.slot);
        // Setting the two fields in place is enough only where the target is an integer already or
        // holds nothing. Any other target takes a whole Value by assignment, so that what it held
        // is replaced and not merely relabelled.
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
    // The check has to come before the move, since v no longer has its value afterwards. It
    // concerns only values that hold items, assigned in a frame that has a self.
    if (v.holdsItems() && in.frames_.back().self) in.checkPropertyValue(target, v, s.at);
    target = std::move(v);
    return Flow::Normal;
}

Flow Machine::ifStatement(Interpreter& in, const CompiledStmt& c, const Stmt&) {
    // Condition k belongs to block k. The first true one decides, and the conditions after it are
    // not evaluated.
    for (size_t k = 0; k < c.exprs.size(); ++k)
        if (truthOf(in, *c.exprs[k])) return Machine::block(in, c.blocks[k]);
    // One block more than there are conditions is the else: with two conditions and three blocks,
    // blocks[2] runs when both are false.
    if (c.blocks.size() > c.exprs.size()) return Machine::block(in, c.blocks.back());
    return Flow::Normal;
}

Flow Machine::repeatRange(Interpreter& in, const CompiledStmt& c, const Stmt& s) {
    // Both bounds are read once, the start first, so a body that changes the variables they came
    // from does not alter the number of rounds.
    const int64_t from = integerArgument(in, *c.exprs[0], "a repeat's start");
    const int64_t to = integerArgument(in, *c.exprs[1], "a repeat's end");
    const CompiledBlock& body = c.blocks[0];
    using R = Rounds;
    if (body.size() == 1) {
        const CompiledStmt& only = *body[0].stmt;
        // Work leaves out the statement's own entry, so the room for its nesting is tested here,
        // once for the whole loop. A statement that reaches the tree does not qualify.
        if (only.work != nullptr && !only.reachesTree && in.nesting_ <= only.deepestNesting)
            return s.down ? countRounds<-1, R::Work>(in, c, s, from, to) : countRounds<1, R::Work>(in, c, s, from, to);
        if (only.form == StatementForm::Command)
            return s.down ? countRounds<-1, R::Command>(in, c, s, from, to) : countRounds<1, R::Command>(in, c, s, from, to);
        return s.down ? countRounds<-1, R::One>(in, c, s, from, to) : countRounds<1, R::One>(in, c, s, from, to);
    }
    return s.down ? countRounds<-1, R::AnyBlock>(in, c, s, from, to) : countRounds<1, R::AnyBlock>(in, c, s, from, to);
}

// kRounds: how each round runs the body (Rounds). For Work, a round whose two steps (the
// loop's and the statement's) reach no look at the bounds takes them at once and runs the
// statement's work alone.
template <int kBy, Machine::Rounds kRounds>
Flow Machine::countRounds(Interpreter& in, const CompiledStmt& c, const Stmt& s, int64_t from, int64_t to) {
    using R = Rounds;
    const CompiledBlock& body = c.blocks[0];
    // The one statement, when there is one (a block may be empty).
    const CompiledStmt* only = kRounds != R::AnyBlock ? body[0].stmt : nullptr;
    // The 64-bit count lets a loop end at the edge of 32 bits: up to 2147483647, i becomes
    // 2147483648 and the test fails, where an int32_t would overflow. A start already past the end
    // runs no round.
    for (int64_t i = from; kBy > 0 ? i <= to : i >= to; i += kBy) {
        const bool stepped = kRounds == R::Work && in.stepsBeforeCheck(2);
        // Near a bound the loop takes its own step here and the statement takes its own through
        // run below, so a round costs two steps either way.
        if (!stepped) in.step(s.at);
        // The slot is looked up and written anew each round, as the body may have put another
        // value there. The count itself is i: if the body sets the variable to 10 in round 1 of 1
        // to 3, round 2 still starts with 2.
        Value& counter = slotTarget(in, s.slot);
        if (counter.kind == Value::Kind::Integer) counter.integer = static_cast<int32_t>(i);
        else counter = Value::integerValue(static_cast<int32_t>(i));
        Flow flow;
        if (stepped) flow = only->work(in, *only, *only->tree);
        else if constexpr (kRounds == R::Command) flow = nestedStatement<expression>(in, *only);
        else if constexpr (kRounds == R::AnyBlock) flow = block(in, body);
        else flow = body[0].run(in, *only);
        // ExitRepeat is used up here, so an outer loop sees Normal and goes on. NextRepeat matches
        // neither test and simply leads to the next round.
        if (flow == Flow::ExitRepeat) break;
        if (flow == Flow::Exit) return flow;
    }
    return Flow::Normal;
}

Flow Machine::repeatWhile(Interpreter& in, const CompiledStmt& c, const Stmt& s) {
    const CompiledBlock& body = c.blocks[0];
    for (;;) {
        // The step is taken before the condition, so even an empty body under a condition that
        // stays true counts a step every round.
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

// Gives the same Flow as a return, but leaves returned_ and returnedAt untouched.
Flow Machine::exitHandler(Interpreter&, const CompiledStmt&, const Stmt&) { return Flow::Exit; }

namespace {

template <Op kOp>
Machine::StatementFns quickAssignOf(Shape left, Shape right) {
    using S = Shape;
    // The operators bodyBlock computes in place.
    constexpr bool kInPlace = kOp == Op::Add || kOp == Op::Subtract;
    using F = StatementForm;
    // Only addition and subtraction get a form of their own, because quickAssignByBits computes
    // nothing else. With Other, bodyBlock calls the statement's run, which has the operator built
    // in.
    if (left == S::Slot && right == S::Literal)
        return Machine::fns<quickAssign<kOp, S::Slot, S::Literal>>(kInPlace ? F::AssignSlotLiteral : F::Other);
    if (left == S::Slot && right == S::Slot)
        return Machine::fns<quickAssign<kOp, S::Slot, S::Slot>>(kInPlace ? F::AssignSlotSlot : F::Other);
    if (left == S::Literal && right == S::Slot) return Machine::fns<quickAssign<kOp, S::Literal, S::Slot>>();
    if (left == S::Slot && right == S::ListItem) return Machine::fns<quickAssign<kOp, S::Slot, S::ListItem>>();
    return Machine::fns<Machine::assign>();
}

Machine::StatementFns assignOf(const CompiledExpr& e) {
    if (e.tree->kind != Expr::Kind::Binary || e.left == nullptr || e.right == nullptr) return Machine::fns<Machine::assign>();
    const Shape l = shapeOf(*e.left), r = shapeOf(*e.right);
    switch (e.tree->op) {
        case Op::Add: return quickAssignOf<Op::Add>(l, r);
        case Op::Subtract: return quickAssignOf<Op::Subtract>(l, r);
        case Op::Multiply: return quickAssignOf<Op::Multiply>(l, r);
        case Op::Divide: return quickAssignOf<Op::Divide>(l, r);
        case Op::Mod: return quickAssignOf<Op::Mod>(l, r);
        default: return Machine::fns<Machine::assign>();
    }
}

template <Op kOp>
Machine::StatementFns quickIfOf(Shape left, Shape right) {
    using S = Shape;
    // All six comparisons can share one form, since formBits tells them apart. For x <= y, bits 0
    // and 1 are set (3): 2 and 5 give order 0, and 3 >> 0 is odd, so the first block runs.
    if (left == S::Slot && right == S::Literal) return Machine::fns<quickIf<kOp, S::Slot, S::Literal>>(StatementForm::IfSlotLiteral);
    if (left == S::Slot && right == S::Slot) return Machine::fns<quickIf<kOp, S::Slot, S::Slot>>(StatementForm::IfSlotSlot);
    return Machine::fns<Machine::ifStatement>();
}

Machine::StatementFns ifOf(const CompiledStmt& c) {
    const CompiledExpr& e = *c.exprs[0];
    // The quick forms look at one condition and at most two blocks, so a chain with further
    // conditions needs ifStatement's loop.
    if (c.exprs.size() != 1 || e.tree->kind != Expr::Kind::Binary || e.left == nullptr || e.right == nullptr)
        return Machine::fns<Machine::ifStatement>();
    const Shape l = shapeOf(*e.left), r = shapeOf(*e.right);
    switch (e.tree->op) {
        case Op::Equal: return quickIfOf<Op::Equal>(l, r);
        case Op::NotEqual: return quickIfOf<Op::NotEqual>(l, r);
        case Op::Less: return quickIfOf<Op::Less>(l, r);
        case Op::Greater: return quickIfOf<Op::Greater>(l, r);
        case Op::LessEqual: return quickIfOf<Op::LessEqual>(l, r);
        case Op::GreaterEqual: return quickIfOf<Op::GreaterEqual>(l, r);
        default: return Machine::fns<Machine::ifStatement>();
    }
}

}  // namespace

// add(list, x) as a command, x a slot or a literal: as the tree's shortcut, the list where
// it is; anything out of the ordinary the general way.
inline Flow Machine::quickListAdd(Interpreter& in, const CompiledStmt& c, const Stmt& s) {
    Slot* frame = Machine::frameSlots(in);
    const CompiledExpr& call = *c.exprs[0];
    const Expr& e = *call.tree;
    in.resolveCall(e);
    int32_t item = 0;
    const Value* l = e.resolved == nullptr ? slotValue(in, call.args[0]->slot) : nullptr;
    const CompiledExpr& added = *call.args[1];
    const bool quickItem = added.evaluate == integerLiteral ? quickOperand<Shape::Literal>(in, frame, added.integer, added, item)
                                                            : quickOperand<Shape::Slot>(in, frame, added.slot, added, item);
    // Every test comes before the first change, so expression can start the call over without
    // adding twice. A sorted list is left out because push_back would ignore its order, and
    // lastResult_ must be void already because this way does not write it.
    if (l == nullptr || l->kind != Value::Kind::LinearList || l->list().sorted() || !in.lastResult_.isVoid() || !quickItem)
        return expression(in, c, s);
    List& items = *l->list();
    if (items.size() + 1 > in.limits_.maxItems) return expression(in, c, s);
    // Read before push_back, which changes the capacity. Memory is checked only when the storage
    // had to grow: at size 4 of capacity 4 it is, at size 5 of 8 it is not.
    const bool grows = items.size() == items.capacity();
    items.push_back(Value::integerValue(item));
    if (grows) in.checkMemory(e.at);
    return Flow::Normal;
}

Machine::StatementFns Machine::statementOf(const CompiledStmt& c) {
    using SK = Stmt::Kind;
    switch (c.tree->kind) {
        case SK::Assign:
        case SK::PutInto: return assignOf(*c.exprs[0]);
        case SK::Expression:
            if (c.exprs[0]->direct == CompiledExpr::Direct::Add && shapeOf(*c.exprs[0]->args[1]) != Shape::Any)
                return fns<quickListAdd>();
            return fns<expression>(StatementForm::Command);
        case SK::If: return ifOf(c);
        case SK::RepeatRange: return fns<repeatRange>();
        case SK::RepeatWhile: return fns<repeatWhile>();
        case SK::ExitRepeat: return fns<exitRepeat>();
        case SK::NextRepeat: return fns<nextRepeat>();
        case SK::Exit: return fns<exitHandler>();
        case SK::Return:
            if (!c.exprs.empty() && shapeOf(*c.exprs[0]) == Shape::Slot) return fns<quickReturn>(StatementForm::QuickReturn);
            return fns<returnStatement>(StatementForm::Return);
        // A kind not compiled here runs from the tree. Its null work keeps repeatRange from
        // choosing Rounds::Work for it.
        default: return {treeStatement, treeStatement, nullptr, StatementForm::Other};
    }
}

// The tree's Flow is passed on unchanged, so the compiled loops and blocks around it react to an
// exit as they do to one of their own.
Flow Machine::treeStatement(Interpreter& in, const CompiledStmt& c) { return in.run(*c.tree); }

Flow Machine::treeBlock(Interpreter& in, const CompiledStmt& c) { return in.runBlock(*c.treeBlock); }

}  // namespace runner
