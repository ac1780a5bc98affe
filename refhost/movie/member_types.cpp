/*
 * Holds the fixed table of member types and answers lookups by symbol name; the name list and the
 * yes-or-no check are both derived from the table, so a type added there reaches them too.
 */
#include "refhost/movie/member_types.h"

#include "refhost/core/symbols.h"

namespace refhost {

std::vector<MemberType> standardMemberTypes() {
    return {
        {"bitmap", "Bitmap"},   {"filmLoop", "Film Loop"},        {"field", "Field"},   {"palette", "Palette"},
        {"picture", "Picture"}, {"sound", "Sound"},               {"button", "Button"}, {"shape", "Shape"},
        {"movie", "Movie"},     {"digitalVideo", "Digital Video"}, {"script", "Script"}, {"text", "Text"},
        {"transition", "Transition"},
    };
}

// The result points into the caller's vector, so it lasts only as long as that vector stays alive
// and unchanged.
const MemberType* findMemberType(const std::vector<MemberType>& types, const std::string& symbol) {
    const std::string folded = foldCase(symbol);
    for (const MemberType& type : types)
        if (foldCase(type.symbol) == folded) return &type;
    return nullptr;
}

const std::vector<std::string>& memberTypeNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const MemberType& type : standardMemberTypes()) out.push_back(type.symbol);
        return out;
    }();
    return names;
}

// The temporary table lives until the comparison is done, so only the yes or no may leave here,
// not the pointer.
bool isMemberType(const std::string& name) { return findMemberType(standardMemberTypes(), name) != nullptr; }

}  // namespace refhost
