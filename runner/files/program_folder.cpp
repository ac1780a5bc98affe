#include "runner/files/program_folder.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <unistd.h>
#endif

#include <vector>

namespace runner {
namespace {

// Windows' long names run to 32767 characters.
constexpr size_t kFirstGuess = 260;
constexpr size_t kLongestName = 1 << 16;

}  // namespace

std::string programFolder() {
    std::vector<char> name(kFirstGuess);
    for (;;) {
#if defined(_WIN32)
        const DWORD got = GetModuleFileNameA(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (got == 0) return {};
        // A name cut to fit fills the buffer; a longer one is asked for.
        if (got < name.size()) {
            const std::string path(name.data(), got);
            const size_t slash = path.find_last_of("\\/");
            return slash == std::string::npos ? std::string() : path.substr(0, slash);
        }
#else
        const ssize_t got = readlink("/proc/self/exe", name.data(), name.size());
        if (got <= 0) return {};
        if (static_cast<size_t>(got) < name.size()) {
            const std::string path(name.data(), static_cast<size_t>(got));
            const size_t slash = path.rfind('/');
            return slash == std::string::npos ? std::string() : path.substr(0, slash);
        }
#endif
        if (name.size() >= kLongestName) return {};
        name.resize(name.size() * 2);
    }
}

}  // namespace runner
