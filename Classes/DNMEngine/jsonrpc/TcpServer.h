#pragma once

#include "DNMEngine/jsonrpc/MessageBuffer.h"
#include "DNMEngine/jsonrpc/Server.h"

#include <chrono>
#include <cstddef>
#include <list>
#include <map>
#include <string>

namespace Json {
namespace Rpc {

// A JSON-RPC server over TCP. Each connection's bytes are cut into whole
// messages however the stream splits or joins them, and each is answered in
// order. Answers go out without blocking, queued per peer: a peer whose
// queue passes "rpcSendQueueBytes" (16 MiB), or that takes nothing of it for
// "rpcSendTimeout" seconds (10), is dropped, and no other peer waits for it.
// A connection whose peer closes, breaks the framing or sends more than the
// longest message without completing one gets a -32700 answer and is
// dropped at the end of that wait; the others are served on. Every pending
// connection is accepted in each wait. One thread (the caller of WaitMessage).
class TcpServer : public Server {
public:
    TcpServer(const std::string& address, std::uint16_t port);
    ~TcpServer() override;

    // Listens on the bound socket (the system's largest backlog); true when listening.
    bool Listen() const;
    // Accepts one connection; false without a socket or when the accept fails.
    bool Accept();
    // Accepts and serves what is waiting, at most `ms` milliseconds (0: no limit).
    void WaitMessage(std::uint32_t ms) override;
    // Reads from one client and answers every message it completed.
    bool Recv(int fd) override;
    // Closes every client connection; the listening socket stays open.
    void Close() override;
    // Queues the text (in the netstring format, framed) to one client and
    // sends what it can; the text's size, or -1 when the descriptor is no
    // client's or the client is gone.
    long Send(int fd, const std::string& data);

    // The connected clients' descriptors, in accept order.
    std::list<int> GetClients() const { return clients_; }

private:
    using Clock = std::chrono::steady_clock;
    struct Peer {
        MessageBuffer buffer;
        std::string out;  // answers not yet sent, from outStart
        std::size_t outStart = 0;
        Clock::time_point lastSent;  // when the peer last took bytes of its queue
    };

    Peer& peer(int fd);
    // Adds framed bytes to the peer's queue and sends what it takes now.
    bool queue(int fd, const std::string& framed);
    bool flush(int fd);
    void drop(int fd);

    std::list<int> clients_;
    std::list<int> purge_;
    std::map<int, Peer> peers_;
    std::size_t maxQueue_;
    Clock::duration sendTimeout_;
};

} // namespace Rpc
} // namespace Json
