/*
 * Keeps script handlers under their case-folded names and runs one as an operation called by the
 * module. runHandler checks the count and each argument, calls the handler, then checks the answer
 * and retains it for the caller.
 */
#include "refhost/values/handlers.h"

#include "refhost/core/context.h"

using pellumor::Result;
using pellumor::ScriptValue;

namespace refhost {

// Binding a name again, in whatever case, replaces its handler.
void HandlerTable::bind(const std::string& name, Handler handler) { byFolded_[foldCase(name)] = std::move(handler); }

void HandlerTable::unbind(const std::string& name) { byFolded_.erase(foldCase(name)); }

const Handler* HandlerTable::find(const std::string& name) const {
    auto it = byFolded_.find(foldCase(name));
    // Points into the map, so it must not be used once that name is unbound.
    return it == byFolded_.end() ? nullptr : &it->second;
}

Result runHandler(Context& world, const char* op, Handler handler, const std::string& name, int32_t argCount,
                  const ScriptValue* args, ScriptValue* result, int32_t channel) {
    if (argCount < 0 || (argCount > 0 && args == nullptr)) {
        world.problem(std::string(op) + " was given " + std::to_string(argCount) + " argument(s) at " +
                      (args == nullptr ? "null" : "an array"));
        return poisonOut(result), ErrBadValue;
    }
    HandlerCall call{world, name, {}, result != nullptr, channel, pellumor::kOk};
    for (int32_t i = 0; i < argCount; ++i) {
        if (!world.checkValue(&args[i], op)) return poisonOut(result), ErrBadValue;
        call.args.push_back(args[i]);
    }
    // The handler is a copy: it may bind or unbind handlers, or call the module again.
    const ScriptValue answer = handler(call);
    if (call.code != pellumor::kOk) return poisonOut(result), call.code;
    // The handler has run for its effects; with nowhere to write, its answer is neither checked
    // nor retained.
    if (result == nullptr) return pellumor::kOk;
    switch (world.store().state(answer)) {
        // The caller's own reference, taken before the value is written out; void is passed on
        // without one.
        case ValueStore::State::Live: world.store().retain(answer); break;
        case ValueStore::State::Void: break;
        default:
            world.problem("handler " + name + " answered a value that is not live");
            return poisonOut(result), ErrBadValue;
    }
    *result = answer;
    return pellumor::kOk;
}

}  // namespace refhost
