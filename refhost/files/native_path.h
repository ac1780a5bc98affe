// Paths between the host's texts and the file system. Its paths are the bytes the library and
// the runner give it: on Windows in the user's code page, as the narrow file functions take
// them; the standard library's paths there are wide, and it would read those bytes in its own
// C locale, not the user's code page.
#pragma once

#include <filesystem>
#include <string>

namespace refhost {

// The path a text of the host names.
std::filesystem::path pathOf(const std::string& text);
// The host's text for a path (on Windows, a letter outside the user's code page becomes '?').
std::string textOf(const std::filesystem::path& path);

}  // namespace refhost
