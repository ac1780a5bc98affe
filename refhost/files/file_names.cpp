#include "refhost/files/file_names.h"

#include <filesystem>
#include <system_error>

#include "refhost/files/native_path.h"

namespace refhost {

std::string resolveAgainst(const std::string& folder, const std::string& name) {
    if (name.empty()) return {};
    std::string parts = name;
#if !defined(_WIN32)
    // Windows' paths take both separators as they are; there a backslash's byte may also be the
    // second of a letter's two in the user's code page.
    for (char& c : parts)
        if (c == '\\') c = '/';
#endif
    std::filesystem::path path = pathOf(parts);
    if (path.is_relative()) {
        if (folder.empty()) return {};
        path = pathOf(folder) / path;
    }
    std::error_code error;
    if (!std::filesystem::exists(path, error) || error) return {};
    return textOf(path.lexically_normal().make_preferred());
}

}  // namespace refhost
