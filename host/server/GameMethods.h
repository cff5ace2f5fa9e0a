#pragma once

#include "GameServerOptions.h"
#include "PlayerStore.h"

#include <json/json.h>

#include <functional>
#include <mutex>
#include <string>

namespace Json {
namespace Rpc {
class Handler;
}
} // namespace Json

namespace vqserver {

// The local game server's JSON-RPC methods: one for every call the game
// makes, answering in the shapes the game's reply handlers read, each a
// "result" or an "error" (-32602 for parameters of the wrong kind, -32000
// for an unknown player, -32001 for a bonus collected before its time,
// -32002 for a change the store did not commit). Parameters are texts (the
// game adds an integer 0 after them, ignored).
//
// "User.addCoinAndXp" takes a sync id as its fourth parameter: each id is
// applied once per player, and a repeat is answered with the balance the
// first gave (kept in the transaction that moved the balance).
//
// The balance moves only by "User.addCoinAndXp" deltas: a blob's "coins" and
// "xp" are kept as sent, never credited, and "User.getData" reports the
// server's own. Logs name the method and the outcome, never an id or an
// address. Not locked: its server calls it from one thread at a time.
class GameMethods {
public:
    GameMethods(PlayerStore& players, const GameServerOptions& options, std::function<std::string()> trackerUrl);
    // Registers every method with the handler (which takes them over).
    void addTo(Json::Rpc::Handler& handler);

    bool getGameConfig(const Json::Value& msg, Json::Value& response);
    bool getGameData(const Json::Value& msg, Json::Value& response);
    bool getCrossPromo(const Json::Value& msg, Json::Value& response);
    bool getGameId(const Json::Value& msg, Json::Value& response);
    bool syncWithFB(const Json::Value& msg, Json::Value& response);
    bool getData(const Json::Value& msg, Json::Value& response);
    bool setData(const Json::Value& msg, Json::Value& response);
    bool setCustomData(const Json::Value& msg, Json::Value& response);
    bool getDailyBonus(const Json::Value& msg, Json::Value& response);
    bool getHourlyBonus(const Json::Value& msg, Json::Value& response);
    bool resetDailyBonus(const Json::Value& msg, Json::Value& response);
    bool resetHourlyBonus(const Json::Value& msg, Json::Value& response);
    bool getCountryCode(const Json::Value& msg, Json::Value& response);
    bool addCoinAndXp(const Json::Value& msg, Json::Value& response);

    // The configuration and game data as served now.
    Json::Value gameConfig() const;
    Json::Value gameData() const;

private:
    bool bonus(const Json::Value& msg, Json::Value& response, bool daily, bool reset);
    // The player of a user call's server id ("bis_" + Facebook id, else the game id).
    bool playerOf(const std::string& serverId, Player& out);
    // The player of a bonus call's id (the Facebook id alone, else the game id).
    bool bonusPlayerOf(const std::string& id, Player& out);
    double now() const;

    PlayerStore& players_;
    const GameServerOptions& options_;
    std::function<std::string()> trackerUrl_;
    // The game data as last read, and the file, size and time it was read from.
    struct GameDataCache {
        std::string path;
        long long size = -1;
        long long modified = 0;
        Json::Value data;
    };
    mutable std::mutex gameDataLock_;
    mutable GameDataCache gameData_;
};

} // namespace vqserver
