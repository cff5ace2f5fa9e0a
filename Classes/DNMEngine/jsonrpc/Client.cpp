/*
 * Opens and closes the one socket a client owns, with sock_ at -1 while none is open.
 */
#include "DNMEngine/jsonrpc/Client.h"

#include <unistd.h>

namespace Json {
namespace Rpc {

Client::Client() = default;

Client::Client(const std::string& address, std::uint16_t port) : address_(address), port_(port) {}

Client::~Client() {
    if (sock_ != -1) Client::Close();
}

bool Client::Connect() {
    socklen_t length = sizeof sockaddr_;
    int sock = networking::connect(protocol_, address_, port_, &sockaddr_, &length);
    if (sock == -1) return false;
    // The old socket is closed only once a new one exists, so a failed reconnect keeps the earlier
    // descriptor.
    if (sock_ != -1) ::close(sock_);
    sock_ = sock;
    sockaddrlen_ = static_cast<int>(length);
    return true;
}

void Client::Close() {
    if (sock_ != -1) ::close(sock_);
    sock_ = -1;
}

} // namespace Rpc
} // namespace Json
