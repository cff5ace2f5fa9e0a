#pragma once

#include "DNMEngine/jsonrpc/MessageBuffer.h"
#include "DNMEngine/jsonrpc/Server.h"

#include <list>
#include <map>
#include <string>

namespace Json {
namespace Rpc {

// A JSON-RPC server over TCP. Each connection's bytes are cut into whole
// messages however the stream splits or joins them, and each is answered in
// order. A connection whose peer closes, breaks the framing or sends more than
// the longest message without completing one is dropped at the end of that
// wait; the others are served on. One thread (the caller of WaitMessage).
class TcpServer : public Server {
public:
    TcpServer(const std::string& address, std::uint16_t port);
    ~TcpServer() override;

    // Listens on the bound socket (backlog 5); true when listening.
    bool Listen() const;
    // Accepts one connection; false without a socket or when the accept fails.
    bool Accept();
    // Accepts and serves what is waiting, at most `ms` milliseconds (0: no limit).
    void WaitMessage(std::uint32_t ms) override;
    // Reads from one client and answers every message it completed.
    bool Recv(int fd) override;
    // Closes every client connection; the listening socket stays open.
    void Close() override;
    // The text (in the netstring format, framed) to one client; bytes sent or -1.
    long Send(int fd, const std::string& data);

    // The connected clients' descriptors, in accept order.
    std::list<int> GetClients() const { return clients_; }

private:
    void drop(int fd);

    std::list<int> clients_;
    std::list<int> purge_;
    std::map<int, MessageBuffer> buffers_;
};

} // namespace Rpc
} // namespace Json
