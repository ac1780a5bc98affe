// The member types this host knows, by the names scripts use for them.
#pragma once

#include <string>
#include <vector>

namespace refhost {

// In the player's order; names compare without regard to case.
const std::vector<std::string>& memberTypeNames();
bool isMemberType(const std::string& name);

}  // namespace refhost
