// File objects, their byte streams, and the URL path specification.
#pragma once

#include "host/forward.h"
#include "host/unknown.h"

namespace pellumor {

class HostFile : public Unknown {
public:
    virtual Result PELLUMOR_CALL setFileName(const char* name) = 0;
    // On success *out holds a reference on the file's stream that the caller releases.
    virtual Result PELLUMOR_CALL getStream(uint32_t bufferSize, HostStream** out) = 0;
    // Nonzero: the file exists.
    virtual int32_t PELLUMOR_CALL exists() = 0;
    virtual Result PELLUMOR_CALL createFile() = 0;
    // Keeps its own reference: the caller may release its own right after.
    virtual Result PELLUMOR_CALL setPathSpec(HostPathSpec* spec) = 0;

protected:
    ~HostFile() = default;
};

class HostStream : public Unknown {
public:
    virtual Result PELLUMOR_CALL open(int32_t access, int32_t mode) = 0;
    // ErrEndOfStream when fewer bytes than asked were left; *actual holds those read.
    virtual Result PELLUMOR_CALL read(void* buffer, uint32_t count, uint32_t* actual) = 0;
    virtual Result PELLUMOR_CALL write(const void* buffer, uint32_t count, uint32_t* actual) = 0;
    // Both answer ErrStreamPending while a download is still on its way.
    virtual Result PELLUMOR_CALL getEnd(uint32_t* end) = 0;
    virtual Result PELLUMOR_CALL getPosition(uint32_t* position) = 0;

protected:
    ~HostStream() = default;
};

class HostPathSpec : public Unknown {
public:
    virtual Result PELLUMOR_CALL setUrl(const char* url, int32_t a, int32_t b, int32_t c) = 0;

protected:
    ~HostPathSpec() = default;
};

}  // namespace pellumor
