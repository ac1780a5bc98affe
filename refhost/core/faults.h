// Fault injection: any operation fails with a chosen code, always or on its Nth call.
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
    void clear(const std::string& op);
    void clearAll();
    // Counts the call and answers the code it must fail with, or 0.
    pellumor::Result check(const std::string& op);

private:
    struct Rule {
        pellumor::Result code;
        int nth;  // 0: always
        int calls;
    };
    std::map<std::string, Rule> rules_;
};

}  // namespace refhost
