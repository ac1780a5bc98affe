#include "methods/methods.h"
#include "methods/support/arguments.h"
#include "methods/support/call_result.h"
#include "methods/support/owned_value.h"

namespace pellumor::methods {
namespace {

// Each component contributes its low byte: 256 becomes 0, -1 becomes 255. A component the
// list does not deliver as an integer counts as 0.
uint8_t colourComponent(ScriptInstance& self, const ScriptValue& list, int32_t position) {
    OwnedValue element(self.values);
    if (element.make([&](ScriptValue* out) { return self.lists->getAt(&list, position, out); }) != kOk) return 0;
    int32_t number = 0;
    if (self.values->toInteger(element.get(), &number) != kOk) return 0;
    return static_cast<uint8_t>(number & 0xFF);
}

}  // namespace

// The palette index nearest to the colour [red, green, blue] of argument 1, 0 to 255.
Result rgbToIndex(ScriptInstance& self, CallInfo& info) {
    const ScriptValue list = argument(info, 1);
    ColorRgb rgb{0, 0, 0};
    rgb.red = colourComponent(self, list, 1);
    rgb.green = colourComponent(self, list, 2);
    rgb.blue = colourComponent(self, list, 3);
    int32_t index = 0;
    if (self.colors->indexFromRgb(&rgb, &index) != kOk) index = 0;
    storeResult(info, [&](ScriptValue* out) { return self.values->fromInteger(index & 0xFF, out); });
    return kOk;
}

}  // namespace pellumor::methods
