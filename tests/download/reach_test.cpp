// The reference host fetches loopback addresses only, whichever HTTP client parses them: any
// other address fails at once, without touching the network.
#include <gtest/gtest.h>

#include "refhost/files/url_download.h"
#include "tests/download/loopback_http_server.h"

using pellumor::testing::LoopbackHttpServer;
using refhost::UrlDownload;

TEST(DownloadReach, OnlyLoopbackAddressesAreFetched) {
    LoopbackHttpServer closed;
    closed.stop();  // a loopback port that refuses: a fetch there fails quickly, but was tried
    const std::string port = std::to_string(closed.port());
    const std::string refusal = "the reference host fetches loopback addresses only";
    const struct {
        std::string url;
        bool loopback;
    } cases[] = {
        {"http://127.0.0.1:" + port + "/file", true},
        {"http://127.1.2.3:" + port + "/file", true},
        {"http://LOCALHOST:" + port + "/file", true},
        {"http://download.pellumor.example/other-file.txt", false},
        {"http://127.0.0.1.pellumor.example:" + port + "/file", false},
        {"http://10.0.0.1:" + port + "/file", false},
        {"not an address", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        UrlDownload download(c.url);
        if (!c.loopback) {
            EXPECT_EQ(download.state(), UrlDownload::State::Failed);
            EXPECT_EQ(download.failure(), refusal);
            continue;
        }
        EXPECT_EQ(download.wait(), UrlDownload::State::Failed) << "nobody listens there";
        EXPECT_NE(download.failure(), refusal);
    }
}
