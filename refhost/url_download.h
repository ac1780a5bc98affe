// One HTTP download, carried out by the reference host on a thread of its own, as a real
// host fetches a URL file while the movie goes on.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace refhost {

// False where the reference host is built without its HTTP client (see refhost/README.md):
// every download then fails at once.
bool downloadsHosted();

class UrlDownload {
public:
    enum class State { Pending, Complete, Failed };

    // Starts fetching url at once.
    explicit UrlDownload(std::string url);
    // Stops a download still running and joins its thread.
    ~UrlDownload();
    UrlDownload(const UrlDownload&) = delete;
    UrlDownload& operator=(const UrlDownload&) = delete;

    const std::string& url() const { return url_; }
    State state() const;
    // The bytes received so far.
    std::string bytes() const;
    uint32_t received() const;
    // Why a failed download failed, in the client's words.
    std::string failure() const;
    // Blocks until the download is no longer pending, and returns how it ended.
    State wait() const;
    // Ends a running download as failed; does nothing to one that has ended.
    void cancel();

private:
    struct Client;
    // The client's write callback: the bytes of the body as they arrive.
    static size_t onBytes(char* data, size_t size, size_t count, void* download);
    void run();
    void finish(State state, std::string failure);
    void append(const char* data, size_t size);
    bool cancelled() const;

    const std::string url_;
    mutable std::mutex mutex_;
    mutable std::condition_variable settled_;
    State state_ = State::Pending;
    std::string bytes_;
    std::string failure_;
    bool cancelRequested_ = false;
    std::unique_ptr<Client> client_;
    std::thread worker_;
};

}  // namespace refhost
