#include <cstdint>

#include "methods/methods.h"
#include "methods/support/arguments.h"
#include "methods/support/cast_argument.h"
#include "methods/support/owned_value.h"
#include "methods/support/result_value.h"
#include "script/slot.h"

namespace pellumor::methods {
namespace {

bool isList(ScriptInstance& self, const ScriptValue* value) {
    int32_t type = 0;
    return self.values->typeOf(value, &type) == kOk && type == kTypeList;
}

// Element position of a range as an integer; false when it is missing or no integer.
bool rangeBound(ScriptInstance& self, const ScriptValue* range, int32_t position, int32_t* bound) {
    OwnedValue element(self.values);
    if (element.make([&](ScriptValue* out) { return self.lists->getAt(range, position, out); }) != kOk) return false;
    return integerOutput(bound, [&](int32_t* out) { return self.values->toInteger(element.get(), out); }) == kOk;
}

// Appends first..last, both included; stops at the first index the list does not take.
// The loop ends on reaching last, so a range up to the largest integer never wraps.
// Returns false when the list stopped taking indices.
bool appendRange(ScriptInstance& self, ScriptValue* list, int32_t first, int32_t last) {
    if (first > last) return true;
    for (int32_t index = first;; ++index) {
        OwnedValue item(self.values);
        if (item.make([&](ScriptValue* out) { return self.values->fromInteger(index, out); }) != kOk) return false;
        if (self.lists->append(list, item.get()) != kOk) return false;
        if (index == last) return true;
    }
}

// A range is a list whose first two elements are integers; anything else adds nothing.
bool appendItem(ScriptInstance& self, ScriptValue* list, const ScriptValue* item) {
    if (!isList(self, item) || self.lists->count(item) < 2) return true;
    int32_t first = 0;
    int32_t last = 0;
    if (!rangeBound(self, item, 1, &first) || !rangeBound(self, item, 2, &last)) return true;
    return appendRange(self, list, first, last);
}

}  // namespace

// The cast's "selection" (a list of [first, last] ranges) as the member indices it covers,
// in the ranges' order, overlaps repeated.
Result getCastSel(ScriptInstance& self, CallInfo& info) {
    OwnedValue selection(self.values);
    {
        SlotGuard<HostCast> cast(self.cast);
        if (Result r = castArgument(self, info, 1, self.cast)) return r;
        Symbol selectionProperty = 0;
        symbolFor(self, "selection", &selectionProperty);
        selection.make([&](ScriptValue* out) { return self.cast->getProp(selectionProperty, out); });
    }
    // A selection that could not be read is no list either.
    if (!selection.held() || !isList(self, selection.get())) return ErrNotAList;
    if (Result r = storeResult(info, [&](ScriptValue* out) { return self.lists->newList(out); })) return r;
    const int32_t count = self.lists->count(selection.get());
    // Wide, so that a count of the largest integer ends too.
    for (int64_t position = 1; position <= count; ++position) {
        const int32_t at = static_cast<int32_t>(position);
        OwnedValue item(self.values);
        if (item.make([&](ScriptValue* out) { return self.lists->getAt(selection.get(), at, out); }) != kOk)
            continue;
        if (!appendItem(self, &info.result, item.get())) break;
    }
    return kOk;
}

}  // namespace pellumor::methods
