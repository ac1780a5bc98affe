// The media file: the bytes of one member's composite media and nothing else (no header, no
// length, no trailer), read and written as binary, with no line-end translation.
#pragma once

#include <cstdio>

#include "host/result_codes.h"

namespace pellumor::methods {

// Writes count bytes as the whole file at path, created or cut to length 0. A path that cannot
// be opened answers ErrMediaFileOpen; a write that falls short, at the write or when the file
// is closed, answers ErrMediaFileWrite and leaves no file behind.
Result writeMediaFile(const char* path, const void* bytes, uint32_t count);

// A media file opened for reading only; closed when it ends.
class MediaFileReader {
public:
    MediaFileReader() = default;
    ~MediaFileReader();
    MediaFileReader(const MediaFileReader&) = delete;
    MediaFileReader& operator=(const MediaFileReader&) = delete;

    // ErrMediaFileOpen when the file cannot be opened.
    Result open(const char* path);
    // The file's size in bytes; ErrMediaFileRead when it cannot be learned or is beyond 32 bits.
    Result size(uint32_t* count);
    // Reads the whole file, of the count bytes that size gave, into bytes. ErrMediaFileRead
    // unless exactly count bytes are there: a file that shrank or grew since, or that gives
    // no bytes at all (a folder), does not read back whole.
    Result readWhole(void* bytes, uint32_t count);

private:
    std::FILE* file_ = nullptr;
};

}  // namespace pellumor::methods
