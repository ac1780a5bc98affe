// The compiled form of a handler's body, made from its tree. A node the compiled form does
// not do itself (a chunk, a property, a function of the language, a statement it has no
// function for) is handed to the tree, which keeps all its shortcuts and errors.
#include <algorithm>
#include <iterator>
#include <memory>

#include "runner/language/compiled.h"
#include "runner/language/machine.h"
#include "runner/language/operations.h"

namespace runner {
namespace {

// Past these the tree goes on alone: the compiler's own recursion stays shallow, and a
// handler of a million statements does not take its size again in nodes.
constexpr int32_t kDeepestExpression = 64;
constexpr int kDeepestBlock = 64;
constexpr size_t kMostNodes = size_t{1} << 16;

class Compiler {
public:
    Compiler(CompiledBody& out, int maxNesting) : out_(out), maxNesting_(maxNesting) {}

    CompiledBlock block(const Block& b, int level) {
        CompiledBlock compiled;
        if (b.empty()) return compiled;
        if (level > kDeepestBlock || nodes() + b.size() > kMostNodes) {
            CompiledStmt& c = out_.stmts.emplace_back();
            c.run = Machine::treeBlock;
            c.tree = b.front().get();
            c.treeBlock = &b;
            compiled.push_back({c.run, &c});
            return compiled;
        }
        compiled.reserve(b.size());
        for (const StmtPtr& s : b) {
            const CompiledStmt& c = statement(*s, level);
            compiled.push_back({c.run, &c});
        }
        return compiled;
    }

private:
    size_t nodes() const { return out_.exprs.size() + out_.stmts.size(); }

    // depth: the node's level below its statement's (the root's is 1); raised: the level the
    // calls around it raised the nesting to.
    const CompiledExpr& expression(const Expr& e, int32_t depth, int32_t raised) {
        CompiledExpr& c = out_.exprs.emplace_back();
        c.tree = &e;
        if (depth > kDeepestExpression || nodes() > kMostNodes) return handOver(c, depth, raised);
        using EK = Expr::Kind;
        switch (e.kind) {
            case EK::Literal:
                c.evaluate = e.integerLiteral ? Machine::integerLiteral : Machine::valueLiteral;
                c.integer = e.integer;
                break;
            case EK::Variable:
                if (e.slot < 0) return handOver(c, depth, raised);
                c.evaluate = Machine::variable;
                c.slot = e.slot;
                break;
            case EK::Unary:
                c.evaluate = e.op == Op::Not ? Machine::notOperator : Machine::negate;
                c.left = &expression(*e.args[0], depth + 1, raised);
                break;
            case EK::Binary:
                if (longChain(e)) return handOver(c, depth, raised);
                c.left = &expression(*e.args[0], depth + 1, raised);
                c.right = &expression(*e.args[1], depth + 1, raised);
                c.operands[0] = inPlace(*c.left);
                c.operands[1] = inPlace(*c.right);
                c.evaluate = e.op == Op::And  ? Machine::andOperator
                             : e.op == Op::Or ? Machine::orOperator
                                              : Machine::binaryOperator(e.op, *c.left, *c.right);
                break;
            case EK::Call:
            case EK::MethodCall:
                // Whether it reaches a handler is known only when it runs: the handler may be
                // loaded later. Its arguments are evaluated at the level its handler nests in.
                c.evaluate = e.kind == EK::Call ? Machine::call : Machine::methodCall;
                c.raise = depth - raised;
                reachesTree_ = true;
                c.args.reserve(e.args.size());
                for (const ExprPtr& a : e.args) c.args.push_back(&expression(*a, depth + 1, depth));
                c.argCount = static_cast<uint32_t>(c.args.size());
                if (e.kind == EK::Call) {
                    c.direct = directFunction(e, c);
                    c.treeShortcut = runsOnTheList(e, findFunction(e.name->folded));
                }
                break;
            default: return handOver(c, depth, raised);
        }
        c.argumentForm = argumentFormOf(c);
        deepest_ = std::max(deepest_, depth);
        return c;
    }

    static ArgumentForm argumentFormOf(const CompiledExpr& c) {
        using F = ArgumentForm;
        if (c.evaluate == Machine::variable) return F::Slot;
        if (c.evaluate == Machine::integerLiteral) return F::Literal;
        if (c.tree->kind != Expr::Kind::Binary || c.left == nullptr || c.right == nullptr ||
            c.left->evaluate != Machine::variable || c.right->evaluate != Machine::integerLiteral)
            return F::Other;
        return c.tree->op == Op::Add ? F::SlotPlusLiteral : c.tree->op == Op::Subtract ? F::SlotMinusLiteral : F::Other;
    }

    static CompiledExpr::Direct directFunction(const Expr& e, const CompiledExpr& c) {
        using D = CompiledExpr::Direct;
        const DirectListFunctions& ids = directListFunctions();
        const int32_t f = findFunction(e.name->folded);
        if (!runsOnTheList(e, f) || c.args[0]->evaluate != Machine::variable) return D::None;
        return f == ids.count ? D::Count : f == ids.getAt ? D::GetAt : f == ids.setAt ? D::None : D::Add;
    }

    // What an operand read in place is read from.
    static int32_t inPlace(const CompiledExpr& c) { return c.evaluate == Machine::variable ? c.slot : c.integer; }

    // The tree counts the node's own level itself.
    CompiledExpr& handOver(CompiledExpr& c, int32_t depth, int32_t raised) {
        c.evaluate = Machine::handOver;
        c.raise = depth - 1 - raised;
        reachesTree_ = true;
        return c;
    }

    // What bodyBlock reads beside a statement's form (CompiledStmt::formBits).
    static uint8_t formBits(const CompiledStmt& c) {
        using F = StatementForm;
        if (c.form == F::AssignSlotLiteral || c.form == F::AssignSlotSlot) return c.exprs[0]->tree->op == Op::Subtract;
        if (c.form != F::IfSlotLiteral && c.form != F::IfSlotSlot) return 0;
        switch (c.exprs[0]->tree->op) {
            case Op::Less: return 1;
            case Op::LessEqual: return 1 | 2;
            case Op::Equal: return 2;
            case Op::NotEqual: return 1 | 4;
            case Op::Greater: return 4;
            case Op::GreaterEqual: return 2 | 4;
            default: return 0;
        }
    }

    const CompiledStmt& statement(const Stmt& s, int level) {
        CompiledStmt& c = out_.stmts.emplace_back();
        c.tree = &s;
        c.run = Machine::treeStatement;
        deepest_ = 0;
        reachesTree_ = false;
        using SK = Stmt::Kind;
        switch (s.kind) {
            case SK::Assign:
            case SK::PutInto: {
                const Expr& e = *s.exprs[0];
                // A join onto the variable itself grows its text in place: the tree's.
                if (s.slot < 0 || (e.kind == Expr::Kind::Binary && (e.op == Op::Join || e.op == Op::JoinSpace))) break;
                c.run = nullptr;
                c.exprs.push_back(&expression(e, 1, 0));
                break;
            }
            case SK::Expression:
                c.run = nullptr;
                c.exprs.push_back(&expression(*s.exprs[0], 1, 0));
                break;
            case SK::If:
                c.run = nullptr;
                for (const ExprPtr& e : s.exprs) c.exprs.push_back(&expression(*e, 1, 0));
                break;
            case SK::RepeatRange:
                if (s.slot < 0) break;
                c.run = nullptr;
                c.exprs.push_back(&expression(*s.exprs[0], 1, 0));
                c.exprs.push_back(&expression(*s.exprs[1], 1, 0));
                break;
            case SK::RepeatWhile:
                c.run = nullptr;
                c.exprs.push_back(&expression(*s.exprs[0], 1, 0));
                break;
            case SK::ExitRepeat: c.run = nullptr; break;
            case SK::NextRepeat: c.run = nullptr; break;
            case SK::Exit: c.run = nullptr; break;
            case SK::Return:
                c.run = nullptr;
                if (!s.exprs.empty()) c.exprs.push_back(&expression(*s.exprs[0], 1, 0));
                break;
            default: break;
        }
        c.slot = s.slot;
        if (!c.exprs.empty()) std::copy(std::begin(c.exprs[0]->operands), std::end(c.exprs[0]->operands), c.operands);
        c.deepestNesting = maxNesting_ - 1 - deepest_;
        // The statements of its blocks see its level.
        c.reachesTree = reachesTree_ || !s.blocks.empty();
        if (c.run == nullptr) {
            const Machine::StatementFns fns = Machine::statementOf(c);
            c.run = c.reachesTree ? fns.nested : fns.run;
            c.work = fns.work;
            c.form = Machine::formCountsLevel(fns.form) == c.reachesTree ? fns.form : StatementForm::Other;
            c.formBits = formBits(c);
        }
        if (c.run != Machine::treeStatement)
            for (const Block& b : s.blocks) c.blocks.push_back(block(b, level + 1));
        return c;
    }

    CompiledBody& out_;
    const int maxNesting_;
    int32_t deepest_ = 0;
    bool reachesTree_ = false;
};

}  // namespace

std::shared_ptr<const CompiledBody> compileBody(const Handler& h, int maxNesting) {
    auto body = std::allocate_shared<CompiledBody>(UncountedAllocator<CompiledBody>());
    body->body = Compiler(*body, maxNesting).block(h.body, 0);
    body->slotCount = h.slotNames.size();
    body->paramCount = h.params.size();
    body->plain = h.scriptGlobals.empty();
    return body;
}

}  // namespace runner
