#include "refhost/core/poison.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "refhost/core/codes.h"
#include "refhost/core/problems.h"

namespace refhost {
namespace {

constexpr char kPoisonCallProblem[] = "an operation was called on an interface pointer that a failed operation wrote";

#if defined(_WIN32) && !defined(_WIN64)
// On the 32-bit host every operation removes its own arguments from the stack, so a slot
// can return only if it takes exactly its operation's arguments. Every interface begins
// with query, addRef and release; beyond them the arguments differ by interface, and the
// finding ends the test program there.
pellumor::Result PELLUMOR_CALL poisonQuery(void*, const pellumor::Guid*, void**) {
    reportProblem(kPoisonCallProblem);
    return ErrPoisoned;
}

int32_t PELLUMOR_CALL poisonCount(void*) {
    reportProblem(kPoisonCallProblem);
    return 0;
}

pellumor::Result PELLUMOR_CALL poisonOther(void*) {
    reportProblem(kPoisonCallProblem);
    std::fprintf(stderr, "refhost: %s (an operation past release); stopping\n", kPoisonCallProblem);
    std::fflush(nullptr);
    std::_Exit(3);
}

using Slot = void (*)();
constexpr int kPoisonSlots = 64;

struct PoisonTable {
    Slot slots[kPoisonSlots];
    PoisonTable() {
        for (Slot& s : slots) s = reinterpret_cast<Slot>(poisonOther);
        slots[0] = reinterpret_cast<Slot>(poisonQuery);
        slots[1] = reinterpret_cast<Slot>(poisonCount);
        slots[2] = reinterpret_cast<Slot>(poisonCount);
    }
};
#else
// Interface operations take self first; on the 64-bit test host the caller cleans the
// stack, so one function serves every slot whatever its arguments.
intptr_t poisonCall(void*) {
    reportProblem(kPoisonCallProblem);
    return ErrPoisoned;
}

using Slot = intptr_t (*)(void*);
constexpr int kPoisonSlots = 64;

struct PoisonTable {
    Slot slots[kPoisonSlots];
    PoisonTable() {
        for (Slot& s : slots) s = poisonCall;
    }
};
#endif

struct PoisonObject {
    const Slot* table;
};

}  // namespace

void* poisonInterface() {
    static const PoisonTable table;
    static PoisonObject object = {table.slots};
    return &object;
}

void poisonText(char* buffer, int32_t maxLength) {
    if (buffer == nullptr || maxLength < 1) return;
    static const char kText[] = "\x7Fpoison";
    const size_t n = std::min<size_t>(sizeof kText - 1, static_cast<size_t>(maxLength - 1));
    std::memcpy(buffer, kText, n);
    buffer[n] = '\0';
}

void poisonOut(pellumor::MediaInfo* out) {
    if (out == nullptr) return;
    out->label = kPoisonInteger;
    out->format = kPoisonInteger;
    out->mediaData = poisonInterface();
}

void poisonOut(pellumor::WindowInfo* out) {
    if (out == nullptr) return;
    out->kind = kPoisonInteger;
    out->nativeWindow = static_cast<uint32_t>(kPoisonInteger);
}

void poisonOut(pellumor::ColorRgb* out) {
    if (out == nullptr) return;
    out->red = out->green = out->blue = 0xDE;
}

}  // namespace refhost
