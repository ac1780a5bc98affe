#include "runner/files/output_rule.h"

#include <filesystem>
#include <system_error>

#if defined(_WIN32)
#define WIN32_LEAN_AND_MEAN
#include <io.h>
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "runner/files/file_access.h"

namespace runner {

namespace fs = std::filesystem;

FileIdentity identityOf(const std::string& path) {
    FileIdentity id;
#if defined(_WIN32)
    HANDLE h = CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                           FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE) return id;
    BY_HANDLE_FILE_INFORMATION info{};
    if (GetFileInformationByHandle(h, &info)) {
        id.known = true;
        id.device = info.dwVolumeSerialNumber;
        id.number = uint64_t{info.nFileIndexHigh} << 32 | info.nFileIndexLow;
    }
    CloseHandle(h);
#else
    struct stat s {};
    if (stat(path.c_str(), &s) != 0) return id;
    id.known = true;
    id.device = static_cast<uint64_t>(s.st_dev);
    id.number = static_cast<uint64_t>(s.st_ino);
#endif
    return id;
}

namespace {

// The folder a path's file is in ("." for a bare name).
fs::path folderOf(const std::string& path) {
    const fs::path folder = fs::path(path).parent_path();
    return folder.empty() ? fs::path(".") : folder;
}

// Why the user could not write what is at path (a plain file) or make a file in its folder;
// empty when they could.
std::string notWritable(const std::string& path) {
    std::error_code failed;
    const fs::file_status s = fs::status(fs::path(path), failed);
    if (s.type() == fs::file_type::regular) {
        // Read-only by its mode is kept for whoever runs, root too: someone made it so.
        if ((s.permissions() & fs::perms::owner_write) == fs::perms::none) return "is read-only";
#if defined(_WIN32)
        if (_access(path.c_str(), 2) != 0) return "permission denied";
#else
        if (access(path.c_str(), W_OK) != 0) return "permission denied";
#endif
    }
    const fs::path folder = folderOf(path);
    if (!fs::is_directory(folder, failed)) return "no such folder";
#if !defined(_WIN32)
    // The new file is made beside the target and renamed over it: the folder must take it.
    if (access(folder.string().c_str(), W_OK | X_OK) != 0) return "permission denied";
#endif
    return {};
}

std::string plainPath(const std::string& path) {
    std::error_code ignored;
    const fs::path made = fs::weakly_canonical(fs::absolute(fs::path(path), ignored), ignored);
    return made.empty() ? path : made.lexically_normal().string();
}

}  // namespace

bool outputUsable(const std::string& path, std::string* replaced, std::string* reason) {
    if (!plainFileOrNothing(path, replaced, reason)) return false;
    *reason = notWritable(*replaced);
    return reason->empty();
}

void RunFiles::addInput(const std::string& path, const std::string& what) {
    inputs_.push_back({plainPath(path), identityOf(path), what});
}

const RunFiles::Known* RunFiles::clash(const std::string& path, const std::vector<Known>& among) const {
    const FileIdentity id = identityOf(path);
    const std::string plain = plainPath(path);
    for (const Known& k : among)
        if (id == k.identity || (!id.known && !k.identity.known && plain == k.path)) return &k;
    return nullptr;
}

bool RunFiles::mayWrite(const std::string& path, std::string* reason) const {
    std::string replaced;
    if (!outputUsable(path, &replaced, reason)) return false;
    if (const Known* input = clash(path, inputs_)) return *reason = "it is " + input->what, false;
    if (const Known* output = clash(path, outputs_)) return *reason = output->what + " writes it too", false;
    return true;
}

bool RunFiles::addOutput(const std::string& path, const std::string& option, std::string* reason) {
    if (!mayWrite(path, reason)) return false;
    outputs_.push_back({plainPath(path), identityOf(path), option});
    return true;
}

}  // namespace runner
