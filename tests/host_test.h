// The fixture of every test that drives the module: a fresh host around the built library.
// When the test ends the host lets go of every object and checks that the module released
// every reference, value, block and handle exactly once; each finding fails the test.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "refhost/host.h"

class HostTest : public ::testing::Test {
protected:
    refhost::Host host;
    refhost::World& world = host.world();
};

// Collects findings instead of failing, for tests of the checks themselves.
class CollectProblems {
public:
    CollectProblems();
    ~CollectProblems();
    const std::vector<std::string>& problems() const;
    bool any(const std::string& fragment) const;
};
