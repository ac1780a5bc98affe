// Values crossing between the interpreter and the host. Lists and property lists cross as
// handles onto the interpreter's own lists (refhost::EngineList), never as copies: a handler
// the library reaches with a list changes the caller's list, a list a handler answers comes
// back as that very list, and the module, the host's models and the script all see one list.
// Every other kind crosses as a value of the host's kind.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <unordered_map>

#include "refhost/world.h"
#include "runner/language/position.h"
#include "runner/language/value.h"

namespace runner {

class ValueBridge {
public:
    struct Objects {
        // The host's name of a script object the interpreter holds; throws ScriptError for a
        // value that is no object of this runner.
        std::function<std::string(const Value&, Position)> nameOf;
        // The interpreter's value of the object of that name.
        std::function<Value(const std::string&)> valueOf;
    };

    ValueBridge(refhost::World& world, Objects objects) : world_(world), objects_(std::move(objects)) {}

    // A new host value with one reference, the caller's. Throws ScriptError for a value the
    // host has no kind for (an Xtra itself).
    pellumor::ScriptValue toHost(const Value& v, Position at);
    // The interpreter's value of a host value (void for none); the caller keeps its reference.
    Value fromHost(const pellumor::ScriptValue& v, int depth = 0);

    // An item the host asked of a list that it cannot be given (the library read an Xtra in a
    // list): the host got void, and the message waits here until the library call returns.
    std::optional<std::string> takeRefusal();

private:
    friend class InterpreterList;
    // toHost for an item the host reads from a list: no throw, void and a refusal instead.
    pellumor::ScriptValue itemToHost(const Value& v);

    refhost::World& world_;
    Objects objects_;
    // The host's handle of each list that crossed, by the list's address, while it is live.
    std::unordered_map<const void*, pellumor::ScriptValue> handles_;
    std::optional<std::string> refusal_;
};

}  // namespace runner
