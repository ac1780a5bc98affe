#include "methods/methods.h"
#include "methods/support/call_result.h"

namespace pellumor::methods {

// The number of cast member types; 0 when the player gives none.
Result typeCount(ScriptInstance& self, CallInfo& info) {
    int32_t count = 0;
    if (self.player->memberTypeCount(&count) != kOk) count = 0;
    storeResult(info, [&](ScriptValue* out) { return self.values->fromInteger(count, out); });
    return kOk;
}

}  // namespace pellumor::methods
