#pragma once

#include "DNMEngine/jsonrpc/Server.h"

#include <sys/socket.h>

#include <string>

namespace Json {
namespace Rpc {

// A JSON-RPC server over UDP: one datagram is one message, answered in one
// datagram to its sender. One thread (the caller of WaitMessage).
class UdpServer : public Server {
public:
    UdpServer(const std::string& address, std::uint16_t port);
    ~UdpServer() override;

    // Serves one datagram if one arrives within `ms` milliseconds (0: no limit).
    void WaitMessage(std::uint32_t ms) override;
    // Receives one datagram on the descriptor and answers it.
    bool Recv(int fd) override;
    // The text (in the netstring format, framed) in one datagram to the peer; bytes sent or -1.
    long Send(const std::string& data, const sockaddr* addr, socklen_t addrlen);
};

} // namespace Rpc
} // namespace Json
