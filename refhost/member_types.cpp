/*
 * Keeps the table of member type names and tells, by a scan over folded names, whether a string is
 * in it.
 */
#include "refhost/member_types.h"

#include "refhost/symbols.h"

namespace refhost {

const std::vector<std::string>& memberTypeNames() {
    static const std::vector<std::string> names = {"bitmap", "filmloop", "field", "text",   "palette", "picture",
                                                   "sound",  "button",   "shape", "movie",  "digitalVideo",
                                                   "script", "transition"};
    return names;
}

bool isMemberType(const std::string& name) {
    const std::string folded = foldCase(name);
    // Both sides are folded, as the table has a mixed-case entry, digitalVideo.
    for (const std::string& type : memberTypeNames())
        if (foldCase(type) == folded) return true;
    return false;
}

}  // namespace refhost
