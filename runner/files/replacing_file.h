// An output written whole or not at all: the bytes go to a new file beside the target
// (TARGET.partial, or TARGET.partial-<n> when that name is taken: made only where nothing
// is), which is put in place of the target in one step once it is whole and what is at the
// target is still a plain file or nothing. A write that fails, a run that ends first, or a
// signal that ends it (SIGINT, SIGTERM, SIGHUP, SIGQUIT; not on Windows) removes the new
// file, and the target stays as it was.
#pragma once

#include <cstdio>
#include <string>

namespace runner {

class ReplacingFile {
public:
    ReplacingFile() = default;
    ~ReplacingFile() { discard(); }
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // Starts the new file for path, which must name a plain file or nothing yet (a link is
    // followed: its file is replaced and the link stays); false and *reason otherwise.
    bool open(const std::string& path, std::string* reason);
    std::FILE* file() const { return file_; }
    // The file that is replaced (path, or a link's file).
    const std::string& target() const { return target_; }
    // Puts the whole new file in place of the target; false and *reason ("the write
    // failed") when anything could not be written, and then nothing is left beside it.
    bool commit(std::string* reason);
    // Removes the new file; the target stays as it was.
    void discard();
    // Removes the new file of the one being written, if any, without closing it: for a run
    // that must end at once (what a signal's handler does too). Safe in a signal's handler.
    static void removeUnfinished();

private:
    std::FILE* file_ = nullptr;
    std::string target_;
    std::string temporary_;
    // Its place among the files a signal removes, or -1.
    int unfinishedPlace_ = -1;
};

}  // namespace runner
