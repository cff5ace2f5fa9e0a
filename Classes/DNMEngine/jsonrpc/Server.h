#pragma once

#include "DNMEngine/jsonrpc/Client.h"
#include "DNMEngine/jsonrpc/Handler.h"
#include "DNMEngine/jsonrpc/Networking.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace Json {
namespace Rpc {

// The base of the socket servers: a socket bound to an address and port, and
// the handler that answers what arrives on it.
//
// No authentication: whoever reaches the socket may call every method, so a
// server listens on a loopback address unless its methods are fit for
// anyone. No threads of its own: the server serves on the thread that calls
// WaitMessage, and its methods run there.
class Server {
public:
    Server(const std::string& address, std::uint16_t port);
    virtual ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // Opens the socket bound to the address and port; true when it is bound.
    bool Bind();
    // Waits for activity at most `ms` milliseconds (0: without limit) and serves it.
    virtual void WaitMessage(std::uint32_t ms) = 0;
    // Receives and answers what arrived on the descriptor.
    virtual bool Recv(int fd) = 0;
    // Closes the socket.
    virtual void Close();

    void AddMethod(CallbackMethod* method) { handler_.AddMethod(method); }
    void DeleteMethod(const std::string& method) { handler_.DeleteMethod(method); }

    int GetSocket() const { return sock_; }
    std::string GetAddress() const { return address_; }
    std::uint16_t GetPort() const { return port_; }
    networking::TransportProtocol GetProtocol() const { return protocol_; }
    void SetEncapsulatedFormat(EncapsulatedFormat format) { format_ = format; }
    EncapsulatedFormat GetEncapsulatedFormat() const { return format_; }

protected:
    // The handler's answer to one message text, framed for the wire; empty
    // when there is nothing to send back.
    std::string Answer(const std::string& msg);

    int sock_ = -1;
    networking::TransportProtocol protocol_ = networking::TCP;
    Handler handler_;
    std::string address_;
    std::uint16_t port_;
    EncapsulatedFormat format_ = RAW;
    std::size_t maxLength_;  // the longest message accepted
};

} // namespace Rpc
} // namespace Json
