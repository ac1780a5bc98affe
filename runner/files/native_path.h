// Paths between the runner's texts and the file system. The runner's paths are the bytes the
// command line and the scripts give: on Windows in the user's code page, as the narrow file
// functions and the library take them; the standard library's paths there are wide, and it
// would read those bytes in its own C locale, not the user's code page.
#pragma once

#include <filesystem>
#include <string>

namespace runner {

// The path a runner's text names.
std::filesystem::path pathOf(const std::string& text);
// The runner's text for a path (on Windows, a letter outside the user's code page becomes '?').
std::string textOf(const std::filesystem::path& path);

}  // namespace runner
