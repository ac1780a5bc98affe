/*
 * Converts between the host's text and file system paths: on Windows through the active code page,
 * measuring first and converting second, elsewhere by letting the path type take the bytes
 * directly.
 */
#include "refhost/files/native_path.h"

#if defined(_WIN32)
#include <windows.h>
#endif

namespace refhost {

#if defined(_WIN32)
std::filesystem::path pathOf(const std::string& text) {
    // MultiByteToWideChar fails on a length of zero, so empty text is answered before it.
    if (text.empty()) return {};
    const int length = static_cast<int>(text.size());
    // With an explicit length the count includes no terminator, so out holds exactly the path.
    const int wide = MultiByteToWideChar(CP_ACP, 0, text.data(), length, nullptr, 0);
    std::wstring out(static_cast<size_t>(wide), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.data(), length, out.data(), wide);
    return std::filesystem::path(out);
}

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
std::string textOf(const std::filesystem::path& path) { return path.string(); }
#endif

}  // namespace refhost
