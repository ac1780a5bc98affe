#include "tests/download/loopback_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace pellumor::testing {
namespace {

const char* reason(int status) {
    switch (status) {
    case 200: return "OK";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
    }
}

void sendAll(int connection, const std::string& text) {
    size_t sent = 0;
    while (sent < text.size()) {
        const ssize_t n = ::send(connection, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;
        sent += static_cast<size_t>(n);
    }
}

// The request line, once the whole head has arrived; empty if the client went away first.
std::string readRequestLine(int connection) {
    std::string head;
    char chunk[512];
    while (head.find("\r\n\r\n") == std::string::npos) {
        const ssize_t n = ::recv(connection, chunk, sizeof chunk, 0);
        if (n <= 0) return {};
        head.append(chunk, static_cast<size_t>(n));
    }
    return head.substr(0, head.find("\r\n"));
}

}  // namespace

LoopbackHttpServer::LoopbackHttpServer() {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (listener_ < 0) throw std::runtime_error("no socket for the test server");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;  // any free port
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener_, 16) != 0)
        throw std::runtime_error("the test server cannot listen on loopback");
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) throw std::runtime_error("no wake-up pipe for the test server");
    wakeRead_ = pipeEnds[0];
    wakeWrite_ = pipeEnds[1];
    acceptor_ = std::thread([this] { acceptLoop(); });
}

LoopbackHttpServer::~LoopbackHttpServer() { stop(); }

void LoopbackHttpServer::answer(Answer answer) {
    std::lock_guard<std::mutex> lock(mutex_);
    answer_ = std::move(answer);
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
        std::lock_guard<std::mutex> lock(mutex_);
        if (stopping_) return;
        stopping_ = true;
        // Unblocks every connection thread, whether it waits on the client or on the test.
        for (int connection : connections_) ::shutdown(connection, SHUT_RDWR);
        changed_.notify_all();
    }
    const char wake = 1;
    (void)!::write(wakeWrite_, &wake, 1);
    acceptor_.join();
    for (std::thread& server : servers_) server.join();
    for (int connection : connections_) ::close(connection);
    ::close(listener_);
    ::close(wakeRead_);
    ::close(wakeWrite_);
}

void LoopbackHttpServer::acceptLoop() {
    for (;;) {
        pollfd watched[2] = {{listener_, POLLIN, 0}, {wakeRead_, POLLIN, 0}};
        if (::poll(watched, 2, -1) < 0 && errno != EINTR) return;
        if (watched[1].revents != 0) return;
        if ((watched[0].revents & POLLIN) == 0) continue;
        const int connection = ::accept(listener_, nullptr, nullptr);
        if (connection < 0) continue;
        std::lock_guard<std::mutex> lock(mutex_);
        if (stopping_) {
            ::close(connection);
            return;
        }
        connections_.push_back(connection);
        servers_.emplace_back([this, connection] { serve(connection); });
    }
}

void LoopbackHttpServer::serve(int connection) {
    const std::string requestLine = readRequestLine(connection);
    std::unique_lock<std::mutex> lock(mutex_);
    if (requestLine.empty() || stopping_) return;
    requests_.push_back(requestLine);
    const Answer answer = answer_;
    lock.unlock();

    sendAll(connection, "HTTP/1.1 " + std::to_string(answer.status) + " " + reason(answer.status) +
                            "\r\nContent-Type: application/octet-stream\r\nContent-Length: " +
                            std::to_string(answer.body.size()) + "\r\nConnection: close\r\n\r\n");
    if (answer.holdBody) {
        lock.lock();
        changed_.wait(lock, [this] { return released_ || stopping_; });
        if (stopping_) return;
        lock.unlock();
    }
    sendAll(connection, answer.body);
    // The connection closes when the server stops; the client has its Content-Length.
    ::shutdown(connection, SHUT_WR);
}

}  // namespace pellumor::testing
