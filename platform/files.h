// What the module asks of the file system for its media files: a plain file read whole, and
// a file written beside the one it replaces and put in its place in one step, so that a write
// that fails leaves what was there byte for byte. Neither opens anything but a plain file, and
// nothing is opened in a way that could wait (a pipe, a device). No heap: every name is built
// in a fixed buffer of the object's own.
#pragma once

#include <cstdint>

namespace pellumor::platform {

// The longest path the two accept, terminator included, once links are followed.
constexpr int kPathCapacity = 1024;

// A plain file open for reading only; closed when it ends.
class FileReader {
public:
    FileReader() = default;
    ~FileReader();
    FileReader(const FileReader&) = delete;
    FileReader& operator=(const FileReader&) = delete;

    // False, with nothing left open, unless path names a plain file that may be read.
    bool open(const char* path);
    // The file's size in bytes.
    bool size(uint64_t* bytes);
    // Reads the file from its start into count bytes; true only when exactly count bytes were
    // there and the file ends after them.
    bool readWhole(void* bytes, uint32_t count);

private:
    intptr_t handle_ = -1;
};

// A new file in the folder of the file it replaces. The replaced file is the one path names,
// through symbolic links; it keeps its name and its permission bits. Until commit succeeds
// nothing but the new file changes, and the new file is removed again on every path on which
// commit does not succeed.
class FileReplacement {
public:
    FileReplacement() = default;
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // False, making nothing, when path names anything but a plain file that may be written or
    // nothing yet (a folder, a device, a pipe, a link that leads nowhere within the capacity),
    // or when the new file cannot be made.
    bool open(const char* path);
    // Appends count bytes; false when they do not all reach the new file.
    bool write(const void* bytes, uint32_t count);
    // Closes the new file and puts it in place of the old in one step; false when either fails.
    bool commit();

private:
    void discard();

    char target_[kPathCapacity] = {};
    char temporary_[kPathCapacity + 32] = {};
    intptr_t handle_ = -1;
    bool made_ = false;
    // The permission bits of the file replaced, which the new file takes (POSIX).
    uint32_t keptMode_ = 0;
    bool keepsMode_ = false;
};

}  // namespace pellumor::platform
