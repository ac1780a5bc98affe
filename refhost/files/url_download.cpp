#include "refhost/files/url_download.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "refhost/files/http_fetch.h"

namespace refhost {
namespace {

// 127.0.0.0/8, ::1 or localhost, by the host name the client parses from the address. A
// 127 address is a numeric one: a name such as 127.0.0.1.example.com is another machine's.
bool isLoopback(const std::string& url) {
    const std::string name = urlHostName(url);
    if (name == "localhost" || name == "[::1]" || name == "::1") return true;
    return name.rfind("127.", 0) == 0 && name.find_first_not_of("0123456789.") == std::string::npos;
}

}  // namespace

bool downloadsHosted() { return httpClientBuilt(); }

// Far beyond any loopback transfer: a download still pending then is reported so, and the
// test that waited fails instead of hanging.
constexpr std::chrono::seconds kLongestWait{30};

// The download's state, which the fetch's thread fills under the lock and the host reads.
struct UrlDownload::Transfer final : FetchSink {
    mutable std::mutex mutex;
    mutable std::condition_variable settled;
    State state = State::Pending;
    std::string bytes;
    std::string failure;
    bool cancelRequested = false;
    std::unique_ptr<HttpFetch> fetch;

    Transfer(const std::string& url, Reach reach) {
        if (!httpClientBuilt()) {
            fail("this reference host is built without downloads");
            return;
        }
        // Tests must never depend on, or wait for, a machine other than this one.
        if (reach == Reach::LoopbackOnly && !isLoopback(url)) {
            fail("the reference host fetches loopback addresses only");
            return;
        }
        fetch = startHttpFetch(url, *this);
    }

    ~Transfer() {
        cancel();
        fetch.reset();
    }

    bool accept(const char* data, size_t size) override {
        std::lock_guard<std::mutex> lock(mutex);
        if (cancelRequested) return false;
        bytes.append(data, size);
        return true;
    }

    bool cancelled() const override {
        std::lock_guard<std::mutex> lock(mutex);
        return cancelRequested;
    }

    void succeed() override { finish(State::Complete, ""); }
    void fail(std::string why) override { finish(State::Failed, std::move(why)); }

    void finish(State ending, std::string why) {
        std::lock_guard<std::mutex> lock(mutex);
        if (state != State::Pending) return;
        state = ending;
        failure = std::move(why);
        settled.notify_all();
    }

    // Settles the download at once; the fetch's thread then stops its transfer and ends.
    void cancel() {
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (state != State::Pending) return;
            cancelRequested = true;
        }
        finish(State::Failed, "cancelled");
        if (fetch) fetch->wake();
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

#if !defined(PELLUMOR_REFHOST_CURL) && !defined(PELLUMOR_REFHOST_WININET)
// Built without an HTTP client: every download has failed before it began.
bool httpClientBuilt() { return false; }
std::string urlHostName(const std::string&) { return {}; }
std::unique_ptr<HttpFetch> startHttpFetch(const std::string&, FetchSink& sink) {
    sink.fail("this reference host is built without downloads");
    return nullptr;
}
#endif

}  // namespace refhost
