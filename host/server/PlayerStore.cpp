/*
 * Keeps players and their applied syncs in two tables through prepared SQL on one SQLite
 * connection. open has to succeed before the lookups and writes, as they all use the handle it
 * sets. Player lookups share findBy, insert and update bind a Player through bindFields, and the
 * writes made of two statements go through transaction, so both take effect or neither does.
 */
#include "PlayerStore.h"

#include <sqlite3.h>

#include <filesystem>
#include <random>
#include <system_error>

namespace vqserver {

namespace {

// The order is a contract: findBy reads these columns by position 0 to 7, and insert pairs them
// with ?1 to ?8.
constexpr const char* kColumns = "id, guest, facebook, blob, coins, xp, dailyReadyAt, hourlyReadyAt";

// A statement prepared from text and finalised when it goes.
class Statement {
public:
    // A failed prepare leaves stmt_ null, which ok() reports; callers test that before they bind.
    Statement(sqlite3* db, const std::string& sql) { sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt_, nullptr); }
    ~Statement() { sqlite3_finalize(stmt_); }
    bool ok() const { return stmt_ != nullptr; }
    void text(int i, const std::string& v) { sqlite3_bind_text(stmt_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT); }
    void integer(int i, std::int64_t v) { sqlite3_bind_int64(stmt_, i, v); }
    void real(int i, double v) { sqlite3_bind_double(stmt_, i, v); }
    int step() { return sqlite3_step(stmt_); }
    std::string columnText(int i) {
        // The text is fetched before its byte count, so the count is that of the text form; NULL
        // becomes an empty string.
        const unsigned char* t = sqlite3_column_text(stmt_, i);
        return t ? std::string(reinterpret_cast<const char*>(t), static_cast<std::size_t>(sqlite3_column_bytes(stmt_, i)))
                 : std::string();
    }
    std::int64_t columnInt(int i) { return sqlite3_column_int64(stmt_, i); }
    double columnReal(int i) { return sqlite3_column_double(stmt_, i); }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

// Binds the fields after the id, in column order, from index 2.
void bindFields(Statement& s, const Player& p) {
    // Index 1 is left to the caller, because both the INSERT and the UPDATE use ?1 for the id.
    s.text(2, p.guestId);
    s.text(3, p.facebookId);
    s.text(4, p.blob);
    s.integer(5, p.coins);
    s.integer(6, p.xp);
    s.real(7, p.dailyReadyAt);
    s.real(8, p.hourlyReadyAt);
}

std::string freshId() {
    static std::random_device device;
    std::uniform_int_distribution<unsigned> hex(0, 15);
    std::string id = "vq-";
    for (int i = 0; i < 16; ++i) id += "0123456789abcdef"[hex(device)];
    return id;
}

} // namespace

PlayerStore::~PlayerStore() { sqlite3_close(db_); }

bool PlayerStore::open(const std::string& dataFolder, std::string& error) {
    std::string path = ":memory:";
    if (!dataFolder.empty()) {
        std::error_code ec;
        // The error_code form reports failure without throwing, and a folder that already exists
        // is not an error.
        std::filesystem::create_directories(dataFolder, ec);
        if (ec) {
            error = "cannot create the data folder " + dataFolder + ": " + ec.message();
            return false;
        }
        path = (std::filesystem::path(dataFolder) / "players.sqlite").string();
    }
    if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK) {
        error = "cannot open " + path + ": " + sqlite3_errmsg(db_);
        return false;
    }
    // Waits up to 5000 ms for a lock held by another connection before a statement fails as busy.
    sqlite3_busy_timeout(db_, 5000);
    const char* schema =
        "CREATE TABLE IF NOT EXISTS players (id TEXT PRIMARY KEY, guest TEXT NOT NULL, facebook TEXT NOT NULL,"
        " blob TEXT NOT NULL, coins INTEGER NOT NULL, xp INTEGER NOT NULL, dailyReadyAt REAL NOT NULL,"
        " hourlyReadyAt REAL NOT NULL);"
        "CREATE TABLE IF NOT EXISTS syncs (player TEXT NOT NULL, id TEXT NOT NULL, coins INTEGER NOT NULL,"
        " xp INTEGER NOT NULL, PRIMARY KEY (player, id))";
    char* message = nullptr;
    if (sqlite3_exec(db_, schema, nullptr, nullptr, &message) != SQLITE_OK) {
        error = std::string("cannot make the players table: ") + (message ? message : "");
        sqlite3_free(message);
        return false;
    }
    return true;
}

bool PlayerStore::findBy(const char* column, const std::string& value, Player& out) {
    // An empty guest or Facebook id means the player has none, so matching on it would return some
    // unrelated player.
    if (value.empty()) return false;
    // A column name cannot be a bound parameter, so it is joined into the text; callers pass only
    // the literals below, while the value is bound.
    Statement s(db_, std::string("SELECT ") + kColumns + " FROM players WHERE " + column + " = ?1 LIMIT 1");
    if (!s.ok()) return false;
    s.text(1, value);
    if (s.step() != SQLITE_ROW) return false;
    out.id = s.columnText(0);
    out.guestId = s.columnText(1);
    out.facebookId = s.columnText(2);
    out.blob = s.columnText(3);
    out.coins = s.columnInt(4);
    out.xp = s.columnInt(5);
    out.dailyReadyAt = s.columnReal(6);
    out.hourlyReadyAt = s.columnReal(7);
    return true;
}

bool PlayerStore::findById(const std::string& id, Player& out) { return findBy("id", id, out); }
bool PlayerStore::findByGuest(const std::string& guestId, Player& out) { return findBy("guest", guestId, out); }
bool PlayerStore::findByFacebook(const std::string& facebookId, Player& out) { return findBy("facebook", facebookId, out); }

bool PlayerStore::insert(Player& player) {
    Player existing;
    // Draws ids until one has no row yet; the id stays in player even when the INSERT then fails.
    do player.id = freshId();
    while (findById(player.id, existing));
    Statement s(db_, "INSERT INTO players (" + std::string(kColumns) + ") VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)");
    if (!s.ok()) return false;
    s.text(1, player.id);
    bindFields(s, player);
    return s.step() == SQLITE_DONE;
}

bool PlayerStore::update(const Player& player) {
    Statement s(db_,
                "UPDATE players SET guest = ?2, facebook = ?3, blob = ?4, coins = ?5, xp = ?6, dailyReadyAt = ?7,"
                " hourlyReadyAt = ?8 WHERE id = ?1");
    if (!s.ok()) return false;
    s.text(1, player.id);
    bindFields(s, player);
    // An UPDATE that matches no row also ends in SQLITE_DONE, so the change count is what tells an
    // unknown id from a written player.
    return s.step() == SQLITE_DONE && sqlite3_changes(db_) == 1;
}

bool PlayerStore::releaseFacebook(const std::string& facebookId) {
    Statement s(db_, "UPDATE players SET facebook = '' WHERE facebook = ?1");
    if (!s.ok()) return false;
    s.text(1, facebookId);
    return s.step() == SQLITE_DONE;
}

bool PlayerStore::exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

template <typename Writes> bool PlayerStore::transaction(Writes writes) {
    // IMMEDIATE takes the write lock at the start, not at the first write. Transactions do not
    // nest: a BEGIN inside another one fails.
    if (!exec("BEGIN IMMEDIATE")) return false;
    if (writes() && exec("COMMIT")) return true;
    exec("ROLLBACK");  // a failed COMMIT leaves the transaction open
    return false;
}

bool PlayerStore::updateWithSync(const Player& player, const std::string& syncId) {
    return transaction([&] {
        // The primary key (player, id) makes a repeated sync fail and undo this update. If sync
        // "a" stored 100 coins and comes again with 200, the INSERT is refused, the rollback
        // follows and the player still has 100.
        if (!update(player)) return false;
        Statement s(db_, "INSERT INTO syncs (player, id, coins, xp) VALUES (?1, ?2, ?3, ?4)");
        if (!s.ok()) return false;
        s.text(1, player.id);
        s.text(2, syncId);
        s.integer(3, player.coins);
        s.integer(4, player.xp);
        return s.step() == SQLITE_DONE;
    });
}

bool PlayerStore::findSync(const std::string& playerId, const std::string& syncId, std::int64_t& coins,
                           std::int64_t& xp) {
    Statement s(db_, "SELECT coins, xp FROM syncs WHERE player = ?1 AND id = ?2");
    if (!s.ok()) return false;
    s.text(1, playerId);
    s.text(2, syncId);
    if (s.step() != SQLITE_ROW) return false;
    coins = s.columnInt(0);
    xp = s.columnInt(1);
    return true;
}

bool PlayerStore::updateTakingFacebook(const Player& player) {
    // The release also clears the id from this player's own row, so update has to come second to
    // write it back. If update finds no row, the rollback gives the id back to its former holder.
    return transaction([&] { return releaseFacebook(player.facebookId) && update(player); });
}

} // namespace vqserver
