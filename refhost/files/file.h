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

// The file interface's operations, each through the guard onto Derived's operation of the
// same name (setFileNameOp, getStreamOp, ...): written once for both kinds of file.
template <class Derived>
class GuardedFile : public HostObject<pellumor::HostFile> {
public:
    using HostObject::HostObject;

    pellumor::Result PELLUMOR_CALL setFileName(const char* a0) override {
        return guarded([&] { return derived().setFileNameOp(a0); });
    }
    pellumor::Result PELLUMOR_CALL getStream(uint32_t a0, pellumor::HostStream** a1) override {
        return guarded([&] { return derived().getStreamOp(a0, a1); });
    }
    int32_t PELLUMOR_CALL exists() override {
        return guarded([&] { return derived().existsOp(); });
    }
    pellumor::Result PELLUMOR_CALL createFile() override {
        return guarded([&] { return derived().createFileOp(); });
    }
    pellumor::Result PELLUMOR_CALL setPathSpec(pellumor::HostPathSpec* a0) override {
        return guarded([&] { return derived().setPathSpecOp(a0); });
    }

private:
    Derived& derived() { return static_cast<Derived&>(*this); }
};

// A plain file, named with setFileName: a bare name lies in the movie's folder
// (FileSystem::movieFolder).
class File : public GuardedFile<File> {
public:
    File(Context& world, FileSystem& files, const std::string& name)
        : GuardedFile(world, "HostFile", name), files_(files) {}

    pellumor::Result setFileNameOp(const char* name);
    // Each call makes a new stream of the file as named now.
    pellumor::Result getStreamOp(uint32_t bufferSize, pellumor::HostStream** out);
    int32_t existsOp();
    // Makes an empty file; an existing one is left as it is and the answer is ErrRefused.
    pellumor::Result createFileOp();
    // A plain file takes a name, not a path specification: ErrRefused.
    pellumor::Result setPathSpecOp(pellumor::HostPathSpec* spec);

    // The file on disk, once named.
    const std::string& path() const { return path_; }

private:
    FileSystem& files_;
    std::string path_;
};

// A URL file: its stream downloads the address of the path specification it was given.
class UrlFile : public GuardedFile<UrlFile> {
public:
    UrlFile(Context& world, FileSystem& files, const std::string& name)
        : GuardedFile(world, "HostFile", name), files_(files) {}

    // A URL file is named by its path specification: ErrRefused.
    pellumor::Result setFileNameOp(const char* name);
    // Needs a path specification with an address; the stream starts downloading when opened.
    pellumor::Result getStreamOp(uint32_t bufferSize, pellumor::HostStream** out);
    int32_t existsOp();
    pellumor::Result createFileOp();
    // Keeps the path specification (a reference of the file's own, not the module's).
    pellumor::Result setPathSpecOp(pellumor::HostPathSpec* spec);

    PathSpec* pathSpec() const { return pathSpec_; }

private:
    FileSystem& files_;
    PathSpec* pathSpec_ = nullptr;
};

}  // namespace refhost
