// The interpreter's shortcuts: integers read and combined without a value in between, texts
// joined where they are, the list functions run on the list where it is. Each answers false
// when it does not apply, and the tree is then evaluated as ever, errors and all: only
// operands that change nothing when evaluated again are read twice that way.
#include "runner/language/interpreter.h"
#include "runner/language/integer_shortcuts.h"

namespace runner {

namespace {

// What a join onto a text may add where the text is: a value read from variables and literals
// alone (an operator on them, a chunk of one), which changes nothing, the text included.
bool readsOnly(const Expr& e, int depth = 0) {
    if (e.kind == Expr::Kind::Literal || e.kind == Expr::Kind::Variable) return true;
    const bool reads = e.kind == Expr::Kind::Binary || e.kind == Expr::Kind::Unary || e.kind == Expr::Kind::Chunk ||
                       e.kind == Expr::Kind::ChunkCount;
    if (!reads || depth > 4) return false;
    for (const ExprPtr& a : e.args)
        if (a && !readsOnly(*a, depth + 1)) return false;
    return true;
}

}  // namespace

const DirectListFunctions& directListFunctions() {
    static const DirectListFunctions ids{findFunction("count"), findFunction("getat"), findFunction("setat"),
                                   findFunction("add"), findFunction("append")};
    return ids;
}

bool runsOnTheList(const Expr& call, int32_t f) {
    const DirectListFunctions& ids = directListFunctions();
    const size_t n = call.args.size();
    const bool known = (f == ids.count && n == 1) || (f == ids.getAt && n == 2) || (f == ids.setAt && n == 3) ||
                       ((f == ids.add || f == ids.append) && n == 2);
    if (!known) return false;
    for (const ExprPtr& a : call.args)
        if (!changesNothing(*a)) return false;
    return true;
}

// s = s & x (or &&) with x read from variables and literals alone (s = s & item i of t): the
// text grows where it is, so that joining in a loop takes time linear in the text's length.
bool Interpreter::appendInPlace(const Stmt& s) {
    // s = s & a, and the longer forms authors write, s = s & a & RETURN: the tree leans left,
    // s at its bottom, each right side read from variables and literals.
    constexpr size_t kMostJoins = 8;
    const Expr* joins[kMostJoins];
    size_t count = 0;
    const Expr* left = s.exprs[0].get();
    while (left->kind == Expr::Kind::Binary && (left->op == Op::Join || left->op == Op::JoinSpace)) {
        if (count == kMostJoins || !readsOnly(*left->args[1])) return false;
        joins[count++] = left;
        left = left->args[0].get();
    }
    if (count == 0 || left->kind != Expr::Kind::Variable || left->name->folded != s.name->folded) return false;
    const Value* current = lookup(*left);
    if (current == nullptr || current->kind != Value::Kind::String) return false;
    Value& target = variable(s);
    if (&target != current) return false;
    const Expr& e = *s.exprs[0];
    // The tree's levels, looked at in its order: the joins down the left side, s at the
    // bottom, then each right side a level below its join, the innermost first.
    const int level = nesting_;
    struct Restore {
        int& nesting;
        int level;
        ~Restore() { nesting = level; }
    } restore{nesting_, level};
    for (size_t k = 0; k < count; ++k)
        if (++nesting_ > limits_.maxNesting) nestedTooDeeply(joins[k]->at);
    {
        Nest leftNest(*this, left->at);
    }
    // The texts first: a right side that is s itself reads s as it was (then it is no
    // shortcut: s is read whole).
    Scratch scratch[kMostJoins];
    const Value* added[kMostJoins];
    size_t more = 0;
    for (size_t k = count; k-- > 0;) {
        nesting_ = level + 1 + static_cast<int>(k);
        const Value& v = operand(*joins[k]->args[1], scratch[k]);
        if (&v == &target) return false;
        added[k] = &v;
        more += (joins[k]->op == Op::JoinSpace ? 1 : 0) + (v.kind == Value::Kind::String || v.kind == Value::Kind::Symbol ? v.text().size() : 0);
    }
    nesting_ = level;
    // As applyOperator bounds a join.
    if (target.text().size() + more + 1 > limits_.maxText) checkText(target.text().size() + more, e.at);
    for (size_t k = count; k-- > 0;) {
        const Value& v = *added[k];
        const std::string form = v.kind == Value::Kind::String || v.kind == Value::Kind::Symbol ? std::string() : textForm(v);
        const std::string& text = v.kind == Value::Kind::String || v.kind == Value::Kind::Symbol ? v.text().str() : form;
        if (target.text().size() + text.size() + 1 > limits_.maxText) checkText(target.text().size() + text.size() + 1, e.at);
        std::string& chars = target.ownText().mutate();
        if (joins[k]->op == Op::JoinSpace) chars += ' ';
        chars += text;
    }
    return true;
}

// count, getAt, setAt, add and append on a linear list, with arguments that can be evaluated
// again: done on the list where it is, without copying it into an argument list. Anything
// out of the ordinary (another kind, a position outside, a list as the item) is left to the
// function itself, which evaluates the arguments again and gives its own answer or error.
bool Interpreter::callDirectly(const Expr& e, Value& result) {
    const DirectListFunctions& ids = directListFunctions();
    const int32_t f = e.function;
    if (!runsOnTheList(e, f)) return false;
    Scratch listScratch;
    const Value& l = operand(*e.args[0], listScratch);
    if (l.kind != Value::Kind::LinearList) return false;
    // A sorted list's add and setAt keep or end its order: the functions' own work.
    if (l.list().sorted() && f != ids.count && f != ids.getAt) return false;
    List& items = *l.list();
    if (f == ids.count) {
        result = Value::integerValue(static_cast<int32_t>(items.size()));
        return true;
    }
    if (f == ids.add || f == ids.append) {
        Scratch itemScratch;
        const Value& item = operand(*e.args[1], itemScratch);
        if (item.holdsItems() || items.size() + 1 > limits_.maxItems) return false;
        // An integer adds to the memory taken only when the list grows its room.
        if (item.kind != Value::Kind::Integer) checkMemory(e.at);
        const bool grows = items.size() == items.capacity();
        items.push_back(item);
        if (grows) checkMemory(e.at);
        return true;
    }
    int64_t p = 0;
    if (!integerOperand(*e.args[1], p)) {
        Scratch positionScratch;
        const Value& position = operand(*e.args[1], positionScratch);
        if (position.kind != Value::Kind::Integer) return false;
        p = position.integer;
    }
    if (p < 1 || static_cast<size_t>(p) > items.size()) return false;
    if (f == ids.getAt) {
        result = items[static_cast<size_t>(p - 1)];
        return true;
    }
    Scratch itemScratch;
    const Value& item = operand(*e.args[2], itemScratch);
    if (item.holdsItems()) return false;
    items[static_cast<size_t>(p - 1)] = item;
    return true;
}

// count() or getAt() of a list that answers an integer: they change nothing, so that when
// the answer is no integer the call is simply made again as ever.
bool Interpreter::integerFromList(const Expr& e, int64_t& into) {
    resolveCall(e);
    const DirectListFunctions& ids = directListFunctions();
    if (e.resolved != nullptr || (e.function != ids.getAt && e.function != ids.count)) return false;
    Nest nest(*this, e.at);
    Value result;
    if (!callDirectly(e, result) || result.kind != Value::Kind::Integer) return false;
    into = result.integer;
    return true;
}

// Each kind its own function, reached by a tail call: a literal or a call pays for none of
// the others' registers.
bool Interpreter::evaluateInteger(const Expr& e, int32_t& into, Scratch& other) {
    switch (e.kind) {
        case Expr::Kind::Literal:
            if (!e.integerLiteral) break;
            {
                Nest nest(*this, e.at);
            }
            into = e.integer;
            return true;
        case Expr::Kind::Variable: return integerVariable(e, into, other);
        case Expr::Kind::Binary:
            // A long chain of one operator goes a link at a time (evaluate), not by recursion.
            if (!hasIntegerOperation(e.op) || longChain(e)) break;
            return integerBinaryNested(e, into, other);
        case Expr::Kind::Call: return integerCall(e, into, other);
        default: break;
    }
    return integerOther(e, into, other);
}

bool Interpreter::integerVariable(const Expr& e, int32_t& into, Scratch& other) {
    Nest nest(*this, e.at);
    const Value& v = valueOf(e);
    if (v.kind == Value::Kind::Integer) {
        into = v.integer;
        return true;
    }
    other.hold(Value(v));
    return false;
}

bool Interpreter::integerBinaryNested(const Expr& e, int32_t& into, Scratch& other) {
    Nest nest(*this, e.at);
    return integerBinary(e, into, other);
}

bool Interpreter::integerOther(const Expr& e, int32_t& into, Scratch& other) {
    const Value& v = other.hold(evaluate(e));
    if (v.kind != Value::Kind::Integer) return false;
    into = v.integer;
    return true;
}

bool Interpreter::integerBinary(const Expr& e, int32_t& into, Scratch& other) {
    int32_t x = 0, y = 0;
    Scratch left, right;
    const bool leftInteger = evaluateInteger(*e.args[0], x, left);
    const bool rightInteger = evaluateInteger(*e.args[1], y, right);
    if (leftInteger && rightInteger && integerOperation(e.op, x, y, into)) return true;
    const Value& a = leftInteger ? left.hold(Value::integerValue(x)) : left.held();
    const Value& b = rightInteger ? right.hold(Value::integerValue(y)) : right.held();
    const Value& result = other.hold(applyOperator(*this, e.op, a, b, e.at));
    if (result.kind != Value::Kind::Integer) return false;
    into = result.integer;
    return true;
}

}  // namespace runner
