// The media file: the bytes of one member's composite media and nothing else (no header, no
// length, no trailer), read and written as binary, with no line-end translation. Only a plain
// file is read or written: a path that names a folder, a device or a pipe is refused before
// anything could wait on it, and so is a path that fills its whole buffer, since it may have
// been cut to fit and name another file.
#pragma once

#include "host/result_codes.h"
#include "platform/files.h"

namespace pellumor::methods {

// A media file written whole in place of whatever plain file the path named: the bytes go to
// a new file beside it, which takes the old one's place only once all of them are there, so a
// write that falls short leaves the old file as it was. Nothing is left behind but the file.
class MediaFileWriter {
public:
    // ErrMediaFileOpen when the path names anything but a plain file that may be written or
    // nothing yet, or when no file can be made in its folder.
    Result open(const char* path);
    // ErrMediaFileWrite when the bytes do not all reach the file, at the write or when the
    // file is closed and put in place; then nothing has changed.
    Result write(const void* bytes, uint32_t count);
    Result finish();

private:
    platform::FileReplacement file_;
    bool failed_ = false;
};

// A media file opened for reading only; closed when it ends.
class MediaFileReader {
public:
    // ErrMediaFileOpen when the path names no plain file that may be read.
    Result open(const char* path);
    // The file's size in bytes; ErrMediaFileRead when it cannot be learned or is beyond 32 bits.
    Result size(uint32_t* count);
    // Reads the whole file, of the count bytes that size gave, into bytes. ErrMediaFileRead
    // unless exactly count bytes are there: a file that shrank or grew since does not read
    // back whole.
    Result readWhole(void* bytes, uint32_t count);

private:
    platform::FileReader file_;
};

}  // namespace pellumor::methods
