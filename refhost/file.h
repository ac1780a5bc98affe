// File objects, their streams and the URL path specification.
#pragma once

#include "host/file.h"
#include "refhost/tracked.h"

namespace refhost {

// A file object that does none of its work: its operations answer through notHosted() under their
// interface names, and the arguments are ignored apart from out pointers, which are handed on to
// it.
class File : public HostObject<pellumor::HostFile> {
public:
    File(World& world, const std::string& name) : HostObject(world, "HostFile", name) {}

    pellumor::Result PELLUMOR_CALL setFileName(const char*) override { return notHosted("HostFile.setFileName"); }
    pellumor::Result PELLUMOR_CALL getStream(uint32_t, pellumor::HostStream** out) override {
        return notHosted("HostFile.getStream", out);
    }
    // The return type is a number, not a Result, so notHosted() does not fit here. The call still
    // goes through enter(), whose result is dropped, and the answer is 0 either way.
    int32_t PELLUMOR_CALL exists() override { return enter("HostFile.exists"), 0; }
    pellumor::Result PELLUMOR_CALL createFile() override { return notHosted("HostFile.createFile"); }
    pellumor::Result PELLUMOR_CALL setPathSpec(pellumor::HostPathSpec*) override {
        return notHosted("HostFile.setPathSpec");
    }
};

// Follows the same pattern as File: the data buffers of read and write are never touched, and only
// the count or position pointer is passed to notHosted().
class Stream : public HostObject<pellumor::HostStream> {
public:
    Stream(World& world, const std::string& name) : HostObject(world, "HostStream", name) {}

    pellumor::Result PELLUMOR_CALL open(int32_t, int32_t) override { return notHosted("HostStream.open"); }
    pellumor::Result PELLUMOR_CALL read(void*, uint32_t, uint32_t* actual) override {
        return notHosted("HostStream.read", actual);
    }
    pellumor::Result PELLUMOR_CALL write(const void*, uint32_t, uint32_t* actual) override {
        return notHosted("HostStream.write", actual);
    }
    pellumor::Result PELLUMOR_CALL getEnd(uint32_t* end) override { return notHosted("HostStream.getEnd", end); }
    pellumor::Result PELLUMOR_CALL getPosition(uint32_t* position) override {
        return notHosted("HostStream.getPosition", position);
    }
};

// Takes no name, and setUrl() keeps nothing of the address it is given.
class PathSpec : public HostObject<pellumor::HostPathSpec> {
public:
    explicit PathSpec(World& world) : HostObject(world, "HostPathSpec", "") {}

    pellumor::Result PELLUMOR_CALL setUrl(const char*, int32_t, int32_t, int32_t) override {
        return notHosted("HostPathSpec.setUrl");
    }
};

}  // namespace refhost
