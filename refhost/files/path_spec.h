// The URL path specification: an address that a URL file object fetches.
#pragma once

#include <string>

#include "host/file.h"
#include "refhost/core/tracked.h"

namespace refhost {

class PathSpec : public HostObject<pellumor::HostPathSpec> {
public:
    explicit PathSpec(Context& world) : HostObject(world, "HostPathSpec", "") {}

    // The three integers are kept as given; the address is fetched as it is (after the
    // world's address map) whatever they say.
    pellumor::Result PELLUMOR_CALL setUrl(const char* a0, int32_t a1, int32_t a2, int32_t a3) override {
        return guarded([&] { return setUrlOp(a0, a1, a2, a3); });
    }
    pellumor::Result setUrlOp(const char* url, int32_t a, int32_t b, int32_t c);

    bool hasUrl() const { return hasUrl_; }
    const std::string& url() const { return url_; }
    int32_t flags[3] = {0, 0, 0};

private:
    bool hasUrl_ = false;
    std::string url_;
};

}  // namespace refhost
