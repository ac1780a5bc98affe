// A handler's body in its compiled form: the tree flattened into nodes that each know what
// they do (a variable of slot 3, an addition, a call of a handler) and hold a function that
// does just that, so that running one is a call through a pointer, not a walk that asks at
// every node what it is and where its variables are.
//
// Every node keeps its tree node: places, names and what a call resolved to come from there,
// and whatever the compiled form does not do itself is handed to the tree, evaluated or run
// as ever. The nesting of expressions is not counted node by node: each statement knows how
// deep its own nodes go and runs on the tree when that would pass the bound (which the tree
// then reports at its place); at the points where the tree is reached from inside (a call, a
// node handed over) the count is raised to what the tree would have counted there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <memory>
#include <new>
#include <vector>

#include "runner/language/call_stack.h"
#include "runner/language/scratch.h"
#include "runner/language/syntax.h"

namespace runner {

class Interpreter;

// The compiled form's blocks come from the C library itself, not through operator new, which
// pellumor-run counts as the run's memory (--max-memory): the form is the interpreter's own
// rendering of a tree the script already has, at most a few times its size, and the memory
// bound must pass where it passes on the tree alone.
template <typename T>
struct UncountedAllocator {
    using value_type = T;
    UncountedAllocator() = default;
    template <typename U>
    UncountedAllocator(const UncountedAllocator<U>&) noexcept {}  // NOLINT: rebinding
    T* allocate(size_t n) {
        if (n > SIZE_MAX / sizeof(T)) throw std::bad_alloc();
        void* p = std::malloc(n * sizeof(T));
        if (p == nullptr) throw std::bad_alloc();
        return static_cast<T*>(p);
    }
    void deallocate(T* p, size_t) noexcept { std::free(p); }
    template <typename U>
    bool operator==(const UncountedAllocator<U>&) const noexcept { return true; }
    template <typename U>
    bool operator!=(const UncountedAllocator<U>&) const noexcept { return false; }
};
template <typename T>
using CompiledVector = std::vector<T, UncountedAllocator<T>>;

struct CompiledExpr;
struct CompiledStmt;
struct CompiledBody;
struct Handler;

// An expression's value: true with an integer in `integer`, without a value in between;
// false with any other value held in `other`.
using EvaluateFn = bool (*)(Interpreter& in, const CompiledExpr& c, int32_t& integer, Scratch& other);
// A plain call of h (Machine::plainCall), as an expression's value.
using PlainCallFn = bool (*)(Interpreter& in, const CompiledExpr& c, const Handler& h, const CompiledBody& body,
                             int32_t& integer, Scratch& other);
using RunFn = Flow (*)(Interpreter& in, const CompiledStmt& c);
// A statement's own work, without the step and the nesting that its RunFn takes first.
using WorkFn = Flow (*)(Interpreter& in, const CompiledStmt& c, const Stmt& s);

// How a call's argument is read in place of its function (Machine::integerInto) where it is an
// integer: a slot, an integer literal, a slot plus or minus a literal; Other by its function.
enum class ArgumentForm : uint8_t { Other, Slot, Literal, SlotPlusLiteral, SlotMinusLiteral };

struct CompiledExpr {
    EvaluateFn evaluate = nullptr;
    const Expr* tree = nullptr;
    const CompiledExpr* left = nullptr;
    const CompiledExpr* right = nullptr;
    // A call's arguments, and how many.
    CompiledVector<const CompiledExpr*> args;
    uint32_t argCount = 0;
    // A variable's slot, an integer literal's value.
    int32_t slot = kNoSlot;
    int32_t integer = 0;
    // An operator's operands where they are read in place: each the slot of a variable or
    // the value of an integer literal (kept here, so that reading one follows no pointer).
    int32_t operands[2] = {0, 0};
    // How far the nesting is raised where this node reaches the tree: to its own level for a
    // call (the handler nests one more), to the level above it for a node the tree evaluates
    // (which counts itself), less what the calls around it raised already.
    int32_t raise = 0;
    // A call of a list function the compiled form does on the list where it is (its
    // arguments change nothing when evaluated again, its list a variable), unless a handler
    // of that name takes the call.
    enum class Direct : uint8_t { None, Count, GetAt, Add };
    Direct direct = Direct::None;
    ArgumentForm argumentForm = ArgumentForm::Other;
    // A list function whose arguments change nothing: the tree's own shortcut may do it on the
    // list where it is, so the call is the tree's.
    bool treeShortcut = false;
    // A call that went the plain way (Machine::plainCall) under the load numbered plainFor
    // (none is 0): its handler and that handler's body, which stay while the load does, and
    // the way made for its count of arguments.
    mutable uint64_t plainFor = 0;
    mutable const Handler* plainHandler = nullptr;
    mutable const CompiledBody* plainBody = nullptr;
    mutable PlainCallFn plainCall = nullptr;
};

// A block's statements, each with its function beside it: running one reads the entry, not
// the statement first.
struct CompiledEntry {
    RunFn run;
    const CompiledStmt* stmt;
};
using CompiledBlock = CompiledVector<CompiledEntry>;

// The forms of statement a handler's body runs in place (Machine::bodyBlock) rather than by
// their functions; Other for every other.
enum class StatementForm : uint8_t {
    Other,
    QuickReturn,        // return x, of a slot
    Return,             // return and any expression that reaches a call or the tree
    Command,            // a call as a statement
    IfSlotLiteral,      // if x < 2 then ..., any comparison
    IfSlotSlot,         // if x < y then ...
    AssignSlotLiteral,  // x = y + 1, or y - 1
    AssignSlotSlot,     // x = y + z, or y - z
};

struct CompiledStmt {
    RunFn run = nullptr;
    // What run does after its step and its nesting, for a statement whose expressions are
    // compiled; null for one the tree runs.
    WorkFn work = nullptr;
    const Stmt* tree = nullptr;
    CompiledVector<const CompiledExpr*> exprs;
    CompiledVector<CompiledBlock> blocks;
    // Its expression's operands read in place (CompiledExpr::operands), and the slot it sets.
    int32_t operands[2] = {0, 0};
    int32_t slot = kNoSlot;
    // The deepest nesting at which it runs compiled: its own expressions reach that many
    // levels below the statement's, and the bound must have room for them (past it, the tree
    // runs it and reports the bound at its place).
    int32_t deepestNesting = 0;
    // Whether its expressions reach the tree or a handler (a call, a node handed over),
    // which see the nesting counted; the others need not count it.
    bool reachesTree = true;
    StatementForm form = StatementForm::Other;
    // For an If form, which orders of its operands make the condition true (1 less, 2 equal,
    // 4 greater); for an Assign form, 1 where it subtracts.
    uint8_t formBits = 0;
    // A block left to the tree whole (a handler past the nodes a compiled form may take).
    const Block* treeBlock = nullptr;
};

// Owns the nodes; they point into the handler's tree, which outlives them.
struct CompiledBody {
    std::deque<CompiledExpr, UncountedAllocator<CompiledExpr>> exprs;
    std::deque<CompiledStmt, UncountedAllocator<CompiledStmt>> stmts;
    CompiledBlock body;
    // The handler's, for its calls: its slots and parameters, and whether it binds none of
    // its script's globals (a plain call's).
    size_t slotCount = 0;
    size_t paramCount = 0;
    bool plain = false;
};

// The compiled form of a handler's body (compiler.cpp) for the run whose nesting bound is
// maxNesting (a handler is its interpreter's alone); its nodes point into h's tree.
std::shared_ptr<const CompiledBody> compileBody(const Handler& h, int maxNesting);

}  // namespace runner
