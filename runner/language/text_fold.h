// Letters without regard to case in the host's character set (Windows-1252): ASCII, the
// accented capitals from 0xC0 (but 0xD7, the multiplication sign) and the four capitals
// between 0x80 and 0x9F lowered. A table built at compile time: names are folded during
// other files' static initialisation.
#pragma once

namespace runner {
namespace folding {

struct Table {
    unsigned char lower[256] = {};
    constexpr Table() {
        for (int c = 0; c < 256; ++c) lower[c] = static_cast<unsigned char>(c);
        for (int c = 'A'; c <= 'Z'; ++c) lower[c] = static_cast<unsigned char>(c + 32);
        for (int c = 0xC0; c <= 0xDE; ++c)
            if (c != 0xD7) lower[c] = static_cast<unsigned char>(c + 32);
        lower[0x8A] = 0x9A;
        lower[0x8C] = 0x9C;
        lower[0x8E] = 0x9E;
        lower[0x9F] = 0xFF;
    }
};
inline constexpr Table kTable{};

}  // namespace folding

inline unsigned char foldedChar(unsigned char c) { return folding::kTable.lower[c]; }

}  // namespace runner
