// What a failing operation writes into its outputs, so that a later use is caught.
#pragma once

#include <cstdint>

#include "host/records.h"

namespace refhost {

constexpr pellumor::ScriptValue kPoisonValue = {{0xDEADDEADu, 0xDEADDEADu}};
constexpr int32_t kPoisonInteger = 0x7EADDEAD;
// Poisoned texts start with this byte; no text the host makes does.
constexpr char kPoisonTextMark = '\x7F';

// An interface pointer whose every operation reports the use and fails.
void* poisonInterface();

inline bool isPoison(const pellumor::ScriptValue& v) {
    return v.word[0] == kPoisonValue.word[0] && v.word[1] == kPoisonValue.word[1];
}
inline bool isPoison(int32_t n) { return n == kPoisonInteger; }
inline bool isPoisonText(const char* text) { return text != nullptr && text[0] == kPoisonTextMark; }

template <class T>
void poisonOut(T** out) {
    if (out != nullptr) *out = static_cast<T*>(poisonInterface());
}
inline void poisonOut(pellumor::ScriptValue* out) {
    if (out != nullptr) *out = kPoisonValue;
}
inline void poisonOut(int32_t* out) {
    if (out != nullptr) *out = kPoisonInteger;
}
inline void poisonOut(uint32_t* out) {
    if (out != nullptr) *out = static_cast<uint32_t>(kPoisonInteger);
}
void poisonText(char* buffer, int32_t maxLength);
void poisonOut(pellumor::MediaInfo* out);
void poisonOut(pellumor::WindowInfo* out);
void poisonOut(pellumor::ColorRgb* out);

}  // namespace refhost
