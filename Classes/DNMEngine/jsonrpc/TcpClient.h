#pragma once

#include "DNMEngine/jsonrpc/Client.h"
#include "DNMEngine/jsonrpc/MessageBuffer.h"

#include <cstdint>
#include <string>

namespace Json {
namespace Rpc {

// A JSON-RPC client over TCP: Connect, then Send a request and Recv its
// answer. Recv hands over one whole message at a time, however the stream
// splits or joins them. One thread at a time.
class TcpClient : public Client {
public:
    TcpClient(const std::string& address, std::uint16_t port);
    ~TcpClient() override;

    // The text (in the netstring format, framed); bytes sent or -1.
    long Send(const std::string& data);
    // Blocks until a whole message has arrived and puts it in `data` (a raw
    // message without the white space around it; a netstring decoded);
    // returns the bytes it took on the wire, 0 when the server closed first,
    // -1 on an error. A message that breaks the framing is handed over as
    // received.
    int Recv(std::string& data) override;

private:
    MessageBuffer buffer_;
    EncapsulatedFormat bufferFormat_;
};

} // namespace Rpc
} // namespace Json
