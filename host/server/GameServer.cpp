#include "GameServer.h"

#include "GuardedHttpServer.h"

#include "platform/Log.h"
#include "platform/Settings.h"

#include <httplib.h>
#include <json/json.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <cstdlib>

#ifndef VQ_SERVER_ASSETS_DIR
#define VQ_SERVER_ASSETS_DIR ""
#endif
#ifndef VQ_SERVER_GAME_DATA
#define VQ_SERVER_GAME_DATA ""
#endif

namespace vqserver {

namespace {

constexpr const char* kJsonType = "application/json";

std::string rpcError(int code, const char* message) {
    return std::string(R"({"jsonrpc":"2.0","id":null,"error":{"code":)") + std::to_string(code) + R"(,"message":")" +
           message + "\"}}\n";
}

// The text as JSON, as the handler reads it; false when it is none.
bool parseJson(const std::string& text, Json::Value& out) {
    Json::Reader reader;
    try {
        return reader.parse(text.data(), text.data() + text.size(), out, false);
    } catch (const std::exception&) {  // nesting past the reader's limit
        return false;
    }
}

HttpLimits limitsOf(const GameServerOptions& o) {
    HttpLimits limits;
    limits.maxConnections = o.maxConnections;
    limits.readTimeout = o.readTimeout;
    limits.keepAliveTimeout = o.keepAliveTimeout;
    limits.maxBodyBytes = o.maxBodyBytes;
    return limits;
}

std::string defaultDataFolder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/velqora/server";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/velqora/server";
    return "velqora-server";
}

} // namespace

void TurnLock::lock() {
    std::unique_lock<std::mutex> lock(mutex_);
    const unsigned long mine = next_++;
    turn_.wait(lock, [this, mine] { return serving_ == mine; });
}

void TurnLock::unlock() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ++serving_;
    }
    turn_.notify_all();
}

GameServer::GameServer(GameServerOptions options)
    : options_(std::move(options)),
      methods_(players_, options_, [this] { return url("/tracker"); }),
      http_(std::make_unique<GuardedHttpServer>(limitsOf(options_))) {
    methods_.addTo(handler_);
    // The body is read here, up to the limit whether stated or chunked.
    auto rpc = [this](const httplib::Request&, httplib::Response& response, const httplib::ContentReader& reader) {
        std::string body;
        bool tooLarge = false;
        bool read = reader([&](const char* data, std::size_t length) {
            tooLarge = body.size() + length > options_.maxBodyBytes;
            if (!tooLarge) body.append(data, length);
            return !tooLarge;
        });
        if (!read) {
            response.set_header("Connection", "close");
            if (tooLarge || response.status == 413 || GuardedHttpServer::overLimit()) {
                response.status = 200;
                response.set_content(rpcError(-32600, "Request too large."), kJsonType);
            } else {
                response.status = 400;
            }
            return;
        }
        response.status = 200;
        std::string reply = processRpc(body);
        if (reply.empty()) response.status = 204;
        else response.set_content(reply, kJsonType);
    };
    http_->Post("/rpc/", rpc);
    http_->Post("/rpc", rpc);
    // A body cut off at the limit on another route.
    http_->set_error_handler([](const httplib::Request&, httplib::Response& response) {
        if (GuardedHttpServer::overLimit()) {
            response.status = 413;
            response.set_header("Connection", "close");
        }
    });
    if (!options_.assetsFolder.empty()) http_->set_mount_point("/assets", options_.assetsFolder);
}

GameServer::~GameServer() { stop(); }

httplib::Server& GameServer::http() { return *http_; }

GameServerOptions GameServer::defaultOptions() {
    GameServerOptions o;
    o.dataFolder = platform::Settings::getString("serverDataFolder", defaultDataFolder());
    o.countryCode = platform::Settings::getString("serverCountryCode", "US");
    o.maxBatchCalls = static_cast<std::size_t>(platform::Settings::getInt("serverMaxBatchCalls", 100, 1, 100000));
    o.maxConnections = static_cast<std::size_t>(platform::Settings::getInt("serverMaxConnections", 200, 1, 4000));
    o.readTimeout = static_cast<int>(platform::Settings::getInt("serverReadTimeout", 10, 1, 3600));
    o.keepAliveTimeout = static_cast<int>(platform::Settings::getInt("serverKeepAliveTimeout", 5, 1, 3600));
    o.assetsFolder = VQ_SERVER_ASSETS_DIR;
    o.gameDataFile = VQ_SERVER_GAME_DATA;
    return o;
}

bool GameServer::openPlayers(std::string& error) {
    if (playersOpen_) return true;
    playersOpen_ = players_.open(options_.dataFolder, error);
    return playersOpen_;
}

bool GameServer::start(std::string& error) {
    if (!openPlayers(error)) return false;
    try {
        std::string db = options_.dataFolder.empty() ? ":memory:" : options_.dataFolder + "/tracker.sqlite";
        tracker_ = std::make_unique<vqhost::TrackerEndpoint>(db);
    } catch (const std::runtime_error& e) {
        error = e.what();
        return false;
    }
    tracker_->mount(*http_, options_.maxBodyBytes);
    const char* host = "127.0.0.1";  // never another address: the server checks no one
    port_ = options_.port == 0 ? http_->bind_to_any_port(host) : (http_->bind_to_port(host, options_.port) ? options_.port : -1);
    if (port_ <= 0) {
        error = "cannot listen on 127.0.0.1";
        port_ = 0;
        return false;
    }
    http_->widenBacklog();
    auto ended = std::make_shared<std::atomic<bool>>(false);
    thread_ = std::thread([this, ended] {
        http_->listen_after_bind();
        ended->store(true);
    });
    // Until it runs, a stop would be missed and the thread never end.
    while (!http_->is_running() && !ended->load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    platform::logTag("GameServer", "serving on %s", url("/").c_str());
    return true;
}

void GameServer::stop() {
    if (!thread_.joinable()) return;
    http_->stop();
    thread_.join();
}

bool GameServer::answers(std::string& error) {
    httplib::Client client("127.0.0.1", port_);
    client.set_connection_timeout(5);
    client.set_read_timeout(10);
    auto reply = client.Post("/rpc/", R"({"jsonrpc":"2.0","id":1,"method":"User.getCountryCode","params":[0]})", kJsonType);
    if (reply && reply->status == 200 && reply->body.find("\"countryCode\"") != std::string::npos) return true;
    error = "no answer from " + url("/rpc/");
    return false;
}

std::string GameServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::string GameServer::processRpc(const std::string& body) {
    if (body.size() > options_.maxBodyBytes) return rpcError(-32600, "Request too large.");
    if (!playersOpen_) return rpcError(-32603, "Internal error.");
    Json::Value root;
    if (!parseJson(body, root)) return rpcError(-32700, "Parse error.");
    Json::Value response;
    if (!root.isArray()) {
        response = processCall(root);
    } else if (root.size() > options_.maxBatchCalls) {
        return rpcError(-32600, "Too many calls in one batch.");
    } else {
        // Each call on its own, so that a long batch never holds the others back.
        for (const Json::Value& call : root) {
            Json::Value one = processCall(call);
            if (!one.isNull()) response.append(std::move(one));
        }
    }
    return response.isNull() ? std::string() : Json::FastWriter().write(response);
}

Json::Value GameServer::processCall(const Json::Value& call) {
    std::lock_guard<TurnLock> lock(storeLock_);
    Json::Value response;
    handler_.Process(call, response);
    return response;
}

} // namespace vqserver
