// File names resolved as the player resolves them: against the active movie's folder, on the
// real file system.
#pragma once

#include <string>

namespace refhost {

// The full name of an existing file or folder: name itself when it is absolute, else name
// within folder. Both '/' and '\' separate the parts of name. Empty when name is empty,
// when a relative name meets an empty folder, or when nothing of that name exists.
std::string resolveAgainst(const std::string& folder, const std::string& name);

}  // namespace refhost
