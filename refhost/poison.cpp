/*
 * Gives the outputs of failed operations recognisable contents, so that using one in spite of the
 * failure code shows up. An interface output gets a pointer to one shared object whose slots lead
 * to poisonCall, which reports a problem and answers ErrPoisoned. Text and record outputs get
 * marker values instead.
 */
#include "refhost/poison.h"

#include <cstring>

#include "refhost/codes.h"
#include "refhost/problems.h"

namespace refhost {
namespace {

// Interface operations take self first; on the 64-bit test host the caller cleans the
// stack, so one function serves every slot whatever its arguments.
intptr_t poisonCall(void*) {
    reportProblem("an operation was called on an interface pointer that a failed operation wrote");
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

// Laid out as a caller expects an object with virtual functions: its first word points to the
// table of operations.
struct PoisonObject {
    const Slot* table;
};

}  // namespace

// Both statics last until the program ends, so a pointer handed out stays usable.
void* poisonInterface() {
    static const PoisonTable table;
    static PoisonObject object = {table.slots};
    return &object;
}

// With maxLength 4, n is min(7, 3) = 3: three characters and the terminator at index 3. With
// maxLength 1 only the terminator is written.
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
