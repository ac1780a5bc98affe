// Room for one value on the C++ stack, built only when used: the evaluation's shortcuts keep
// an operand there without making a value when they need none.
#pragma once

#include <new>

#include "runner/language/value.h"

namespace runner {

// Room for one value, built only when used (a value built empty costs as much as a small
// operation).
class Scratch {
public:
    Scratch() = default;
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    ~Scratch() {
        if (used_) get().~Value();
    }
    Value& hold(Value&& v) {
        new (bytes_) Value(std::move(v));
        used_ = true;
        return get();
    }
    // What hold() was given.
    Value& held() { return get(); }

private:
    Value& get() { return *std::launder(reinterpret_cast<Value*>(bytes_)); }
    alignas(Value) unsigned char bytes_[sizeof(Value)];
    bool used_ = false;
};

}  // namespace runner
