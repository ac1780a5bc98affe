#include "methods/methods.h"
#include "methods/support/arguments.h"
#include "methods/support/call_result.h"
#include "methods/support/host_text.h"

namespace pellumor::methods {
namespace {
constexpr int32_t kFileNameSize = 256;
}

// The player's resolution of a file name, as a string. An argument that is no text, or a
// name the host does not resolve, gives empty text; the answer is 0 either way.
Result resolveFName(ScriptInstance& self, CallInfo& info) {
    char name[kFileNameSize];
    char resolved[kFileNameSize];
    resolved[0] = '\0';
    if (textArgument(self, info, 1, name, kFileNameSize) == kOk)
        hostText(resolved, kFileNameSize,
                 [&](char* out, int32_t limit) { return self.player->resolveFileName(name, out, limit); });
    storeResult(info, [&](ScriptValue* out) { return self.values->fromString(resolved, out); });
    return kOk;
}

}  // namespace pellumor::methods
