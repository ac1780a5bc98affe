#include "refhost/files/url_download.h"

#ifdef PELLUMOR_REFHOST_CURL

#include <curl/curl.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace refhost {
namespace {

void initialiseClientOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// 127.0.0.0/8, ::1 or localhost.
bool isLoopback(const std::string& url) {
    CURLU* parsed = curl_url();
    char* host = nullptr;
    bool loopback = false;
    if (parsed && curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
        curl_url_get(parsed, CURLUPART_HOST, &host, 0) == CURLUE_OK) {
        const std::string name = host;
        loopback = name == "localhost" || name == "[::1]" || name.rfind("127.", 0) == 0;
    }
    curl_free(host);
    curl_url_cleanup(parsed);
    return loopback;
}

}  // namespace

bool downloadsHosted() { return true; }

// Far beyond any loopback transfer: a download still pending then is reported so, and the
// test that waited fails instead of hanging.
constexpr std::chrono::seconds kLongestWait{30};

// The client's handles and the thread that drives them. The multi handle exists before the
// thread starts and until after it ends, so cancel may always wake it.
struct UrlDownload::Transfer {
    mutable std::mutex mutex;
    mutable std::condition_variable settled;
    State state = State::Pending;
    std::string bytes;
    std::string failure;
    bool cancelRequested = false;
    CURL* easy = nullptr;
    CURLM* multi = nullptr;
    std::thread worker;

    Transfer(const std::string& url, Reach reach) {
        initialiseClientOnce();
        // Tests must never depend on, or wait for, a machine other than this one.
        if (reach == Reach::LoopbackOnly && !isLoopback(url)) {
            finish(State::Failed, "the reference host fetches loopback addresses only");
            return;
        }
        easy = curl_easy_init();
        multi = curl_multi_init();
        if (!easy || !multi) {
            finish(State::Failed, "the HTTP client could not be set up");
            return;
        }
        curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &onBytes);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
        // An HTTP error status is a broken download, not a body.
        curl_easy_setopt(easy, CURLOPT_FAILONERROR, 1L);
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        // Test servers live on loopback: no proxy from the environment stands in between.
        curl_easy_setopt(easy, CURLOPT_PROXY, "");
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_multi_add_handle(multi, easy);
        worker = std::thread([this] { run(); });
    }

    ~Transfer() {
        cancel();
        if (worker.joinable()) worker.join();
        if (multi && easy) curl_multi_remove_handle(multi, easy);
        if (easy) curl_easy_cleanup(easy);
        if (multi) curl_multi_cleanup(multi);
    }

    static size_t onBytes(char* data, size_t size, size_t count, void* transfer) {
        auto& self = *static_cast<Transfer*>(transfer);
        std::lock_guard<std::mutex> lock(self.mutex);
        // Taking less than given makes the client stop the transfer.
        if (self.cancelRequested) return 0;
        self.bytes.append(data, size * count);
        return size * count;
    }

    bool cancelled() const {
        std::lock_guard<std::mutex> lock(mutex);
        return cancelRequested;
    }

    void finish(State ending, std::string why) {
        std::lock_guard<std::mutex> lock(mutex);
        if (state != State::Pending) return;
        state = ending;
        failure = std::move(why);
        settled.notify_all();
    }

    // Settles the download at once; the thread then stops its transfer and ends.
    void cancel() {
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (state != State::Pending) return;
            cancelRequested = true;
        }
        finish(State::Failed, "cancelled");
        if (multi) curl_multi_wakeup(multi);
    }

    void run() {
        int running = 1;
        while (running > 0 && !cancelled()) {
            if (curl_multi_perform(multi, &running) != CURLM_OK) break;
            if (running > 0) curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
        }
        if (cancelled()) return;
        CURLcode outcome = CURLE_FAILED_INIT;
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left))
            if (message->msg == CURLMSG_DONE) outcome = message->data.result;
        if (outcome == CURLE_OK) return finish(State::Complete, "");
        finish(State::Failed, curl_easy_strerror(outcome));
    }
};

UrlDownload::UrlDownload(std::string url, Reach reach) : url_(std::move(url)), transfer_(new Transfer(url_, reach)) {}

UrlDownload::~UrlDownload() = default;

UrlDownload::State UrlDownload::state() const {
    std::lock_guard<std::mutex> lock(transfer_->mutex);
    return transfer_->state;
}

std::string UrlDownload::bytes() const {
    std::lock_guard<std::mutex> lock(transfer_->mutex);
    return transfer_->bytes;
}

uint32_t UrlDownload::received() const {
    std::lock_guard<std::mutex> lock(transfer_->mutex);
    return static_cast<uint32_t>(transfer_->bytes.size());
}

std::string UrlDownload::failure() const {
    std::lock_guard<std::mutex> lock(transfer_->mutex);
    return transfer_->failure;
}

UrlDownload::State UrlDownload::wait() const {
    std::unique_lock<std::mutex> lock(transfer_->mutex);
    transfer_->settled.wait_for(lock, kLongestWait, [this] { return transfer_->state != State::Pending; });
    return transfer_->state;
}

void UrlDownload::cancel() { transfer_->cancel(); }

}  // namespace refhost

#else  // Built without the HTTP client: every download has failed before it began.

namespace refhost {

bool downloadsHosted() { return false; }

struct UrlDownload::Transfer {};

UrlDownload::UrlDownload(std::string url, Reach) : url_(std::move(url)) {}
UrlDownload::~UrlDownload() = default;
UrlDownload::State UrlDownload::state() const { return State::Failed; }
std::string UrlDownload::bytes() const { return {}; }
uint32_t UrlDownload::received() const { return 0; }
std::string UrlDownload::failure() const { return "this reference host is built without downloads"; }
UrlDownload::State UrlDownload::wait() const { return State::Failed; }
void UrlDownload::cancel() {}

}  // namespace refhost

#endif
