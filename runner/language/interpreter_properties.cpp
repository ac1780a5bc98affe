// The interpreter's side of properties and items: x[i], x.name, the name of x, the name, and
// the statements that set them. What each kind of value has is in its family's tables
// (properties.h); the one shortcut here is an item of a linear list, the common case in loops.
#include "runner/language/interpreter.h"
#include "runner/language/integer_shortcuts.h"
#include "runner/language/properties.h"

namespace runner {
namespace {

[[noreturn]] void fail(Position at, const std::string& message) {
    throw ScriptError(ScriptError::Kind::Runtime, at, message);
}

int32_t globalEntry(const Expr& e) {
    if (e.function < 0) {
        e.function = findGlobalProperty(e.name->folded);
        if (e.function < 0) fail(e.at, "\"the " + e.name->spelled + "\" is not supported");
    }
    return e.function;
}

}  // namespace

Value Interpreter::evalIndex(const Expr& e) {
    const Expr& target = *e.args[0];
    const Expr& index = *e.args[1];
    Scratch targetScratch, indexScratch;
    // The target read in place only when nothing runs before it is used.
    const Value& t = runsNothing(index) ? operand(target, targetScratch) : targetScratch.hold(evaluate(target));
    int64_t p = 0;
    if (t.kind == Value::Kind::LinearList && integerOperand(index, p) && p >= 1 &&
        static_cast<size_t>(p) <= t.list()->size())
        return (*t.list())[static_cast<size_t>(p - 1)];
    return readIndex(*this, t, operand(index, indexScratch), e.at);
}

// x.name, the name of x; where x's kind has no such property, the function of that name
// of x, as the host reads `the length of s` and `the sqrt of 9`.
Value Interpreter::evalProperty(const Expr& e) {
    Scratch scratch;
    const Value& target = operand(*e.args[0], scratch);
    Value result;
    if (tryReadProperty(*this, target, *e.name, result, e.at)) return result;
    if (e.function == -1) {
        const int32_t found = findFunction(e.name->folded);
        e.function = found >= 0 ? found : -2;
    }
    if (e.function < 0) noProperty(target, *e.name, e.at);
    std::vector<Value> args{target};
    return callFunction(*this, e.function, e.name->spelled, args, e.at);
}

Value Interpreter::evalGlobalProperty(const Expr& e) { return readGlobalProperty(*this, globalEntry(e), e.at); }

// x.name(args): an Xtra object's method, or for any other value the language's function of
// that name with the value as its first argument (l.count(), l.add(3)).
Value Interpreter::evalMethodCall(const Expr& e) {
    ArgList args(*this);
    for (const ExprPtr& a : e.args) args.values.push_back(evaluate(*a));
    return methodCallWith(e, args.values);
}

Value Interpreter::methodCallWith(const Expr& e, std::vector<Value>& values) {
    if (values[0].kind == Value::Kind::Object) {
        if (!env_.hasMethod(e.name->folded)) fail(e.at, "unknown method \"" + e.name->spelled + "\"");
        return env_.callMethod(e.name->spelled, values, e.at);
    }
    if (values[0].kind == Value::Kind::Instance) return methodOfInstance(e, values);
    if (e.function == -1) {
        const int32_t found = findFunction(e.name->folded);
        e.function = found >= 0 ? found : -2;
    }
    if (e.function < 0)
        fail(e.at, "'." + e.name->spelled + "()' is no method of " + literal(values[0]) +
                       " (an Xtra object's method, or a function of the language such as count)");
    return callFunction(*this, e.function, e.name->spelled, values, e.at);
}

// Everything on the right is evaluated before the target's place is taken: a call may move
// the variables' slots.
void Interpreter::runSet(const Stmt& s) {
    using SK = Stmt::Kind;
    if (s.kind == SK::SetGlobalProperty) {
        const Value v = evaluate(*s.exprs[0]);
        // Looked up by name each time: setting is rare, and a statement keeps no entry.
        const int32_t entry = findGlobalProperty(s.name->folded);
        if (entry < 0) fail(s.at, "\"the " + s.name->spelled + "\" is not supported");
        writeGlobalProperty(*this, entry, v, s.at);
        return;
    }
    const Expr& target = *s.exprs[0];
    Value held;
    if (target.kind != Expr::Kind::Variable) held = evaluate(target);
    Value index;
    if (s.kind == SK::SetIndex) index = evaluate(*s.exprs[1]);
    const Value v = evaluate(*s.exprs.back());
    Value* place = &held;
    if (target.kind == Expr::Kind::Variable) {
        // The variable itself: a value it holds (a point) changes where it is.
        const Value* found = lookup(target);
        if (found == nullptr) fail(target.at, "variable \"" + target.name->spelled + "\" has no value");
        place = const_cast<Value*>(found);
    }
    if (s.kind == SK::SetIndex) writeIndex(*this, *place, index, v, s.at);
    else writeProperty(*this, *place, *s.name, v, s.at);
}

}  // namespace runner
