#include "methods/methods.h"
#include "methods/player/member_type_text.h"
#include "methods/support/arguments.h"
#include "methods/support/call_result.h"

namespace pellumor::methods {
namespace {
constexpr int32_t kTypeNameSize = 32;
}

// The display name of the member type that argument 1 names (for instance #bitmap), as a
// string; empty text for an argument that names no type the player knows. The answer is 0
// either way.
Result typeName(ScriptInstance& self, CallInfo& info) {
    char name[kTypeNameSize];
    char displayName[kDisplayNameSize];
    displayName[0] = '\0';
    Symbol type = 0;
    // Without the name and its symbol there is no type to ask about.
    if (textArgument(self, info, 1, name, kTypeNameSize) == kOk && symbolFor(self, name, &type) == kOk)
        memberTypeDisplayName(self, type, displayName);
    storeResult(info, [&](ScriptValue* out) { return self.values->fromString(displayName, out); });
    return kOk;
}

}  // namespace pellumor::methods
