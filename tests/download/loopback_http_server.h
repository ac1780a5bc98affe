// A tiny HTTP server on 127.0.0.1 for download tests: a free port, one answer for every
// request, and a body that can be held back until the test lets it go.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace pellumor::testing {

class LoopbackHttpServer {
public:
    struct Answer {
        int status = 200;
        std::string body;
        // Sends the status line and headers, then waits for releaseBody() before the body.
        bool holdBody = false;
    };

    // Listens on a free loopback port at once.
    LoopbackHttpServer();
    // Stops, as stop() does.
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    void answer(Answer answer);
    void releaseBody();
    // Closes the listening socket and every connection (a held body is then never sent),
    // and joins the server's threads. A later connection to the port is refused.
    void stop();

    uint16_t port() const { return port_; }
    std::string url(const std::string& path = "/other-file.txt") const;
    // The request lines received so far, such as "GET /other-file.txt HTTP/1.1".
    std::vector<std::string> requests() const;

    // A socket of the platform's (a descriptor, or a Winsock SOCKET), or kNoSocket.
    using Socket = std::intptr_t;
    static constexpr Socket kNoSocket = -1;

private:
    void acceptLoop();
    void serve(Socket connection);

    Socket listener_ = kNoSocket;
    uint16_t port_ = 0;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    Answer answer_;
    bool released_ = false;
    bool stopping_ = false;
    std::vector<std::string> requests_;
    std::vector<Socket> connections_;
    std::vector<std::thread> servers_;
    std::thread acceptor_;
};

}  // namespace pellumor::testing
