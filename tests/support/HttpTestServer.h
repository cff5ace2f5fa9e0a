#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace vqtest {

using Headers = std::vector<std::pair<std::string, std::string>>;

// One request as the server received it.
struct HttpRequest {
    std::string method;  // "POST", "GET", ...
    std::string target;  // as sent: "/rpc/?a=1"
    std::string path;    // the target without its query
    Headers headers;
    std::string body;  // decoded when it came chunked

    // The first header of that name (case-insensitive), "" when absent.
    std::string header(const std::string& name) const;
    bool hasHeader(const std::string& name) const;
    // The "method" member of a JSON-RPC body, "" when the body is not one.
    std::string rpcMethod() const;
};

// Holds the replies that wait on it until it is opened (or the server stops),
// so a test controls exactly when a request is answered.
class ReplyGate {
public:
    void open();
    bool isOpen() const;
    // Requests that reached the gate so far (waiting or let through).
    std::size_t arrivals() const;
    // Blocks until at least n requests reached the gate; false on time-out.
    bool waitForArrivals(std::size_t n, std::chrono::milliseconds timeout = std::chrono::seconds(20)) const;

private:
    friend class HttpTestServer;
    // Counts one arrival and waits for the gate; false when `stopping` ends the wait.
    bool pass(const std::atomic<bool>& stopping);

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    bool open_ = false;
    std::size_t arrivals_ = 0;
};

// What to answer, and how to put it on the wire.
struct HttpReply {
    int status = 200;
    std::string body;
    Headers headers;  // besides Content-Length / Transfer-Encoding / Connection

    // Wait this long, then for the gate (when set), before sending anything.
    std::chrono::milliseconds delay{0};
    std::shared_ptr<ReplyGate> gate;

    // Send the body as these parts, one write each with partDelay between
    // (with `chunked`, one chunk of the chunked encoding each). Empty: `body` whole.
    std::vector<std::string> parts;
    bool chunked = false;
    std::chrono::milliseconds partDelay{0};

    // Close the connection without any reply once the request is read.
    bool dropBeforeReply = false;
    // Send the headers (announcing the whole body) and only this many body
    // bytes, then close the connection.
    std::size_t cutAfter = SIZE_MAX;
    // Send this many body bytes, then wait for stallGate before the rest
    // (a stalled transfer); without a gate the rest is never sent.
    std::size_t stallAfter = SIZE_MAX;
    std::shared_ptr<ReplyGate> stallGate;
    // Close the connection after this reply.
    bool close = false;

    static HttpReply text(std::string body, int status = 200);
    static HttpReply json(std::string body, int status = 200);
    static HttpReply withType(std::string body, int status, const std::string& type);
};

// How a served file goes out.
struct FileOptions {
    bool ignoreRange = false;  // answer 200 with the whole file to a Range request
    HttpReply wire;            // delay, gate, parts, cuts and stalls; status and body are ignored
};

// A real HTTP/1.1 server on 127.0.0.1, on a port the system picks, serving
// each connection on a thread of its own (keep-alive, "Expect: 100-continue",
// chunked request bodies). Routes, in order of precedence: JSON-RPC replies
// by method name (POST bodies whose "method" matches), files served by path
// with Range support (206, 416), handlers by path, the fallback handler;
// anything else is 404. Every request is recorded.
class HttpTestServer {
public:
    using Handler = std::function<HttpReply(const HttpRequest&)>;

    HttpTestServer();
    ~HttpTestServer();
    HttpTestServer(const HttpTestServer&) = delete;
    HttpTestServer& operator=(const HttpTestServer&) = delete;

    std::uint16_t port() const { return port_; }
    // "http://127.0.0.1:<port>" followed by the path.
    std::string url(const std::string& path = "/") const;

    void onRpc(const std::string& method, HttpReply reply);
    void onRpc(const std::string& method, Handler handler);
    void onPath(const std::string& path, HttpReply reply);
    void onPath(const std::string& path, Handler handler);
    void setFallback(Handler handler);

    // GET of the path serves the content: 200, or 206 / 416 for a Range request.
    void serveFile(const std::string& path, std::string content, FileOptions options);
    void serveFile(const std::string& path, std::string content) { serveFile(path, std::move(content), FileOptions()); }

    std::vector<HttpRequest> requests() const;
    std::size_t requestCount() const;
    // Requests whose JSON-RPC method is this one.
    std::size_t rpcCount(const std::string& method) const;
    bool waitForRequests(std::size_t n, std::chrono::milliseconds timeout = std::chrono::seconds(20)) const;
    // Connections accepted so far.
    std::size_t connectionCount() const { return connections_.load(); }

private:
    struct File {
        std::string content;
        FileOptions options;
    };
    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
        int fd;
    };

    void acceptLoop();
    void serveConnection(int fd);
    HttpReply route(const HttpRequest& request);
    bool sendReply(int fd, const HttpRequest& request, const HttpReply& reply);
    void stopWorkers();

    int listenFd_ = -1;
    std::uint16_t port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<std::size_t> connections_{0};
    std::thread acceptor_;

    mutable std::mutex mutex_;
    mutable std::condition_variable requestArrived_;
    std::map<std::string, Handler> rpc_;
    std::map<std::string, Handler> paths_;
    std::map<std::string, File> files_;
    Handler fallback_;
    std::vector<HttpRequest> log_;

    std::mutex workersMutex_;
    std::vector<Worker> workers_;
};

// A listening socket on 127.0.0.1, on a port the system picks (stored in `port`).
int listenOnLoopback(std::uint16_t& port);

// A port on 127.0.0.1 on which nothing listens (connections are refused).
std::uint16_t refusedPort();

} // namespace vqtest
