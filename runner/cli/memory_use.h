// The bytes pellumor-run holds on its heap, counted by its own operator new and delete, so
// that the interpreter can bound what a script takes (--max-memory).
#pragma once

#include <cstdint>

namespace runner {

int64_t memoryInUse();
// From now on a block of a mebibyte or more that would take what is held past bytes is
// refused (operator new throws std::bad_alloc; a host operation answers "out of memory").
void refuseLargeBlocksPast(int64_t bytes);
// The size of the last block refused since this was asked, or 0.
int64_t takeRefusedBlock();
// The size of the last block the system did not give since this was asked, or 0.
int64_t takeFailedBlock();

}  // namespace runner
