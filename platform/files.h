// What the module asks of the file system beyond the standard library's streams.
#pragma once

namespace pellumor::platform {

// Removes the file at path if it is a plain file: a device, a pipe or a folder that a script
// named stays where it is, whatever the process may remove.
void removePlainFile(const char* path);

}  // namespace pellumor::platform
