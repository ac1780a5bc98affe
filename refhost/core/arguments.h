// Argument arrays that end where their count ends: the next byte is an inaccessible page,
// so a read past the last argument faults at once.
#pragma once

#include <vector>

#include "host/abi.h"

namespace refhost {

class ArgumentArray {
public:
    explicit ArgumentArray(const std::vector<pellumor::ScriptValue>& values);
    ~ArgumentArray();
    ArgumentArray(const ArgumentArray&) = delete;
    ArgumentArray& operator=(const ArgumentArray&) = delete;

    pellumor::ScriptValue* data() { return first_; }
    int32_t count() const { return count_; }

private:
    void* region_ = nullptr;
    size_t regionSize_ = 0;
    pellumor::ScriptValue* first_ = nullptr;
    int32_t count_ = 0;
};

}  // namespace refhost
