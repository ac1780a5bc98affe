// How a script argument names a member of a cast.
#pragma once

#include "methods/support/text_buffer.h"
#include "script/script_instance.h"

namespace pellumor::methods {

// The index of the member called name in cast, and the lookup's code. The index is 0 when
// the lookup fails, so that an unknown name never selects a member.
Result memberIndexByName(HostCast* cast, const char* name, int32_t* index);

// Argument k as a member index in cast: an integer is the index; any other value is looked up
// by its text form, converted into buffer with maxLength (terminator included). Returns the
// text conversion's code (index 0), else 0; a name that the cast does not know gives index 0.
Result memberIndexArgument(ScriptInstance& self, const CallInfo& info, int32_t k, HostCast* cast,
                           char* buffer, int32_t maxLength, int32_t* index);

template <class Text>
Result memberIndexArgument(ScriptInstance& self, const CallInfo& info, int32_t k, HostCast* cast, Text& name,
                           int32_t* index) {
    return memberIndexArgument(self, info, k, cast, name.text, Text::kLimit, index);
}

// Argument k as a member of cast, fetched into the empty slot: an integer with a member at
// that index is that member; otherwise the text form is looked up by name and the member
// at the index found is fetched. Returns the text conversion's code or the last fetch's;
// on any failure the slot stays empty.
Result memberArgument(ScriptInstance& self, const CallInfo& info, int32_t k, HostCast* cast, char* buffer,
                      int32_t maxLength, HostMember*& slot);

template <class Text>
Result memberArgument(ScriptInstance& self, const CallInfo& info, int32_t k, HostCast* cast, Text& name,
                      HostMember*& slot) {
    return memberArgument(self, info, k, cast, name.text, Text::kLimit, slot);
}

}  // namespace pellumor::methods
