// Names of media files built in fixed buffers: a copy that must fit, the folder part of a
// path, and the name of the new file written beside the one it replaces.
#pragma once

#include <cstddef>
#include <cstring>

namespace pellumor::platform {

// Names tried for the new file before giving up: one in use (another save's, or one a crash
// left) is skipped.
constexpr int kTemporaryAttempts = 100;

// Copies length characters of name and a terminator into out; false, copying nothing, when
// they do not fit into capacity.
inline bool copyName(char* out, int capacity, const char* name, size_t length) {
    if (capacity < 1 || length >= static_cast<size_t>(capacity)) return false;
    std::memcpy(out, name, length);
    out[length] = '\0';
    return true;
}

inline bool isSeparator(char c) {
#if defined(_WIN32)
    return c == '/' || c == '\\' || c == ':';
#else
    return c == '/';
#endif
}

// A path whose last part is a name: not empty, not ending in a separator (a folder's form).
inline bool namesAFile(const char* path) {
    const size_t length = std::strlen(path);
    return length != 0 && !isSeparator(path[length - 1]);
}

// The length of path's folder part, its last separator included (0 for a bare name).
inline size_t folderLength(const char* path) {
    size_t folder = 0;
    for (size_t i = 0; path[i] != '\0'; ++i)
        if (isSeparator(path[i])) folder = i + 1;
    return folder;
}

// "<folder of target>.pellumor-<attempt>.tmp" into out: in the target's folder, so that
// putting it in place is a rename within one file system.
inline bool temporaryName(char* out, int capacity, const char* target, size_t folder, int attempt) {
    char suffix[32] = ".pellumor-";
    size_t at = std::strlen(suffix);
    char digits[12];
    int count = 0;
    unsigned n = static_cast<unsigned>(attempt);
    do {
        digits[count++] = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n != 0);
    while (count > 0) suffix[at++] = digits[--count];
    std::memcpy(suffix + at, ".tmp", 5);
    at += 4;
    if (folder + at >= static_cast<size_t>(capacity)) return false;
    std::memcpy(out, target, folder);
    std::memcpy(out + folder, suffix, at + 1);
    return true;
}

}  // namespace pellumor::platform
