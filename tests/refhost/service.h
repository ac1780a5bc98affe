// A host service as the module gets it, for tests that play the module's part by hand.
#pragma once

#include <gtest/gtest.h>

#include "refhost/world.h"

// Asks the world's callback for the service iid; the caller holds one reference to it and
// releases it before the world ends.
template <class T>
T* service(refhost::World& world, const pellumor::Guid& iid) {
    void* out = nullptr;
    EXPECT_EQ(world.callback().queryService(&iid, &out), pellumor::kOk);
    return static_cast<T*>(out);
}
