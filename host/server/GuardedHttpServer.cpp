#include "GuardedHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <limits>
#include <mutex>
#include <thread>
#include <vector>

namespace vqserver {

namespace {

using Clock = std::chrono::steady_clock;

// How often a waiting connection looks whether the server is stopping.
constexpr int kStopCheckMs = 100;
// What a chunked body may add on the wire around its bytes (chunk sizes and
// trailers) before the connection is cut; route handlers that read their own
// bodies stop exactly at the limit.
constexpr std::size_t kChunkedSlack = 64 * 1024;

std::string addressText(const sockaddr_storage& addr, int& port) {
    char text[INET6_ADDRSTRLEN] = "";
    if (addr.ss_family == AF_INET) {
        const auto& in = reinterpret_cast<const sockaddr_in&>(addr);
        inet_ntop(AF_INET, &in.sin_addr, text, sizeof text);
        port = ntohs(in.sin_port);
    } else if (addr.ss_family == AF_INET6) {
        const auto& in6 = reinterpret_cast<const sockaddr_in6&>(addr);
        inet_ntop(AF_INET6, &in6.sin6_addr, text, sizeof text);
        port = ntohs(in6.sin6_port);
    }
    return text;
}

// One connection's bytes: what was received and not yet taken stays for
// the next request, reads wait no longer than the request's deadline, and
// writes no longer than the read time-out.
class ConnectionStream : public httplib::Stream {
public:
    ConnectionStream(int fd, const std::atomic<socket_t>& listening, const HttpLimits& limits)
        : fd_(fd), listening_(listening), limits_(limits) {}

    // Waits for the first byte of the next request; false when none came in
    // the keep-alive time-out, the peer closed or the server stops.
    bool beginRequest() {
        consumed_ = 0;
        budget_ = std::numeric_limits<std::size_t>::max();
        overLimit_ = closing_ = false;
        deadline_ = Clock::now() + std::chrono::seconds(limits_.keepAliveTimeout);
        if (!fill()) return false;
        deadline_ = Clock::now() + std::chrono::seconds(limits_.readTimeout);
        return true;
    }
    // From now on the request may take `bytes` more on the wire.
    void limitTo(std::size_t bytes) { budget_ = consumed_ + bytes; }
    bool overLimit() const { return overLimit_; }
    // The connection should go after this response.
    bool closing() const { return closing_ || overLimit_ || failed_; }

    bool is_readable() const override { return start_ < data_.size() || ready(POLLIN, 0); }
    bool is_writable() const override { return ready(POLLOUT, limits_.readTimeout * 1000); }

    ssize_t read(char* ptr, size_t size) override {
        if (consumed_ >= budget_) {
            overLimit_ = true;
            return -1;
        }
        size = std::min(size, budget_ - consumed_);
        if (!fill()) return failed_ ? -1 : 0;
        size = std::min(size, data_.size() - start_);
        std::memcpy(ptr, data_.data() + start_, size);
        start_ += size;
        consumed_ += size;
        return static_cast<ssize_t>(size);
    }

    using httplib::Stream::write;
    ssize_t write(const char* ptr, size_t size) override {
        // A response head that closes: the connection ends after it.
        static const char kClose[] = "\r\nConnection: close\r\n";
        if (size > 5 && std::memcmp(ptr, "HTTP/", 5) == 0 &&
            std::search(ptr, ptr + size, kClose, kClose + sizeof kClose - 1) != ptr + size)
            closing_ = true;
        if (!ready(POLLOUT, limits_.readTimeout * 1000)) {
            failed_ = true;
            return -1;
        }
        ssize_t n = ::send(fd_, ptr, size, MSG_NOSIGNAL);
        if (n < 0) failed_ = true;
        return n;
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        sockaddr_storage addr{};
        socklen_t len = sizeof addr;
        if (::getpeername(fd_, reinterpret_cast<sockaddr*>(&addr), &len) == 0) ip = addressText(addr, port);
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        sockaddr_storage addr{};
        socklen_t len = sizeof addr;
        if (::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) == 0) ip = addressText(addr, port);
    }
    socket_t socket() const override { return fd_; }

private:
    bool ready(short events, int ms) const {
        pollfd p{fd_, events, 0};
        return ::poll(&p, 1, ms) == 1 && (p.revents & (events | POLLHUP | POLLERR));
    }

    // Makes sure a byte is there to take; false at the deadline, at the end
    // of the stream (failed_ stays false) or on an error or a stop.
    bool fill() {
        if (start_ < data_.size()) return true;
        data_.clear();
        start_ = 0;
        for (;;) {
            if (listening_ == INVALID_SOCKET) return fail();
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - Clock::now()).count();
            if (left <= 0) return fail();
            pollfd p{fd_, POLLIN, 0};
            int n = ::poll(&p, 1, static_cast<int>(std::min<long long>(left, kStopCheckMs)));
            if (n < 0 && errno != EINTR) return fail();
            if (n <= 0) continue;
            char chunk[16 * 1024];
            ssize_t got = ::recv(fd_, chunk, sizeof chunk, 0);
            if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
            if (got < 0) return fail();
            if (got == 0) {
                closing_ = true;
                return false;
            }
            data_.assign(chunk, static_cast<std::size_t>(got));
            return true;
        }
    }
    bool fail() {
        failed_ = true;
        return false;
    }

    int fd_;
    const std::atomic<socket_t>& listening_;
    const HttpLimits& limits_;
    std::string data_;
    std::size_t start_ = 0;
    std::size_t consumed_ = 0;  // bytes of this request taken
    std::size_t budget_ = std::numeric_limits<std::size_t>::max();
    Clock::time_point deadline_;
    bool overLimit_ = false;
    bool closing_ = false;
    bool failed_ = false;
};

thread_local ConnectionStream* current = nullptr;

// Threads made as connections need them, up to a most, kept until shutdown.
class GrowingPool : public httplib::TaskQueue {
public:
    explicit GrowingPool(std::size_t most) : most_(most) {}
    ~GrowingPool() override { GrowingPool::shutdown(); }

    void enqueue(std::function<void()> fn) override {
        std::lock_guard<std::mutex> lock(mutex_);
        jobs_.push_back(std::move(fn));
        if (jobs_.size() > idle_ && threads_.size() < most_) threads_.emplace_back([this] { work(); });
        else wake_.notify_one();
    }
    void shutdown() override {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            down_ = true;
        }
        wake_.notify_all();
        for (std::thread& t : threads_) t.join();
        threads_.clear();
    }

private:
    void work() {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            ++idle_;
            wake_.wait(lock, [this] { return !jobs_.empty() || down_; });
            --idle_;
            if (jobs_.empty()) return;
            std::function<void()> fn = std::move(jobs_.front());
            jobs_.pop_front();
            lock.unlock();
            fn();
            lock.lock();
        }
    }

    std::size_t most_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    std::vector<std::thread> threads_;
    std::size_t idle_ = 0;
    bool down_ = false;
};

bool takesBody(const std::string& method) {
    return method == "POST" || method == "PUT" || method == "PATCH" || method == "DELETE" || method == "PRI";
}

// Closes after what was sent has had its chance to arrive: the peer's unread
// bytes are taken for a short while, so that closing does not reset the
// connection before the peer read its answer.
void closeGently(int fd) {
    ::shutdown(fd, SHUT_WR);
    auto end = Clock::now() + std::chrono::seconds(1);
    std::size_t drained = 0;
    while (drained < (4u << 20)) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
        pollfd p{fd, POLLIN, 0};
        if (left <= 0 || ::poll(&p, 1, static_cast<int>(left)) != 1) break;
        char sink[16 * 1024];
        ssize_t n = ::recv(fd, sink, sizeof sink, 0);
        if (n <= 0) break;
        drained += static_cast<std::size_t>(n);
    }
    ::close(fd);
}

} // namespace

GuardedHttpServer::GuardedHttpServer(HttpLimits limits) : limits_(limits) {
    set_payload_max_length(limits_.maxBodyBytes);
    set_tcp_nodelay(true);
    set_keep_alive_max_count(1000);
    new_task_queue = [this] { return new GrowingPool(limits_.maxConnections + 8); };
    set_pre_routing_handler([this](const httplib::Request& request, httplib::Response& response) {
        if (!takesBody(request.method)) return HandlerResponse::Unhandled;
        // As the library reads them: "chunked" alone, else a stated length,
        // else until the peer closes, which is refused.
        if (strcasecmp(request.get_header_value("Transfer-Encoding").c_str(), "chunked") == 0) {
            if (current) current->limitTo(limits_.maxBodyBytes + kChunkedSlack);
            return HandlerResponse::Unhandled;
        }
        if (request.has_header("Content-Length")) return HandlerResponse::Unhandled;
        response.status = 411;
        response.set_header("Connection", "close");
        return HandlerResponse::Handled;
    });
}

void GuardedHttpServer::widenBacklog() {
    // listen() again on a listening socket sets its backlog anew.
    if (svr_sock_ != INVALID_SOCKET) ::listen(svr_sock_, static_cast<int>(std::max<std::size_t>(limits_.maxConnections, 128)));
}

bool GuardedHttpServer::overLimit() { return current && current->overLimit(); }

bool GuardedHttpServer::process_and_close_socket(socket_t sock) {
    int one = 1;
    ::setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    ConnectionStream stream(sock, svr_sock_, limits_);
    current = &stream;
    bool ok = true;
    if (active_.fetch_add(1) >= limits_.maxConnections) {
        stream.write("HTTP/1.1 503 Service Unavailable\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    } else {
        for (std::size_t served = 0; served < keep_alive_max_count_ && stream.beginRequest(); ++served) {
            bool closed = false;
            ok = process_request(stream, served + 1 == keep_alive_max_count_, closed, nullptr);
            if (!ok || closed || stream.closing()) break;
        }
    }
    --active_;
    current = nullptr;
    // Answered while the peer may still be sending: let the answer arrive.
    if (stream.closing() && svr_sock_ != INVALID_SOCKET) closeGently(sock);
    else ::close(sock);
    return ok;
}

} // namespace vqserver
