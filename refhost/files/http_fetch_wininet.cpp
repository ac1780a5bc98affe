// The HTTP client on Windows: the system's WinINet, used synchronously on a thread of the
// download's own. Only that thread touches its handles: closing a handle from another thread
// to interrupt a read could let the handle's number be reused under the reading thread. So a
// cancel settles the download at once, and the thread stops at its next step, when the next
// bytes arrive or the connection ends.
#ifdef PELLUMOR_REFHOST_WININET

#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#include <wininet.h>

#include <algorithm>
#include <cctype>
#include <thread>

#include "refhost/files/http_fetch.h"

namespace refhost {
namespace {

// The part of url that InternetCrackUrlA found, or empty.
struct CrackedUrl {
    INTERNET_SCHEME scheme = INTERNET_SCHEME_UNKNOWN;
    std::string host;
};

CrackedUrl crack(const std::string& url) {
    char host[INTERNET_MAX_HOST_NAME_LENGTH + 1] = {};
    URL_COMPONENTSA parts = {};
    parts.dwStructSize = sizeof parts;
    parts.lpszHostName = host;
    parts.dwHostNameLength = sizeof host;
    CrackedUrl cracked;
    if (!InternetCrackUrlA(url.c_str(), static_cast<DWORD>(url.size()), 0, &parts)) return cracked;
    cracked.scheme = parts.nScheme;
    cracked.host.assign(host, parts.dwHostNameLength);
    std::transform(cracked.host.begin(), cracked.host.end(), cracked.host.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return cracked;
}

std::string clientError(const char* step) { return std::string(step) + " failed (WinINet error " + std::to_string(GetLastError()) + ")"; }

// Closes a WinINet handle when its holder ends.
struct InternetHandle {
    HINTERNET handle;
    explicit InternetHandle(HINTERNET h) : handle(h) {}
    ~InternetHandle() {
        if (handle) InternetCloseHandle(handle);
    }
    InternetHandle(const InternetHandle&) = delete;
    InternetHandle& operator=(const InternetHandle&) = delete;
};

class WinInetFetch final : public HttpFetch {
public:
    WinInetFetch(const std::string& url, FetchSink& sink) : url_(url), sink_(sink) {
        worker_ = std::thread([this] { run(); });
    }
    ~WinInetFetch() override { worker_.join(); }
    // The thread looks at the sink before each step; a read under way ends with its bytes.
    void wake() override {}

private:
    void run() {
        // Direct: no proxy from the system's settings stands between the test and its server.
        InternetHandle session(InternetOpenA("Pellumor reference host", INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0));
        if (!session.handle) return sink_.fail(clientError("InternetOpenA"));
        // Always from the server: no cache, no cookies, no dialogue; a redirection is the
        // answer itself, as a loopback-only host must not follow one elsewhere.
        const DWORD flags = INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_PRAGMA_NOCACHE |
                            INTERNET_FLAG_NO_COOKIES | INTERNET_FLAG_NO_UI | INTERNET_FLAG_NO_AUTO_REDIRECT;
        InternetHandle request(InternetOpenUrlA(session.handle, url_.c_str(), nullptr, 0, flags, 0));
        if (sink_.cancelled()) return;
        if (!request.handle) return sink_.fail(clientError("InternetOpenUrlA"));
        DWORD status = 0;
        DWORD size = sizeof status;
        if (!HttpQueryInfoA(request.handle, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &size, nullptr))
            return sink_.fail(clientError("HttpQueryInfoA"));
        // An HTTP error status is a broken download, not a body.
        if (status >= 400) return sink_.fail("the server answered HTTP " + std::to_string(status));
        char chunk[4096];
        for (;;) {
            DWORD read = 0;
            if (!InternetReadFile(request.handle, chunk, sizeof chunk, &read)) {
                if (sink_.cancelled()) return;
                return sink_.fail(clientError("InternetReadFile"));
            }
            if (read == 0) return sink_.succeed();
            if (!sink_.accept(chunk, read)) return;
        }
    }

    const std::string url_;
    FetchSink& sink_;
    std::thread worker_;
};

}  // namespace

bool httpClientBuilt() { return true; }

std::string urlHostName(const std::string& url) { return crack(url).host; }

std::unique_ptr<HttpFetch> startHttpFetch(const std::string& url, FetchSink& sink) {
    const INTERNET_SCHEME scheme = crack(url).scheme;
    if (scheme != INTERNET_SCHEME_HTTP && scheme != INTERNET_SCHEME_HTTPS) {
        sink.fail("only http and https addresses are fetched");
        return nullptr;
    }
    return std::make_unique<WinInetFetch>(url, sink);
}

}  // namespace refhost

#endif
