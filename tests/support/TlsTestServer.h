#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

namespace vqtest {

// A TLS endpoint on 127.0.0.1 that presents a freshly made self-signed
// certificate and completes handshakes, nothing more: a client that verifies
// certificates refuses it. Counts the handshakes begun.
class TlsTestServer {
public:
    TlsTestServer();
    ~TlsTestServer();
    TlsTestServer(const TlsTestServer&) = delete;
    TlsTestServer& operator=(const TlsTestServer&) = delete;

    std::uint16_t port() const { return port_; }
    std::string url(const std::string& path = "/") const;
    int handshakes() const { return handshakes_.load(); }

private:
    void serve();

    int listenFd_ = -1;
    std::uint16_t port_ = 0;
    void* context_ = nullptr;  // SSL_CTX
    std::atomic<bool> stopping_{false};
    std::atomic<int> handshakes_{0};
    std::thread thread_;
};

} // namespace vqtest
