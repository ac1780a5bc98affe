#include "runner/files/program_folder.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <unistd.h>
#endif

#include <vector>

#include "runner/files/native_path.h"

namespace runner {
namespace {

// Windows' long names run to 32767 characters.
constexpr size_t kFirstGuess = 260;
constexpr size_t kLongestName = 1 << 16;

}  // namespace

std::string programFolder() {
#if defined(_WIN32)
    std::vector<wchar_t> name(kFirstGuess);
#else
    std::vector<char> name(kFirstGuess);
#endif
    for (;;) {
#if defined(_WIN32)
        const DWORD got = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
#else
        const ssize_t got = readlink("/proc/self/exe", name.data(), name.size());
#endif
        if (got <= 0) return {};
        // A name cut to fit fills the buffer; a longer one is asked for.
        if (static_cast<size_t>(got) < name.size()) {
            const std::filesystem::path program(std::basic_string<decltype(name)::value_type>(name.data(), static_cast<size_t>(got)));
            return textOf(program.parent_path());
        }
        if (name.size() >= kLongestName) return {};
        name.resize(name.size() * 2);
    }
}

}  // namespace runner
