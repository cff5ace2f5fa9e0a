#pragma once

#include "DNMEngine/jsonrpc/Client.h"

#include <cstdint>
#include <string>

namespace Json {
namespace Rpc {

// A JSON-RPC client over UDP: one datagram is one message, sent to the peer
// address that Connect looked up. One thread at a time.
class UdpClient : public Client {
public:
    UdpClient(const std::string& address, std::uint16_t port);
    ~UdpClient() override;

    // The text (in the netstring format, framed) in one datagram; bytes sent or -1.
    long Send(const std::string& data);
    // Blocks for one datagram and puts it (decoded) in `data`; its size, or -1
    // on an error. A datagram that is not a netstring is handed over as received.
    int Recv(std::string& data) override;
};

} // namespace Rpc
} // namespace Json
