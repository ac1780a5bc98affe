// Plain files where the system is POSIX.
#if !defined(_WIN32)

#include <sys/stat.h>

#include <cstdio>

#include "platform/files.h"

namespace pellumor::platform {

void removePlainFile(const char* path) {
    struct stat status;
    if (lstat(path, &status) == 0 && S_ISREG(status.st_mode)) std::remove(path);
}

}  // namespace pellumor::platform

#endif
