// Fault injection: any operation fails with a chosen code, always or on its Nth call, or runs
// out of memory there (the host's allocation inside it throws std::bad_alloc).
#pragma once

#include <map>
#include <string>

#include "refhost/core/codes.h"

namespace refhost {

class FaultPlan {
public:
    void failAlways(const std::string& op, pellumor::Result code = ErrInjected);
    // n counts from 1: the nth call of op from now on fails, the others succeed.
    void failOn(const std::string& op, int n, pellumor::Result code = ErrInjected);
    // The nth call of op from now on (0: every call) runs out of memory once it has begun.
    void outOfMemoryOn(const std::string& op, int n);
    void clear(const std::string& op);
    void clearAll();
    // No fault planned: no operation's call needs counting.
    bool empty() const { return rules_.empty(); }
    // Counts the call and answers the code it must fail with, or 0; throws std::bad_alloc
    // where it must run out of memory.
    pellumor::Result check(const std::string& op);

private:
    struct Rule {
        pellumor::Result code;
        int nth;  // 0: always
        int calls;
        bool outOfMemory = false;
    };
    std::map<std::string, Rule> rules_;
};

}  // namespace refhost
