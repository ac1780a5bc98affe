// File objects: a plain file on the real file system, and a URL file that downloads the
// address of its path specification. Their streams and the path specification live in
// refhost/stream.h and refhost/path_spec.h.
#pragma once

#include <string>

#include "host/file.h"
#include "refhost/core/tracked.h"
#include "refhost/files/file_system.h"
#include "refhost/files/path_spec.h"
#include "refhost/files/stream.h"

namespace refhost {

// A plain file, named with setFileName: a bare name lies in the movie's folder
// (FileSystem::movieFolder).
class File : public HostObject<pellumor::HostFile> {
public:
    File(Context& world, FileSystem& files, const std::string& name)
        : HostObject(world, "HostFile", name), files_(files) {}

    pellumor::Result PELLUMOR_CALL setFileName(const char* name) override;
    // Each call makes a new stream of the file as named now.
    pellumor::Result PELLUMOR_CALL getStream(uint32_t bufferSize, pellumor::HostStream** out) override;
    int32_t PELLUMOR_CALL exists() override;
    // Makes an empty file; an existing one is left as it is and the answer is ErrRefused.
    pellumor::Result PELLUMOR_CALL createFile() override;
    // A plain file takes a name, not a path specification: ErrRefused.
    pellumor::Result PELLUMOR_CALL setPathSpec(pellumor::HostPathSpec* spec) override;

    // The file on disk, once named.
    const std::string& path() const { return path_; }

private:
    FileSystem& files_;
    std::string path_;
};

// A URL file: its stream downloads the address of the path specification it was given.
class UrlFile : public HostObject<pellumor::HostFile> {
public:
    UrlFile(Context& world, FileSystem& files, const std::string& name)
        : HostObject(world, "HostFile", name), files_(files) {}

    // A URL file is named by its path specification: ErrRefused.
    pellumor::Result PELLUMOR_CALL setFileName(const char* name) override;
    // Needs a path specification with an address; the stream starts downloading when opened.
    pellumor::Result PELLUMOR_CALL getStream(uint32_t bufferSize, pellumor::HostStream** out) override;
    int32_t PELLUMOR_CALL exists() override;
    pellumor::Result PELLUMOR_CALL createFile() override;
    // Keeps the path specification (a reference of the file's own, not the module's).
    pellumor::Result PELLUMOR_CALL setPathSpec(pellumor::HostPathSpec* spec) override;

    PathSpec* pathSpec() const { return pathSpec_; }

private:
    FileSystem& files_;
    PathSpec* pathSpec_ = nullptr;
};

}  // namespace refhost
