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
// an empty folder name, with the coin syncs applied to each player (the sync
// id and the balance it gave). A write returns true only once it committed.
// Not locked: its owner serialises the calls.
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
    // Writes the player and records the sync id with the player's new coins
    // and xp, in one transaction; false when it did not commit (an id
    // recorded already included).
    bool updateWithSync(const Player& player, const std::string& syncId);
    // The coins and xp the sync id of the player gave; false when it is not recorded.
    bool findSync(const std::string& playerId, const std::string& syncId, std::int64_t& coins, std::int64_t& xp);
    // Clears the Facebook id of every player holding it.
    bool releaseFacebook(const std::string& facebookId);
    // Clears the player's Facebook id from every other player and writes the
    // player, in one transaction.
    bool updateTakingFacebook(const Player& player);

private:
    bool findBy(const char* column, const std::string& value, Player& out);
    // Runs the writes between BEGIN and COMMIT; rolled back when one fails.
    template <typename Writes> bool transaction(Writes writes);
    bool exec(const char* sql);
    sqlite3* db_ = nullptr;
};

} // namespace vqserver
