// Basic types and the calling convention shared by the module and every host.
#pragma once

#include <cstdint>
#include <cstring>

#if defined(_WIN32) && !defined(_WIN64)
#define PELLUMOR_CALL __stdcall
#else
#define PELLUMOR_CALL
#endif

namespace pellumor {

// 0 is success; failures are compared as 32-bit patterns.
using Result = int32_t;
// A host-made number standing for a case-insensitive name.
using Symbol = int32_t;
// Opaque, pointer-sized; 0 is no handle.
using Handle = void*;

struct Guid {
    uint32_t data1;
    uint16_t data2;
    uint16_t data3;
    uint8_t data4[8];
};
static_assert(sizeof(Guid) == 16, "Guid is 16 bytes in its standard memory form");

inline bool operator==(const Guid& a, const Guid& b) { return std::memcmp(&a, &b, sizeof(Guid)) == 0; }
inline bool operator!=(const Guid& a, const Guid& b) { return !(a == b); }

// The host's script value: two words, never looked into by the module.
// The all-zero value is void on every host.
struct ScriptValue {
    uint32_t word[2];
};
static_assert(sizeof(ScriptValue) == 8, "ScriptValue is two 32-bit words");

constexpr ScriptValue kVoidValue = {{0, 0}};

constexpr bool kPointers32 = sizeof(void*) == 4;

}  // namespace pellumor
