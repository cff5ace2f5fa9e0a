#include "GameServer.h"

#include "platform/Log.h"
#include "platform/Settings.h"

#include <httplib.h>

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

std::string defaultDataFolder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/velqora/server";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/velqora/server";
    return "velqora-server";
}

} // namespace

GameServer::GameServer(GameServerOptions options)
    : options_(std::move(options)),
      methods_(players_, options_, [this] { return url("/tracker"); }),
      http_(std::make_unique<httplib::Server>()) {
    methods_.addTo(handler_);
    http_->set_payload_max_length(options_.maxBodyBytes);
    http_->set_keep_alive_timeout(1);  // a stop waits for idle connections this long
    // A reply goes out as two writes (head, body): with Nagle's algorithm the
    // body waits for the client's delayed acknowledgement, some 40 ms.
    http_->set_tcp_nodelay(true);
    auto rpc = [this](const httplib::Request& request, httplib::Response& response) {
        std::string reply = processRpc(request.body);
        if (reply.empty()) response.status = 204;
        else response.set_content(reply, kJsonType);
    };
    http_->Post("/rpc/", rpc);
    http_->Post("/rpc", rpc);
    // Bodies over the limit never reach the route; they still get a JSON-RPC answer.
    http_->set_error_handler([](const httplib::Request& request, httplib::Response& response) {
        if (response.status == 413 && request.path.rfind("/rpc", 0) == 0) {
            response.status = 200;
            response.set_content(rpcError(-32600, "Request too large."), kJsonType);
        }
    });
    if (!options_.assetsFolder.empty()) http_->set_mount_point("/assets", options_.assetsFolder);
}

GameServer::~GameServer() { stop(); }

GameServerOptions GameServer::defaultOptions() {
    GameServerOptions o;
    o.dataFolder = platform::Settings::getString("serverDataFolder", defaultDataFolder());
    o.countryCode = platform::Settings::getString("serverCountryCode", "US");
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
    tracker_->mount(*http_);
    const char* host = "127.0.0.1";  // never another address: the server checks no one
    port_ = options_.port == 0 ? http_->bind_to_any_port(host) : (http_->bind_to_port(host, options_.port) ? options_.port : -1);
    if (port_ <= 0) {
        error = "cannot listen on 127.0.0.1";
        port_ = 0;
        return false;
    }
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
    std::lock_guard<std::mutex> lock(processLock_);
    if (!playersOpen_) return rpcError(-32603, "Internal error.");
    Json::Value response;
    handler_.Process(body, response);
    return response.isNull() ? std::string() : handler_.GetString(response);
}

} // namespace vqserver
