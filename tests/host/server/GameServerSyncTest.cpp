// The local game server's coin syncs and its answers to writes that did not
// commit: real HTTP on 127.0.0.1, players in SQLite in a temporary folder, or
// on a small tmpfs of the test's own mount namespace.
#include "GameServer.h"
#include "TempDir.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <json/json.h>

#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using vqserver::GameServer;
using vqserver::GameServerOptions;

// The code expected for a valid write that could not be committed, distinct from -32602, which
// refuses the parameters themselves.
constexpr int kNotStored = -32002;

// One server on a data folder, spoken to over HTTP.
class SyncServer {
public:
    explicit SyncServer(const std::string& folder) {
        GameServerOptions o;
        o.dataFolder = folder;
        // The clock stands still, so a bonus that is found ready was not made ready by time
        // passing during the test.
        o.clock = [] { return 1'800'000'000.0; };
        server_ = std::make_unique<GameServer>(o);
        std::string error;
        started = server_->start(error);
        EXPECT_TRUE(started) << error;
        // After a failed start the client is still built, on port 1, so that later calls fail as
        // test failures and do not use a null pointer.
        client_ = std::make_unique<httplib::Client>("127.0.0.1", started ? server_->port() : 1);
        client_->set_read_timeout(20);
    }
    // The reply to the method with these parameters (the client's trailing 0 added).
    Json::Value call(const std::string& method, Json::Value params) {
        Json::Value r;
        r["jsonrpc"] = "2.0";
        r["id"] = 7;
        r["method"] = method;
        params.append(0);
        r["params"] = params;
        auto reply = client_->Post("/rpc/", Json::FastWriter().write(r), "application/json");
        Json::Value v;
        // Without a reply `v` stays null. Callers can still index it, and the failure is recorded
        // on the next line.
        if (reply) Json::Reader().parse(reply->body, v);
        EXPECT_TRUE(reply) << method;
        return v;
    }
    // The sync id is a Json::Value so that a test can send a number or an empty text in its place.
    // A null one is left out altogether: the server then sees [id, coins, xp, 0] where it would
    // otherwise see [id, coins, xp, syncId, 0].
    Json::Value add(const std::string& id, const std::string& coins, const std::string& xp, Json::Value syncId) {
        Json::Value p(Json::arrayValue);
        p.append(id);
        p.append(coins);
        p.append(xp);
        if (!syncId.isNull()) p.append(syncId);
        return call("User.addCoinAndXp", p);
    }
    std::string newGuest(const std::string& guest) {
        Json::Value p(Json::arrayValue);
        for (const char* v : {"", "", "", "", ""}) p.append(v);
        p[0] = guest;
        return call("User.getGameId", p)["result"]["data"]["id"].asString();
    }
    // The balance as "User.getData" reports it (after a blob is stored).
    std::string coinsOf(const std::string& id) {
        Json::Value p(Json::arrayValue);
        p.append(id);
        return call("User.getData", p)["result"]["user"]["coins"]["N"].asString();
    }

    bool started = false;

private:
    std::unique_ptr<GameServer> server_;
    std::unique_ptr<httplib::Client> client_;
};

// Json::Value copies each text, so a pointer from c_str() has to live no longer than this call.
Json::Value texts(std::initializer_list<const char*> values) {
    Json::Value p(Json::arrayValue);
    for (const char* v : values) p.append(v);
    return p;
}

} // namespace

TEST(GameServerSync, EachSyncIdIsAppliedOncePerPlayerAndARepeatGetsTheFirstAnswer) {
    vqtest::TempDir dir;
    // Declared outside the block, since the second server is asked about the same players.
    std::string a, b;
    {
        SyncServer s(dir.path());
        a = s.newGuest("vqr_mobile_sync_a");
        b = s.newGuest("vqr_mobile_sync_b");
        struct Step {
            const char* what;
            std::string* player;
            const char* coins;
            const char* xp;
            Json::Value syncId;
            int wantCoins;
            int wantXp;
        };
        // The rows build on each other and must keep their order. Player a goes 50000, then 50000
        // - 20000 = 30000; the repeat of tok-1 still answers 50000, the balance of its first time,
        // while the real balance stays at 30000. Three credits of 5 give 30015, and -15 brings
        // back 30000. Player b's 700 - 5000 ends at 0.
        const Step steps[] = {
            {"a credit", &a, "50000", "3", "tok-1", 50000, 3},
            {"its repeat", &a, "50000", "3", "tok-1", 50000, 3},
            {"a repeat carrying other figures", &a, "999", "9", "tok-1", 50000, 3},
            {"a loss", &a, "-20000", "1", "tok-2", 30000, 4},
            {"its repeat", &a, "-20000", "1", "tok-2", 30000, 4},
            {"the first id again, after another", &a, "50000", "3", "tok-1", 50000, 3},
            {"the same id for another player", &b, "700", "0", "tok-1", 700, 0},
            {"no id: applied each time", &a, "5", "0", Json::Value(), 30005, 4},
            {"no id again", &a, "5", "0", Json::Value(), 30010, 4},
            {"an empty id counts as none", &a, "5", "0", "", 30015, 4},
            {"an id of 64 characters", &a, "-15", "0", std::string(64, 'z'), 30000, 4},
            {"a loss past 0 is kept as given", &b, "-5000", "0", "tok-9", 0, 0},
            {"and so is its repeat", &b, "-5000", "0", "tok-9", 0, 0},
        };
        for (const Step& st : steps) {
            Json::Value r = s.add(*st.player, st.coins, st.xp, st.syncId)["result"];
            EXPECT_EQ(r["coins"].asInt(), st.wantCoins) << st.what;
            EXPECT_EQ(r["xp"].asInt(), st.wantXp) << st.what;
        }
        struct Refused {
            const char* what;
            Json::Value syncId;
        };
        // 65 characters is one more than the longest id accepted above. Both calls carry 5 coins,
        // so a refusal that still credited them would show in the last check of the test.
        const Refused refused[] = {{"an id of 65 characters", std::string(65, 'z')}, {"an id that is a number", 12}};
        for (const Refused& r : refused) {
            Json::Value v = s.add(a, "5", "0", r.syncId);
            EXPECT_EQ(v["error"]["code"].asInt(), -32602) << r.what;
        }
    }
    // The first server was destroyed at the end of the block, so this one knows just what the
    // folder holds.
    SyncServer again(dir.path());
    // Had the id been forgotten, the loss would apply again and give 10000.
    EXPECT_EQ(again.add(a, "-20000", "1", "tok-2")["result"]["coins"].asInt(), 30000)
        << "the applied ids are kept with the balance across runs";
    // A new id with no coins reads the balance itself, where the line above got a stored answer.
    EXPECT_EQ(again.add(a, "0", "0", "tok-3")["result"]["coins"].asInt(), 30000);
}

// ---- Writes that do not commit, on a small tmpfs of a private mount namespace

namespace {

// Set for the inner run alone. Its value is the folder to test in, and its presence tells the test
// which of its two parts to run.
constexpr const char* kInsideEnv = "VQ_SERVER_SMALL_FS";

// Fills the filesystem of the folder to its last byte; the filler file's path.
std::string fill(const std::string& folder) {
    std::string path = folder + "/filler";
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return path;
    // Without a buffer each fwrite goes straight to the filesystem, so a short count shows at once
    // that it is full.
    std::setvbuf(f, nullptr, _IONBF, 0);
    std::vector<char> block(4096, 'x');
    // Whole blocks first, for speed. When one no longer fits, the next loop takes up what is left
    // one byte at a time, so that not even a tiny write finds room.
    while (std::fwrite(block.data(), 1, block.size(), f) == block.size()) {}
    while (std::fwrite(block.data(), 1, 1, f) == 1) {}
    std::fclose(f);
    return path;
}

// The writes of every method that changes a player, each answered as not stored.
struct WriteCall {
    const char* method;
    Json::Value params;
};

std::vector<WriteCall> writeCalls(const std::string& id, const char* syncId) {
    // Credits come both with and without a sync id. The first parameter is left empty in every row
    // and filled with the player's id below.
    std::vector<WriteCall> calls = {
        {"User.addCoinAndXp", texts({"", "1000", "1", syncId})},
        {"User.addCoinAndXp", texts({"", "-50", "0"})},
        {"User.setData", texts({"", R"({"level":{"Value":{"N":"9"}}})"})},
        {"User.setCustomData", texts({"", R"({"uninstall":{"Value":{"S":"1"}}})"})},
        {"User.syncWithFB", texts({"", "bis_4242"})},
        {"User.resetHourlyBonus", texts({""})},
        {"User.resetDailyBonus", texts({""})},
    };
    for (WriteCall& c : calls) c.params[0] = id;
    return calls;
}

// Runs inside the namespace: the folder is a tmpfs of its own.
void checkRefusedWrites(const std::string& folder) {
    std::string id;
    {
        SyncServer s(folder);
        // An ASSERT returns from this function only, which is enough because the caller does
        // nothing after it.
        ASSERT_TRUE(s.started);
        id = s.newGuest("vqr_mobile_full");
        ASSERT_FALSE(id.empty());
        // "User.getData" shows the coins once a blob is stored, so coinsOf() below depends on this
        // step.
        ASSERT_TRUE(s.call("User.setData", texts({id.c_str(), R"({"level":{"Value":{"N":"3"}}})"})).isMember("result"));
        ASSERT_EQ(s.add(id, "500", "0", "tok-0")["result"]["coins"].asInt(), 500);
        // A full filesystem.
        std::string filler = fill(folder);
        for (const WriteCall& c : writeCalls(id, "tok-full")) {
            Json::Value v = s.call(c.method, c.params);
            EXPECT_FALSE(v.isMember("result")) << c.method << " on a full disk";
            EXPECT_EQ(v["error"]["code"].asInt(), kNotStored) << c.method << " on a full disk: " << v;
        }
        // The same server goes on running once there is room again, so the checks below also show
        // that it recovers without a restart.
        std::filesystem::remove(filler);
        EXPECT_EQ(s.coinsOf(id), "500") << "nothing was applied";
        EXPECT_EQ(s.call("User.getHourlyBonus", texts({id.c_str()}))["result"]["remainingTime"].asInt(), 0)
            << "the bonus is still there to collect";
        Json::Value retried = s.add(id, "1000", "1", "tok-full")["result"];
        // 500 + 1000. Had the refused attempt left its id behind, this would be taken for a repeat
        // and nothing would be added.
        EXPECT_EQ(retried["coins"].asInt(), 1500) << "the refused id applies when it comes again";
    }
    // A read-only filesystem: the server opens its files read-only.
    ASSERT_EQ(::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0) << std::strerror(errno);
    {
        SyncServer s(folder);
        ASSERT_TRUE(s.started);
        // A new sync id is needed, since one already applied is answered from the store and not
        // refused, as the last check of this block shows.
        for (const WriteCall& c : writeCalls(id, "tok-read-only")) {
            Json::Value v = s.call(c.method, c.params);
            EXPECT_EQ(v["error"]["code"].asInt(), kNotStored) << c.method << " on a read-only database: " << v;
        }
        EXPECT_EQ(s.coinsOf(id), "1500");
        EXPECT_EQ(s.add(id, "1000", "1", "tok-full")["result"]["coins"].asInt(), 1500)
            << "an applied id still reads back";
    }
}

} // namespace

TEST(GameServerRefusedWrites, AWriteThatDidNotCommitIsAnErrorAndChangesNothing) {
    if (const char* inside = std::getenv(kInsideEnv)) {
        checkRefusedWrites(inside);
        return;
    }
    // Tries the same unshare call with a command that does nothing, so a machine without the
    // rights skips the test and does not fail it.
    if (std::system("unshare -m --propagation private true >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "no mount namespace here (needs root and unshare)";
    vqtest::TempDir dir;
    // Resolved here, because inside the command /proc/self would be the shell or the process it
    // starts.
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    // The shell gets the folder as $0 and this test program as $1, and exec passes the program's
    // exit status on. Private propagation keeps the 512 KiB tmpfs out of the outer mount table,
    // and it goes away with the namespace. The filter makes the inner run execute this one test,
    // which then takes the branch at the top.
    const std::string command = "unshare -m --propagation private sh -c 'mount -t tmpfs -o size=512k tmpfs \"$0\" && " +
                                std::string(kInsideEnv) + "=\"$0\" exec \"$1\" --gtest_filter=" +
                                "GameServerRefusedWrites.AWriteThatDidNotCommitIsAnErrorAndChangesNothing' '" +
                                dir.path() + "' '" + self + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << "the run inside the namespace failed (its output is above)";
}
