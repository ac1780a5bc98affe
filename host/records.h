// Records exchanged with the host, with their frozen sizes and offsets.
#pragma once

#include <cstddef>

#include "host/abi.h"

namespace pellumor {

class Unknown;
class HostCallback;
class HostAllocator;

// One element of the array that DllGetClassInfo hands to the host.
#pragma pack(push, 1)
struct ClassInfoRecord {
    Guid classId;
    uint32_t classVersion;
    Guid interfaceId;
    uint32_t interfaceVersion;
};
#pragma pack(pop)

// The six host-owned words at the start of every instance.
struct InstanceHeader {
    void* word[6];
};
constexpr int kHeaderOps = 0;
constexpr int kHeaderCallback = 2;
constexpr int kHeaderAllocator = 3;

inline Unknown* instanceUnknown(void* instance) { return static_cast<Unknown*>(instance); }
inline HostCallback* instanceCallback(const InstanceHeader& h) {
    return static_cast<HostCallback*>(h.word[kHeaderCallback]);
}
inline HostAllocator* instanceAllocator(const InstanceHeader& h) {
    return static_cast<HostAllocator*>(h.word[kHeaderAllocator]);
}

// The host's record of one script call. args[0] is the object itself.
struct CallInfo {
    uint32_t hostWord1;
    uint32_t hostWord2;
    int32_t selector;
    ScriptValue result;
    int32_t argCount;
    ScriptValue* args;
};

struct MediaInfo {
    Symbol label;
    Symbol format;
    void* mediaData;
    int32_t extra1;
    int32_t extra2;
    int32_t hostWord;
};

struct MemberRef {
    int32_t castIndex;
    int32_t memberIndex;
};

struct HostPoint {
    int32_t x;
    int32_t y;
};

struct HostRect {
    int32_t top;
    int32_t left;
    int32_t bottom;
    int32_t right;
};

struct ColorRgb {
    uint8_t red;
    uint8_t green;
    uint8_t blue;
};

// kind 1: nativeWindow is the stage's native window handle.
struct WindowInfo {
    int32_t kind;
    int32_t field2;
    uint32_t nativeWindow;
    int32_t field4;
    int32_t field5;
};

// Frozen sizes: exact on the 32-bit host, derived from the pointer width elsewhere.
static_assert(sizeof(ClassInfoRecord) == 40, "ClassInfoRecord");
static_assert(offsetof(ClassInfoRecord, classVersion) == 16, "ClassInfoRecord.classVersion");
static_assert(offsetof(ClassInfoRecord, interfaceId) == 20, "ClassInfoRecord.interfaceId");
static_assert(offsetof(ClassInfoRecord, interfaceVersion) == 36, "ClassInfoRecord.interfaceVersion");
static_assert(sizeof(InstanceHeader) == 6 * sizeof(void*), "InstanceHeader");
static_assert(offsetof(CallInfo, selector) == 8, "CallInfo.selector");
static_assert(offsetof(CallInfo, result) == 12, "CallInfo.result");
static_assert(offsetof(CallInfo, argCount) == 20, "CallInfo.argCount");
static_assert(offsetof(CallInfo, args) == 24, "CallInfo.args");
static_assert(sizeof(CallInfo) == (kPointers32 ? 28 : 32), "CallInfo");
static_assert(offsetof(MediaInfo, mediaData) == 8, "MediaInfo.mediaData");
static_assert(sizeof(MediaInfo) == (kPointers32 ? 24 : 32), "MediaInfo");
static_assert(sizeof(MemberRef) == 8, "MemberRef");
static_assert(sizeof(HostPoint) == 8, "HostPoint");
static_assert(sizeof(HostRect) == 16, "HostRect");
static_assert(sizeof(ColorRgb) == 3, "ColorRgb");
static_assert(offsetof(WindowInfo, nativeWindow) == 8, "WindowInfo.nativeWindow");
static_assert(sizeof(WindowInfo) == 20, "WindowInfo");
static_assert(!kPointers32 || sizeof(InstanceHeader) == 24, "InstanceHeader on the 32-bit host");

}  // namespace pellumor
