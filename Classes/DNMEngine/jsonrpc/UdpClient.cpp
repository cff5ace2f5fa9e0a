#include "DNMEngine/jsonrpc/UdpClient.h"

#include "DNMEngine/jsonrpc/Netstring.h"

#include <sys/socket.h>

#include <cstdio>
#include <vector>

namespace Json {
namespace Rpc {

namespace {

constexpr std::size_t kDatagramSize = 65536;

} // namespace

UdpClient::UdpClient(const std::string& address, std::uint16_t port) : Client(address, port) {
    protocol_ = networking::UDP;
}

UdpClient::~UdpClient() = default;

long UdpClient::Send(const std::string& data) {
    const std::string text = format_ == NETSTRING ? netstring::encode(data) : data;
    return ::sendto(sock_, text.data(), text.size(), MSG_NOSIGNAL, reinterpret_cast<const sockaddr*>(&sockaddr_),
                    static_cast<socklen_t>(sockaddrlen_));
}

int UdpClient::Recv(std::string& data) {
    std::vector<char> chunk(kDatagramSize);
    ssize_t n = ::recvfrom(sock_, chunk.data(), chunk.size(), 0, nullptr, nullptr);
    if (n < 0) {
        std::fprintf(stderr, "Error while receiving\n");
        return -1;
    }
    data.assign(chunk.data(), static_cast<std::size_t>(n));
    if (format_ == NETSTRING) netstring::decodeOrReport(data, netstring::maxLength());
    return static_cast<int>(n);
}

} // namespace Rpc
} // namespace Json
