// A script value that the method made and must release before it returns.
#pragma once

#include "host/result_codes.h"
#include "host/values.h"

namespace pellumor::methods {

class OwnedValue {
public:
    explicit OwnedValue(HostValues* values) : values_(values) {}
    ~OwnedValue() { reset(); }
    OwnedValue(const OwnedValue&) = delete;
    OwnedValue& operator=(const OwnedValue&) = delete;

    // Runs a host operation that writes a value the caller owns; the value is kept (and later
    // released) only when the operation succeeded, since a failed operation's output is the host's.
    template <class Operation>
    Result make(Operation operation) {
        reset();
        ScriptValue made = kVoidValue;
        const Result result = operation(&made);
        if (result == kOk) {
            value_ = made;
            owned_ = true;
        }
        return result;
    }

    // Releases the value now, if one is held.
    void reset() {
        if (!owned_) return;
        owned_ = false;
        values_->releaseValue(&value_);
        value_ = kVoidValue;
    }

    bool held() const { return owned_; }
    ScriptValue* get() { return &value_; }
    const ScriptValue* get() const { return &value_; }

private:
    HostValues* values_;
    ScriptValue value_ = kVoidValue;
    bool owned_ = false;
};

}  // namespace pellumor::methods
