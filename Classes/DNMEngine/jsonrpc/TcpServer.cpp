#include "DNMEngine/jsonrpc/TcpServer.h"

#include "DNMEngine/jsonrpc/Netstring.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace Json {
namespace Rpc {

namespace {

constexpr std::size_t kReadSize = 1500;

} // namespace

TcpServer::TcpServer(const std::string& address, std::uint16_t port) : Server(address, port) {
    protocol_ = networking::TCP;
}

TcpServer::~TcpServer() {
    TcpServer::Close();
}

bool TcpServer::Listen() const {
    return sock_ != -1 && ::listen(sock_, 5) == 0;
}

bool TcpServer::Accept() {
    if (sock_ == -1) return false;
    int client = ::accept4(sock_, nullptr, nullptr, SOCK_CLOEXEC);
    if (client == -1) return false;
    clients_.push_back(client);
    buffers_.emplace(client, MessageBuffer(format_, maxLength_));
    return true;
}

void TcpServer::WaitMessage(std::uint32_t ms) {
    // poll rather than select: descriptors above FD_SETSIZE are served too.
    std::vector<pollfd> fds;
    fds.reserve(clients_.size() + 1);
    if (sock_ != -1) fds.push_back({sock_, POLLIN, 0});
    for (int fd : clients_) fds.push_back({fd, POLLIN, 0});
    int ready = ::poll(fds.data(), fds.size(), ms == 0 ? -1 : static_cast<int>(ms));
    if (ready <= 0) return;
    std::size_t first = 0;
    if (sock_ != -1) {
        first = 1;
        if (fds[0].revents & POLLIN) Accept();
    }
    for (std::size_t i = first; i < fds.size(); ++i) {
        if (fds[i].revents & POLLNVAL) purge_.push_back(fds[i].fd);  // closed behind the server's back
        else if (fds[i].revents & (POLLIN | POLLHUP | POLLERR)) Recv(fds[i].fd);
    }
    for (int fd : purge_) drop(fd);
    purge_.clear();
}

bool TcpServer::Recv(int fd) {
    char data[kReadSize];
    ssize_t n = ::recv(fd, data, sizeof data, 0);
    if (n <= 0) {
        purge_.push_back(fd);
        return false;
    }
    auto buffer = buffers_.find(fd);
    if (buffer == buffers_.end()) buffer = buffers_.emplace(fd, MessageBuffer(format_, maxLength_)).first;
    buffer->second.Append(data, static_cast<std::size_t>(n));
    std::string msg;
    std::string error;
    for (;;) {
        MessageBuffer::Result result = buffer->second.Next(msg, error);
        if (result == MessageBuffer::kIncomplete) return true;
        if (result == MessageBuffer::kError) {
            std::fprintf(stderr, "%s\n", error.c_str());
            purge_.push_back(fd);
            return false;
        }
        if (format_ == NETSTRING && !netstring::decodeOrReport(msg, maxLength_)) {
            purge_.push_back(fd);
            return false;
        }
        std::string answer = Answer(msg);
        if (answer.empty()) continue;
        if (networking::sendAll(fd, answer) < 0) {
            std::fprintf(stderr, "Error while sending data: %s\n", std::strerror(errno));
            purge_.push_back(fd);
            return false;
        }
    }
}

long TcpServer::Send(int fd, const std::string& data) {
    return networking::sendAll(fd, format_ == NETSTRING ? netstring::encode(data) : data);
}

void TcpServer::Close() {
    for (int fd : clients_) ::close(fd);
    clients_.clear();
    purge_.clear();
    buffers_.clear();
}

void TcpServer::drop(int fd) {
    auto it = std::find(clients_.begin(), clients_.end(), fd);
    if (it == clients_.end()) return;  // purged twice in one wait
    clients_.erase(it);
    buffers_.erase(fd);
    ::close(fd);
}

} // namespace Rpc
} // namespace Json
