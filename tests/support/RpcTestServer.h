#pragma once

#include "DNMEngine/jsonrpc/RpcMethod.h"
#include "DNMEngine/jsonrpc/TcpServer.h"
#include "DNMEngine/jsonrpc/UdpServer.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <type_traits>

namespace vqtest {

// Methods for the socket servers under test: "echo" answers its params,
// "bytes" a text of params[0] bytes, "notify" nothing. Counts its calls.
struct RpcTestService {
    bool Echo(const Json::Value& msg, Json::Value& response) {
        ++calls;
        response["jsonrpc"] = "2.0";
        response["id"] = msg["id"];
        response["result"] = msg["params"];
        return true;
    }
    bool Bytes(const Json::Value& msg, Json::Value& response) {
        ++calls;
        response["jsonrpc"] = "2.0";
        response["id"] = msg["id"];
        response["result"] = std::string(msg["params"][0].asUInt(), 'b');
        return true;
    }
    bool Notify(const Json::Value&, Json::Value&) {
        ++calls;
        return true;
    }
    void addTo(Json::Rpc::Server& server) {
        using Method = Json::Rpc::RpcMethod<RpcTestService>;
        server.AddMethod(new Method(*this, &RpcTestService::Echo, "echo"));
        server.AddMethod(new Method(*this, &RpcTestService::Bytes, "bytes"));
        server.AddMethod(new Method(*this, &RpcTestService::Notify, "notify"));
    }
    std::atomic<int> calls{0};
};

// A port on 127.0.0.1 that was free a moment ago (the system's pick).
inline std::uint16_t freeLoopbackPort(int type) {
    int fd = ::socket(AF_INET, type, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    std::uint16_t port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0) {
        port = ntohs(addr.sin_port);
    }
    ::close(fd);
    return port;
}

// A server of type S bound (and, for TCP, listening) on 127.0.0.1 at a free
// port; a few ports are tried, as another process may take one in between.
template <class S>
std::unique_ptr<S> loopbackServer(Json::Rpc::EncapsulatedFormat format) {
    for (int attempt = 0; attempt < 20; ++attempt) {
        constexpr bool tcp = std::is_same_v<S, Json::Rpc::TcpServer>;
        auto server = std::make_unique<S>("127.0.0.1", freeLoopbackPort(tcp ? SOCK_STREAM : SOCK_DGRAM));
        server->SetEncapsulatedFormat(format);
        if constexpr (tcp) {
            if (server->Bind() && server->Listen()) return server;
        } else {
            if (server->Bind()) return server;
        }
    }
    throw std::runtime_error("no free port on 127.0.0.1");
}

// Serves a server on a thread of its own, in waits of 20 ms, until destroyed.
class ServerThread {
public:
    explicit ServerThread(Json::Rpc::Server& server)
        : thread_([this, &server] {
              while (!stop_.load()) server.WaitMessage(20);
          }) {}
    ~ServerThread() {
        stop_.store(true);
        thread_.join();
    }

private:
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// A server of type S with the test methods, served on its own thread.
template <class S>
struct ServedOnLoopback {
    explicit ServedOnLoopback(Json::Rpc::EncapsulatedFormat format) : server(loopbackServer<S>(format)) {
        service.addTo(*server);
        thread = std::make_unique<ServerThread>(*server);
    }
    ~ServedOnLoopback() { thread.reset(); }  // stops serving before the server goes

    RpcTestService service;
    std::unique_ptr<S> server;
    std::unique_ptr<ServerThread> thread;
};

// A receive on this socket gives up after ten seconds instead of waiting on.
inline void boundReceives(int fd) {
    timeval tv{10, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
}

} // namespace vqtest
