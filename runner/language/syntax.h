// The syntax tree between the parser and the interpreter. Names are kept folded to lowercase
// (the language ignores case); `spelled` keeps a handler's or method's name as written.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "runner/language/position.h"
#include "runner/language/value.h"

namespace runner {

struct Expr;
using ExprPtr = std::unique_ptr<Expr>;

struct Expr {
    enum class Kind {
        Literal,      // value
        Variable,     // name
        Call,         // name(args): a handler, a function or a library method
        MethodCall,   // args[0].name(args[1..])
        Unary,        // op ("-", "not") args[0]
        Binary,       // args[0] op args[1]
        ListLiteral,  // args
        PropLiteral,  // args as property, value, property, value ...
        Chunk,        // chunk of args[0] (from args[1], to args[2] or none)
        ChunkCount,   // the number of chunk in args[0]
        Xtra,         // xtra args[0]
    };
    Kind kind = Kind::Literal;
    Position at;
    Value value;
    std::string name;
    std::string spelled;
    std::string op;
    // char, word, item, line
    std::string chunk;
    std::vector<ExprPtr> args;
};

struct Stmt;
using StmtPtr = std::unique_ptr<Stmt>;
using Block = std::vector<StmtPtr>;

struct Stmt {
    enum class Kind {
        Put,          // put exprs[0]
        PutInto,      // put exprs[0] into name
        Assign,       // name = exprs[0]
        Global,       // global names
        Expression,   // exprs[0], its value dropped (a call)
        Command,      // name exprs...: a handler or function called as a statement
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
    };
    Kind kind = Kind::Expression;
    Position at;
    std::string name;
    std::string spelled;
    std::vector<std::string> names;
    std::vector<ExprPtr> exprs;
    std::vector<Block> blocks;
    std::vector<std::vector<ExprPtr>> labels;
    bool down = false;
    bool hasOtherwise = false;
};

struct Handler {
    std::string name;     // folded
    std::string spelled;  // as written
    std::vector<std::string> params;
    // Globals declared outside the handlers of its script, which every handler of it sees.
    std::vector<std::string> scriptGlobals;
    Block body;
    Position at;
};

// A whole script: its handlers and the statements outside them, in order.
struct Script {
    std::vector<std::shared_ptr<Handler>> handlers;
    Block topLevel;
};

}  // namespace runner
