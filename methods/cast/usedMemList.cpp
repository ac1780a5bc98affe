#include "methods/methods.h"
#include "methods/support/cast_argument.h"
#include "methods/support/owned_value.h"
#include "methods/support/result_value.h"
#include "script/slot.h"

namespace pellumor::methods {
namespace {

// Appends the used indices in the cast's order; the walk ends at index 0 or at the cast's
// first failure, silently.
void appendUsedIndices(ScriptInstance& self, HostCast* cast, ScriptValue* list) {
    int32_t index = 0;
    Result walk = integerOutput(&index, [&](int32_t* out) { return cast->firstUsedIndex(out); });
    while (walk == kOk && index != 0) {
        {
            // The list keeps its own copy: the integer goes as soon as it is handed over.
            OwnedValue item(self.values);
            if (item.make([&](ScriptValue* out) { return self.values->fromInteger(index, out); }) == kOk)
                self.lists->append(list, item.get());
        }
        const int32_t current = index;
        walk = integerOutput(&index, [&](int32_t* out) { return cast->nextUsedIndex(current, out); });
    }
}

}  // namespace

// Always 0. A list that cannot be made leaves the result as the host passed it.
Result usedMemList(ScriptInstance& self, CallInfo& info) {
    SlotGuard<HostCast> cast(self.cast);
    if (Result r = castArgument(self, info, 1, self.cast)) return r;
    if (storeResult(info, [&](ScriptValue* out) { return self.lists->newList(out); }) != kOk) return kOk;
    appendUsedIndices(self, self.cast, &info.result);
    return kOk;
}

}  // namespace pellumor::methods
