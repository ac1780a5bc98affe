/*
 * Output runs from text to an owned value to the movie's handler; one lookUpPut result can serve
 * many writes.
 */
#include "methods/support/put_output.h"

#include "methods/support/arguments.h"

namespace pellumor::methods {

PutHandler lookUpPut(ScriptInstance& self) {
    PutHandler put{0, false};
    put.found = symbolFor(self, "put", &put.symbol) == kOk;
    return put;
}

void putValue(ScriptInstance& self, const PutHandler& put, OwnedValue& value) {
    if (!put.found || !value.held()) return;
    self.movie->callHandler(put.symbol, 1, value.get(), nullptr);
}

void putText(ScriptInstance& self, const PutHandler& put, const char* text) {
    OwnedValue value(self.values);
    // The code can be dropped: a failed make leaves value unheld, and putValue then returns
    // without calling the movie.
    value.make([&](ScriptValue* out) { return self.values->fromString(text, out); });
    putValue(self, put, value);
}

}  // namespace pellumor::methods
