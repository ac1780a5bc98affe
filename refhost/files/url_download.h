// One HTTP download, carried out by the reference host on a thread of its own, as a real
// host fetches a URL file while the movie goes on.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace refhost {

// False where the reference host is built without its HTTP client (see refhost/README.md).
bool downloadsHosted();

class UrlDownload {
public:
    enum class State { Pending, Complete, Failed };

    // Starts fetching url at once. A download that may not or cannot begin (no HTTP client,
    // or an address off this machine while the reach is loopback only) has failed already.
    enum class Reach { LoopbackOnly, Anywhere };
    explicit UrlDownload(std::string url, Reach reach = Reach::LoopbackOnly);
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
    // Blocks until the download is no longer pending, and returns how it ended; Pending if it
    // has not settled within half a minute (a broken test then fails rather than hangs).
    State wait() const;
    // Ends a running download as failed, at once; does nothing to one that has ended.
    void cancel();

private:
    // The transfer and its thread, which the header keeps out of sight: builds without the
    // client need no threads at all.
    struct Transfer;
    const std::string url_;
    std::unique_ptr<Transfer> transfer_;
};

}  // namespace refhost
