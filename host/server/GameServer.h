#pragma once

#include "GameMethods.h"
#include "GameServerOptions.h"
#include "PlayerStore.h"
#include "TrackerEndpoint.h"

#include "DNMEngine/jsonrpc/Handler.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace vqserver {

class GuardedHttpServer;

// A lock taken in the order it was asked for: whoever waits gets it at the
// next release, so a caller taking it again and again (a long batch) lets
// the others in between.
class TurnLock {
public:
    void lock();
    void unlock();

private:
    std::mutex mutex_;
    std::condition_variable turn_;
    unsigned long next_ = 0;
    unsigned long serving_ = 0;
};

// The local game server for running and testing the game: HTTP on
// 127.0.0.1 only, POST "/rpc/" through a Json::Rpc::Handler holding the
// game's methods (GameMethods), the players in SQLite (PlayerStore), GET
// "/assets/..." from the assets folder, POST "/tracker" the in-house
// analytics tracker (records in "tracker.sqlite" of the data folder). Other
// pieces add their routes to http() before start().
//
// Bad input (not JSON, a wrong envelope, method or parameters, a body over
// the limit, a batch of too many calls) is answered with a JSON-RPC error,
// never a crash. Bodies are parsed outside any lock; each call of a request
// or batch takes the store's lock for itself alone. HTTP is served on the
// server's own threads from start() to stop(), connections bounded as
// GuardedHttpServer bounds them.
class GameServer {
public:
    explicit GameServer(GameServerOptions options);
    ~GameServer();
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    // The options the settings give: "serverDataFolder" (default
    // $XDG_DATA_HOME/velqora/server, else ~/.local/share/velqora/server),
    // "serverCountryCode" ("US"), "serverMaxBatchCalls" (100),
    // "serverMaxConnections" (200), "serverReadTimeout" (10 s),
    // "serverKeepAliveTimeout" (5 s), the built achievement assets and the
    // packaged game data.
    static GameServerOptions defaultOptions();

    // Opens the players and the tracker and starts serving on 127.0.0.1;
    // false with a message.
    bool start(std::string& error);
    // Stops serving and waits for the server's thread; safe to call twice.
    void stop();
    // True when a JSON-RPC call over HTTP reaches the running server.
    bool answers(std::string& error);
    int port() const { return port_; }
    // "http://127.0.0.1:<port>" followed by the path.
    std::string url(const std::string& path = "/") const;
    httplib::Server& http();
    // The tracker once started, else null.
    vqhost::TrackerEndpoint* tracker() { return tracker_.get(); }

    // One "/rpc/" body processed as a POST would be: the reply body, "" for
    // none (notifications only, an empty batch).
    std::string processRpc(const std::string& body);
    // Opens the players without serving (for processRpc alone).
    bool openPlayers(std::string& error);

private:
    // One parsed call's reply (null for a notification), under the store's lock.
    Json::Value processCall(const Json::Value& call);

    GameServerOptions options_;
    PlayerStore players_;
    GameMethods methods_;
    Json::Rpc::Handler handler_;
    TurnLock storeLock_;  // one call at a time reaches the methods and the store
    std::unique_ptr<GuardedHttpServer> http_;
    std::unique_ptr<vqhost::TrackerEndpoint> tracker_;
    std::thread thread_;
    int port_ = 0;
    bool playersOpen_ = false;
};

} // namespace vqserver
