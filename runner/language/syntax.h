// The syntax tree between the parser and the interpreter. The parser resolves what it can:
// operators and chunk kinds to enums, a handler's variables to slots of its frame, names to
// entries of the script's name table (folded to lowercase, as the language ignores case, and
// as written). Nodes stay small, so that a long script's tree does not dwarf its text, and a
// tree of any depth is freed without recursion.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "runner/language/position.h"
#include "runner/language/value.h"

namespace runner {

// The function a field names where it stands for its member (the text of field "x", put ...
// into field 1): a name with a blank, which no script can call.
constexpr const char* kFieldMember = "field member";

// A name as the script wrote it and as the language compares it.
struct Name {
    std::string folded;
    std::string spelled;
    // The spelled name as a symbol's characters, made once and shared by every instance
    // whose property it names (bindProperties knows its own key by them).
    const Text& spelledText() const {
        if (spelledShared.empty()) spelledShared = Text(spelled);
        return spelledShared;
    }
    mutable Text spelledShared = {};
};
// Owns a script's names; nodes point into it (a deque: entries never move).
using NameTable = std::deque<Name>;

enum class Op : uint8_t {
    None,
    Add, Subtract, Multiply, Divide, Mod,
    Equal, NotEqual, Less, Greater, LessEqual, GreaterEqual,
    Join, JoinSpace, Contains, Starts,
    And, Or,
    Negate, Not,
};
// As the script writes it: "+", "mod", "<>", "&&".
const char* opText(Op op);

enum class ChunkKind : uint8_t { Char, Word, Item, Line };
// What put and delete do with a chunk (or a whole variable): put into, before, after, delete.
enum class ChunkEdit : uint8_t { Into, Before, After, Delete };
const char* chunkName(ChunkKind kind);

// A variable's place: a slot of the handler's frame, or (outside handlers, slot -1) the
// global of its name.
constexpr int32_t kNoSlot = -1;

struct Expr;
// Frees its tree by a work list, not by recursion (see syntax.cpp).
struct ExprDelete {
    void operator()(Expr* e) const;
};
using ExprPtr = std::unique_ptr<Expr, ExprDelete>;
ExprPtr newExpr();

struct Expr {
    enum class Kind : uint8_t {
        Literal,      // value (an integer one: integer)
        Variable,     // name, slot
        Call,         // name(args): a handler, a function or a library method
        MethodCall,   // args[0].name(args[1..])
        Unary,        // op (Negate, Not) args[0]
        Binary,       // args[0] op args[1]
        ListLiteral,  // args
        PropLiteral,  // args as property, value, property, value ...
        Chunk,        // chunk of args[0] (from args[1], to args[2] or none; lastChunk: the last, no positions)
        ChunkCount,   // the number of chunk in args[0]
        Xtra,         // xtra args[0]
        Index,        // args[0][args[1]]
        Property,     // args[0].name, the name of args[0]
        GlobalProperty,  // the name (function: its entry, once found)
    };
    Kind kind = Kind::Literal;
    Op op = Op::None;
    ChunkKind chunk = ChunkKind::Char;
    // A literal held inline: an integer (the most common) needs no Value of its own.
    bool integerLiteral = false;
    bool lastChunk = false;
    int32_t integer = 0;
    int32_t slot = kNoSlot;
    Position at;
    const Name* name = nullptr;
    // Any other literal.
    std::unique_ptr<Value> value;
    std::vector<ExprPtr> args;

    // What a call resolved to, kept by the interpreter between calls (see interpreter.cpp);
    // a method call on an instance: the handler, and the name of the script that has it.
    mutable const void* resolved = nullptr;
    mutable const std::string* resolvedScript = nullptr;
    mutable uint64_t resolvedFor = 0;
    mutable int32_t function = -1;
};

// Evaluated again, it gives the same value and changes nothing: a literal, a variable, an
// operator on such (a few levels deep).
bool changesNothing(const Expr& e, int depth = 0);

// An operand whose evaluation runs nothing (no call), so that a variable read before it
// keeps its value while it is evaluated.
inline bool runsNothing(const Expr& e) { return e.kind == Expr::Kind::Literal || e.kind == Expr::Kind::Variable; }

// Operators of one level, which a chain may mix as it leans left (1 + 2 - 3 + 4); 0 for
// and/or, which decide as they go.
int chainLevel(Op op);
// a + b + c + ... of one level leans left as deep as it is long; an author sees no nesting in
// it, so past kChainByRecursion links it is combined a link at a time, not by recursion.
constexpr size_t kChainByRecursion = 32;
bool longChain(const Expr& e);

struct Stmt;
using StmtPtr = std::unique_ptr<Stmt>;
using Block = std::vector<StmtPtr>;

struct Stmt {
    enum class Kind : uint8_t {
        Put,          // put exprs[0]
        PutInto,      // put exprs[0] into name
        Assign,       // name = exprs[0]
        Global,       // global names
        Expression,   // exprs[0], its value dropped (a call; a command is one too)
        If,           // exprs[k] guards blocks[k]; one block more is the else
        Case,         // exprs[0] of; labels[k] guard blocks[k]; hasOtherwise: the last block
        RepeatRange,  // repeat with name = exprs[0] (down) to exprs[1]: blocks[0]
        RepeatWhile,  // repeat while exprs[0]: blocks[0]
        RepeatIn,     // repeat with name in exprs[0]: blocks[0]
        ExitRepeat,
        NextRepeat,
        Exit,
        Return,       // return [exprs[0]]
        GoMovie,      // go movie exprs[0]
        GoFrame,      // go to frame exprs[0] (a number or a label)
        GoMarker,     // go loop, go next, go previous: slot -1, 0 or 1 markers on from the frame's
        Halt,
        Pass,         // pass: the handler ends, and the event it handles goes on to the next place
        Play,         // play frame exprs[0]: a go that remembers where it came from
        PlayDone,     // play done: back where the last play came from
        SetIndex,     // exprs[0][exprs[1]] = exprs[2]
        SetProperty,  // exprs[0].name = exprs[1], set the name of exprs[0] to exprs[1]
        SetGlobalProperty,  // set the name to exprs[0], the name = exprs[0]
        PutChunk,     // put exprs[0] into/before/after (edit) exprs[1], a chunk of name or name itself
        DeleteChunk,  // delete exprs[0], a chunk of name
    };
    // The parts few statements have.
    struct Rare {
        std::vector<const Name*> names;  // global
        std::vector<int32_t> slots;      // global: each name's slot in a handler
        std::vector<std::vector<ExprPtr>> labels;  // case
    };
    Kind kind = Kind::Expression;
    bool down = false;
    bool hasOtherwise = false;
    ChunkEdit edit = ChunkEdit::Into;
    int32_t slot = kNoSlot;
    Position at;
    const Name* name = nullptr;
    std::vector<ExprPtr> exprs;
    std::vector<Block> blocks;
    std::unique_ptr<Rare> rare;

    Rare& more() {
        if (!rare) rare = std::make_unique<Rare>();
        return *rare;
    }
};

struct CompiledBody;

struct Handler {
    const Name* name = nullptr;
    // Its parameters are slots 0 .. params.size() - 1; every name it uses has a slot.
    std::vector<const Name*> params;
    std::vector<const Name*> slotNames;
    // Globals declared outside the handlers of its script, which every handler of it sees,
    // with their slots here.
    std::vector<const Name*> scriptGlobals;
    std::vector<int32_t> scriptGlobalSlots;
    // The properties its script declares ("property a, b"), with their slots here: in a
    // handler run for a script instance they are that instance's properties.
    std::vector<const Name*> scriptProperties;
    std::vector<int32_t> scriptPropertySlots;
    // Where each is among its script's declared properties (the first of that name), which
    // is where an instance of the script holds it: its entries begin with them in order.
    std::vector<uint32_t> scriptPropertyPositions;
    Block body;
    Position at;
    std::shared_ptr<const NameTable> names;
    // Its body's compiled form, made at its first call (runner/language/compiled.h).
    mutable std::shared_ptr<const CompiledBody> compiled;
};

// A whole script: its handlers and the statements outside them, in order.
struct Script {
    std::vector<std::shared_ptr<Handler>> handlers;
    // Declared with "property", in order: what an instance of the script holds.
    std::vector<const Name*> properties;
    Position propertiesAt;  // the first declaration
    Block topLevel;
    std::shared_ptr<const NameTable> names;
};

// One expression with the names it uses (value()'s text).
struct Expression {
    ExprPtr root;
    std::shared_ptr<const NameTable> names;
};

}  // namespace runner
