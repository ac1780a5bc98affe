// Text written out through the active movie's "put" handler.
#pragma once

#include "methods/support/owned_value.h"
#include "script/script_instance.h"

namespace pellumor::methods {

// The host's symbol for the handler put, if the host gave one.
struct PutHandler {
    Symbol symbol;
    bool found;
};
PutHandler lookUpPut(ScriptInstance& self);

// Hands a made value to put on the active movie (count 1, no result asked for). Nothing is
// written when the value was not made or put was not found. The host's answers are not
// reported: output is best effort. The caller's OwnedValue releases the value afterwards.
void putValue(ScriptInstance& self, const PutHandler& put, OwnedValue& value);

// Makes a string value of text, writes it as putValue does and releases it.
void putText(ScriptInstance& self, const PutHandler& put, const char* text);

}  // namespace pellumor::methods
