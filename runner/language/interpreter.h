// Runs a script's syntax tree: handlers, globals, statements and expressions, within a step
// bound and a depth bound, so that no script runs forever or exhausts the stack.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "runner/language/environment.h"
#include "runner/language/syntax.h"

namespace runner {

struct Limits {
    // Statements and loop rounds a run may take (--max-steps).
    int64_t maxSteps = 10000000;
    // Handlers active at once.
    int maxHandlerDepth = 100;
    // Expressions and statements being evaluated inside each other, handlers included.
    int maxNesting = 1200;
    // Characters of one text, items of one list.
    size_t maxText = 16u << 20;
    size_t maxItems = 1u << 20;
    // A library call that returns a non-zero code is reported and the next statement runs.
    bool keepGoing = false;
};

class Interpreter {
public:
    Interpreter(Environment& env, Limits limits = {});
    Interpreter(const Interpreter&) = delete;
    Interpreter& operator=(const Interpreter&) = delete;

    // Adds the script's handlers (a handler of the same name is replaced) and keeps the tree.
    void load(Script script);
    // The script load kept last (its top level for runTopLevel).
    const Script& lastScript() const { return *scripts_.back(); }
    // A global variable the runner sets before the script runs.
    void setGlobal(const std::string& name, Value v) { globals_[fold(name)] = std::move(v); }
    // Runs statements with the globals as their variables (a script's top level, a message
    // window line). Throws ScriptError.
    void runTopLevel(const Block& block);
    // The statements outside the handlers of every script loaded, in order, then the
    // startMovie handler when there is one.
    void runStart();
    // Parses and runs text as statements at the top level ("do"); the places of its errors
    // are in the text (Position::inText).
    void runText(const std::string& text);

    bool hasHandler(const std::string& name) const;
    std::vector<std::string> handlerNames() const;
    // Calls a handler by name (folded) with args, as a handler call of the library reaches it.
    // *returnedAt: the place of the "return" that gave the value (the handler's own when none did).
    Value callHandler(const std::string& name, const std::vector<Value>& args, Position at,
                      Position* returnedAt = nullptr);

    int64_t steps() const { return steps_; }
    // A full step budget again: each line of the message window gets its own.
    void resetSteps() { steps_ = 0; }
    Environment& environment() { return env_; }
    const Limits& limits() const { return limits_; }

    // Evaluation, for the functions (functions.cpp).
    Value evaluate(const Expr& e);
    void step(Position at);
    void checkText(const std::string& text, Position at) const;
    void checkItems(size_t count, Position at) const;

private:
    struct Frame {
        std::map<std::string, Value> locals;
        std::set<std::string> globals;
        bool topLevel = false;
        // The "return" that ended the handler.
        Position returnedAt;
    };
    enum class Flow { Normal, ExitRepeat, NextRepeat, Exit };

    Flow runBlock(const Block& block);
    Flow run(const Stmt& s);
    Flow runStatement(const Stmt& s);
    Value& variable(const std::string& name);
    Value* findVariable(const std::string& name);
    Value call(const std::string& name, const std::string& spelled, std::vector<Value> args, Position at);
    Value invoke(const Handler& h, const std::vector<Value>& args, Position at, Position* returnedAt = nullptr);
    Value evalBinary(const Expr& e);

    struct Nest {
        Interpreter& in;
        Nest(Interpreter& interpreter, Position at);
        ~Nest() { --in.nesting_; }
    };

    Environment& env_;
    Limits limits_;
    std::vector<std::shared_ptr<Script>> scripts_;
    std::map<std::string, std::shared_ptr<Handler>> handlers_;
    std::map<std::string, Value> globals_;
    std::vector<Frame> frames_;
    Value returned_;
    int64_t steps_ = 0;
    int nesting_ = 0;
    int handlerDepth_ = 0;
};

// The functions of the language (count, getAt, string, ...): the value, or false when name
// is no function of the language. Throws ScriptError for wrong arguments.
bool callFunction(Interpreter& in, const std::string& name, const std::string& spelled, std::vector<Value>& args,
                  Position at, Value& result);
// Binary operators on values: arithmetic, comparison, joining, contains, starts.
Value applyOperator(Interpreter& in, const std::string& op, const Value& a, const Value& b, Position at);
bool truth(const Value& v, Position at);
// A chunk of text: char/word/item/line from..to (1-based; to 0 for a single one).
std::string chunkOf(const std::string& text, const std::string& kind, int32_t from, int32_t to);
int32_t chunkCount(const std::string& text, const std::string& kind);

}  // namespace runner
