#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace vqserver {

// What a local game server serves and where it keeps its players.
struct GameServerOptions {
    // Players ("players.sqlite"), and the optional "GameConfig.json" (the
    // "gameConfig" object) and "GameData.json" that replace the built-in
    // ones; empty: players in memory, nothing replaced.
    std::string dataFolder;
    // Served under "/assets/" (the achievement bundle).
    std::string assetsFolder;
    // The game data served unless the data folder has its own.
    std::string gameDataFile;
    // What "User.getCountryCode" answers.
    std::string countryCode = "US";
    // 0: a port the system picks.
    int port = 0;
    // The longest "/rpc/" or "/tracker" body taken, stated or chunked.
    std::size_t maxBodyBytes = 1 << 20;
    // The most calls one batch may hold; more is one -32600 error.
    std::size_t maxBatchCalls = 100;
    // Connections served at once; more are answered 503 and closed.
    std::size_t maxConnections = 200;
    // Seconds a request may take to arrive, and an idle connection is kept.
    int readTimeout = 10;
    int keepAliveTimeout = 5;
    // Seconds until a collected bonus may be collected again.
    long hourlyBonusSeconds = 3600;
    long dailyBonusSeconds = 86400;
    // The server's clock, seconds since 1970 (the system's by default).
    std::function<double()> clock;
    // Told the method's name and the player's balance once a call has changed
    // the player, before its reply goes out (tests: a client lost between the two).
    std::function<void(const std::string& method, long long coins)> applied;
};

} // namespace vqserver
