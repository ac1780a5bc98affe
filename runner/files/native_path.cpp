#include "runner/files/native_path.h"

#if defined(_WIN32)
#include <windows.h>
#endif

namespace runner {

#if defined(_WIN32)
namespace {

std::filesystem::path widened(const std::string& text, UINT codePage) {
    if (text.empty()) return {};
    const int length = static_cast<int>(text.size());
    const int wide = MultiByteToWideChar(codePage, 0, text.data(), length, nullptr, 0);
    std::wstring out(static_cast<size_t>(wide), L'\0');
    MultiByteToWideChar(codePage, 0, text.data(), length, out.data(), wide);
    return std::filesystem::path(out);
}

}  // namespace

std::filesystem::path pathOf(const std::string& text) { return widened(text, CP_ACP); }
std::filesystem::path pathOfUtf8(const std::string& text) { return widened(text, CP_UTF8); }

std::string textOf(const std::filesystem::path& path) {
    const std::wstring& wide = path.native();
    if (wide.empty()) return {};
    const int length = static_cast<int>(wide.size());
    const int narrow = WideCharToMultiByte(CP_ACP, 0, wide.data(), length, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(narrow), '\0');
    WideCharToMultiByte(CP_ACP, 0, wide.data(), length, out.data(), narrow, nullptr, nullptr);
    return out;
}
#else
std::filesystem::path pathOf(const std::string& text) { return std::filesystem::path(text); }
std::filesystem::path pathOfUtf8(const std::string& text) { return std::filesystem::path(text); }
std::string textOf(const std::filesystem::path& path) { return path.string(); }
#endif

std::string fileNameOf(const std::string& path) {
#if defined(_WIN32)
    return textOf(pathOf(path).filename());
#else
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
#endif
}

bool endsInSeparator(const std::string& text) {
#if defined(_WIN32)
    return !text.empty() && (text.back() == '/' || text.back() == '\\');
#else
    return !text.empty() && text.back() == '/';
#endif
}

}  // namespace runner
