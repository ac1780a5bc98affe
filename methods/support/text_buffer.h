// Fixed text buffers for converted arguments, each with the limit its conversion is given.
#pragma once

#include <cstdint>

namespace pellumor::methods {

// Size bytes of text; Limit is what the host's conversion may fill, terminator included.
template <int32_t Size, int32_t Limit>
struct TextBuffer {
    static_assert(Limit >= 1 && Limit <= Size, "the limit fits the buffer");
    static constexpr int32_t kLimit = Limit;
    char text[Size] = {};
};

// A cast's, a property's or a member type's name.
using NameText = TextBuffer<32, 32>;
// A member's name where a method allows the long form.
using LongNameText = TextBuffer<256, 255>;
// A frame label, a cast name or a path of the movie methods.
using LabelText = TextBuffer<256, 255>;
// The path of a media file: the whole buffer is the limit.
using MediaPathText = TextBuffer<256, 256>;

}  // namespace pellumor::methods
