/*
 * Runs a small HTTP/1.1 server for tests on plain sockets, with one acceptor thread and one thread
 * per connection. Each connection thread repeats the same path: read and parse a request, append
 * it to the log, pick a reply under the route lock, then write the reply with its delays, gates,
 * cuts or stalls. mutex_ guards the routes and the log, and workersMutex_ guards the list of
 * connection threads. The blocking waits are cut into short slices that check a shared stop flag,
 * so the destructor can set the flag, join the acceptor and then join the connections.
 */
#include "HttpTestServer.h"

#include <json/json.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace vqtest {

namespace {

// The longest slice of the waits below, in milliseconds. The stop flag has no wake-up of its own,
// so this bounds how late a poll, sleep or gate wait notices it.
constexpr int kPollMs = 50;

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char above 127 can be.
std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

std::string trim(const std::string& s) {
    std::size_t b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return "";
    std::size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

const char* reason(int status) {
    switch (status) {
        case 100: return "Continue";
        case 200: return "OK";
        case 204: return "No Content";
        case 206: return "Partial Content";
        case 301: return "Moved Permanently";
        case 400: return "Bad Request";
        case 403: return "Forbidden";
        case 404: return "Not Found";
        case 416: return "Range Not Satisfiable";
        case 500: return "Internal Server Error";
        case 502: return "Bad Gateway";
        case 503: return "Service Unavailable";
        default: return "Status";
    }
}

// Reads from a connection into `buffer`, waking regularly to see whether the
// server stops. False when the peer closed, on an error or on stop.
bool readMore(int fd, std::string& buffer, const std::atomic<bool>& stopping) {
    char chunk[16384];
    while (!stopping.load()) {
        pollfd p{fd, POLLIN, 0};
        int r = ::poll(&p, 1, kPollMs);
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) return false;
        // A time-out is not a failure: going round again only checks the stop flag.
        if (r == 0) continue;
        ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
        if (n < 0 && errno == EINTR) continue;
        // Zero bytes means the peer closed its side in an orderly way. Callers treat that like an
        // error, since they only read when a request is still incomplete.
        if (n <= 0) return false;
        buffer.append(chunk, static_cast<std::size_t>(n));
        return true;
    }
    return false;
}

// Loops because send may take only part of the data. MSG_NOSIGNAL makes a write to a closed
// connection return an error; without it SIGPIPE would by default end the whole test process.
bool sendAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool sendAll(int fd, const std::string& s) { return sendAll(fd, s.data(), s.size()); }

// Sleeps in slices of at most kPollMs, so 120 ms becomes about 50, 50 and 20, and a stop cuts the
// wait short.
void sleepUnlessStopping(std::chrono::milliseconds d, const std::atomic<bool>& stopping) {
    auto until = std::chrono::steady_clock::now() + d;
    while (!stopping.load() && std::chrono::steady_clock::now() < until) {
        auto left = until - std::chrono::steady_clock::now();
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(left, std::chrono::milliseconds(kPollMs)));
    }
}

// Reads until the buffer holds `upTo` bytes; false when the connection ends first.
bool ensure(int fd, std::string& buffer, std::size_t upTo, const std::atomic<bool>& stopping) {
    while (buffer.size() < upTo) {
        if (!readMore(fd, buffer, stopping)) return false;
    }
    return true;
}

// Reads one request off the connection (leaving what follows it in `buffer`).
bool readRequest(int fd, std::string& buffer, HttpRequest& out, const std::atomic<bool>& stopping) {
    std::size_t end;
    // The buffer may already hold a whole request left over from the previous call, so it is
    // searched before anything is read from the socket.
    while ((end = buffer.find("\r\n\r\n")) == std::string::npos) {
        // Not HTTP (a TLS handshake, say): hang up rather than wait for a blank line.
        if (!buffer.empty() && !std::isupper(static_cast<unsigned char>(buffer[0]))) return false;
        // Limits a head without its blank line to 1 MiB. The body is not counted, because this
        // loop ends once the blank line is found.
        if (buffer.size() > (1u << 20)) return false;
        if (!readMore(fd, buffer, stopping)) return false;
    }
    std::string head = buffer.substr(0, end);
    // The erase also drops the four bytes of the blank line, so the buffer now starts at the body,
    // or at the next request when there is none.
    buffer.erase(0, end + 4);

    std::size_t lineEnd = head.find("\r\n");
    std::string requestLine = head.substr(0, lineEnd);
    std::size_t sp1 = requestLine.find(' ');
    std::size_t sp2 = requestLine.rfind(' ');
    // Needs two separate spaces. In "GET /a?b=1 HTTP/1.1" they are at 3 and 10, which gives the
    // target "/a?b=1" and the path "/a". A line with one space has sp1 equal to sp2 and is
    // refused.
    if (sp1 == std::string::npos || sp2 == sp1) return false;
    out = HttpRequest{};
    out.method = requestLine.substr(0, sp1);
    out.target = requestLine.substr(sp1 + 1, sp2 - sp1 - 1);
    out.path = out.target.substr(0, out.target.find('?'));
    // A request without headers has no line break left in head, so pos starts at the end and the
    // loop is skipped.
    std::size_t pos = lineEnd == std::string::npos ? head.size() : lineEnd + 2;
    while (pos < head.size()) {
        std::size_t next = head.find("\r\n", pos);
        if (next == std::string::npos) next = head.size();
        std::string line = head.substr(pos, next - pos);
        std::size_t colon = line.find(':');
        if (colon != std::string::npos) out.headers.emplace_back(trim(line.substr(0, colon)), trim(line.substr(colon + 1)));
        pos = next + 2;
    }

    // Must go out before the body is read: a client that sent this header may hold its body back
    // until the interim reply arrives.
    if (lower(out.header("Expect")) == "100-continue" && !sendAll(fd, "HTTP/1.1 100 Continue\r\n\r\n")) return false;

    // Chunked coding is tested first, so it wins when a Content-Length is present too.
    if (lower(out.header("Transfer-Encoding")).find("chunked") != std::string::npos) {
        for (;;) {
            std::size_t crlf;
            while ((crlf = buffer.find("\r\n")) == std::string::npos) {
                if (!readMore(fd, buffer, stopping)) return false;
            }
            // The size is hexadecimal and parsing stops at the first other character, so "1a;x"
            // gives 26. Text with no number throws, which serveConnection answers with 400.
            std::size_t size = std::stoul(buffer.substr(0, crlf), nullptr, 16);
            buffer.erase(0, crlf + 2);
            // The two extra bytes are the line break that ends each chunk. They are waited for and
            // erased with the data, so the next size line starts at the front of the buffer. The
            // chunk of size 0 goes the same way and then ends the loop.
            if (!ensure(fd, buffer, size + 2, stopping)) return false;
            out.body.append(buffer, 0, size);
            buffer.erase(0, size + 2);
            if (size == 0) break;
        }
    } else if (out.hasHeader("Content-Length")) {
        std::size_t size = std::stoul(out.header("Content-Length"));
        if (!ensure(fd, buffer, size, stopping)) return false;
        out.body = buffer.substr(0, size);
        // What lies beyond the announced length stays in the buffer for the next request on this
        // connection.
        buffer.erase(0, size);
    }
    return true;
}

std::string hex(std::size_t n) {
    char text[32];
    std::snprintf(text, sizeof text, "%zx", n);
    return text;
}

// A Range header "bytes=a-b", "bytes=a-" or "bytes=-n" over a file of `size`
// bytes; false when it cannot be satisfied.
bool parseRange(const std::string& header, std::size_t size, std::size_t& first, std::size_t& last) {
    std::string ranges = trim(header);
    if (ranges.rfind("bytes=", 0) != 0) return false;
    ranges = ranges.substr(6);
    std::size_t dash = ranges.find('-');
    // A list of several ranges is turned down as a whole, which route answers with 416.
    if (dash == std::string::npos || ranges.find(',') != std::string::npos) return false;
    std::string a = ranges.substr(0, dash), b = ranges.substr(dash + 1);
    if (a.empty()) {
        if (b.empty()) return false;
        std::size_t n = std::stoul(b);
        if (n == 0 || size == 0) return false;
        // A suffix range counts from the end: "bytes=-5" over 20 bytes gives 15 to 19. A suffix
        // longer than the file means the whole file.
        first = n >= size ? 0 : size - n;
        last = size - 1;
        return true;
    }
    first = std::stoul(a);
    // The end is clamped to the last byte, so "bytes=10-99" over 20 bytes gives 10 to 19. For an
    // empty file size - 1 wraps round, but the check below then fails because no first is less
    // than 0.
    last = b.empty() ? size - 1 : std::min<std::size_t>(std::stoul(b), size - 1);
    return first < size && first <= last;
}

} // namespace

// The socket is created on the first call and kept for the life of the process, so each call
// returns the same port. Port 0 in the zeroed address lets the system choose, and getsockname
// reads the choice back.
std::uint16_t refusedPort() {
    // Bound but never listening: the port stays ours and connecting is refused.
    static int fd = [] {
        int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        return s;
    }();
    sockaddr_in addr{};
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    return ntohs(addr.sin_port);
}

// The caller owns the returned descriptor and must close it. On failure the function closes the
// socket itself before it throws.
int listenOnLoopback(std::uint16_t& port) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) throw std::runtime_error("test server: socket failed");
    int one = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 128) != 0) {
        ::close(fd);
        throw std::runtime_error("test server: cannot listen on 127.0.0.1");
    }
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    port = ntohs(addr.sin_port);
    return fd;
}

std::string HttpRequest::header(const std::string& name) const {
    std::string want = lower(name);
    for (const auto& h : headers) {
        if (lower(h.first) == want) return h.second;
    }
    return "";
}

bool HttpRequest::hasHeader(const std::string& name) const {
    std::string want = lower(name);
    for (const auto& h : headers) {
        if (lower(h.first) == want) return true;
    }
    return false;
}

// The object check comes before the lookup because a JsonCpp value that is an array cannot be
// indexed by name. A batch request, being an array, therefore gives "".
std::string HttpRequest::rpcMethod() const {
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    if (!reader->parse(body.data(), body.data() + body.size(), &root, nullptr)) return "";
    if (!root.isObject() || !root["method"].isString()) return "";
    return root["method"].asString();
}

// There is no way to close the gate again, so later requests pass without waiting. It notifies all
// because held replies and waitForArrivals share one condition variable.
void ReplyGate::open() {
    std::lock_guard<std::mutex> lock(mutex_);
    open_ = true;
    changed_.notify_all();
}

bool ReplyGate::isOpen() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return open_;
}

std::size_t ReplyGate::arrivals() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return arrivals_;
}

bool ReplyGate::waitForArrivals(std::size_t n, std::chrono::milliseconds timeout) const {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] { return arrivals_ >= n; });
}

bool ReplyGate::pass(const std::atomic<bool>& stopping) {
    std::unique_lock<std::mutex> lock(mutex_);
    // Counted and announced before the wait, so a test can learn that a request is being held
    // while the gate is still shut.
    ++arrivals_;
    changed_.notify_all();
    while (!open_) {
        if (stopping.load()) return false;
        // Waits in slices because setting the stop flag does not notify this condition variable.
        changed_.wait_for(lock, std::chrono::milliseconds(kPollMs));
    }
    return true;
}

HttpReply HttpReply::text(std::string body, int status) {
    return withType(std::move(body), status, "text/plain");
}

HttpReply HttpReply::json(std::string body, int status) {
    return withType(std::move(body), status, "application/json-rpc");
}

HttpReply HttpReply::withType(std::string body, int status, const std::string& type) {
    HttpReply r;
    r.status = status;
    r.body = std::move(body);
    r.headers.emplace_back("Content-Type", type);
    return r;
}

// The port is stored before the thread starts, so it does not change while requests are served.
// The thread starts in the body, when all members are already constructed.
HttpTestServer::HttpTestServer() {
    listenFd_ = listenOnLoopback(port_);
    acceptor_ = std::thread([this] { acceptLoop(); });
}

// The order matters: the acceptor is joined before stopWorkers, so no new connection can join the
// list while it is emptied. Handlers still running are waited for, so one that blocks must be able
// to end by itself.
HttpTestServer::~HttpTestServer() {
    stopping_.store(true);
    ::shutdown(listenFd_, SHUT_RDWR);  // wakes the acceptor's poll at once
    acceptor_.join();
    ::close(listenFd_);
    stopWorkers();
}

std::string HttpTestServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void HttpTestServer::onRpc(const std::string& method, HttpReply reply) {
    // The lambda keeps its own reply and returns a copy for each request. The copies share the
    // same gates, since those are held by shared_ptr.
    onRpc(method, [reply](const HttpRequest&) { return reply; });
}

void HttpTestServer::onRpc(const std::string& method, Handler handler) {
    std::lock_guard<std::mutex> lock(mutex_);
    rpc_[method] = std::move(handler);
}

void HttpTestServer::onPath(const std::string& path, HttpReply reply) {
    onPath(path, [reply](const HttpRequest&) { return reply; });
}

void HttpTestServer::onPath(const std::string& path, Handler handler) {
    std::lock_guard<std::mutex> lock(mutex_);
    paths_[path] = std::move(handler);
}

void HttpTestServer::setFallback(Handler handler) {
    std::lock_guard<std::mutex> lock(mutex_);
    fallback_ = std::move(handler);
}

void HttpTestServer::serveFile(const std::string& path, std::string content, FileOptions options) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Registering a path again replaces its file. A reply already being prepared is not affected,
    // because route works on a copy.
    files_[path] = File{std::move(content), std::move(options)};
}

std::vector<HttpRequest> HttpTestServer::requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return log_;
}

std::size_t HttpTestServer::requestCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return log_.size();
}

// Parses each logged body again while holding the lock. It does not look at the HTTP method, and
// "" counts the requests without an RPC method name.
std::size_t HttpTestServer::rpcCount(const std::string& method) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return static_cast<std::size_t>(
        std::count_if(log_.begin(), log_.end(), [&](const HttpRequest& r) { return r.rpcMethod() == method; }));
}

// Requests are logged before they are routed, so success means they were received, not that they
// were answered.
bool HttpTestServer::waitForRequests(std::size_t n, std::chrono::milliseconds timeout) const {
    std::unique_lock<std::mutex> lock(mutex_);
    return requestArrived_.wait_for(lock, timeout, [&] { return log_.size() >= n; });
}

void HttpTestServer::acceptLoop() {
    while (!stopping_.load()) {
        pollfd p{listenFd_, POLLIN, 0};
        int r = ::poll(&p, 1, kPollMs);
        if (r <= 0) continue;
        int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        // Without TCP_NODELAY the system could hold back a small write until earlier data is
        // acknowledged, which would blur the timing of replies sent in parts.
        int one = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        connections_.fetch_add(1);
        // Shared by the thread and its Worker entry, so the flag stays valid while the vector
        // moves its entries around.
        auto done = std::make_shared<std::atomic<bool>>(false);
        std::lock_guard<std::mutex> lock(workersMutex_);
        workers_.push_back(Worker{std::thread([this, fd, done] {
                                      serveConnection(fd);
                                      done->store(true);
                                  }),
                                  done, fd});
        // Finished connections are joined as new ones come, so a long run keeps few threads.
        for (auto it = workers_.begin(); it != workers_.end();) {
            if (it->done->load()) {
                // The flag is set as the thread's last step, so this join is short. The descriptor
                // is closed after it, when the thread can no longer use the number.
                it->thread.join();
                ::close(it->fd);
                it = workers_.erase(it);
            } else {
                ++it;
            }
        }
    }
}

void HttpTestServer::stopWorkers() {
    std::vector<Worker> workers;
    {
        std::lock_guard<std::mutex> lock(workersMutex_);
        // Takes the list out under the lock, so the joins below run without holding it.
        workers.swap(workers_);
    }
    // A connection's descriptor is closed only here, after its thread ended,
    // so shutting down a live one never hits a reused descriptor.
    for (auto& w : workers) ::shutdown(w.fd, SHUT_RDWR);
    for (auto& w : workers) {
        w.thread.join();
        ::close(w.fd);
    }
}

// The buffer outlives each request, because one read can bring the start of the next. At the end
// the socket is only shut down; closing it is left to whoever joins this thread.
void HttpTestServer::serveConnection(int fd) {
    std::string buffer;
    for (;;) {
        HttpRequest request;
        bool read = false;
        try {
            read = readRequest(fd, buffer, request, stopping_);
        } catch (const std::exception&) {  // a malformed length
            sendAll(fd, "HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        }
        if (!read) break;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // Logged before routing, so a handler already finds its own request in requests().
            log_.push_back(request);
            requestArrived_.notify_all();
        }
        HttpReply reply = route(request);
        bool keep = sendReply(fd, request, reply);
        if (!keep || lower(request.header("Connection")) == "close") break;
    }
    ::shutdown(fd, SHUT_RDWR);
}

// The choice is made under the lock, but the handler runs after it is released. Handlers may
// therefore call the server's own methods, and may run on several connection threads at once.
HttpReply HttpTestServer::route(const HttpRequest& request) {
    Handler handler;
    const File* file = nullptr;
    File fileCopy;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        std::string method = request.method == "POST" ? request.rpcMethod() : "";
        if (auto it = rpc_.find(method); !method.empty() && it != rpc_.end()) {
            handler = it->second;
        } else if (auto f = files_.find(request.path); f != files_.end() && (request.method == "GET" || request.method == "HEAD")) {
            fileCopy = f->second;
            file = &fileCopy;
        } else if (auto p = paths_.find(request.path); p != paths_.end()) {
            handler = p->second;
        } else {
            handler = fallback_;
        }
    }
    if (handler) return handler(request);
    // Reached when no route matched and no fallback is set, and also when the chosen handler is an
    // empty function.
    if (!file) return HttpReply::text("no handler for " + request.path, 404);

    // Starts from the file's wire settings, so its delays, gates, cuts and own headers apply;
    // status and body are then set here.
    HttpReply reply = file->options.wire;
    reply.headers.emplace_back("Accept-Ranges", "bytes");
    const std::string& content = file->content;
    std::string range = request.header("Range");
    if (range.empty() || file->options.ignoreRange) {
        reply.status = 200;
        reply.body = content;
        return reply;
    }
    std::size_t first = 0, last = 0;
    if (!parseRange(range, content.size(), first, last)) {
        reply.status = 416;
        reply.body.clear();
        reply.headers.emplace_back("Content-Range", "bytes */" + std::to_string(content.size()));
        return reply;
    }
    reply.status = 206;
    // Both ends are inclusive, hence the + 1: 10 to 19 of 20 bytes is 10 bytes, announced as
    // "bytes 10-19/20".
    reply.body = content.substr(first, last - first + 1);
    reply.headers.emplace_back("Content-Range", "bytes " + std::to_string(first) + "-" + std::to_string(last) + "/" +
                                                    std::to_string(content.size()));
    return reply;
}

// Returns true when the connection may carry another request. The delay and the gate come before
// the drop check, so a dropped request still counts as an arrival at its gate.
bool HttpTestServer::sendReply(int fd, const HttpRequest& request, const HttpReply& reply) {
    if (reply.delay.count() > 0) sleepUnlessStopping(reply.delay, stopping_);
    if (reply.gate && !reply.gate->pass(stopping_)) return false;
    if (stopping_.load() || reply.dropBeforeReply) return false;

    bool head = request.method == "HEAD";
    std::vector<std::string> segments;
    if (reply.parts.empty()) {
        segments.push_back(reply.body);
    } else {
        segments = reply.parts;
    }
    // Summed before the chunk framing is added, so Content-Length covers the body alone, and all
    // of it even when cutAfter will stop the sending early.
    std::size_t total = 0;
    for (const auto& s : segments) total += s.size();
    if (reply.chunked) {
        // Each part becomes one chunk: 26 bytes go out as "1a", a line break, the data and a line
        // break. From here on the sent count, and so cutAfter and stallAfter, includes this
        // framing.
        for (auto& s : segments) s = hex(s.size()) + "\r\n" + s + "\r\n";
        segments.push_back("0\r\n\r\n");
    }

    std::string out = "HTTP/1.1 " + std::to_string(reply.status) + " " + reason(reply.status) + "\r\n";
    for (const auto& h : reply.headers) out += h.first + ": " + h.second + "\r\n";
    if (reply.chunked) {
        out += "Transfer-Encoding: chunked\r\n";
    } else {
        out += "Content-Length: " + std::to_string(total) + "\r\n";
    }
    // A cut reply leaves its announced body incomplete, so the connection cannot be used for
    // another reply.
    bool close = reply.close || reply.cutAfter != SIZE_MAX;
    if (close) out += "Connection: close\r\n";
    out += "\r\n";
    if (!sendAll(fd, out)) return false;
    // A HEAD reply carries the same headers as a GET would, but no body bytes, so cuts and stalls
    // do not come into play.
    if (head) return !close;

    std::size_t sent = 0;
    for (std::size_t i = 0; i < segments.size(); ++i) {
        // The closing chunk is a segment too, so two parts sent chunked have two pauses, the
        // second before the end marker.
        if (i > 0 && reply.partDelay.count() > 0) sleepUnlessStopping(reply.partDelay, stopping_);
        const std::string& s = segments[i];
        std::size_t from = 0;
        while (from < s.size()) {
            std::size_t n = s.size() - from;
            // Limits apply across parts: with parts of 3 and 5 bytes and cutAfter 4, the first
            // goes whole and the second sends 1 byte. The inner min keeps the unsigned subtraction
            // from wrapping.
            if (reply.cutAfter != SIZE_MAX) n = std::min(n, reply.cutAfter - std::min(reply.cutAfter, sent));
            // With 10 bytes and stallAfter 6, the first write is 6 bytes. After the gate sent is
            // no longer below the limit, so the other 4 go out together.
            if (reply.stallAfter != SIZE_MAX && sent < reply.stallAfter) n = std::min(n, reply.stallAfter - sent);
            if (n == 0 && reply.cutAfter != SIZE_MAX && sent >= reply.cutAfter) return false;
            if (n > 0) {
                if (!sendAll(fd, s.data() + from, n)) return false;
                from += n;
                sent += n;
            }
            // The next write moves sent past this value, so the gate is passed only once. Without
            // a gate the connection is held open and silent until the server stops.
            if (sent == reply.stallAfter) {
                if (!reply.stallGate || !reply.stallGate->pass(stopping_)) {
                    while (!stopping_.load()) sleepUnlessStopping(std::chrono::milliseconds(kPollMs), stopping_);
                    return false;
                }
            }
            if (reply.cutAfter != SIZE_MAX && sent >= reply.cutAfter) return false;
        }
    }
    return !close;
}

} // namespace vqtest
