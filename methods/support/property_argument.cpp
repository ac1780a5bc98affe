/*
 * Neither code is checked, because textArgument leaves empty text on failure and symbolFor leaves
 * 0, both usable as they are.
 */
#include "methods/support/property_argument.h"

#include "methods/support/arguments.h"

namespace pellumor::methods {

Symbol propertyArgument(ScriptInstance& self, const CallInfo& info, int32_t k) {
    NameText name;
    textArgument(self, info, k, name);
    Symbol property = 0;
    symbolFor(self, name.text, &property);
    return property;
}

}  // namespace pellumor::methods
