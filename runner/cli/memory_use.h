// The bytes pellumor-run holds on its heap, counted by its own operator new and delete, so
// that the interpreter can bound what a script takes (--max-memory).
#pragma once

#include <cstdint>

namespace runner {

int64_t memoryInUse();

}  // namespace runner
