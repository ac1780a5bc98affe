#include "methods/methods.h"
#include "methods/support/owned_value.h"

namespace pellumor::methods {
namespace {

// Appends one integer; a number the host could not make is left out rather than appended unset.
void appendInteger(ScriptInstance& self, ScriptValue* list, int32_t number) {
    OwnedValue item(self.values);
    if (item.make([&](ScriptValue* out) { return self.values->fromInteger(number, out); }) != kOk) return;
    self.lists->append(list, item.get());
}

}  // namespace

// [instance, main window] of the host application. Failing list operations are passed over:
// the call still answers 0, with whatever list the host could make.
Result winGetParent(ScriptInstance& self, CallInfo& info) {
    int32_t instance = 0;
    int32_t window = 0;
    if (Result r = self.appWindow->getAppInstanceAndWindow(&instance, &window)) return r;

    ScriptValue list = kVoidValue;
    if (self.lists->newList(&list) != kOk) return kOk;  // no list: the result stays the host's
    info.result = list;
    appendInteger(self, &info.result, instance);
    appendInteger(self, &info.result, window);
    return kOk;
}

}  // namespace pellumor::methods
