// How the host writes a text into a buffer the module passed.
#pragma once

#include <cstdint>
#include <string>

namespace refhost {

// Copies text into a buffer of maxLength bytes, the terminating zero included; cuts what does not fit.
void copyText(const std::string& text, char* buffer, int32_t maxLength);

}  // namespace refhost
