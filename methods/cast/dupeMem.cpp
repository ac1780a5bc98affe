#include "methods/methods.h"
#include "methods/support/cast_argument.h"
#include "methods/support/member_argument.h"
#include "script/slot.h"

namespace pellumor::methods {

// Each member name is looked up in its own cast. The two casts are held here, not in the
// cast slot, and let go in reverse order: the destination first, then the source. Arguments
// are read in order, each only once the one before it has resolved.
Result dupeMem(ScriptInstance& self, CallInfo& info) {
    HostCast* source = nullptr;
    SlotGuard<HostCast> sourceGuard(source);
    if (Result r = castArgument(self, info, 1, source)) return r;
    LongNameText sourceName;
    int32_t sourceIndex = 0;
    if (Result r = memberIndexArgument(self, info, 2, source, sourceName, &sourceIndex)) return r;

    HostCast* destination = nullptr;
    SlotGuard<HostCast> destinationGuard(destination);
    if (Result r = castArgument(self, info, 3, destination)) return r;
    LongNameText destinationName;
    int32_t destinationIndex = 0;
    if (Result r = memberIndexArgument(self, info, 4, destination, destinationName, &destinationIndex)) return r;

    return source->duplicateMember(sourceIndex, destination, destinationIndex);
}

}  // namespace pellumor::methods
