/*
 * The limit of 255 makes hostText end a delivered name at index 254 at the latest, inside the
 * 256-byte buffer.
 */
#include "methods/player/member_type_text.h"

#include "methods/support/host_text.h"

namespace pellumor::methods {

void memberTypeDisplayName(ScriptInstance& self, Symbol type, char* buffer) {
    hostText(buffer, kDisplayNameLimit,
             [&](char* out, int32_t limit) { return self.player->memberTypeDisplayName(type, out, limit); });
}

}  // namespace pellumor::methods
