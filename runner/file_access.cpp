#include "runner/file_access.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

namespace runner {
namespace {

namespace fs = std::filesystem;

// The C library's texts differ between systems and start in capitals; the common ones are
// named here.
std::string reasonOf(int error) {
    switch (error) {
        case ENOENT: return "no such file";
        case EACCES:
        case EPERM: return "permission denied";
        case EISDIR: return "is a folder";
        case ENOTDIR: return "a part of the path is no folder";
        default: break;
    }
    std::string text = error != 0 ? std::strerror(error) : "unknown reason";
    if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z') text[0] = static_cast<char>(text[0] - 'A' + 'a');
    return text;
}

bool isFolder(const std::string& path) {
    std::error_code ignored;
    return fs::is_directory(fs::path(path), ignored);
}

struct Closer {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, Closer>;

}  // namespace

bool readWholeFile(const std::string& path, std::string* text, std::string* reason) {
    // A folder opens for reading on some systems and fails only at the read.
    if (isFolder(path)) return *reason = "is a folder", false;
    errno = 0;
    File in(std::fopen(path.c_str(), "rb"));
    if (!in) return *reason = reasonOf(errno), false;
    std::string read;
    char buffer[1 << 16];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, in.get())) > 0) read.append(buffer, got);
    if (std::ferror(in.get())) return *reason = reasonOf(errno), false;
    *text = std::move(read);
    return true;
}

bool canWriteFile(const std::string& path, std::string* reason) {
    if (isFolder(path)) return *reason = "is a folder", false;
    const std::string probe = path + ".partial";
    errno = 0;
    File out(std::fopen(probe.c_str(), "wb"));
    // Writing, a missing name is a missing folder.
    if (!out) return *reason = errno == ENOENT ? "no such folder" : reasonOf(errno), false;
    out.reset();
    std::remove(probe.c_str());
    return true;
}

}  // namespace runner
