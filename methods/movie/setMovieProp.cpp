#include "methods/methods.h"
#include "methods/support/arguments.h"
#include "methods/support/property_symbol.h"

namespace pellumor::methods {

// The value stays the caller's: the movie keeps its own copy.
Result setMovieProp(ScriptInstance& self, CallInfo& info) {
    const Symbol property = propertyArgument(self, info, 1);
    const ScriptValue value = argument(info, 2);
    return self.movie->setProp(property, &value);
}

}  // namespace pellumor::methods
