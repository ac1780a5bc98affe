// One HTTP GET carried out by the system's HTTP client on a thread of its own: the client
// side of a UrlDownload (libcurl off Windows, WinINet on Windows, none in a build without).
#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace refhost {

// Where a fetch delivers, called on the fetch's thread; implemented by the download.
class FetchSink {
public:
    // Takes the next bytes of the body; false once the download was cancelled: stop then.
    virtual bool accept(const char* data, std::size_t size) = 0;
    virtual bool cancelled() const = 0;
    virtual void succeed() = 0;
    virtual void fail(std::string why) = 0;

protected:
    ~FetchSink() = default;
};

class HttpFetch {
public:
    // Joins the fetch's thread; after a cancel that ends the transfer, else it waits for it.
    virtual ~HttpFetch() = default;
    // Called once the sink is cancelled: makes the thread notice at once where the client can.
    virtual void wake() = 0;
};

// False where the reference host is built without an HTTP client.
bool httpClientBuilt();
// The host name of url as the client parses it, in lower case; empty if it has none.
std::string urlHostName(const std::string& url);
// Starts fetching url into sink. Null when the client cannot begin; sink has failed then.
// The sink outlives the fetch.
std::unique_ptr<HttpFetch> startHttpFetch(const std::string& url, FetchSink& sink);

}  // namespace refhost
