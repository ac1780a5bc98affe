#include "methods/cast/media_file.h"

#include "methods/support/host_text.h"
#include "methods/support/text_buffer.h"

namespace pellumor::methods {
namespace {

// The host fills at most the buffer less its terminator: a path of that length may be the
// first part of a longer one.
bool wholePath(const char* path) { return boundedLength(path, MediaPathText::kLimit) < MediaPathText::kLimit - 1; }

}  // namespace

Result MediaFileWriter::open(const char* path) {
    return wholePath(path) && file_.open(path) ? kOk : ErrMediaFileOpen;
}

Result MediaFileWriter::write(const void* bytes, uint32_t count) {
    if (!failed_ && count != 0 && !file_.write(bytes, count)) failed_ = true;
    return failed_ ? ErrMediaFileWrite : kOk;
}

Result MediaFileWriter::finish() {
    if (failed_ || !file_.commit()) return ErrMediaFileWrite;
    return kOk;
}

Result MediaFileReader::open(const char* path) {
    return wholePath(path) && file_.open(path) ? kOk : ErrMediaFileOpen;
}

Result MediaFileReader::size(uint32_t* count) {
    *count = 0;
    uint64_t bytes = 0;
    // A handle's size is 32 bits; a larger file cannot be one handle.
    if (!file_.size(&bytes) || (bytes >> 32) != 0) return ErrMediaFileRead;
    *count = static_cast<uint32_t>(bytes);
    return kOk;
}

Result MediaFileReader::readWhole(void* bytes, uint32_t count) {
    return file_.readWhole(bytes, count) ? kOk : ErrMediaFileRead;
}

}  // namespace pellumor::methods
