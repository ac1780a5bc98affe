#include "runner/cli/default_library.h"

#include <cstdlib>
#include <filesystem>

#include "refhost/host.h"
#include "runner/files/native_path.h"
#include "runner/files/program_folder.h"

namespace runner::cli {
namespace {

#if defined(_WIN32)
const char* const kLibraryName = "PELLUMOR.x32";
const char kSeparator = '\\';
#else
const char* const kLibraryName = "libpellumor.so";
const char kSeparator = '/';
#endif

}  // namespace

std::string defaultLibrary() {
    if (std::getenv("PELLUMOR_LIBRARY") == nullptr) {
        const std::string folder = programFolder();
        const std::string beside = folder + kSeparator + kLibraryName;
        std::error_code ignored;
        if (!folder.empty() && std::filesystem::is_regular_file(pathOf(beside), ignored)) return beside;
    }
    return refhost::defaultLibraryPath();
}

}  // namespace runner::cli
