// Media files on Windows: plain disk files through their handles, the new file put in place
// with MoveFileExA, which replaces the old one in one step.
#if defined(_WIN32)

#include <windows.h>

#include <cstring>

#include "platform/file_names.h"
#include "platform/files.h"

namespace pellumor::platform {
namespace {

HANDLE asHandle(intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }
intptr_t fromHandle(HANDLE handle) { return reinterpret_cast<intptr_t>(handle); }
const intptr_t kNoHandle = fromHandle(INVALID_HANDLE_VALUE);

// A disk file, not a console, a device or a pipe, which could hold a read or write.
bool onDisk(HANDLE file) { return GetFileType(file) == FILE_TYPE_DISK; }

// An existing file may be replaced only where it may be written, as when it is opened for
// writing in place; the probe does not cut it.
bool mayWrite(const char* path) {
    const HANDLE probe = CreateFileA(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                     nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (probe == INVALID_HANDLE_VALUE) return false;
    const bool disk = onDisk(probe);
    CloseHandle(probe);
    return disk;
}

}  // namespace

FileReader::~FileReader() {
    if (handle_ != kNoHandle) CloseHandle(asHandle(handle_));
}

bool FileReader::open(const char* path) {
    const HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    if (!onDisk(file)) {
        CloseHandle(file);
        return false;
    }
    handle_ = fromHandle(file);
    return true;
}

bool FileReader::size(uint64_t* bytes) {
    LARGE_INTEGER size;
    if (!GetFileSizeEx(asHandle(handle_), &size) || size.QuadPart < 0) return false;
    *bytes = static_cast<uint64_t>(size.QuadPart);
    return true;
}

bool FileReader::readWhole(void* bytes, uint32_t count) {
    const HANDLE file = asHandle(handle_);
    LARGE_INTEGER start;
    start.QuadPart = 0;
    if (!SetFilePointerEx(file, start, nullptr, FILE_BEGIN)) return false;
    auto* at = static_cast<char*>(bytes);
    uint32_t left = count;
    while (left > 0) {
        DWORD got = 0;
        if (!ReadFile(file, at, left, &got, nullptr) || got == 0) return false;
        at += got;
        left -= got;
    }
    // The file ends where its size said: one more byte means it grew since.
    char more;
    DWORD got = 0;
    return ReadFile(file, &more, 1, &got, nullptr) && got == 0;
}

FileReplacement::~FileReplacement() { discard(); }

bool FileReplacement::open(const char* path) {
    if (!namesAFile(path)) return false;
    if (!copyName(target_, kPathCapacity, path, std::strlen(path))) return false;
    const DWORD attributes = GetFileAttributesA(target_);
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        // Nothing there yet; any other answer (no such folder, no access) refuses the path.
        if (GetLastError() != ERROR_FILE_NOT_FOUND) return false;
    } else if ((attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE | FILE_ATTRIBUTE_READONLY)) != 0 ||
               !mayWrite(target_)) {
        return false;
    }
    for (int attempt = 0; attempt < kTemporaryAttempts; ++attempt) {
        if (!temporaryName(temporary_, static_cast<int>(sizeof temporary_), target_, folderLength(target_), attempt))
            return false;
        const HANDLE file =
            CreateFileA(temporary_, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE) {
            const DWORD error = GetLastError();
            if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) continue;
            return false;
        }
        handle_ = fromHandle(file);
        made_ = true;
        return true;
    }
    return false;
}

bool FileReplacement::write(const void* bytes, uint32_t count) {
    const auto* at = static_cast<const char*>(bytes);
    uint32_t left = count;
    while (left > 0) {
        DWORD put = 0;
        if (!WriteFile(asHandle(handle_), at, left, &put, nullptr) || put == 0) return false;
        at += put;
        left -= put;
    }
    return true;
}

bool FileReplacement::commit() {
    const HANDLE file = asHandle(handle_);
    handle_ = kNoHandle;
    if (!CloseHandle(file) || !MoveFileExA(temporary_, target_, MOVEFILE_REPLACE_EXISTING)) {
        discard();
        return false;
    }
    made_ = false;
    return true;
}

void FileReplacement::discard() {
    if (handle_ != kNoHandle) CloseHandle(asHandle(handle_));
    handle_ = kNoHandle;
    if (made_) DeleteFileA(temporary_);
    made_ = false;
}

}  // namespace pellumor::platform

#endif
