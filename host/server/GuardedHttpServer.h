#pragma once

#include <httplib.h>

#include <atomic>
#include <cstddef>

namespace vqserver {

// What one connection may take of the server.
struct HttpLimits {
    // Connections served at once; one more is answered 503 and closed.
    std::size_t maxConnections = 200;
    // Seconds a request's head and body may take to arrive once it began.
    int readTimeout = 10;
    // Seconds a connection may wait for its next request.
    int keepAliveTimeout = 5;
    // The longest body taken; chunked bodies are cut off there as well.
    std::size_t maxBodyBytes = 1 << 20;
};

// cpp-httplib's server with connections of its own: each connection keeps
// its received bytes across requests, so pipelined requests are answered in
// order; a request must arrive within the read time-out, an idle connection
// goes after the keep-alive time-out, a POST needs a length, a chunked body
// stops at the limit, and a response saying "Connection: close" closes.
class GuardedHttpServer : public httplib::Server {
public:
    explicit GuardedHttpServer(HttpLimits limits);
    const HttpLimits& limits() const { return limits_; }
    // After a bind: room for a burst of connects, as many as may be served
    // (the library listens with a backlog of 5).
    void widenBacklog();
    // True while the request being served on this thread went past the
    // body limit (for the error and route handlers).
    static bool overLimit();

private:
    bool process_and_close_socket(socket_t sock) override;

    HttpLimits limits_;
    std::atomic<std::size_t> active_{0};
};

} // namespace vqserver
