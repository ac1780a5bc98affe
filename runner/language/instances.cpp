// Parent and behaviour scripts: scripts reached by name, their instances (a value of kind
// Instance holds its properties, the ancestor among them, and its script's name), handlers
// run for an instance, behaviours on the sprites of the score and the routing of a sprite's
// events through them (pass, stopEvent), param() and the paramCount.
#include <functional>

#include "runner/language/interpreter.h"
#include "runner/language/primary_events.h"
#include "runner/language/properties.h"

namespace runner {
namespace {

[[noreturn]] void fail(Position at, const std::string& message) {
    throw ScriptError(ScriptError::Kind::Runtime, at, message);
}

// An instance's property by its name (folded): the first whose key's text folds to it.
Value* findProperty(PropList& props, const std::string& folded) {
    // A scan from the front, where the first match wins. The pointer leads into props itself, so
    // writing through it changes the instance; use it before anything is added to props.
    for (size_t i = 0; i < props.size(); ++i) {
        const Text& key = props[i].first.text();
        if (matchesFolded(key.data(), key.size(), folded.data(), folded.size())) return &props.valueAt(i);
    }
    return nullptr;
}

// The next instance up the chain, or null when there is no ancestor property or it holds something
// other than an instance. The loops over a chain in this file end on that null.
const Value* ancestorOf(const Value& instance) {
    static const std::string ancestor = "ancestor";
    const Value* v = findProperty(*instance.props(), ancestor);
    return v && v->kind == Value::Kind::Instance ? v : nullptr;
}

// Searches the same chain as property() and setProperty(), but answers instead of throwing.
bool hasProperty(const Value& instance, const std::string& folded) {
    for (const Value* i = &instance; i; i = ancestorOf(*i))
        if (findProperty(*i->props(), folded)) return true;
    return false;
}

// obj.name and the name of obj; the paramCount and the result.
const Registration registration([] {
    registerProperties(
        Value::Kind::Instance,
        [](Interpreter& in, const Value& target, const Name& name, Value& result, Position at) {
            // Asked first because property() throws for an unknown name, while false leaves the
            // decision to the caller.
            if (!hasProperty(target, name.folded)) return false;
            result = in.property(target, name.folded, at);
            return true;
        },
        [](Interpreter& in, Value& target, const Name& name, const Value& v, Position at) {
            if (!hasProperty(target, name.folded)) return false;
            in.setProperty(target, name.folded, v, at);
            return true;
        });
    registerGlobalProperty("paramCount", [](Interpreter& in, Position) { return Value::integerValue(in.paramCount()); },
                           nullptr);
    registerGlobalProperty("result", [](Interpreter& in, Position) { return in.lastResult(); }, nullptr);
    registerPrimaryEventScripts();
});

}  // namespace

void Interpreter::loadNamed(const std::string& name, Script script, Position at) {
    const std::string folded = fold(name);
    // Names are compared folded, so two scripts whose names differ only in case cannot both be
    // loaded.
    if (namedScripts_.count(folded)) fail(at, "a script named \"" + name + "\" is already there");
    NamedScript named;
    named.spelled = name;
    named.folded = folded;
    named.script = std::make_shared<Script>(std::move(script));
    // These plain pointers stay good when named is moved into the map, because the Script itself
    // stays where the shared pointer holds it. Of two handlers with the same name, the later one
    // is kept.
    for (const auto& h : named.script->handlers) named.handlers[h->name->folded] = h.get();
    namedScripts_.emplace(folded, std::move(named));
}

// Takes a script reference or an instance, since both carry the script's folded name as their
// text.
const Interpreter::NamedScript& Interpreter::namedScript(const Value& scriptOrInstance, Position at) const {
    auto it = namedScripts_.find(scriptOrInstance.text());
    if (it == namedScripts_.end()) fail(at, "no script \"" + scriptOrInstance.text() + "\"");
    return it->second;
}

// The result is whatever the script's "new" handler returns, so a handler that does not return its
// instance gives the script something else.
Value Interpreter::newInstance(const Value& script, const std::vector<Value>& args, Position at) {
    return runNew(makeInstance(script, at), args, at);
}

Value Interpreter::makeInstance(const Value& script, Position at) {
    const NamedScript& named = namedScript(script, at);
    PropList props;
    // Every declared property exists from the start as VOID, in the order of the declarations.
    // Handlers rely on this: bindProperties tries a property at its remembered position first, and
    // setProperty refuses names that are not there.
    for (const Name* p : named.script->properties) {
        Value key;
        // The key keeps the script's own spelling, because bindProperties compares the very
        // characters before it falls back to a search by folded name.
        key.setText(Value::Kind::Symbol, p->spelledText());
        props.add(std::move(key), Value());
    }
    return Value::instance(named.folded, ++instanceSerial_, std::move(props));
}

Value Interpreter::runNew(const Value& instance, const std::vector<Value>& args, Position at) {
    const NamedScript& named = namedScript(instance, at);
    // Only the script's own handlers are searched, not those of an ancestor. Without a "new" the
    // instance is returned as it is and the arguments are dropped.
    auto h = named.handlers.find("new");
    if (h == named.handlers.end()) return instance;
    std::vector<Value> withMe;
    withMe.reserve(args.size() + 1);
    withMe.push_back(instance);
    withMe.insert(withMe.end(), args.begin(), args.end());
    return invoke(*h->second, withMe, at, nullptr, nullptr, &instance);
}

// The nearest instance in the chain wins: if an instance and its ancestor both have a property
// "speed", the instance's own is read, even when it is VOID.
Value Interpreter::property(const Value& instance, const std::string& folded, Position at) const {
    for (const Value* i = &instance; i; i = ancestorOf(*i)) {
        const Value* v = findProperty(*i->props(), folded);
        if (v) return *v;
    }
    fail(at, "no property \"" + folded + "\" in " + literal(instance));
}

// Writes to the first instance in the chain that has the property, so an inherited property is
// changed in the ancestor, and every instance sharing that ancestor sees the new value.
void Interpreter::setProperty(const Value& instance, const std::string& folded, Value v, Position at) {
    for (const Value* i = &instance; i; i = ancestorOf(*i)) {
        Value* slot = findProperty(*i->props(), folded);
        if (slot == nullptr) continue;
        if (v.holdsItems()) {
            // The test is against *i, the instance that will hold the value, which may be an
            // ancestor. An ancestor chain that led back to itself would keep the loops over it
            // from ever ending.
            if (wouldHoldItself(*i, v)) fail(at, "an instance cannot hold itself");
            checkMemory(at);
        }
        *slot = std::move(v);
        return;
    }
    // The handlers running hold places in the properties: their number stays as declared.
    fail(at, "no property \"" + folded + "\" in " + literal(instance) + " (declare it with \"property\")");
}

// Finds the nearest handler of that name along the chain. The owner is set to the instance whose
// script has it and is left untouched when none does. That pointer may lead into another
// instance's properties, so callers copy the value before they run the handler.
const Handler* Interpreter::findOnInstance(const Value& instance, const std::string& folded, const Value** owner) const {
    for (const Value* i = &instance; i; i = ancestorOf(*i)) {
        auto script = namedScripts_.find(i->text());
        if (script == namedScripts_.end()) continue;
        auto h = script->second.handlers.find(folded);
        if (h != script->second.handlers.end()) {
            *owner = i;
            return h->second;
        }
    }
    return nullptr;
}

// The instance must be args[0]. It stays the handler's first argument even when an ancestor's
// script has the handler, while self is that ancestor, whose properties the handler's names are
// bound to. Returns false, with result untouched, when no handler is found.
bool Interpreter::callOnInstance(const std::string& folded, std::vector<Value>& args, Position at, Value& result) {
    const Value* owner = nullptr;
    const Handler* h = findOnInstance(args[0], folded, &owner);
    if (h == nullptr) return false;
    // A copy, because the handler may replace the argument or the ancestor property that owner
    // points into.
    const Value self = *owner;
    result = invoke(*h, args, at, nullptr, nullptr, &self);
    return true;
}

// Out of the calls' own path, which these rarely take.
Value Interpreter::callForInstance(const Expr& e, std::vector<Value>& args) {
    // The instance's handlers come first; when neither it nor its ancestors have the name, the
    // call is made as an ordinary one.
    Value result;
    if (callOnInstance(e.name->folded, args, e.at, result)) return result;
    return callExpr(e, args);
}

Value Interpreter::methodOfInstance(const Expr& e, std::vector<Value>& args) {
    // The handler the instance's own script had for this call, while the instance's script
    // is that one (scripts are never unloaded, their handlers never change).
    const Value& instance = args[0];
    if (const Handler* h = rememberedMethod(e, instance)) {
        // A copy keeps the instance alive while the handler runs, whatever becomes of args[0].
        const Value self = instance;
        return invoke(*h, args, e.at, nullptr, nullptr, &self);
    }
    const Value* owner = nullptr;
    // Only a handler of the instance's own script is remembered. One found through an ancestor
    // depends on the value of that property, which can differ between instances of one script and
    // can change.
    if (findOnInstance(instance, e.name->folded, &owner) && owner == &instance) {
        auto script = namedScripts_.find(instance.text());
        e.resolved = script->second.handlers.find(e.name->folded)->second;
        e.resolvedScript = &script->second.folded.str();
        e.resolvedFor = identity_;
    }
    Value result;
    if (callOnInstance(e.name->folded, args, e.at, result)) return result;
    // A method call does not fall back to ordinary functions, as callForInstance does.
    fail(e.at, "no handler \"" + e.name->spelled + "\" in " + literal(args[0]));
}

// For a write that goes straight to a bound place and not through setProperty. It needs a running
// handler whose frame has a self, as both are used unchecked.
void Interpreter::checkPropertyValue(const Value& target, const Value& v, Position at) const {
    const Value& self = *frames_.back().self;
    const PropList& props = *self.props();
    // The comparison operators on pointers into unrelated objects have no specified result;
    // std::less_equal gives a consistent order for them.
    const std::less_equal<const Value*> notAfter;
    // The target is a property when its address lies between the first and the last value of the
    // list. A local variable or a global lies outside and needs no check. The test for an empty
    // list must come first, since front() and back() need an entry.
    const bool isProperty = !props.empty() && notAfter(&props.front().second, &target) && notAfter(&target, &props.back().second);
    if (isProperty && wouldHoldItself(self, v)) fail(at, "an instance cannot hold itself");
}

void Interpreter::refuseProperties(const Script& script) {
    if (!script.properties.empty())
        throw ScriptError(ScriptError::Kind::Syntax, script.propertiesAt,
                          "\"property\" is for parent and behaviour scripts (--script FILE, the movie's script members), "
                          "not for a movie script");
}

// Keeps the arguments beyond the declared parameters, for param(). With 2 parameters and 5
// arguments it stores the last 3. It runs before the handler's frame is pushed, so the number
// stored is the index that frame will get. There must be at least as many arguments as parameters;
// CallSlots::release drops the entry again.
void Interpreter::keepExtraArguments(const Handler& h, const std::vector<Value>& args) {
    extraArgs_.emplace_back(frames_.size(), std::vector<Value>(args.begin() + static_cast<std::ptrdiff_t>(h.params.size()), args.end()));
}

// The slower way for bindProperties, taken when the property is not at its expected position with
// the same characters, for example when its key is spelled in another case.
Value* Interpreter::propertyByName(const Handler& h, size_t k, const Value& self, Position at) {
    Value* v = findProperty(*self.props(), h.scriptProperties[k]->folded);
    if (v == nullptr) fail(at, "no property \"" + h.scriptProperties[k]->spelled + "\" in " + literal(self));
    return v;
}

Value Interpreter::makeBehaviour(int32_t channel, const std::string& scriptName, const PropList& properties, Position at) {
    Value instance = makeInstance(Value::scriptRef(fold(scriptName)), at);
    // The score's values first, so that "on new" finds them; spriteNum is the sprite's
    // channel, declared or not.
    PropList given = properties;
    // Added last, so that the channel overrides a spriteNum among the given properties.
    given.add(Value::symbolValue("spriteNum"), Value::integerValue(channel));
    for (const auto& [key, value] : given) {
        Value* slot = findProperty(*instance.props(), fold(key.text()));
        // A declared property keeps its position and only gets its value. An undeclared one is
        // added behind them, which is possible here because no handler of the new instance has
        // bound its properties yet.
        if (slot) *slot = value;
        else instance.props()->add(key, value);
    }
    // The sprite holds the instance the host made, whatever its "on new" answers.
    runNew(instance, {}, at);
    return instance;
}

void Interpreter::attachBehaviour(int32_t channel, const std::string& scriptName, const PropList& properties,
                                  Position at) {
    // The instance is finished, its "new" handler included, before the sprite's list is touched.
    // If that fails, nothing is attached. The order of attaching is the order in which the
    // behaviours get their messages.
    Value instance = makeBehaviour(channel, scriptName, properties, at);
    behaviours_[channel].push_back(std::move(instance));
}

// Names are given as the scripts spell them, and one that several scripts handle appears once for
// each.
std::vector<std::string> Interpreter::scriptHandlerNames() const {
    std::vector<std::string> names;
    for (const auto& [name, script] : namedScripts_)
        for (const auto& [folded, h] : script.handlers) names.push_back(h->name->spelled);
    return names;
}

// Looks at the sprite's behaviours and their ancestors only, not at the later places a message can
// reach.
bool Interpreter::spriteTakes(int32_t channel, const std::string& folded) const {
    auto it = behaviours_.find(channel);
    if (it == behaviours_.end()) return false;
    const Value* owner = nullptr;
    for (const Value& b : it->second)
        if (findOnInstance(b, folded, &owner)) return true;
    return false;
}

// Runs the instance's handler for a message and tells whether there was one. The three pointers
// may be null, and when no handler is found they are left as they were.
bool Interpreter::offer(const Value& instance, const std::string& folded, const std::vector<Value>& args, Position at,
                        Value* result, bool* passed, Position* returnedAt) {
    const Value* owner = nullptr;
    const Handler* h = findOnInstance(instance, folded, &owner);
    if (h == nullptr) return false;
    std::vector<Value> withMe;
    withMe.reserve(args.size() + 1);
    withMe.push_back(instance);
    withMe.insert(withMe.end(), args.begin(), args.end());
    // The instance outlives the call: the handler may end the span that holds it.
    const Value self = *owner;
    // Cleared for each handler, so that a pass from an earlier one does not count for this one.
    // The stopped flag is not cleared here, because the callers' loops read it after each offer.
    event_.passed = false;
    Value answer = invoke(*h, withMe, at, returnedAt, nullptr, &self);
    if (result) *result = std::move(answer);
    if (passed) *passed = event_.passed;
    return true;
}

// Gives the message to the sprite's behaviours alone. Each one gets it in turn, passed on or not,
// until a handler stops the event. The result is that of the last handler that ran.
bool Interpreter::toBehaviours(int32_t channel, const std::string& folded, const std::vector<Value>& args, Position at,
                               Value* result) {
    auto it = behaviours_.find(channel);
    if (it == behaviours_.end()) return false;
    // A copy: a handler may end the span and its behaviours.
    const std::vector<Value> instances = it->second;
    const OwnEvent own(event_);
    bool any = false;
    for (const Value& b : instances) {
        // The offer stands before the test of any on purpose: the other way round, the behaviours
        // after the first that handled the message would be skipped.
        any = offer(b, folded, args, at, result) || any;
        if (event_.stopped) break;
    }
    return any;
}

// The route is the sprite's behaviours, then the places the environment names, then the movie
// scripts. The answer, and the place in returnedAt, are those of the last handler that ran, so a
// later stop on the route replaces an earlier result.
Value Interpreter::sendSprite(int32_t channel, const std::string& folded, const std::vector<Value>& args, Position at,
                              bool* handled, Position* returnedAt) {
    // A handler may send messages of its own: what they say stays theirs.
    const OwnEvent own(event_);
    Value result;
    bool any = false, goOn = true;
    auto it = behaviours_.find(channel);
    if (it != behaviours_.end()) {
        // Copied because a handler may change the sprite's behaviours while the loop runs.
        const std::vector<Value> instances = it->second;
        bool anyPassed = false;
        for (const Value& b : instances) {
            bool passed = false;
            if (!offer(b, folded, args, at, &result, &passed, returnedAt)) continue;
            any = true;
            anyPassed = anyPassed || passed;
            if (event_.stopped) break;
        }
        // One pass among the behaviours is enough: if the first passes and the second does not,
        // the message still goes on. It also goes on when no behaviour had a handler, but not
        // after a stop.
        goOn = !event_.stopped && (!any || anyPassed);
    }
    if (goOn) {
        for (const Value& place : env_.placesAfterBehaviours(channel)) {
            bool passed = false;
            if (!offer(place, folded, args, at, &result, &passed, returnedAt)) continue;
            any = true;
            // Unlike the behaviours, which all get the message, the first place that handles it
            // without passing it ends the route.
            if (event_.stopped || !passed) {
                goOn = false;
                break;
            }
        }
    }
    // A movie script's handler is called with the plain arguments, without an instance in front.
    if (goOn && hasHandler(folded)) {
        result = callHandler(folded, args, at, returnedAt);
        any = true;
    }
    if (handled) *handled = any;
    return result;
}

int32_t Interpreter::paramCount() const {
    if (frames_.empty() || frames_.back().handler == nullptr) return 0;
    // Counts the arguments given, not the parameters declared: a handler with one parameter called
    // with three arguments answers 3.
    return static_cast<int32_t>(frames_.back().argCount);
}

Value Interpreter::param(int32_t n, Position at) const {
    const Frame& frame = frames_.back();
    if (frame.handler == nullptr) fail(at, "param() is for a handler's arguments, outside handlers there are none");
    // The test for n below 1 must come first, since a negative number would turn into a large one
    // in the unsigned comparison. A declared parameter that was given no argument is refused too.
    if (n < 1 || static_cast<uint32_t>(n) > frame.argCount)
        fail(at, "param(" + std::to_string(n) + "): the handler was given " + std::to_string(frame.argCount) + " argument(s)");
    const size_t k = static_cast<size_t>(n - 1);
    if (k < frame.handler->params.size()) {
        // Reads the parameter's variable as it is now, so an assignment made by the handler shows.
        // When the slot is bound to a global, the value lives there.
        const Slot& slot = slots_[frame.base + k];
        return slot.global ? *slot.global : slot.value;
    }
    // The last entry is this handler's own: calls it made have removed theirs on return, and a
    // number this high means that extra arguments were kept. With 2 parameters, param(4) has k = 3
    // and reads entry 1 of the extras.
    return extraArgs_.back().second[k - frame.handler->params.size()];
}

}  // namespace runner
