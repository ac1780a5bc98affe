#include "refhost/files/file_names.h"

#include <filesystem>
#include <system_error>

#include "refhost/files/native_path.h"

namespace refhost {

std::string resolveAgainst(const std::string& folder, const std::string& name) {
    if (name.empty()) return {};
    std::string parts = name;
    for (char& c : parts)
        if (c == '\\') c = '/';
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
