#include "methods/cast/media_file.h"

#include "platform/files.h"

namespace pellumor::methods {

Result writeMediaFile(const char* path, const void* bytes, uint32_t count) {
    std::FILE* file = std::fopen(path, "wb");
    if (file == nullptr) return ErrMediaFileOpen;
    // Bytes a buffer holds reach the file when it is closed, so the close is checked too.
    const bool written = count == 0 || std::fwrite(bytes, 1, count, file) == count;
    const bool closed = std::fclose(file) == 0;
    if (written && closed) return kOk;
    platform::removePlainFile(path);
    return ErrMediaFileWrite;
}

MediaFileReader::~MediaFileReader() {
    if (file_ != nullptr) std::fclose(file_);
}

Result MediaFileReader::open(const char* path) {
    file_ = std::fopen(path, "rb");
    return file_ != nullptr ? kOk : ErrMediaFileOpen;
}

Result MediaFileReader::size(uint32_t* count) {
    *count = 0;
    if (std::fseek(file_, 0, SEEK_END) != 0) return ErrMediaFileRead;
    const long end = std::ftell(file_);
    // A handle's size is 32 bits; a larger file cannot be one handle.
    if (end < 0 || (static_cast<uint64_t>(end) >> 32) != 0) return ErrMediaFileRead;
    *count = static_cast<uint32_t>(end);
    return kOk;
}

Result MediaFileReader::readWhole(void* bytes, uint32_t count) {
    if (std::fseek(file_, 0, SEEK_SET) != 0) return ErrMediaFileRead;
    if (count != 0 && std::fread(bytes, 1, count, file_) != count) return ErrMediaFileRead;
    // The file ends where its size said: one more byte, or an error instead of the end, means
    // it is not the file that was measured.
    if (std::fgetc(file_) != EOF || !std::feof(file_) || std::ferror(file_)) return ErrMediaFileRead;
    return kOk;
}

}  // namespace pellumor::methods
