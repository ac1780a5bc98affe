// The message table, kept as two constant pieces that Register joins.
#pragma once

#include <cstddef>
#include <cstdint>

namespace pellumor {

// Up to and including the goMovie line.
extern const char kMessageTableHead[];
// From the "-- MOVIE --" line to the end.
extern const char kMessageTableTail[];
extern const size_t kMessageTableHeadLength;

// 56 lines, each ended by a line feed.
constexpr size_t kMessageTableLength = 3478;
// The whole text, its terminating zero and one spare byte.
constexpr uint32_t kMessageTableBufferSize = 3480;

}  // namespace pellumor
