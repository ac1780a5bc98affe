// The movie's script side: handler calls and messages to sprites.
#include "refhost/core/context.h"
#include "refhost/movie/movie.h"

using pellumor::Result;
using pellumor::ScriptValue;

namespace refhost {
namespace {
// Sprite channels a message may name.
constexpr int32_t kSpriteChannels = 1000;
}  // namespace

// Looks the handler up by its symbol's name, first among the movie's own and then among the
// built-ins, so a movie can replace a built-in by defining a handler of the same name.
Result Movie::callHandlerOp(pellumor::Symbol handler, int32_t argCount, ScriptValue* args, ScriptValue* result) {
    const std::string& handlerName = world().symbolName(handler);
    if (Result r = enter("HostMovie.callHandler", handlerName + " " + std::to_string(argCount)))
        return poisonOut(result), answer(r);
    world().checkInteger(handler, "HostMovie.callHandler");
    const Handler* found = handlers.find(handlerName);
    if (found == nullptr && builtIns != nullptr) found = builtIns->find(handlerName);
    // A symbol without a name is not found even if a table has an entry under the empty name.
    if (found == nullptr || handlerName.empty()) return poisonOut(result), answer(ErrNotFound);
    return answer(runHandler(world(), "HostMovie.callHandler", *found, handlerName, argCount, args, result));
}

// Only the handlers of the sprite in that channel are searched; the movie's own and the built-ins
// are not tried. Finding none is a success with handled 0, which the caller must tell apart from
// ErrNotFound for a bad channel or a nameless message.
Result Movie::sendSpriteMessageOp(int32_t channel, pellumor::Symbol message, int32_t argCount, ScriptValue* args,
                                ScriptValue* result, int32_t* handled) {
    const std::string& messageName = world().symbolName(message);
    if (Result r = enter("HostMovie.sendSpriteMessage",
                         std::to_string(channel) + " " + messageName + " " + std::to_string(argCount)))
        return poisonOut(result), poisonOut(handled), answer(r);
    world().checkInteger(channel, "HostMovie.sendSpriteMessage");
    world().checkInteger(message, "HostMovie.sendSpriteMessage");
    if (channel < 1 || channel > kSpriteChannels || messageName.empty())
        return poisonOut(result), poisonOut(handled), answer(ErrNotFound);
    // Uses find and not [], which would add an empty table for each channel a message is sent to.
    auto script = spriteHandlers.find(channel);
    const Handler* found = script == spriteHandlers.end() ? nullptr : script->second.find(messageName);
    if (found == nullptr) {
        // A sprite without such a handler lets the message pass: handled 0, no value.
        if (result != nullptr) *result = pellumor::kVoidValue;
        if (handled != nullptr) *handled = 0;
        return answer(pellumor::kOk);
    }
    // The channel goes along as the last argument, which callHandler leaves out because its
    // handlers belong to no sprite.
    const Result r = runHandler(world(), "HostMovie.sendSpriteMessage", *found, messageName, argCount, args, result, channel);
    if (handled != nullptr) {
        // handled is 1 only if the handler succeeded. After a failure it is poisoned, since
        // neither 1 nor 0 would be true of a handler that was found but did not finish.
        if (r == pellumor::kOk) *handled = 1;
        else poisonOut(handled);
    }
    return answer(r);
}

}  // namespace refhost
