// The HTTP client off Windows: libcurl, driven through its multi interface so that a cancel
// wakes the transfer at once.
#ifdef PELLUMOR_REFHOST_CURL

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <mutex>
#include <thread>

#include "refhost/files/http_fetch.h"

namespace refhost {
namespace {

void initialiseClientOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The client's handles and the thread that drives them. The multi handle exists before the
// thread starts and until after it ends, so wake may always reach it.
class CurlFetch final : public HttpFetch {
public:
    CurlFetch(FetchSink& sink, CURL* easy, CURLM* multi) : sink_(sink), easy_(easy), multi_(multi) {
        curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &onBytes);
        curl_easy_setopt(easy_, CURLOPT_WRITEDATA, &sink_);
        curl_multi_add_handle(multi_, easy_);
        worker_ = std::thread([this] { run(); });
    }

    ~CurlFetch() override {
        worker_.join();
        curl_multi_remove_handle(multi_, easy_);
        curl_easy_cleanup(easy_);
        curl_multi_cleanup(multi_);
    }

    void wake() override { curl_multi_wakeup(multi_); }

private:
    static size_t onBytes(char* data, size_t size, size_t count, void* sink) {
        // Taking less than given makes the client stop the transfer.
        return static_cast<FetchSink*>(sink)->accept(data, size * count) ? size * count : 0;
    }

    void run() {
        int running = 1;
        while (running > 0 && !sink_.cancelled()) {
            if (curl_multi_perform(multi_, &running) != CURLM_OK) break;
            if (running > 0) curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
        }
        if (sink_.cancelled()) return;
        CURLcode outcome = CURLE_FAILED_INIT;
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi_, &left))
            if (message->msg == CURLMSG_DONE) outcome = message->data.result;
        if (outcome == CURLE_OK) return sink_.succeed();
        sink_.fail(curl_easy_strerror(outcome));
    }

    FetchSink& sink_;
    CURL* const easy_;
    CURLM* const multi_;
    std::thread worker_;
};

}  // namespace

bool httpClientBuilt() { return true; }

std::string urlHostName(const std::string& url) {
    initialiseClientOnce();
    CURLU* parsed = curl_url();
    char* host = nullptr;
    std::string name;
    if (parsed && curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
        curl_url_get(parsed, CURLUPART_HOST, &host, 0) == CURLUE_OK)
        name = host;
    curl_free(host);
    curl_url_cleanup(parsed);
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name;
}

std::unique_ptr<HttpFetch> startHttpFetch(const std::string& url, FetchSink& sink) {
    initialiseClientOnce();
    CURL* easy = curl_easy_init();
    CURLM* multi = curl_multi_init();
    if (!easy || !multi) {
        if (easy) curl_easy_cleanup(easy);
        if (multi) curl_multi_cleanup(multi);
        sink.fail("the HTTP client could not be set up");
        return nullptr;
    }
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    // An HTTP error status is a broken download, not a body.
    curl_easy_setopt(easy, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // Test servers live on loopback: no proxy from the environment stands in between.
    curl_easy_setopt(easy, CURLOPT_PROXY, "");
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    return std::make_unique<CurlFetch>(sink, easy, multi);
}

}  // namespace refhost

#endif
