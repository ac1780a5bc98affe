#include "methods/methods.h"
#include "methods/support/arguments.h"
#include "methods/support/cast_argument.h"
#include "script/slot.h"

namespace pellumor::methods {

// The index is always an integer (no name form). Whether the cast made the member is not
// reported: the script looks at the cast afterwards.
Result createMem(ScriptInstance& self, CallInfo& info) {
    SlotGuard<HostCast> cast(self.cast);
    if (Result r = castArgument(self, info, 1, self.cast)) return r;
    int32_t index = 0;
    integerArgument(self, info, 2, &index);
    NameText typeName;
    textArgument(self, info, 3, typeName);
    Symbol type = 0;
    symbolFor(self, typeName.text, &type);
    self.cast->createMember(index, type);
    return kOk;
}

}  // namespace pellumor::methods
