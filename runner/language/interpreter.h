// Runs a script's syntax tree: handlers, globals, statements and expressions, within a step
// bound, a depth bound and a memory bound, so that no script runs forever, exhausts the
// stack or takes the machine's memory.
//
// A handler's variables live in slots of one stack, which grows as calls nest: no reference
// into it outlives the evaluation of an operand. Slots above the top stay built and empty,
// so that a call builds nothing. A slot that a "global" statement bound refers to the global.
// Calls remember what they reached until a load changes the handlers.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "runner/language/call_stack.h"
#include "runner/language/environment.h"
#include "runner/language/limits.h"
#include "runner/language/run_bounds.h"
#include "runner/language/operations.h"
#include "runner/language/scratch.h"
#include "runner/language/variables.h"
#include "runner/language/syntax.h"

namespace runner {


class Interpreter : public RunBounds, public Variables {
public:
    Interpreter(Environment& env, Limits limits = {});
    Interpreter(const Interpreter&) = delete;
    Interpreter& operator=(const Interpreter&) = delete;

    // Adds the script's handlers (a handler of the same name is replaced) and keeps the tree.
    void load(Script script);
    // The script load kept last (its top level for runTopLevel).
    const Script& lastScript() const { return *scripts_.back(); }
    // The globals that hold a value (not VOID), by name as the scripts spell them, in the
    // order of their names (globals.cpp): showGlobals, the globals.
    std::vector<std::pair<std::string, Value>> globalsWithValues() const;
    // Lets go of the last script loaded when it defines no handler, once it has run.
    void forgetLastScriptIfBare();
    // Runs statements with the globals as their variables (a script's top level, a message
    // window line). Throws ScriptError.
    void runTopLevel(const Block& block);
    // The statements outside the handlers of every script loaded, in order.
    void runTopLevels();
    // Those, then the startMovie handler when there is one.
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

    // Parent and behaviour scripts (instances.cpp) -----------------------------------
    // Adds a script of its own, reached by its name (script "bird"); its top level does not
    // run. Throws ScriptError when a script of that name is already there.
    void loadNamed(const std::string& name, Script script, Position at = {});
    bool hasScript(const std::string& folded) const { return namedScripts_.count(folded) != 0; }
    // new(script "name", args): an instance with the script's properties VOID, then its
    // "on new" with the instance as `me`; answers what that returns (without such a handler,
    // the instance).
    Value newInstance(const Value& script, const std::vector<Value>& args, Position at);
    // obj.name, the name of obj: the instance's own property, else its ancestors'.
    Value property(const Value& instance, const std::string& folded, Position at) const;
    void setProperty(const Value& instance, const std::string& folded, Value v, Position at);
    // A handler of the instance args[0] (or of its ancestors) called with args, args[0] as
    // `me`; false when none of them has it.
    bool callOnInstance(const std::string& folded, std::vector<Value>& args, Position at, Value& result);
    // A behaviour for the sprite of a channel (0: the frame script): an instance of the
    // script with those properties set (added when the script does not declare them) and
    // spriteNum the channel, then its "on new".
    Value makeBehaviour(int32_t channel, const std::string& scriptName, const PropList& properties, Position at);
    // The same, attached to the channel's sprite.
    void attachBehaviour(int32_t channel, const std::string& scriptName, const PropList& properties, Position at);
    const std::map<int32_t, std::vector<Value>>& behaviours() const { return behaviours_; }
    // The handlers of every parent and behaviour script (their spelling): what a message to
    // a sprite may reach, whichever behaviours its span brings.
    std::vector<std::string> scriptHandlerNames() const;
    // Whether a behaviour of the channel's sprite has the handler.
    bool spriteTakes(int32_t channel, const std::string& folded) const;
    // The behaviours of a sprite end with its span.
    void endBehaviours(int32_t channel) { behaviours_.erase(channel); }
    // A message to the sprite of a channel, as the host routes a sprite's event: to each of
    // its behaviours that has the handler, with itself as `me` before args (stopEvent in one
    // keeps it from the rest and from every place after); where none had it, or one said
    // `pass`, to the places after the behaviours (the environment's: the member's script, the
    // frame script), the first that has it taking it unless it passes; then to the movie
    // scripts' handler (args alone). Answers the last handler's value; *handled: whether any ran.
    Value sendSprite(int32_t channel, const std::string& folded, const std::vector<Value>& args, Position at,
                     bool* handled = nullptr, Position* returnedAt = nullptr);
    // A message to the sprite's behaviours alone (a frame event, sendAllSprites): each that
    // has the handler, until one says stopEvent; whether any had it.
    bool toBehaviours(int32_t channel, const std::string& folded, const std::vector<Value>& args, Position at,
                      Value* result = nullptr);
    // A message to one instance (its ancestors included), `me` first: false when none of them
    // has the handler; *passed: whether the handler said `pass`.
    bool offer(const Value& instance, const std::string& folded, const std::vector<Value>& args, Position at,
               Value* result = nullptr, bool* passed = nullptr, Position* returnedAt = nullptr);
    // stopEvent (and the older dontPassEvent): the event being routed goes no further.
    void stopEvent() { event_.stopped = true; }
    // The primary event handlers (primary_events.cpp): the text of statements an event (its
    // name folded: "mousedown") runs before it is routed, EMPTY for none; running it answers
    // whether the event goes on (no dontPassEvent in it).
    const std::string& primaryScript(const std::string& event) const;
    void setPrimaryScript(const std::string& event, std::string text);
    bool runPrimaryHandler(const std::string& event, Position at);
    // The handler's arguments as the call gave them (extra ones included): param(n), the
    // paramCount.
    int32_t paramCount() const;
    Value param(int32_t n, Position at) const;
    // The value of the last handler called as a command: the result.
    const Value& lastResult() const { return lastResult_; }


    Environment& environment() { return env_; }

    // random()'s numbers: from the seed the runner gives (--seed), else from the clock.
    void seedRandom(uint64_t seed);
    uint64_t nextRandom();
    // the date and the time read one fixed moment (with --seed), not the local clock.
    void fixClock() { clockFixed_ = true; }
    bool clockFixed() const { return clockFixed_; }
    // The form string() gives and '&' joins, a float with the floatPrecision's decimals.
    std::string textForm(const Value& v) const;

    // Evaluation, for the built-in functions (runner/library/).
    Value evaluate(const Expr& e);

private:
    // The compiled form's nodes run as parts of the interpreter (machine.cpp).
    friend struct Machine;
    using Flow = runner::Flow;
    // Argument lists come from a pool, one a call in progress, so that a call allocates
    // nothing once the pool is warm.
    struct ArgList {
        Interpreter& in;
        std::vector<Value>& values;
        explicit ArgList(Interpreter& interpreter);
        ~ArgList();
    };

    // A handler's body: its compiled form (compiled once, at its first call), or the tree's
    // statements where a library call's failure must let the next statement run.
    void runBody(const Handler& h);
    // Its compiled form made (machine.cpp).
    const CompiledBody& compiledBody(const Handler& h);
    Flow runBlock(const Block& block) {
        for (const StmtPtr& s : block) {
            const Flow flow = run(*s);
            if (flow != Flow::Normal) return flow;
        }
        return Flow::Normal;
    }
    Flow run(const Stmt& s) {
        Nest nest(*this, s.at);
        step(s.at);
        if (!limits_.keepGoing) return runStatement(s);
        return runKeepingGoing(s);
    }
    // A library call's failure reported, and the next statement run (--keep-going).
    Flow runKeepingGoing(const Stmt& s);
    // Each kind of statement (statements.cpp).
    Flow runStatement(const Stmt& s);
    Flow runPut(const Stmt& s);
    Flow runAssign(const Stmt& s);
    Flow runExpression(const Stmt& s);
    Flow runIf(const Stmt& s);
    Flow runCase(const Stmt& s);
    Flow runRepeatRange(const Stmt& s);
    Flow runRepeatWhile(const Stmt& s);
    Flow runRepeatIn(const Stmt& s);
    Flow runReturn(const Stmt& s);
    Flow runGoMovie(const Stmt& s);
    Flow runGoFrame(const Stmt& s);
    Flow runGoMarker(const Stmt& s);
    [[noreturn]] Flow runHalt(const Stmt& s);
    Flow runGlobal(const Stmt& s);
    Flow runSetStatement(const Stmt& s);
    Flow runChunkEdit(const Stmt& s);
    bool appendInPlace(const Stmt& s);
    const Value& operand(const Expr& e, Scratch& scratch);
    Value evalBinaryValues(const Expr& e);
    Value combine(const Expr& e, const Value& a, const Value& b);
    Value evalChain(const Expr& e);
    // A condition's truth; a comparison of integers without a value in between.
    bool condition(const Expr& e);
    // An integer operand, or an operator on two, evaluated without a value in between; false
    // for anything else, which is then evaluated as ever.
    bool integerResult(const Expr& e, int32_t& result);
    bool integerOperand(const Expr& e, int64_t& into);
    bool integerLeaf(const Expr& e, int64_t& into);
    bool integerOfOperands(const Expr& e, int32_t& result);
    // The value of e, evaluated once as evaluate() does (nesting, order, errors): true with
    // an integer in `into`, without a value in between where it can be; false with any other
    // value held in `other`.
    bool evaluateInteger(const Expr& e, int32_t& into, Scratch& other);
    // The operator of e (one that hasIntegerOperation) on its operands, as evaluateInteger;
    // its own nesting already counted.
    bool integerBinary(const Expr& e, int32_t& into, Scratch& other);
    bool integerCall(const Expr& e, int32_t& into, Scratch& other);
    bool integerVariable(const Expr& e, int32_t& into, Scratch& other);
    bool integerBinaryNested(const Expr& e, int32_t& into, Scratch& other);
    bool integerOther(const Expr& e, int32_t& into, Scratch& other);
    bool integerFromList(const Expr& e, int64_t& into);
    void resolveCall(const Expr& e) {
        if (e.resolvedFor != generation_ || e.function == -1) resolveCallNow(e);
    }
    void resolveCallNow(const Expr& e);
    Value callExpr(const Expr& e, std::vector<Value>& args);
    bool callDirectly(const Expr& e, Value& result);
    Value call(const Name& name, std::vector<Value>& args, Position at);
    // The arguments are copied into the handler's slots, or moved from `movable` (a call's
    // own list) when there is one.
    // self: the instance whose properties the handler's script declares (a handler of an
    // instance's script or of its ancestor's), which the caller holds while the handler runs.
    Value invoke(const Handler& h, const std::vector<Value>& args, Position at, Position* returnedAt = nullptr,
                 std::vector<Value>* movable = nullptr, const Value* self = nullptr);
    // The slots from base to top emptied and given back: the top is base again.
    void emptySlots(size_t base, size_t top);
    // The slots of a handler's call, taken above the top and given back emptied at its end.
    struct CallSlots {
        Interpreter& in;
        size_t base;
        size_t top;
        bool framed = false;
        bool extra = false;
        CallSlots(Interpreter& interpreter, const Handler& h);
        CallSlots(const CallSlots&) = delete;
        CallSlots& operator=(const CallSlots&) = delete;
        ~CallSlots();
        // Given back before the end of their scope.
        void release();
    };
    // A call in the tree of a handler of the movie's scripts given no more arguments than it
    // declares: they are evaluated straight into its slots, and its value is left in
    // returned_. A first argument that is an instance turns it into the instance's call.
    void callIntoReturned(const Expr& e);
    // The value a handler left, returned_ void again.
    Value takeReturned() {
        Value result = std::move(returned_);
        returned_.clear();
        return result;
    }
    // A call whose arguments are evaluated into a list (the first already, when given).
    Value callWithArguments(const Expr& e, Value* first);
    // Runs the handler whose declared arguments are in its slots, its value left in returned_;
    // args: all the call gave, when it gave more than the handler declares.
    void runHandler(const Handler& h, CallSlots& slots, const Position& at, Position* returnedAt, uint32_t argCount,
                    const std::vector<Value>* args = nullptr, const Value* self = nullptr);
    void bindProperties(const Handler& h, size_t base, const Value& self, const Position& at);
    // The handler's k-th property of self found by its name; an error at `at` when self has none.
    [[gnu::noinline]] Value* propertyByName(const Handler& h, size_t k, const Value& self, Position at);
    [[noreturn]] void handlersNestedTooDeeply(const Position& at) const;
    // The globals its script declares outside its handlers, bound to the handler's slots.
    void bindScriptGlobals(const Handler& h, size_t base);
    // A list or an instance set as a property of the frame's instance must not hold it.
    void checkPropertyValue(const Value& target, const Value& v, Position at) const;
    // A movie script's (or a "do" text's) "property" declares nothing: an error.
    static void refuseProperties(const Script& script);
    void keepExtraArguments(const Handler& h, const std::vector<Value>& args);
    // f(obj, ...) and obj.f(...) with obj an instance: its handler, else (f(obj)) as any call.
    Value callForInstance(const Expr& e, std::vector<Value>& args);
    Value methodOfInstance(const Expr& e, std::vector<Value>& args);
    // The handler a method call found on an instance (of kind Instance) of this script
    // before, or null. Inline: every method call asks.
    const Handler* rememberedMethod(const Expr& e, const Value& instance) const {
        if (e.resolvedFor != identity_) return nullptr;
        const std::string& script = instance.instanceScript().str();
        if (&script == e.resolvedScript || script == *e.resolvedScript) return static_cast<const Handler*>(e.resolved);
        return nullptr;
    }
    struct NamedScript {
        std::string spelled;
        // Its name folded, which its instances share: an instance's script is recognised by
        // the very characters (rememberedMethod).
        Text folded;
        std::shared_ptr<Script> script;
        std::map<std::string, const Handler*> handlers;
    };
    Value makeInstance(const Value& script, Position at);
    Value runNew(const Value& instance, const std::vector<Value>& args, Position at);
    const NamedScript& namedScript(const Value& scriptOrInstance, Position at) const;
    // The instance of the chain (the instance, its ancestor, ...) whose script has the handler.
    const Handler* findOnInstance(const Value& instance, const std::string& folded, const Value** owner) const;
    Value evalCall(const Expr& e);
    Value evalBinary(const Expr& e);
    // Properties, items and global properties, read and set (interpreter_properties.cpp).
    Value evalIndex(const Expr& e);
    // Chunks read and changed (interpreter_chunks.cpp).
    struct ChunkSource;
    void chunkSource(const Expr& e, ChunkSource& source);
    Value evalChunk(const Expr& e);
    int32_t evalChunkCount(const Expr& e);
    void changeChunk(const Stmt& s);
    // The member a container names (field "x", member 3): the field check of kFieldMember.
    Value containerMember(const Expr& call);
    Value evalProperty(const Expr& e);
    Value evalGlobalProperty(const Expr& e);
    Value evalMethodCall(const Expr& e);
    // obj.name(args) with its arguments evaluated, obj first.
    Value methodCallWith(const Expr& e, std::vector<Value>& args);
    void runSet(const Stmt& s);


    Environment& env_;
    std::vector<std::shared_ptr<Script>> scripts_;
    std::map<std::string, std::shared_ptr<Handler>> handlers_;
    std::deque<std::vector<Value>> argLists_;
    size_t argListsInUse_ = 0;
    Value returned_;
    int handlerDepth_ = 0;
    // Whether handlers run compiled: not with --keep-going, whose catch is per statement of
    // the tree.
    const bool compiledCalls_ = limits_.compiledHandlers && !limits_.keepGoing;
    // Changes with every load, in every interpreter: what a call remembers is for one of them.
    uint64_t generation_ = 0;
    // random()'s state (runner/library/numbers.cpp).
    uint64_t random_ = 0;
    bool randomSeeded_ = false;
    bool clockFixed_ = false;
    // Parent scripts and behaviours (instances.cpp), the result.
    Value lastResult_;
    std::map<std::string, NamedScript> namedScripts_;
    std::map<int32_t, std::vector<Value>> behaviours_;
    // What the handler of the event being routed said: pass, stopEvent.
    struct EventState {
        bool passed = false;
        bool stopped = false;
    };
    EventState event_;
    // An event of its own while it lives (a handler's own messages, a primary handler's
    // text): what its handlers say stays there, and the event routed before comes back, also
    // when an error passes.
    struct OwnEvent {
        EventState& state;
        EventState kept;
        explicit OwnEvent(EventState& s) : state(s), kept(s) { state = EventState{}; }
        ~OwnEvent() { state = kept; }
        OwnEvent(const OwnEvent&) = delete;
        OwnEvent& operator=(const OwnEvent&) = delete;
    };
    std::map<std::string, std::string> primaryScripts_;
    int32_t instanceSerial_ = 0;
    // The extra arguments of the handlers running that were given more than they declare,
    // with their frame's index.
    std::vector<std::pair<size_t, std::vector<Value>>> extraArgs_;
};

}  // namespace runner
