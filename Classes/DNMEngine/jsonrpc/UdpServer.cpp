#include "DNMEngine/jsonrpc/UdpServer.h"

#include "DNMEngine/jsonrpc/Netstring.h"

#include <poll.h>

#include <cstdio>
#include <vector>

namespace Json {
namespace Rpc {

namespace {

// Room for the largest datagram, so that none is cut.
constexpr std::size_t kDatagramSize = 65536;

} // namespace

UdpServer::UdpServer(const std::string& address, std::uint16_t port) : Server(address, port) {
    protocol_ = networking::UDP;
}

UdpServer::~UdpServer() = default;

void UdpServer::WaitMessage(std::uint32_t ms) {
    if (sock_ == -1) return;
    pollfd fd{sock_, POLLIN, 0};
    if (::poll(&fd, 1, ms == 0 ? -1 : static_cast<int>(ms)) > 0 && (fd.revents & POLLIN)) Recv(sock_);
}

bool UdpServer::Recv(int fd) {
    std::vector<char> data(kDatagramSize);
    sockaddr_storage peer{};
    socklen_t peerlen = sizeof peer;
    ssize_t n = ::recvfrom(fd, data.data(), data.size(), 0, reinterpret_cast<sockaddr*>(&peer), &peerlen);
    if (n <= 0) return false;
    std::string msg(data.data(), static_cast<std::size_t>(n));
    if (format_ == NETSTRING && !netstring::decodeOrReport(msg, maxLength_)) return false;
    std::string answer = Answer(msg);
    if (answer.empty()) return true;
    if (::sendto(fd, answer.data(), answer.size(), MSG_NOSIGNAL, reinterpret_cast<sockaddr*>(&peer), peerlen) < 0) {
        std::fprintf(stderr, "Error while sending\n");
        return false;
    }
    return true;
}

long UdpServer::Send(const std::string& data, const sockaddr* addr, socklen_t addrlen) {
    const std::string text = format_ == NETSTRING ? netstring::encode(data) : data;
    return ::sendto(sock_, text.data(), text.size(), MSG_NOSIGNAL, addr, addrlen);
}

} // namespace Rpc
} // namespace Json
