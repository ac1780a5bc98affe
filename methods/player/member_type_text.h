// Texts the player gives about one cast member type.
#pragma once

#include "script/script_instance.h"

namespace pellumor::methods {

// Display-name buffer and the limit handed to the host (one less than the buffer).
constexpr int32_t kDisplayNameSize = 256;
constexpr int32_t kDisplayNameLimit = 255;

// The type's display name into a kDisplayNameSize buffer; empty text when the player gives none.
void memberTypeDisplayName(ScriptInstance& self, Symbol type, char* buffer);

}  // namespace pellumor::methods
