#pragma once

#include <cstdint>
#include <string>

struct sqlite3;

namespace vqserver {

// One player as the local game server keeps it.
struct Player {
    std::string id;          // the unique game id the server gave
    std::string guestId;     // "vqr_mobile_..." or ""
    std::string facebookId;  // "bis_..." or ""
    std::string blob = "{}"; // JSON object: the attributes without their "Value" level
    std::int64_t coins = 0;
    std::int64_t xp = 0;
    double dailyReadyAt = 0;   // seconds since 1970 at which the bonus may be collected
    double hourlyReadyAt = 0;
};

// The players of the local game server in one SQLite database, the file
// "players.sqlite" of its data folder (kept across runs), or in memory for
// an empty folder name. Not locked: its owner serialises the calls.
class PlayerStore {
public:
    PlayerStore() = default;
    ~PlayerStore();
    PlayerStore(const PlayerStore&) = delete;
    PlayerStore& operator=(const PlayerStore&) = delete;

    // Opens (creating the folder, file and table when missing); false with a message.
    bool open(const std::string& dataFolder, std::string& error);
    // Looks a player up by one of its ids; false when there is none.
    bool findById(const std::string& id, Player& out);
    bool findByGuest(const std::string& guestId, Player& out);
    bool findByFacebook(const std::string& facebookId, Player& out);
    // Stores a new player under a fresh id (written into `player`).
    bool insert(Player& player);
    // Writes every field of the player of that id.
    bool update(const Player& player);
    // Clears the Facebook id of every player holding it.
    bool releaseFacebook(const std::string& facebookId);

private:
    bool findBy(const char* column, const std::string& value, Player& out);
    sqlite3* db_ = nullptr;
};

} // namespace vqserver
