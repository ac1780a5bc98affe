#include "runner/files/file_access.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#include "runner/files/native_path.h"
namespace runner {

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

namespace {

// Why what path names (through links) is no plain file; empty for a plain file or nothing.
std::string notPlain(const std::string& path) {
    std::error_code ignored;
    const fs::file_status linked = fs::symlink_status(pathOf(path), ignored);
    const fs::file_status s = fs::status(pathOf(path), ignored);
    switch (s.type()) {
        case fs::file_type::regular:
        case fs::file_type::not_found:
        // Unknown for want of access: opening it says why.
        case fs::file_type::none: break;
        case fs::file_type::directory: return "is a folder";
        case fs::file_type::character:
        case fs::file_type::block: return "is a device";
        case fs::file_type::fifo: return "is a pipe";
        case fs::file_type::socket: return "is a socket";
        default: return "is no plain file";
    }
    if (s.type() == fs::file_type::not_found && linked.type() == fs::file_type::symlink) return "is a link that leads nowhere";
    return {};
}

struct Closer {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, Closer>;

}  // namespace

bool readWholeFile(const std::string& path, std::string* text, std::string* reason) {
    // A folder opens for reading on some systems and fails only at the read; a pipe or a
    // device would wait for its writer or never end.
    const std::string refusal = notPlain(path);
    if (!refusal.empty()) return *reason = refusal, false;
    std::error_code unknown;
    const auto size = fs::file_size(fs::path(path), unknown);
    if (!unknown && size > kLargestInput)
        return *reason = "is larger than " + std::to_string(kLargestInput) + " bytes, the most an input may be", false;
    errno = 0;
    File in(std::fopen(path.c_str(), "rb"));
    if (!in) return *reason = reasonOf(errno), false;
    std::string read;
    char buffer[1 << 16];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, in.get())) > 0) {
        // Checked as it is read: a file that grows meanwhile is held to the bound too.
        if (read.size() + got > kLargestInput)
            return *reason = "is larger than " + std::to_string(kLargestInput) + " bytes, the most an input may be", false;
        read.append(buffer, got);
    }
    if (std::ferror(in.get())) return *reason = reasonOf(errno), false;
    *text = std::move(read);
    return true;
}

bool plainFileOrNothing(const std::string& path, std::string* reason) {
    std::string replaced;
    return plainFileOrNothing(path, &replaced, reason);
}

bool plainFileOrNothing(const std::string& path, std::string* replaced, std::string* reason) {
    if (path.empty()) return *reason = "an empty path names no file", false;
    *reason = notPlain(path);
    if (!reason->empty()) return false;
    std::error_code failed;
    const fs::path p = pathOf(path);
    *replaced = path;
    if (fs::is_symlink(p, failed)) {
        const fs::path target = fs::canonical(p, failed);
        if (failed) return *reason = reasonOf(failed.value()), false;
        *replaced = textOf(target);
    }
    return true;
}

}  // namespace runner
