// The HTTP client off Windows: libcurl, driven through its multi interface so that a cancel
// wakes the transfer at once. It is opened at the first URL a run reaches, not at start.
#ifdef PELLUMOR_REFHOST_CURL

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <thread>

#include "refhost/core/system_library.h"
#include "refhost/files/http_fetch.h"

namespace refhost {
namespace {

#define PELLUMOR_CURL_FUNCTIONS(X)                                                                                  \
    X(curl_global_init) X(curl_easy_init) X(curl_easy_setopt) X(curl_easy_cleanup) X(curl_easy_strerror) X(curl_free) \
    X(curl_multi_init) X(curl_multi_add_handle) X(curl_multi_remove_handle) X(curl_multi_perform)                    \
    X(curl_multi_poll) X(curl_multi_wakeup) X(curl_multi_info_read) X(curl_multi_cleanup) X(curl_url)                \
    X(curl_url_set) X(curl_url_get) X(curl_url_cleanup)

struct Curl {
    PELLUMOR_CURL_FUNCTIONS(PELLUMOR_DECLARE_SYSTEM_FUNCTION)
};

// The client, opened and initialised once for the process.
const OpenedSystemLibrary<Curl>& openedClient() {
    return openedOnce<Curl>([](auto& c) {
        // The name the development package's libcurl.so links to.
        if (!PELLUMOR_OPEN_SYSTEM_LIBRARY(c, PELLUMOR_CURL_FUNCTIONS, "libcurl.so.4")) return false;
        c.api.curl_global_init(CURL_GLOBAL_DEFAULT);
        return true;
    });
}

// Null when the client cannot be opened.
const Curl* client() { return openedClient().opened ? &openedClient().api : nullptr; }

// The client's handles and the thread that drives them. The multi handle exists before the
// thread starts and until after it ends, so wake may always reach it.
class CurlFetch final : public HttpFetch {
public:
    CurlFetch(const Curl& curl, FetchSink& sink, CURL* easy, CURLM* multi)
        : curl_(curl), sink_(sink), easy_(easy), multi_(multi) {
        curl_.curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &onBytes);
        curl_.curl_easy_setopt(easy_, CURLOPT_WRITEDATA, &sink_);
        curl_.curl_multi_add_handle(multi_, easy_);
        worker_ = std::thread([this] { run(); });
    }

    ~CurlFetch() override {
        worker_.join();
        curl_.curl_multi_remove_handle(multi_, easy_);
        curl_.curl_easy_cleanup(easy_);
        curl_.curl_multi_cleanup(multi_);
    }

    void wake() override { curl_.curl_multi_wakeup(multi_); }

private:
    static size_t onBytes(char* data, size_t size, size_t count, void* sink) {
        // Taking less than given makes the client stop the transfer.
        return static_cast<FetchSink*>(sink)->accept(data, size * count) ? size * count : 0;
    }

    void run() {
        int running = 1;
        while (running > 0 && !sink_.cancelled()) {
            if (curl_.curl_multi_perform(multi_, &running) != CURLM_OK) break;
            if (running > 0) curl_.curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
        }
        if (sink_.cancelled()) return;
        CURLcode outcome = CURLE_FAILED_INIT;
        int left = 0;
        while (CURLMsg* message = curl_.curl_multi_info_read(multi_, &left))
            if (message->msg == CURLMSG_DONE) outcome = message->data.result;
        if (outcome == CURLE_OK) return sink_.succeed();
        sink_.fail(curl_.curl_easy_strerror(outcome));
    }

    const Curl& curl_;
    FetchSink& sink_;
    CURL* const easy_;
    CURLM* const multi_;
    std::thread worker_;
};

}  // namespace

bool httpClientBuilt() { return true; }

std::string urlHostName(const std::string& url) {
    const Curl* curl = client();
    if (curl == nullptr) return "";
    CURLU* parsed = curl->curl_url();
    char* host = nullptr;
    std::string name;
    if (parsed && curl->curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
        curl->curl_url_get(parsed, CURLUPART_HOST, &host, 0) == CURLUE_OK)
        name = host;
    curl->curl_free(host);
    curl->curl_url_cleanup(parsed);
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name;
}

std::unique_ptr<HttpFetch> startHttpFetch(const std::string& url, FetchSink& sink) {
    const Curl* curl = client();
    CURL* easy = curl ? curl->curl_easy_init() : nullptr;
    CURLM* multi = curl ? curl->curl_multi_init() : nullptr;
    if (!easy || !multi) {
        if (easy) curl->curl_easy_cleanup(easy);
        if (multi) curl->curl_multi_cleanup(multi);
        sink.fail(curl ? "the HTTP client could not be set up" : "the HTTP client could not be opened: " + openedClient().error);
        return nullptr;
    }
    curl->curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    // An HTTP error status is a broken download, not a body.
    curl->curl_easy_setopt(easy, CURLOPT_FAILONERROR, 1L);
    curl->curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // Test servers live on loopback: no proxy from the environment stands in between.
    curl->curl_easy_setopt(easy, CURLOPT_PROXY, "");
    curl->curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    return std::make_unique<CurlFetch>(*curl, sink, easy, multi);
}

}  // namespace refhost

#endif
