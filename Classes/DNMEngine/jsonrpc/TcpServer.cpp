#include "DNMEngine/jsonrpc/TcpServer.h"

#include "DNMEngine/jsonrpc/Netstring.h"

#include "platform/Settings.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <vector>

namespace Json {
namespace Rpc {

namespace {

constexpr std::size_t kReadSize = 1500;

} // namespace

TcpServer::TcpServer(const std::string& address, std::uint16_t port)
    : Server(address, port),
      maxQueue_(static_cast<std::size_t>(platform::Settings::getInt("rpcSendQueueBytes", 16L << 20, 1, LONG_MAX))),
      sendTimeout_(std::chrono::seconds(platform::Settings::getInt("rpcSendTimeout", 10, 1, 3600))) {
    protocol_ = networking::TCP;
}

TcpServer::~TcpServer() {
    TcpServer::Close();
}

bool TcpServer::Listen() const {
    return sock_ != -1 && ::listen(sock_, SOMAXCONN) == 0;
}

bool TcpServer::Accept() {
    if (sock_ == -1) return false;
    int client = ::accept4(sock_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (client == -1) return false;
    clients_.push_back(client);
    peer(client);
    return true;
}

TcpServer::Peer& TcpServer::peer(int fd) {
    auto it = peers_.find(fd);
    if (it == peers_.end()) it = peers_.emplace(fd, Peer{MessageBuffer(format_, maxLength_), {}, 0, Clock::now()}).first;
    return it->second;
}

void TcpServer::WaitMessage(std::uint32_t ms) {
    // poll rather than select: descriptors above FD_SETSIZE are served too.
    std::vector<pollfd> fds;
    fds.reserve(clients_.size() + 1);
    if (sock_ != -1) fds.push_back({sock_, POLLIN, 0});
    bool sending = false;
    for (int fd : clients_) {
        bool pending = peer(fd).outStart < peer(fd).out.size();
        sending = sending || pending;
        fds.push_back({fd, static_cast<short>(POLLIN | (pending ? POLLOUT : 0)), 0});
    }
    // While answers wait, wake up in time to drop a peer that takes none.
    int timeout = ms == 0 ? -1 : static_cast<int>(ms);
    if (sending && (timeout < 0 || timeout > 100)) timeout = 100;
    int ready = ::poll(fds.data(), fds.size(), timeout);
    std::size_t first = 0;
    if (sock_ != -1) {
        first = 1;
        if (ready > 0 && (fds[0].revents & POLLIN)) {
            // Every connection waiting now, not one per wait.
            for (int i = 0; i < 1024; ++i) {
                pollfd more{sock_, POLLIN, 0};
                if ((i > 0 && ::poll(&more, 1, 0) != 1) || !Accept()) break;
            }
        }
    }
    for (std::size_t i = first; ready > 0 && i < fds.size(); ++i) {
        if (fds[i].revents & POLLNVAL) {
            purge_.push_back(fds[i].fd);  // closed behind the server's back
            continue;
        }
        if (fds[i].revents & POLLOUT) flush(fds[i].fd);
        if (fds[i].revents & (POLLIN | POLLHUP | POLLERR)) Recv(fds[i].fd);
    }
    const Clock::time_point now = Clock::now();
    for (auto& [fd, p] : peers_) {
        if (p.outStart < p.out.size() && now - p.lastSent > sendTimeout_) {
            std::fprintf(stderr, "A client took none of its answers for too long; its connection goes\n");
            purge_.push_back(fd);
        }
    }
    for (int fd : purge_) drop(fd);
    purge_.clear();
}

bool TcpServer::Recv(int fd) {
    char data[kReadSize];
    ssize_t n = ::recv(fd, data, sizeof data, 0);
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return true;
    if (n <= 0) {
        purge_.push_back(fd);
        return false;
    }
    Peer& p = peer(fd);
    p.buffer.Append(data, static_cast<std::size_t>(n));
    std::string msg;
    std::string error;
    for (;;) {
        MessageBuffer::Result result = p.buffer.Next(msg, error);
        if (result == MessageBuffer::kIncomplete) return true;
        bool broken = result == MessageBuffer::kError;
        if (broken) std::fprintf(stderr, "%s\n", error.c_str());
        if (!broken && format_ == NETSTRING && !netstring::decodeOrReport(msg, maxLength_)) broken = true;
        if (broken) {
            // The stream cannot be followed any further: say so, then close.
            queue(fd, Answer(std::string()));
            purge_.push_back(fd);
            return false;
        }
        std::string answer = Answer(msg);
        if (!answer.empty() && !queue(fd, answer)) return false;
    }
}

bool TcpServer::queue(int fd, const std::string& framed) {
    Peer& p = peer(fd);
    if (p.outStart == p.out.size()) {
        p.out.clear();
        p.outStart = 0;
        p.lastSent = Clock::now();
    }
    p.out += framed;
    if (p.out.size() - p.outStart > maxQueue_) {
        std::fprintf(stderr, "A client's answers passed %zu bytes unread; its connection goes\n", maxQueue_);
        purge_.push_back(fd);
        return false;
    }
    return flush(fd);
}

bool TcpServer::flush(int fd) {
    Peer& p = peer(fd);
    while (p.outStart < p.out.size()) {
        ssize_t n = ::send(fd, p.out.data() + p.outStart, p.out.size() - p.outStart, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
        if (n <= 0) {
            std::fprintf(stderr, "Error while sending data: %s\n", std::strerror(errno));
            purge_.push_back(fd);
            return false;
        }
        p.outStart += static_cast<std::size_t>(n);
        p.lastSent = Clock::now();
    }
    p.out.clear();
    p.outStart = 0;
    return true;
}

long TcpServer::Send(int fd, const std::string& data) {
    const std::string framed = format_ == NETSTRING ? netstring::encode(data) : data;
    if (std::find(clients_.begin(), clients_.end(), fd) == clients_.end()) return -1;
    return queue(fd, framed) ? static_cast<long>(framed.size()) : -1;
}

void TcpServer::Close() {
    for (int fd : clients_) ::close(fd);
    clients_.clear();
    purge_.clear();
    peers_.clear();
}

void TcpServer::drop(int fd) {
    auto it = std::find(clients_.begin(), clients_.end(), fd);
    if (it == clients_.end()) return;  // purged twice in one wait
    clients_.erase(it);
    peers_.erase(fd);
    ::close(fd);
}

} // namespace Rpc
} // namespace Json
