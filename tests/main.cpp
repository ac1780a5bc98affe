// Every problem the reference host finds fails the test that is running.
#include <gtest/gtest.h>

#include "refhost/core/problems.h"

namespace {

void failTest(const std::string& problem) { ADD_FAILURE() << "reference host: " << problem; }

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    refhost::setProblemSink(failTest);
    return RUN_ALL_TESTS();
}
