/*
 * Serves one configurable answer over real loopback connections, using an accepting thread and one
 * more thread per connection. Each connection thread reads a request head, records its request
 * line, copies the current answer and sends it, pausing between headers and body if the answer is
 * held. The mutex guards the answer, the flags, the request list and the connection list, while
 * the condition variable wakes threads waiting on a held body. Set an answer before the client
 * connects, and call releaseBody() after answer(), which resets the release. Stopping sets a flag,
 * wakes every blocked thread, joins them all and only then closes the sockets.
 */
#include "tests/download/loopback_http_server.h"

#if defined(_WIN32)
#define WIN32_LEAN_AND_MEAN
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

#include <mutex>
#include <stdexcept>

namespace pellumor::testing {
namespace {

using Socket = LoopbackHttpServer::Socket;

// The few socket calls that differ between POSIX and Winsock.
#if defined(_WIN32)
using Length = int;
constexpr int kShutBoth = SD_BOTH;
constexpr int kShutWrite = SD_SEND;
constexpr int kSendFlags = 0;
void closeSocket(Socket s) { ::closesocket(static_cast<SOCKET>(s)); }
Socket fromNative(SOCKET s) { return s == INVALID_SOCKET ? LoopbackHttpServer::kNoSocket : static_cast<Socket>(s); }
SOCKET native(Socket s) { return static_cast<SOCKET>(s); }
void startSockets() {
    // Shared by all servers in the process, so Winsock starts once. If the lambda throws,
    // call_once does not count it as done and the next server tries again.
    static std::once_flag once;
    std::call_once(once, [] {
        WSADATA data;
        if (WSAStartup(MAKEWORD(2, 2), &data) != 0) throw std::runtime_error("Winsock does not start");
    });
}
#else
using Length = socklen_t;
constexpr int kShutBoth = SHUT_RDWR;
constexpr int kShutWrite = SHUT_WR;
// Makes a send to a client that has gone return an error. Without it, SIGPIPE would by default end
// the whole test process.
constexpr int kSendFlags = MSG_NOSIGNAL;
void closeSocket(Socket s) { ::close(static_cast<int>(s)); }
Socket fromNative(int s) { return s < 0 ? LoopbackHttpServer::kNoSocket : s; }
int native(Socket s) { return static_cast<int>(s); }
void startSockets() {}
#endif

const char* reason(int status) {
    switch (status) {
    case 200: return "OK";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
    }
}

void sendAll(Socket connection, const std::string& text) {
    size_t sent = 0;
    // send() may take only part of the text, so the loop goes on from where it stopped. A failure
    // ends it quietly, as happens when the client has left or stop() has shut the connection.
    while (sent < text.size()) {
        const auto n = ::send(native(connection), text.data() + sent, static_cast<int>(text.size() - sent), kSendFlags);
        if (n <= 0) return;
        sent += static_cast<size_t>(n);
    }
}

// The request line, once the whole head has arrived; empty if the client went away first.
std::string readRequestLine(Socket connection) {
    std::string head;
    char chunk[512];
    // The head may arrive in pieces, so the search runs over all the text so far. That also finds
    // an end mark split between two reads.
    while (head.find("\r\n\r\n") == std::string::npos) {
        const auto n = ::recv(native(connection), chunk, sizeof chunk, 0);
        // Zero means the peer closed and a negative value is an error. A shutdown from stop() also
        // ends a blocked read this way.
        if (n <= 0) return {};
        head.append(chunk, static_cast<size_t>(n));
    }
    return head.substr(0, head.find("\r\n"));
}

sockaddr_in loopback(uint16_t port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    return address;
}

}  // namespace

LoopbackHttpServer::LoopbackHttpServer() {
    startSockets();
    listener_ = fromNative(::socket(AF_INET, SOCK_STREAM, 0));
    if (listener_ == kNoSocket) throw std::runtime_error("no socket for the test server");
    sockaddr_in address = loopback(0);  // any free port
    if (::bind(native(listener_), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(native(listener_), 16) != 0)
        throw std::runtime_error("the test server cannot listen on loopback");
    // Goes in as the size of the buffer and comes back as the size written. The call replaces port
    // 0 with the port the system chose.
    Length length = sizeof address;
    ::getsockname(native(listener_), reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    // Started last, because the loop uses the listening socket as soon as it runs.
    acceptor_ = std::thread([this] { acceptLoop(); });
}

LoopbackHttpServer::~LoopbackHttpServer() { stop(); }

void LoopbackHttpServer::answer(Answer answer) {
    std::lock_guard<std::mutex> lock(mutex_);
    answer_ = std::move(answer);
    // Resets an earlier release, so that a new held body waits for its own releaseBody().
    released_ = false;
}

void LoopbackHttpServer::releaseBody() {
    std::lock_guard<std::mutex> lock(mutex_);
    released_ = true;
    changed_.notify_all();
}

std::string LoopbackHttpServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<std::string> LoopbackHttpServer::requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

void LoopbackHttpServer::stop() {
    {
        // The lock ends with this block, before the joins: the acceptor and the connection threads
        // need the mutex to finish, and joining while holding it would deadlock.
        std::lock_guard<std::mutex> lock(mutex_);
        // Lets the destructor run after an explicit stop() without joining or closing anything
        // twice.
        if (stopping_) return;
        stopping_ = true;
        // Unblocks every connection thread, whether it waits on the client or on the test.
        for (Socket connection : connections_) ::shutdown(native(connection), kShutBoth);
        changed_.notify_all();
    }
    // One last connection of its own wakes the acceptor, which then sees the server stopping.
    const Socket wake = fromNative(::socket(AF_INET, SOCK_STREAM, 0));
    sockaddr_in address = loopback(port_);
    if (wake != kNoSocket) ::connect(native(wake), reinterpret_cast<sockaddr*>(&address), sizeof address);
    // Once the acceptor has ended, nothing adds to the thread and connection lists, so they can be
    // walked without the lock.
    acceptor_.join();
    if (wake != kNoSocket) closeSocket(wake);
    for (std::thread& server : servers_) server.join();
    // Closed only after the joins. A descriptor closed earlier could be reused by the system while
    // a thread was still sending on it.
    for (Socket connection : connections_) closeSocket(connection);
    closeSocket(listener_);
}

void LoopbackHttpServer::acceptLoop() {
    for (;;) {
        const Socket connection = fromNative(::accept(native(listener_), nullptr, nullptr));
        std::lock_guard<std::mutex> lock(mutex_);
        // The check and the push below share one lock. Either stop() finds the connection in the
        // list and shuts it down, or this thread sees the flag and closes it here.
        if (stopping_) {
            if (connection != kNoSocket) closeSocket(connection);
            return;
        }
        if (connection == kNoSocket) continue;
        connections_.push_back(connection);
        servers_.emplace_back([this, connection] { serve(connection); });
    }
}

void LoopbackHttpServer::serve(Socket connection) {
    const std::string requestLine = readRequestLine(connection);
    std::unique_lock<std::mutex> lock(mutex_);
    if (requestLine.empty() || stopping_) return;
    requests_.push_back(requestLine);
    // A copy, so a later answer() does not change a reply under way and the sends can run without
    // the lock.
    const Answer answer = answer_;
    lock.unlock();

    // The length is that of the whole body, even while it is held, so a client cut off early can
    // tell that the download is short. Status 404 with "no such file" gives "404 Not Found" and a
    // length of 12.
    sendAll(connection, "HTTP/1.1 " + std::to_string(answer.status) + " " + reason(answer.status) +
                            "\r\nContent-Type: application/octet-stream\r\nContent-Length: " +
                            std::to_string(answer.body.size()) + "\r\nConnection: close\r\n\r\n");
    if (answer.holdBody) {
        lock.lock();
        // The condition is tested before sleeping, so a releaseBody() that came first is not
        // missed.
        changed_.wait(lock, [this] { return released_ || stopping_; });
        if (stopping_) return;
        lock.unlock();
    }
    sendAll(connection, answer.body);
    // The connection closes when the server stops; the client has its Content-Length.
    ::shutdown(native(connection), kShutWrite);
}

}  // namespace pellumor::testing
