// Plain files on Windows: a device name cannot be removed, so the standard removal is enough.
#if defined(_WIN32)

#include <cstdio>

#include "platform/files.h"

namespace pellumor::platform {

void removePlainFile(const char* path) { std::remove(path); }

}  // namespace pellumor::platform

#endif
