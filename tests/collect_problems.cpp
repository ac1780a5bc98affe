/*
 * While a CollectProblems object lives, the reference host's problem reports go into one list
 * shared by the whole file, so a test can inspect them instead of failing.
 */
#include <gtest/gtest.h>

#include "host_test.h"
#include "refhost/core/problems.h"

namespace {

std::vector<std::string> collected;
void collect(const std::string& problem) { collected.push_back(problem); }
void failTest(const std::string& problem) { ADD_FAILURE() << "reference host: " << problem; }

}  // namespace

CollectProblems::CollectProblems() {
    collected.clear();
    refhost::setProblemSink(collect);
}

// Installs failTest whatever sink was set before; the list keeps its contents until the next
// construction.
CollectProblems::~CollectProblems() { refhost::setProblemSink(failTest); }

const std::vector<std::string>& CollectProblems::problems() const { return collected; }

bool CollectProblems::any(const std::string& fragment) const {
    for (const std::string& p : collected)
        if (p.find(fragment) != std::string::npos) return true;
    return false;
}
