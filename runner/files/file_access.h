// Reading the runner's input files and checking its output paths, each failure with its
// reason in the same words on every system ("is a folder", "permission denied"). Only plain
// files are read or replaced: a folder, a device or a pipe is refused before anything could
// wait on it or take its place.
#pragma once

#include <cstddef>
#include <string>

namespace runner {

// The most bytes a script or a movie description may have (256 MiB: a text of the language
// is at most 16 MiB), so that no input takes the machine's memory as it is read.
constexpr size_t kLargestInput = size_t{256} << 20;

// The whole file into *text; false and *reason when it cannot be read or is larger than
// kLargestInput.
bool readWholeFile(const std::string& path, std::string* text, std::string* reason);
// False and *reason when something is at path that is no plain file (through links); true
// when a plain file is there or nothing is.
bool plainFileOrNothing(const std::string& path, std::string* reason);
// The same, with the path a plain file is replaced at: path itself, or the file a link at
// path leads to.
bool plainFileOrNothing(const std::string& path, std::string* replaced, std::string* reason);
// The C library's error in the runner's words.
std::string reasonOf(int error);

}  // namespace runner
