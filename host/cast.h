// A cast of the movie and its members by index.
#pragma once

#include "host/forward.h"
#include "host/properties.h"
#include "host/unknown.h"

namespace pellumor {

class HostCast : public Unknown {
public:
    PELLUMOR_PROPERTY_OPERATIONS;
    virtual Result PELLUMOR_CALL indexInMovie(HostMovie* movie, int32_t* index) = 0;
    // Index 0 ends the walk over used indices.
    virtual Result PELLUMOR_CALL firstUsedIndex(int32_t* index) = 0;
    virtual Result PELLUMOR_CALL nextUsedIndex(int32_t index, int32_t* next) = 0;
    virtual Result PELLUMOR_CALL indexOfName(const char* name, int32_t* index) = 0;
    // On success *out holds a reference on the member that the caller releases.
    virtual Result PELLUMOR_CALL getMember(int32_t index, HostMember** out) = 0;
    virtual Result PELLUMOR_CALL createMember(int32_t index, Symbol type) = 0;
    virtual Result PELLUMOR_CALL deleteMember(int32_t index) = 0;
    // Called on the source cast; destination is only borrowed for the call.
    virtual Result PELLUMOR_CALL duplicateMember(int32_t sourceIndex, HostCast* destination,
                                                 int32_t destinationIndex) = 0;

protected:
    ~HostCast() = default;
};

}  // namespace pellumor
