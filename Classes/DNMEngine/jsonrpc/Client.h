#pragma once

#include "DNMEngine/jsonrpc/Networking.h"

#include <sys/socket.h>

#include <cstdint>
#include <string>

namespace Json {
namespace Rpc {

// How a message is framed on the wire.
enum EncapsulatedFormat { RAW = 0, NETSTRING = 1 };

// The base of the JSON-RPC transport library's clients: where the server is,
// how messages are framed, and the socket of the socket clients.
class Client {
public:
    Client();
    Client(const std::string& address, std::uint16_t port);
    virtual ~Client();
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    // Opens a socket to the address and port of the protocol, keeping the
    // peer's address; true when a socket was opened. Transports that keep no
    // socket (HTTP) override it to do nothing.
    virtual bool Connect();
    // Receives one message into `data`; returns its size in bytes.
    virtual int Recv(std::string& data) = 0;
    // Closes the socket, if one is open.
    virtual void Close();

    void SetEncapsulatedFormat(EncapsulatedFormat format) { format_ = format; }
    EncapsulatedFormat GetEncapsulatedFormat() const { return format_; }
    int GetSocket() const { return sock_; }
    std::string GetAddress() const { return address_; }
    void SetAddress(const std::string& address) { address_ = address; }
    std::uint16_t GetPort() const { return port_; }
    void SetPort(std::uint16_t port) { port_ = port; }

protected:
    int sock_ = -1;
    networking::TransportProtocol protocol_ = networking::TCP;
    sockaddr_storage sockaddr_{};
    int sockaddrlen_ = 0;
    std::string address_;
    std::uint16_t port_ = 0;
    EncapsulatedFormat format_ = RAW;
};

} // namespace Rpc
} // namespace Json
