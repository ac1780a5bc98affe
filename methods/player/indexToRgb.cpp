#include "methods/methods.h"
#include "methods/support/arguments.h"
#include "methods/support/owned_value.h"

namespace pellumor::methods {

// The colour of palette index argument 1 as the list [red, green, blue], each 0 to 255.
// The index reaches the host unreduced. An argument that is no integer, or an index the
// host does not know, gives black: no colour is asked for in place of one the script named.
Result indexToRgb(ScriptInstance& self, CallInfo& info) {
    ColorRgb rgb{0, 0, 0};
    int32_t index = 0;
    if (integerArgument(self, info, 1, &index) == kOk && self.colors->rgbFromIndex(index, &rgb) != kOk)
        rgb = ColorRgb{0, 0, 0};

    ScriptValue list = kVoidValue;
    if (self.lists->newList(&list) != kOk) return kOk;
    const uint8_t components[] = {rgb.red, rgb.green, rgb.blue};
    for (const uint8_t component : components) {
        OwnedValue element(self.values);
        if (element.make([&](ScriptValue* out) { return self.values->fromInteger(component, out); }) == kOk)
            self.lists->append(&list, element.get());
    }
    // The list is the host's from here on.
    info.result = list;
    return kOk;
}

}  // namespace pellumor::methods
