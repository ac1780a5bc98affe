/*
 * Tries an argument as a number first and as a name second, with index 0 standing for a name that
 * was not found.
 */
#include "methods/support/member_argument.h"

#include "host/cast.h"
#include "methods/support/arguments.h"
#include "methods/support/result_value.h"
#include "script/slot.h"

namespace pellumor::methods {

Result memberIndexByName(HostCast* cast, const char* name, int32_t* index) {
    return integerOutput(index, [&](int32_t* out) { return cast->indexOfName(name, out); });
}

Result memberIndexArgument(ScriptInstance& self, const CallInfo& info, int32_t k, HostCast* cast,
                           char* buffer, int32_t maxLength, int32_t* index) {
    // The integer is accepted without asking the cast, so an index that has no member still
    // answers kOk.
    if (integerArgument(self, info, k, index) == kOk) return kOk;
    if (Result r = textArgument(self, info, k, buffer, maxLength)) return r;
    memberIndexByName(cast, buffer, index);
    return kOk;
}

Result memberArgument(ScriptInstance& self, const CallInfo& info, int32_t k, HostCast* cast, char* buffer,
                      int32_t maxLength, HostMember*& slot) {
    const auto fetch = [&](int32_t index) {
        return fill(slot, [&](HostMember** out) { return cast->getMember(index, out); });
    };
    int32_t index = 0;
    // Both steps must succeed: integer 7 with no member at index 7 goes on to a lookup by its text
    // form.
    if (integerArgument(self, info, k, &index) == kOk && fetch(index) == kOk) return kOk;
    if (Result r = textArgument(self, info, k, buffer, maxLength)) return r;
    memberIndexByName(cast, buffer, &index);
    // After an unknown name this asks for index 0, and the cast's answer becomes the result.
    return fetch(index);
}

}  // namespace pellumor::methods
