// Media files where the system is POSIX: plain files through their descriptors, the new file
// put in place with rename, which replaces the old one in one step.
#if !defined(_WIN32)

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/file_names.h"
#include "platform/files.h"

namespace pellumor::platform {
namespace {

// Links followed before a path is taken for a loop (the system's own bound is about as many).
constexpr int kMostLinks = 40;

enum class Found { Nothing, PlainFile, Refused };

// Follows the links that path's last name leads through, into target, and says what is at
// the end; mode is the plain file's.
Found followLinks(const char* path, char* target, uint32_t* mode) {
    if (!copyName(target, kPathCapacity, path, std::strlen(path))) return Found::Refused;
    for (int links = 0; links <= kMostLinks; ++links) {
        struct stat status;
        if (lstat(target, &status) != 0) return errno == ENOENT ? Found::Nothing : Found::Refused;
        if (S_ISREG(status.st_mode)) {
            *mode = static_cast<uint32_t>(status.st_mode & 07777);
            return Found::PlainFile;
        }
        if (!S_ISLNK(status.st_mode)) return Found::Refused;
        char link[kPathCapacity];
        const ssize_t length = readlink(target, link, sizeof link);
        if (length <= 0 || length >= static_cast<ssize_t>(sizeof link)) return Found::Refused;
        // A relative link is read from the folder of the link itself.
        const size_t folder = link[0] == '/' ? 0 : folderLength(target);
        if (!copyName(target + folder, kPathCapacity - static_cast<int>(folder), link, static_cast<size_t>(length)))
            return Found::Refused;
    }
    return Found::Refused;
}

// An existing plain file may be replaced only where it may be written, as when it is opened
// for writing in place; the probe neither cuts it nor waits.
bool mayWrite(const char* path) {
    const int probe = ::open(path, O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (probe < 0) return false;
    struct stat status;
    const bool plain = fstat(probe, &status) == 0 && S_ISREG(status.st_mode);
    ::close(probe);
    return plain;
}

}  // namespace

FileReader::~FileReader() {
    if (handle_ >= 0) ::close(static_cast<int>(handle_));
}

bool FileReader::open(const char* path) {
    // Without O_NONBLOCK a pipe with no writer would hold the open forever.
    const int file = ::open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (file < 0) return false;
    struct stat status;
    if (fstat(file, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(file);
        return false;
    }
    handle_ = file;
    return true;
}

bool FileReader::size(uint64_t* bytes) {
    struct stat status;
    if (fstat(static_cast<int>(handle_), &status) != 0 || status.st_size < 0) return false;
    *bytes = static_cast<uint64_t>(status.st_size);
    return true;
}

bool FileReader::readWhole(void* bytes, uint32_t count) {
    const int file = static_cast<int>(handle_);
    if (lseek(file, 0, SEEK_SET) != 0) return false;
    auto* at = static_cast<char*>(bytes);
    uint32_t left = count;
    while (left > 0) {
        const ssize_t got = ::read(file, at, left);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        at += got;
        left -= static_cast<uint32_t>(got);
    }
    // The file ends where its size said: one more byte means it grew since.
    char more;
    ssize_t got;
    do got = ::read(file, &more, 1);
    while (got < 0 && errno == EINTR);
    return got == 0;
}

FileReplacement::~FileReplacement() { discard(); }

bool FileReplacement::open(const char* path) {
    if (!namesAFile(path)) return false;
    switch (followLinks(path, target_, &keptMode_)) {
        case Found::Refused: return false;
        case Found::Nothing: keepsMode_ = false; break;
        case Found::PlainFile:
            if (!mayWrite(target_)) return false;
            keepsMode_ = true;
            break;
    }
    for (int attempt = 0; attempt < kTemporaryAttempts; ++attempt) {
        if (!temporaryName(temporary_, static_cast<int>(sizeof temporary_), target_, folderLength(target_), attempt))
            return false;
        // The mode a new file gets from the process's umask, as the file would get it.
        const int file = ::open(temporary_, O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666);
        if (file < 0) {
            if (errno == EEXIST) continue;
            return false;
        }
        handle_ = file;
        made_ = true;
        if (keepsMode_ && fchmod(file, static_cast<mode_t>(keptMode_)) != 0) {
            discard();
            return false;
        }
        return true;
    }
    return false;
}

bool FileReplacement::write(const void* bytes, uint32_t count) {
    const auto* at = static_cast<const char*>(bytes);
    uint32_t left = count;
    while (left > 0) {
        const ssize_t put = ::write(static_cast<int>(handle_), at, left);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return false;
        at += put;
        left -= static_cast<uint32_t>(put);
    }
    return true;
}

bool FileReplacement::commit() {
    const int file = static_cast<int>(handle_);
    handle_ = -1;
    if (::close(file) != 0 || std::rename(temporary_, target_) != 0) {
        discard();
        return false;
    }
    made_ = false;
    return true;
}

void FileReplacement::discard() {
    if (handle_ >= 0) ::close(static_cast<int>(handle_));
    handle_ = -1;
    if (made_) ::unlink(temporary_);
    made_ = false;
}

}  // namespace pellumor::platform

#endif
