#include "methods/methods.h"
#include "methods/support/arguments.h"
#include "methods/support/host_text.h"
#include "methods/support/owned_value.h"

namespace pellumor::methods {
namespace {

constexpr char kCommandPrefix[] = "go movie \"";
constexpr int32_t kPrefixLength = sizeof(kCommandPrefix) - 1;
constexpr int32_t kCommandSize = 1024;
// Room must stay for the closing quote and the terminating zero.
constexpr int32_t kLongestBeforeQuote = kCommandSize - 2;
// The name's conversion limit, its terminating zero included: 1013.
constexpr int32_t kNameLimit = kCommandSize - 1 - kPrefixLength;

// The command is built from script input: a name holding any of these could end the quoted
// name and run something other than the jump.
bool breaksOutOfName(char c) { return c == '"' || c == '\r' || c == '\n'; }

bool nameIsSafe(const char* name, int32_t length) {
    for (int32_t i = 0; i < length; ++i)
        if (breaksOutOfName(name[i])) return false;
    return true;
}

}  // namespace

// Jumps to the named movie by running the command  go movie "<name>"  through the host's
// handler do. A name too long for the command, or one that could break out of its quotes,
// runs nothing and answers 0.
Result goMovie(ScriptInstance& self, CallInfo& info) {
    Symbol doHandler = 0;
    if (Result r = symbolFor(self, "do", &doHandler)) return r;

    char command[kCommandSize];
    for (int32_t i = 0; i <= kPrefixLength; ++i) command[i] = kCommandPrefix[i];
    // The name is converted straight after the prefix and is not cut by the module: a host
    // that does not count the zero in the limit writes one character more, and the length
    // test below then refuses the name instead of running it cut.
    const ScriptValue name = argument(info, 1);
    if (Result r = self.values->toString(&name, command + kPrefixLength, kNameLimit)) return r;
    command[kCommandSize - 1] = '\0';

    const int32_t length = boundedLength(command, kCommandSize);
    if (length > kLongestBeforeQuote) return kOk;
    if (!nameIsSafe(command + kPrefixLength, length - kPrefixLength)) return kOk;
    command[length] = '"';
    command[length + 1] = '\0';

    OwnedValue text(self.values);
    if (Result r = text.make([&](ScriptValue* out) { return self.values->fromString(command, out); })) return r;
    return self.player->callHandler(doHandler, 1, text.get(), nullptr);
}

}  // namespace pellumor::methods
