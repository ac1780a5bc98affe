// The cast member types the player knows: each a symbol's name and a display name.
#pragma once

#include <string>
#include <vector>

namespace refhost {

struct MemberType {
    std::string symbol;       // "bitmap"
    std::string displayName;  // "Bitmap"
};

// bitmap, filmLoop, field, palette, picture, sound, button, shape, movie, digitalVideo,
// script, text and transition, in this order.
std::vector<MemberType> standardMemberTypes();

// The type whose symbol has that name (case-insensitive), or null.
const MemberType* findMemberType(const std::vector<MemberType>& types, const std::string& symbol);

// The standard types' symbol names, in order; whether a name is one of them (case-insensitive).
const std::vector<std::string>& memberTypeNames();
bool isMemberType(const std::string& name);

}  // namespace refhost
