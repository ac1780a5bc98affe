// Script handlers the host runs for the module: bound by name (case-insensitive, as symbols
// are), called with the values the module hands over, answering a value or a code.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "host/records.h"
#include "host/result_codes.h"

namespace refhost {

class Context;

struct HandlerCall {
    Context& world;
    std::string name;
    // The values the module handed over, in order; they stay the module's.
    std::vector<pellumor::ScriptValue> args;
    // Whether the caller asked for the handler's value.
    bool resultWanted = false;
    // The sprite channel of a sprite message; 0 for a handler call.
    int32_t channel = 0;
    // A handler that fails sets this; the call then answers it and writes no value.
    pellumor::Result code = pellumor::kOk;
};

// Answers the handler's value: void for none, or any live value (an argument, a value the
// world holds); the host gives the caller a reference of its own on it.
using Handler = std::function<pellumor::ScriptValue(HandlerCall&)>;

class HandlerTable {
public:
    void bind(const std::string& name, Handler handler);
    void unbind(const std::string& name);
    // Null when no handler of that name is bound.
    const Handler* find(const std::string& name) const;

private:
    std::map<std::string, Handler> byFolded_;
};

// Runs handler as the operation op: checks the module's count and values, calls it, and on
// success writes its value to result (when result is not null). A refused call or a failing
// handler poisons result and answers the code.
pellumor::Result runHandler(Context& world, const char* op, Handler handler, const std::string& name,
                            int32_t argCount, const pellumor::ScriptValue* args, pellumor::ScriptValue* result,
                            int32_t channel = 0);

}  // namespace refhost
