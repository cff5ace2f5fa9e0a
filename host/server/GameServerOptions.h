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
    // The longest "/rpc/" body taken.
    std::size_t maxBodyBytes = 1 << 20;
    // Seconds until a collected bonus may be collected again.
    long hourlyBonusSeconds = 3600;
    long dailyBonusSeconds = 86400;
    // The server's clock, seconds since 1970 (the system's by default).
    std::function<double()> clock;
};

} // namespace vqserver
