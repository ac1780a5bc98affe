// The primary event handlers' scripts (primary_events.cpp): `when mouseDown then ...` and
// `the mouseDownScript` name one text of statements for each event.
#pragma once

#include <string>

namespace runner {

// The global property that holds an event's primary handler (folded "mousedown":
// "mouseDownScript"), or null for an event that has none.
const char* primaryEventProperty(const std::string& folded);
// Registers the mouseDownScript and the others; the language's registrations call it.
void registerPrimaryEventScripts();

}  // namespace runner
