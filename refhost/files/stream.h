// The byte streams of file objects: a plain file's on the real file system, and a URL
// file's, whose bytes arrive from a download the host runs on a thread of its own.
#pragma once

#include <fstream>
#include <string>

#include "host/file.h"
#include "refhost/core/tracked.h"

namespace refhost {

class FileSystem;
class UrlDownload;

// The stream interface's operations, each through the guard onto Derived's operation of the
// same name (openOp, readOp, ...): written once for both kinds of stream.
template <class Derived>
class GuardedStream : public HostObject<pellumor::HostStream> {
public:
    using HostObject::HostObject;

    pellumor::Result PELLUMOR_CALL open(int32_t a0, int32_t a1) override {
        return guarded([&] { return derived().openOp(a0, a1); });
    }
    pellumor::Result PELLUMOR_CALL read(void* a0, uint32_t a1, uint32_t* a2) override {
        return guarded([&] { return derived().readOp(a0, a1, a2); });
    }
    pellumor::Result PELLUMOR_CALL write(const void* a0, uint32_t a1, uint32_t* a2) override {
        return guarded([&] { return derived().writeOp(a0, a1, a2); });
    }
    pellumor::Result PELLUMOR_CALL getEnd(uint32_t* a0) override {
        return guarded([&] { return derived().getEndOp(a0); });
    }
    pellumor::Result PELLUMOR_CALL getPosition(uint32_t* a0) override {
        return guarded([&] { return derived().getPositionOp(a0); });
    }
    int32_t PELLUMOR_CALL release() override {
        return guarded([&] { return derived().releaseOp(); });
    }

private:
    Derived& derived() { return static_cast<Derived&>(*this); }
};

// A plain file's stream. One position serves reads and writes, so a write follows a read
// where it left off; a write overwrites in place and never shortens the file.
class Stream : public GuardedStream<Stream> {
public:
    // Access values of open.
    static constexpr int32_t kReadOnly = 0;
    static constexpr int32_t kReadWrite = 1;

    Stream(Context& world, std::string path, uint32_t bufferSize);

    // The file must exist. Access 0 reads, 1 reads and writes; the mode is kept, the stream
    // starts at the file's first byte whatever it is.
    pellumor::Result openOp(int32_t access, int32_t mode);
    pellumor::Result readOp(void* buffer, uint32_t count, uint32_t* actual);
    pellumor::Result writeOp(const void* buffer, uint32_t count, uint32_t* actual);
    pellumor::Result getEndOp(uint32_t* end);
    pellumor::Result getPositionOp(uint32_t* position);
    // The module's last release closes the file.
    int32_t releaseOp();

    const std::string& path() const { return path_; }
    uint32_t bufferSize() const { return bufferSize_; }
    bool isOpen() const { return file_.is_open(); }

private:
    std::string path_;
    uint32_t bufferSize_;
    int32_t access_ = kReadOnly;
    std::fstream file_;
    uint32_t position_ = 0;
};

// A URL file's stream. Opening it starts the download; while bytes are on their way the
// end and the position answer ErrStreamPending; a finished download stands at its end; a
// broken one answers ErrDownloadFailed. Its bytes are not read through the stream.
class DownloadStream : public GuardedStream<DownloadStream> {
public:
    DownloadStream(Context& world, FileSystem& files, std::string address);

    pellumor::Result openOp(int32_t access, int32_t mode);
    pellumor::Result readOp(void* buffer, uint32_t count, uint32_t* actual);
    pellumor::Result writeOp(const void* buffer, uint32_t count, uint32_t* actual);
    pellumor::Result getEndOp(uint32_t* end);
    pellumor::Result getPositionOp(uint32_t* position);
    // The module's last release ends a download still running.
    int32_t releaseOp();

    const std::string& address() const { return address_; }
    // The download that open started, or null.
    UrlDownload* download() const { return download_; }

private:
    // Both queries answer from the download's state: 0 with its size once complete.
    pellumor::Result sample(const char* op, uint32_t* out);

    FileSystem& files_;
    std::string address_;
    UrlDownload* download_ = nullptr;
};

}  // namespace refhost
