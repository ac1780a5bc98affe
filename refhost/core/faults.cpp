/*
 * Keeps one rule per operation name and counts calls against it in check. Planning an operation
 * again replaces its rule and restarts the count; an operation without a rule succeeds uncounted.
 */
#include "refhost/core/faults.h"

#include <new>

namespace refhost {

void FaultPlan::failAlways(const std::string& op, pellumor::Result code) { rules_[op] = {code, 0, 0}; }

void FaultPlan::failOn(const std::string& op, int n, pellumor::Result code) { rules_[op] = {code, n, 0}; }

void FaultPlan::outOfMemoryOn(const std::string& op, int n) { rules_[op] = {pellumor::ErrOutOfMemory, n, 0, true}; }

void FaultPlan::clear(const std::string& op) { rules_.erase(op); }

void FaultPlan::clearAll() { rules_.clear(); }

pellumor::Result FaultPlan::check(const std::string& op) {
    auto it = rules_.find(op);
    if (it == rules_.end()) return pellumor::kOk;
    Rule& rule = it->second;
    ++rule.calls;
    // With nth 3, calls 1 and 2 pass, call 3 fails and call 4 passes again.
    if (rule.nth != 0 && rule.calls != rule.nth) return pellumor::kOk;
    if (rule.outOfMemory) throw std::bad_alloc();
    return rule.code;
    return pellumor::kOk;
}

}  // namespace refhost
