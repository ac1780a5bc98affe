/*
 * Makes and frees expression trees, gives operators and chunk kinds their script spelling, and
 * judges the shape of a tree for the evaluation. longChain, built on chainLevel, keeps
 * evaluateInteger from recursing down a long run of operators; changesNothing tells runsOnTheList
 * whether a call's arguments may be evaluated twice.
 */
#include "runner/language/syntax.h"

namespace runner {

ExprPtr newExpr() { return ExprPtr(new Expr()); }

// A chain of 300,000 operators is a tree as deep: its nodes go one at a time from a work
// list, each handing its children to the list, so that freeing never recurses.
void ExprDelete::operator()(Expr* e) const {
    static thread_local std::vector<Expr*> pending;
    static thread_local bool draining = false;
    pending.push_back(e);
    // Deleting a node can free another tree through its value and so enter here again on the same
    // thread; that call only adds to pending, and the loop already running frees it.
    if (draining) return;
    draining = true;
    while (!pending.empty()) {
        Expr* next = pending.back();
        pending.pop_back();
        for (ExprPtr& child : next->args) pending.push_back(child.release());
        delete next;
    }
    draining = false;
}

const char* opText(Op op) {
    switch (op) {
        case Op::None: return "";
        case Op::Add: return "+";
        case Op::Subtract: return "-";
        case Op::Multiply: return "*";
        case Op::Divide: return "/";
        case Op::Mod: return "mod";
        case Op::Equal: return "=";
        case Op::NotEqual: return "<>";
        case Op::Less: return "<";
        case Op::Greater: return ">";
        case Op::LessEqual: return "<=";
        case Op::GreaterEqual: return ">=";
        case Op::Join: return "&";
        case Op::JoinSpace: return "&&";
        case Op::Contains: return "contains";
        case Op::Starts: return "starts";
        case Op::And: return "and";
        case Op::Or: return "or";
        case Op::Negate: return "-";
        case Op::Not: return "not";
    }
    return "";
}

const char* chunkName(ChunkKind kind) {
    switch (kind) {
        case ChunkKind::Char: return "char";
        case ChunkKind::Word: return "word";
        case ChunkKind::Item: return "item";
        case ChunkKind::Line: return "line";
    }
    return "char";
}

int chainLevel(Op op) {
    switch (op) {
        case Op::Add:
        case Op::Subtract: return 1;
        case Op::Multiply:
        case Op::Divide:
        case Op::Mod: return 2;
        case Op::Join:
        case Op::JoinSpace: return 3;
        case Op::And:
        case Op::Or: return 0;
        // Each other operator is a level of its own, clear of 0 to 3: Equal gives 16 and NotEqual
        // 17, so the two never share a chain.
        default: return 10 + static_cast<int>(op);
    }
}

bool longChain(const Expr& e) {
    const int level = chainLevel(e.op);
    if (level == 0) return false;
    const Expr* n = &e;
    // The walk looks at 32 nodes at most, e included: a chain of 32 operators is long, one of 31
    // meets its leftmost operand first and is not.
    for (size_t k = 0; k < kChainByRecursion; ++k) {
        if (n->kind != Expr::Kind::Binary || chainLevel(n->op) != level) return false;
        n = n->args[0].get();
    }
    return true;
}

bool changesNothing(const Expr& e, int depth) {
    if (e.kind == Expr::Kind::Literal || e.kind == Expr::Kind::Variable) return true;
    // The root is depth 0, so operators may nest five deep (0 to 4); a sixth level answers false,
    // while literals and variables pass at any depth.
    if ((e.kind != Expr::Kind::Binary && e.kind != Expr::Kind::Unary) || depth > 4) return false;
    for (const ExprPtr& a : e.args)
        if (!changesNothing(*a, depth + 1)) return false;
    return true;
}

}  // namespace runner
