/*
 * Copies by byte count: "abcdef" with maxLength 4 becomes "abc" and a zero, while a null buffer or
 * a maxLength below 1 writes nothing.
 */
#include "refhost/core/copy_text.h"

#include <algorithm>
#include <cstring>

namespace refhost {

void copyText(const std::string& text, char* buffer, int32_t maxLength) {
    if (buffer == nullptr || maxLength < 1) return;
    const size_t n = std::min(text.size(), static_cast<size_t>(maxLength - 1));
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
}

}  // namespace refhost
