/*
 * Fetches one URL on a worker thread while other threads watch, wait for or cancel it. The
 * constructor sets up the transfer and starts run, which drives it; body bytes arrive through
 * onBytes and append, and finish settles the outcome. State, bytes, failure text and the cancel
 * request are shared under one mutex. Without PELLUMOR_REFHOST_CURL there is no thread, and the
 * constructor itself settles the download as failed.
 */
#include "refhost/url_download.h"

#ifdef PELLUMOR_REFHOST_CURL
#include <curl/curl.h>
#endif

namespace refhost {

#ifdef PELLUMOR_REFHOST_CURL

namespace {

// Downloads constructed at the same moment on several threads wait here for a single
// initialisation, so no handle is made before it is done.
void initialiseClientOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

bool downloadsHosted() { return true; }

// The client's handles. The multi handle exists before the thread starts and after it
// ends, so cancel may always wake it.
struct UrlDownload::Client {
    CURL* easy = nullptr;
    CURLM* multi = nullptr;
    // The easy handle leaves the multi handle first and the multi handle goes last, the order
    // libcurl asks for. Either can be null when set-up failed.
    ~Client() {
        if (multi && easy) curl_multi_remove_handle(multi, easy);
        if (easy) curl_easy_cleanup(easy);
        if (multi) curl_multi_cleanup(multi);
    }
};

UrlDownload::UrlDownload(std::string url) : url_(std::move(url)), client_(new Client) {
    initialiseClientOnce();
    client_->easy = curl_easy_init();
    client_->multi = curl_multi_init();
    // No thread is started on this path, so the destructor has nothing to join.
    if (!client_->easy || !client_->multi) {
        finish(State::Failed, "the HTTP client could not be set up");
        return;
    }
    CURL* easy = client_->easy;
    curl_easy_setopt(easy, CURLOPT_URL, url_.c_str());
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &onBytes);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    // An HTTP error status is a broken download, not a body.
    curl_easy_setopt(easy, CURLOPT_FAILONERROR, 1L);
    // Signals belong to the whole process, so a transfer on a worker thread must do without them.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // Test servers live on loopback: no proxy from the environment stands in between.
    curl_easy_setopt(easy, CURLOPT_PROXY, "");
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_multi_add_handle(client_->multi, easy);
    // Started last, because run uses the handles and options set above.
    worker_ = std::thread([this] { run(); });
}

size_t UrlDownload::onBytes(char* data, size_t size, size_t count, void* download) {
    auto& self = *static_cast<UrlDownload*>(download);
    // Returning less than given makes the client stop the transfer.
    if (self.cancelled()) return 0;
    self.append(data, size * count);
    return size * count;
}

#else  // no HTTP client in this build

bool downloadsHosted() { return false; }

struct UrlDownload::Client {};

UrlDownload::UrlDownload(std::string url) : url_(std::move(url)) {
    finish(State::Failed, "this reference host is built without downloads");
}

#endif

// The thread works on this object's members, so it must end before they go; cancel wakes it first
// to keep the join short.
UrlDownload::~UrlDownload() {
    cancel();
    if (worker_.joinable()) worker_.join();
}

UrlDownload::State UrlDownload::state() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return state_;
}

std::string UrlDownload::bytes() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return bytes_;
}

uint32_t UrlDownload::received() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return static_cast<uint32_t>(bytes_.size());
}

std::string UrlDownload::failure() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return failure_;
}

UrlDownload::State UrlDownload::wait() const {
    std::unique_lock<std::mutex> lock(mutex_);
    // The condition is tested before sleeping, so a download that has already ended returns at
    // once.
    settled_.wait(lock, [this] { return state_ != State::Pending; });
    return state_;
}

void UrlDownload::finish(State state, std::string failure) {
    std::lock_guard<std::mutex> lock(mutex_);
    // The first outcome stands; a later call changes neither the state nor the failure text.
    if (state_ != State::Pending) return;
    state_ = state;
    failure_ = std::move(failure);
    settled_.notify_all();
}

void UrlDownload::append(const char* data, size_t size) {
    std::lock_guard<std::mutex> lock(mutex_);
    bytes_.append(data, size);
}

bool UrlDownload::cancelled() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return cancelRequested_;
}

void UrlDownload::cancel() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (state_ != State::Pending) return;
        // Recorded before the wake-up, so that the woken loop sees it. Settling the state is left
        // to run, so the download may still be pending when cancel returns.
        cancelRequested_ = true;
    }
#ifdef PELLUMOR_REFHOST_CURL
    if (client_ && client_->multi) curl_multi_wakeup(client_->multi);
#endif
}

void UrlDownload::run() {
#ifdef PELLUMOR_REFHOST_CURL
    int running = 1;
    while (running > 0 && !cancelled()) {
        if (curl_multi_perform(client_->multi, &running) != CURLM_OK) break;
        // Sleeps until there is traffic, cancel wakes it or 1000 ms have passed.
        if (running > 0) curl_multi_poll(client_->multi, nullptr, 0, 1000, nullptr);
    }
    // A request seen here wins even when the transfer has just finished.
    if (cancelled()) {
        finish(State::Failed, "cancelled");
        return;
    }
    // Stands when the loop broke off before a finished message came, so that case ends as failed.
    CURLcode outcome = CURLE_FAILED_INIT;
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(client_->multi, &left)) {
        if (message->msg == CURLMSG_DONE) outcome = message->data.result;
    }
    if (outcome == CURLE_OK)
        finish(State::Complete, "");
    else
        finish(State::Failed, curl_easy_strerror(outcome));
#endif
}

}  // namespace refhost
