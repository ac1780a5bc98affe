// The one rule every output of a run follows (--trace-json, --stage, --score, --filmstrip and
// the pictures of --stage DIR/): it replaces a plain file, or makes one, in a folder that is
// there; never a folder, a device or a pipe, never a file its mode makes read-only (whoever
// runs), never one the user could not write, and never a file the run reads. Files are told
// apart by what they are (a device and a file number), not by their names: a link or a second
// name of an input is that input.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace runner {

// Which file a path names, through links; unknown when nothing is there.
struct FileIdentity {
    bool known = false;
    uint64_t device = 0;
    uint64_t number = 0;
    friend bool operator==(const FileIdentity& a, const FileIdentity& b) {
        return a.known && b.known && a.device == b.device && a.number == b.number;
    }
};
FileIdentity identityOf(const std::string& path);

// Whether path may be written as an output, by itself: a plain file that the user could
// write or nothing, in a folder that is there and that the user could write; false and
// *reason otherwise. *replaced: the file that is written in the end (path, or the file a
// link at path leads to).
bool outputUsable(const std::string& path, std::string* replaced, std::string* reason);

// The files a run reads and writes, so that no output is an input or another output.
class RunFiles {
public:
    // what: how a message names it ("the script being run", "the library").
    void addInput(const std::string& path, const std::string& what);
    // An output by the rule above, and no input or earlier output; false and *reason.
    // option: how a message names it ("--stage").
    bool addOutput(const std::string& path, const std::string& option, std::string* reason);
    // Whether path may be written now (a picture of --stage DIR/): the rule, and no input or
    // output of the run's; false and *reason.
    bool mayWrite(const std::string& path, std::string* reason) const;

private:
    struct Known {
        std::string path;  // absolute, made plain, for a file not there yet
        FileIdentity identity;
        std::string what;
    };
    // What of the run's files path is, or null.
    const Known* clash(const std::string& path, const std::vector<Known>& among) const;
    std::vector<Known> inputs_;
    std::vector<Known> outputs_;
};

}  // namespace runner
