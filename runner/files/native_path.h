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
// The path a text in UTF-8 names (a movie description's: JSON is UTF-8 on every system).
std::filesystem::path pathOfUtf8(const std::string& text);
// The runner's text for a path (on Windows, a letter outside the user's code page becomes '?').
std::string textOf(const std::filesystem::path& path);

// The last part of a path, after its last '/' or '\\' (on Windows read by the user's code
// page, where a letter's second byte may be a backslash's).
std::string fileNameOf(const std::string& path);
// Whether text ends in a folder separator ('/', and on Windows '\\' too): it names a folder.
bool endsInSeparator(const std::string& text);

}  // namespace runner
