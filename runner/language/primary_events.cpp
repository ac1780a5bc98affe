// The primary event handlers: `when mouseDown then ...` (also `the mouseDownScript`) keeps a
// text of statements that the event runs before it goes to the sprites' and movie's handlers;
// `dontPassEvent` (or `stopEvent`) in it keeps the event from them.
#include "runner/language/primary_events.h"

#include "runner/language/interpreter.h"
#include "runner/language/properties.h"

namespace runner {
namespace {

struct PrimaryEvent {
    const char* event;     // folded, as the event is routed
    const char* property;  // as the script names it
};
// Key events and timeouts never come to the runner; their scripts are kept all the same.
constexpr PrimaryEvent kPrimaryEvents[] = {{"mousedown", "mouseDownScript"}, {"mouseup", "mouseUpScript"},
                                           {"keydown", "keyDownScript"},     {"keyup", "keyUpScript"},
                                           {"timeout", "timeoutScript"}};

template <size_t k>
void registerOne() {
    registerGlobalProperty(
        kPrimaryEvents[k].property,
        [](Interpreter& in, Position) { return Value::stringValue(in.primaryScript(kPrimaryEvents[k].event)); },
        [](Interpreter& in, const Value& v, Position at) {
            if (v.kind != Value::Kind::String && !v.isVoid())
                throw ScriptError(ScriptError::Kind::Runtime, at,
                                  std::string("the ") + kPrimaryEvents[k].property + " must be a string, not " + literal(v));
            in.setPrimaryScript(kPrimaryEvents[k].event, v.isVoid() ? std::string() : std::string(v.text()));
        });
}

}  // namespace

void registerPrimaryEventScripts() {
    registerOne<0>();
    registerOne<1>();
    registerOne<2>();
    registerOne<3>();
    registerOne<4>();
}

const char* primaryEventProperty(const std::string& folded) {
    for (const PrimaryEvent& e : kPrimaryEvents)
        if (folded == e.event) return e.property;
    return nullptr;
}

const std::string& Interpreter::primaryScript(const std::string& event) const {
    static const std::string none;
    auto it = primaryScripts_.find(event);
    return it == primaryScripts_.end() ? none : it->second;
}

void Interpreter::setPrimaryScript(const std::string& event, std::string text) {
    if (text.empty()) primaryScripts_.erase(event);
    else primaryScripts_[event] = std::move(text);
}

bool Interpreter::runPrimaryHandler(const std::string& event, Position at) {
    auto it = primaryScripts_.find(event);
    if (it == primaryScripts_.end()) return true;
    // The text may set its own script anew while it runs.
    const std::string text = it->second;
    const OwnEvent own(event_);
    try {
        runText(text);
    } catch (ScriptError& error) {
        error.leftText(std::string("the ") + primaryEventProperty(event), at);
        throw;
    }
    return !event_.stopped;
}

}  // namespace runner
