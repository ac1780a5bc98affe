/*
 * Resolves cast, member and property in that order and stops at the first failing fetch; the
 * member is looked up in the cast slot, which must be filled by then.
 */
#include "methods/movie/first_cast_member.h"

#include "methods/support/cast_argument.h"
#include "methods/support/member_argument.h"
#include "methods/support/property_symbol.h"
#include "methods/support/text_buffer.h"

namespace pellumor::methods {

Result openFirstCastMember(ScriptInstance& self, const CallInfo& info, Symbol* property) {
    if (Result r = firstCast(self, self.cast)) return r;
    NameText name;
    if (Result r = memberArgument(self, info, 1, self.cast, name, self.member)) return r;
    *property = propertyArgument(self, info, 2);
    return kOk;
}

}  // namespace pellumor::methods
