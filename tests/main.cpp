// Every problem the reference host finds fails the test that is running. The tests read the
// hosts' traces back: every trace keeps its entries.
#include <gtest/gtest.h>

#include "refhost/core/problems.h"
#include "refhost/core/trace.h"

namespace {

void failTest(const std::string& problem) { ADD_FAILURE() << "reference host: " << problem; }

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    refhost::setProblemSink(failTest);
    refhost::Trace::keepEntriesByDefault(true);
    return RUN_ALL_TESTS();
}
