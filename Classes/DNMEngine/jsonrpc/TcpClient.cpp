#include "DNMEngine/jsonrpc/TcpClient.h"

#include "DNMEngine/jsonrpc/Netstring.h"

#include <sys/socket.h>

#include <cerrno>
#include <cstdio>

namespace Json {
namespace Rpc {

namespace {

constexpr std::size_t kReadSize = 1500;

} // namespace

TcpClient::TcpClient(const std::string& address, std::uint16_t port)
    : Client(address, port), buffer_(RAW, netstring::maxLength()), bufferFormat_(RAW) {
    protocol_ = networking::TCP;
}

TcpClient::~TcpClient() = default;

long TcpClient::Send(const std::string& data) {
    return networking::sendAll(sock_, format_ == NETSTRING ? netstring::encode(data) : data);
}

int TcpClient::Recv(std::string& data) {
    if (bufferFormat_ != format_) {
        buffer_ = MessageBuffer(format_, netstring::maxLength());
        bufferFormat_ = format_;
    }
    std::string msg;
    std::string error;
    for (;;) {
        MessageBuffer::Result result = buffer_.Next(msg, error);
        if (result == MessageBuffer::kError) {
            std::fprintf(stderr, "%s\n", error.c_str());
            data = msg;
            return static_cast<int>(msg.size());
        }
        if (result == MessageBuffer::kMessage) break;
        char chunk[kReadSize];
        ssize_t n = ::recv(sock_, chunk, sizeof chunk, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            std::fprintf(stderr, "Error while receiving\n");
            return -1;
        }
        if (n == 0) return 0;
        buffer_.Append(chunk, static_cast<std::size_t>(n));
    }
    data = msg;
    if (format_ == NETSTRING) netstring::decodeOrReport(data, netstring::maxLength());
    return static_cast<int>(msg.size());
}

} // namespace Rpc
} // namespace Json
