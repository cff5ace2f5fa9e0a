// The local game server alone: real HTTP on 127.0.0.1, players in SQLite in
// a temporary folder.
#include "GameServer.h"
#include "TempDir.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <json/json.h>

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using vqserver::GameServer;
using vqserver::GameServerOptions;

// A text that is not JSON fails the test here and is printed; the caller still gets a value back
// and goes on.
Json::Value parse(const std::string& text) {
    Json::Value v;
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    EXPECT_TRUE(reader->parse(text.data(), text.data() + text.size(), &v, &errors)) << text;
    return v;
}

std::string request(const std::string& method, const std::vector<std::string>& params) {
    Json::Value r;
    r["jsonrpc"] = "2.0";
    r["id"] = 1;
    r["method"] = method;
    r["params"] = Json::Value(Json::arrayValue);
    for (const std::string& p : params) r["params"].append(p);
    // So an empty list is sent as [0], and a method asked with one parameter too few finds this
    // number in the missing place.
    r["params"].append(0);  // as the game's client ends its parameters
    return Json::FastWriter().write(r);
}

// A server on a temporary data folder (or the given one), with a clock the test moves.
class Served {
public:
    explicit Served(const std::string& folder, std::size_t maxBody = 1 << 20) {
        GameServerOptions o;
        o.dataFolder = folder;
        o.gameDataFile = VQ_SOURCE_DIR "/assets/GameData.json";
        o.maxBodyBytes = maxBody;
        // The hook holds a pointer to this object, so a Served must stay where it was built.
        o.clock = [this] { return clock.load(); };
        server = std::make_unique<GameServer>(o);
        std::string error;
        // A failed start is recorded and the test goes on, as a constructor cannot use ASSERT.
        EXPECT_TRUE(server->start(error)) << error;
        client = std::make_unique<httplib::Client>("127.0.0.1", server->port());
        client->set_read_timeout(20);
    }
    // The reply of one POST to "/rpc/": status and body.
    httplib::Result post(const std::string& body) { return client->Post("/rpc/", body, "application/json"); }
    Json::Value call(const std::string& method, const std::vector<std::string>& params) {
        auto r = post(request(method, params));
        EXPECT_TRUE(r) << method;
        // A missing reply is recorded as a failure and given back as null, which callers can index
        // without a crash.
        return r ? parse(r->body) : Json::Value();
    }
    std::string newGuest(const std::string& guest) {
        return call("User.getGameId", {guest, "", "", "", ""})["result"]["data"]["id"].asString();
    }

    // In seconds. It is atomic because the server reads it while the test moves it, and it comes
    // before `server` so that it is destroyed after it.
    std::atomic<double> clock{1'800'000'000};
    std::unique_ptr<GameServer> server;
    std::unique_ptr<httplib::Client> client;
};

// The server's port at an IPv4 address.
sockaddr_in served(const Served& s, const char* address) {
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    // The port is the running server's own in every case; just the address varies, so a test can
    // knock at the same port on another interface.
    addr.sin_port = htons(static_cast<std::uint16_t>(s.server->port()));
    inet_pton(AF_INET, address, &addr.sin_addr);
    return addr;
}

} // namespace

TEST(GameServerRequests, MalformedRequestsGetTheirJsonRpcError) {
    vqtest::TempDir dir;
    Served s(dir.path());
    std::string id = s.newGuest("vqr_mobile_g1");
    ASSERT_FALSE(id.empty());
    struct Case {
        const char* what;
        std::string body;
        int code;
    };
    // The codes tell the stages apart: -32700 for text that is not JSON, -32600 for a malformed
    // request object, -32601 for an unknown method, -32602 for bad parameters and -32000 for an
    // unknown player. "12abc", " 5" and "1.5" are there because a lenient conversion would read
    // them as 12, 5 and 1. 2147483648 is one more than the largest 32-bit int.
    const Case cases[] = {
        {"not JSON", "coins please", -32700},
        {"an empty object", "{}", -32600},
        {"the wrong version", R"({"jsonrpc":"1.0","id":1,"method":"User.getCountryCode","params":[]})", -32600},
        {"a method that is a number", R"({"jsonrpc":"2.0","id":1,"method":5,"params":[]})", -32600},
        {"an unknown method", request("User.giveMeCoins", {id}), -32601},
        {"a method sharing a prefix", request("User.getDataX", {id}), -32601},
        {"params not an array", R"({"jsonrpc":"2.0","id":1,"method":"User.getData","params":{"id":"x"}})", -32602},
        {"a number for the id", R"({"jsonrpc":"2.0","id":1,"method":"User.getData","params":[5]})", -32602},
        {"too few params", request("User.addCoinAndXp", {id, "5"}), -32602},
        {"coins that look like a number", request("User.addCoinAndXp", {id, "12abc", "0"}), -32602},
        {"coins with a space", request("User.addCoinAndXp", {id, " 5", "0"}), -32602},
        {"coins past the int range", request("User.addCoinAndXp", {id, "2147483648", "0"}), -32602},
        {"coins as a real", request("User.addCoinAndXp", {id, "1.5", "0"}), -32602},
        {"negative experience", request("User.addCoinAndXp", {id, "5", "-1"}), -32602},
        {"a blob that is not JSON", request("User.setData", {id, "{coins"}), -32602},
        {"a blob without its Value level", request("User.setData", {id, R"({"coins":{"N":"5"}})"}), -32602},
        {"an unknown player", request("User.getData", {"vq-nobody"}), -32000},
        {"an unknown Facebook player", request("User.getData", {"bis_999"}), -32000},
        {"a Facebook link without an id", request("User.syncWithFB", {id, "bis_"}), -32602},
        {"an unknown bonus player", request("User.getHourlyBonus", {"nobody"}), -32000},
    };
    for (const Case& c : cases) {
        auto r = s.post(c.body);
        ASSERT_TRUE(r) << c.what;
        // Errors of the JSON-RPC layer travel in a normal HTTP reply, so the status says nothing
        // about the outcome.
        EXPECT_EQ(r->status, 200) << c.what;
        Json::Value v = parse(r->body);
        EXPECT_EQ(v["jsonrpc"], "2.0") << c.what;
        // A reply holds either a result or an error, not both.
        EXPECT_FALSE(v.isMember("result")) << c.what;
        EXPECT_EQ(v["error"]["code"].asInt(), c.code) << c.what << ": " << r->body;
    }
    // The server still answers, and nothing moved the balance.
    EXPECT_EQ(s.call("User.addCoinAndXp", {id, "0", "0"})["result"]["coins"].asInt(), 0);
}

TEST(GameServerRequests, ABodyOverTheLimitGetsAJsonRpcError) {
    vqtest::TempDir dir;
    Served s(dir.path(), 4096);
    std::string id = s.newGuest("vqr_mobile_big");
    // One body a little over the limit of 4096 bytes and one far over it, at 1 MiB before the JSON
    // around it; both must get the same answer.
    for (std::size_t size : {std::size_t{5000}, std::size_t{1} << 20}) {
        auto r = s.post(request("User.setData", {id, std::string(size, 'x')}));
        ASSERT_TRUE(r) << size;
        Json::Value v = parse(r->body);
        // A text of x's is no valid blob either and would give -32602 if it were looked at. The
        // code -32600 shows that the size is judged first.
        EXPECT_EQ(v["error"]["code"].asInt(), -32600) << r->body;
        EXPECT_EQ(v["error"]["message"].asString(), "Request too large.");
    }
    // Right at the limit it is taken.
    EXPECT_EQ(s.call("User.getCountryCode", {})["result"]["countryCode"], "US");
}

TEST(GameServerRequests, NotificationsAndEmptyBatchesGetNoBodyAndBatchesKeepTheirOrder) {
    vqtest::TempDir dir;
    Served s(dir.path());
    // The request has no "id", which makes it a notification: it is carried out but gets no reply
    // object, hence the 204 with an empty body.
    auto none = s.post(R"({"jsonrpc":"2.0","method":"User.getCountryCode","params":[]})");
    ASSERT_TRUE(none);
    EXPECT_EQ(none->status, 204);
    EXPECT_TRUE(none->body.empty());
    // The second call fails on purpose. Its error takes its own place in the array and leaves the
    // first call's result alone.
    auto batch = s.post(R"([{"jsonrpc":"2.0","id":7,"method":"User.getCountryCode","params":[]},)"
                        R"({"jsonrpc":"2.0","id":8,"method":"User.nothing","params":[]}])");
    ASSERT_TRUE(batch);
    Json::Value v = parse(batch->body);
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v[0]["id"], 7);
    EXPECT_EQ(v[0]["result"]["countryCode"], "US");
    EXPECT_EQ(v[1]["id"], 8);
    EXPECT_EQ(v[1]["error"]["code"], -32601);
}

TEST(GameServerListening, OnlyTheLoopbackAddressIsServed) {
    vqtest::TempDir dir;
    Served s(dir.path());
    EXPECT_EQ(s.server->url("/rpc/").rfind("http://127.0.0.1:", 0), 0u);
    ifaddrs* list = nullptr;
    ASSERT_EQ(getifaddrs(&list), 0);
    std::string other;
    for (ifaddrs* a = list; a; a = a->ifa_next) {
        // An interface without an address is listed with a null pointer, so that is tested before
        // the family is read.
        if (!a->ifa_addr || a->ifa_addr->sa_family != AF_INET) continue;
        auto* in = reinterpret_cast<sockaddr_in*>(a->ifa_addr);
        if ((ntohl(in->sin_addr.s_addr) >> 24) == 127) continue;
        char text[INET_ADDRSTRLEN];
        // Copied into a string, which stays valid after the list is freed and the loop's buffer is
        // gone.
        other = inet_ntop(AF_INET, &in->sin_addr, text, sizeof text);
        break;
    }
    freeifaddrs(list);
    if (other.empty()) GTEST_SKIP() << "this machine has no address besides the loopback";
    // Refused, or no answer within two seconds: either way not served.
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    sockaddr_in addr = served(s, other.c_str());
    // The socket does not block, so connect usually returns -1 with EINPROGRESS and the outcome
    // has to be fetched below.
    bool connected = ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    if (!connected && errno == EINPROGRESS) {
        pollfd p{fd, POLLOUT, 0};
        int err = 0;
        socklen_t len = sizeof err;
        // A socket becomes writable when its connection fails as well as when it succeeds, so
        // SO_ERROR decides: 0 means connected. When poll runs into its two seconds it returns 0,
        // and that counts as not connected.
        connected = ::poll(&p, 1, 2000) == 1 && ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) == 0 && err == 0;
    }
    ::close(fd);
    EXPECT_FALSE(connected) << "reached on " << other;
}

TEST(GameServerListening, RepliesLeaveWithoutWaitingForTheClientsAcknowledgement) {
    // A reply is written as a head and a body; with Nagle's algorithm on the
    // body waits for the client's delayed acknowledgement (some 40 ms). The
    // server runs in this process: find its end of a kept-alive connection.
    vqtest::TempDir dir;
    Served s(dir.path());
    ASSERT_TRUE(s.post(request("GameData.getGameConfig", {})));
    // A plain socket and not the HTTP client, because the search below needs this end's own port
    // number.
    int client = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr = served(s, "127.0.0.1");
    ASSERT_EQ(::connect(client, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    const std::string body = request("GameData.getGameConfig", {});
    // HTTP/1.1 without "Connection: close" keeps the connection open after the reply, so the
    // server's end is still there to be examined.
    const std::string head = "POST /rpc/ HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
                             "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n";
    const std::string whole = head + body;
    ASSERT_EQ(::send(client, whole.data(), whole.size(), 0), static_cast<ssize_t>(whole.size()));
    char reply[4096];
    // connect() can succeed while the connection still waits in the listen backlog, when the
    // server has no descriptor for it. A reply proves that it has one.
    ASSERT_GT(::recv(client, reply, sizeof reply, 0), 0);  // the server has accepted and answered
    sockaddr_in mine{};
    socklen_t len = sizeof mine;
    ASSERT_EQ(::getsockname(client, reinterpret_cast<sockaddr*>(&mine), &len), 0);

    int served = -1;
    // Tries the first 4096 descriptor numbers of the process. getpeername fails for those that are
    // closed, are not sockets or have no peer, and they are passed over.
    for (int fd = 0; fd < 4096 && served < 0; ++fd) {
        sockaddr_in peer{};
        socklen_t plen = sizeof peer;
        if (fd == client || ::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &plen) != 0) continue;
        // The two ends mirror each other: if this client sits on port 40000, the server's end is
        // the socket whose peer has port 40000. Both ports are in network byte order, so they
        // compare without conversion.
        if (peer.sin_family == AF_INET && peer.sin_port == mine.sin_port) served = fd;
    }
    ASSERT_GE(served, 0) << "the server's end of the connection";
    int noDelay = 0;
    len = sizeof noDelay;
    ASSERT_EQ(::getsockopt(served, IPPROTO_TCP, TCP_NODELAY, &noDelay, &len), 0);
    // Any value but 0 means the option is on; the variable starts at 0, so the call has to have
    // set it.
    EXPECT_NE(noDelay, 0);
    ::close(client);
}

TEST(GameServerPlayers, ASecondServerOnTheSameFolderFindsTheSamePlayerAndBalance) {
    vqtest::TempDir dir;
    // Kept outside the block, so that the second server can be asked for the same player.
    std::string id;
    {
        Served first(dir.path());
        id = first.newGuest("vqr_mobile_same");
        EXPECT_EQ(first.newGuest("vqr_mobile_same"), id) << "stable per guest";
        EXPECT_NE(first.newGuest("vqr_mobile_samf"), id) << "a guest sharing a prefix is another player";
        EXPECT_TRUE(first.call("User.getData", {id})["result"]["user"].empty()) << "a new player's blob is {}";
        // The blob's coins are kept as sent, never credited.
        EXPECT_TRUE(first.call("User.setData", {id, R"({"coins":{"Value":{"N":"999999"}},"level":{"Value":{"N":"3"}}})"})
                        .isMember("result"));
        // The blob stored just before claims 999999 coins. A sum of exactly 50000 shows that they
        // were not counted.
        Json::Value added = first.call("User.addCoinAndXp", {id, "50000", "4"})["result"];
        EXPECT_EQ(added["coins"], 50000);
        EXPECT_EQ(added["xp"], 4);
        // 50000 - 60000 would be -10000, and the balance stops at 0. The 1234 added next gives
        // 1234, so the missing 10000 are not held back as a debt.
        EXPECT_EQ(first.call("User.addCoinAndXp", {id, "-60000", "0"})["result"]["coins"], 0) << "never below 0";
        EXPECT_EQ(first.call("User.addCoinAndXp", {id, "1234", "0"})["result"]["coins"], 1234);
    }
    // The first server has ended with its block, so everything found from here on was read from
    // the folder.
    Served second(dir.path());
    EXPECT_EQ(second.newGuest("vqr_mobile_same"), id);
    Json::Value user = second.call("User.getData", {id})["result"]["user"];
    // The stored blob still says 999999; the reply puts the balance kept by the credits in its
    // place.
    EXPECT_EQ(user["coins"]["N"], "1234") << "the applied balance, not the blob's";
    EXPECT_EQ(user["xp"]["N"], "4");
    // The level has no counterpart outside the blob and comes back as it was stored.
    EXPECT_EQ(user["level"]["N"], "3");
    EXPECT_FALSE(user["coins"].isMember("Value")) << "\"user\" comes without the Value level";
}

TEST(GameServerPlayers, AFacebookLinkReachesThePlayerByItsPrefixedAndBareId) {
    vqtest::TempDir dir;
    Served s(dir.path());
    std::string id = s.newGuest("vqr_mobile_fb");
    EXPECT_TRUE(s.call("User.syncWithFB", {id, "bis_42"}).isMember("result"));
    EXPECT_TRUE(s.call("User.setCustomData", {"bis_42", R"({"uninstall":{"Value":{"S":"0"}}})"}).isMember("result"));
    // The credit goes in under the linked id and is read under the player's own id on the next
    // line, so both names lead to one balance.
    EXPECT_EQ(s.call("User.addCoinAndXp", {"bis_42", "7", "0"})["result"]["coins"], 7);
    EXPECT_EQ(s.call("User.addCoinAndXp", {id, "0", "0"})["result"]["coins"], 7);
    EXPECT_EQ(s.call("User.getDailyBonus", {"42"})["result"]["remainingTime"], 0);
    // The guest's place is empty here, so the player is found through the Facebook id alone.
    EXPECT_EQ(s.call("User.getGameId", {"", "bis_42", "", "", ""})["result"]["data"]["id"], id);
    // "bis_4" is the beginning of the linked "bis_42"; ids have to match in full.
    EXPECT_EQ(s.call("User.getData", {"bis_4"})["error"]["code"], -32000) << "an id sharing a prefix is no one";
}

TEST(GameServerBonus, TheServersClockDecidesAReset) {
    vqtest::TempDir dir;
    Served s(dir.path());
    std::string id = s.newGuest("vqr_mobile_bonus");
    struct Step {
        // Seconds added to the server's clock before the call; 0 makes the call at the same
        // instant as the one before.
        double advance;
        const char* method;
        int remaining;  // -1: the call is refused as too early
    };
    // The time left is rounded up. 1799.5 s after the reset 1800.5 s remain and 1801 is reported;
    // 1800 s later half a second remains and is reported as 1, so 0 is not shown too early. The
    // reset is still refused then and works once that half second has passed. In the same way the
    // daily reset is refused after 86399 s and taken one second later, so a refused try does not
    // start the wait again.
    const Step steps[] = {
        {0, "User.getHourlyBonus", 0},       {0, "User.resetHourlyBonus", 3600}, {0, "User.resetHourlyBonus", -1},
        {1799.5, "User.getHourlyBonus", 1801}, {1800, "User.getHourlyBonus", 1},   {0, "User.resetHourlyBonus", -1},
        {0.5, "User.resetHourlyBonus", 3600}, {0, "User.getDailyBonus", 0},      {0, "User.resetDailyBonus", 86400},
        {86399, "User.resetDailyBonus", -1},  {1, "User.resetDailyBonus", 86400},
    };
    for (const Step& step : steps) {
        // Loading and storing separately is enough, since no other thread writes the clock.
        s.clock = s.clock.load() + step.advance;
        Json::Value v = s.call(step.method, {id});
        if (step.remaining < 0) {
            EXPECT_EQ(v["error"]["code"], -32001) << step.method;
        } else {
            EXPECT_EQ(v["result"]["remainingTime"].asInt(), step.remaining) << step.method;
        }
    }
}

TEST(GameServerConfiguration, TheDataFoldersOwnFilesReplaceTheBuiltInOnes) {
    vqtest::TempDir dir;
    Served s(dir.path());
    Json::Value config = s.call("GameData.getGameConfig", {"1.6", "android"})["result"]["gameConfig"];
    EXPECT_EQ(config["forceUpdate"], 0);
    // The link is made from the running server's address, so it follows whatever port the server
    // has.
    EXPECT_EQ(config["config"]["inhouseLink"].asString(), s.server->url("/tracker"));
    Json::Value data = s.call("GameData.getGameData", {})["result"];
    EXPECT_TRUE(data["content"]["payTableJacksOrBetter"].isArray()) << "the packaged game data";
    {
        std::FILE* f = std::fopen(dir.file("GameConfig.json").c_str(), "w");
        std::fputs(R"({"forceUpdate":0,"config":{"isMaintenance":1,"maintenanceTitle":"Back soon"}})", f);
        // The file has to be closed before the next request, because text still in the stdio
        // buffer would not be seen by the server.
        std::fclose(f);
        f = std::fopen(dir.file("GameData.json").c_str(), "w");
        std::fputs(R"({"content":{"mobiledefaults":[{"hourlyBonus":7,"coin":9}]}})", f);
        std::fclose(f);
    }
    // The same server answers with the new content, so the files are looked at while it runs and
    // no restart is needed.
    config = s.call("GameData.getGameConfig", {"1.6", "android"})["result"]["gameConfig"];
    EXPECT_EQ(config["config"]["maintenanceTitle"], "Back soon");
    EXPECT_EQ(s.call("GameData.getGameData", {})["result"]["content"]["mobiledefaults"][0]["coin"], 9);
    std::FILE* f = std::fopen(dir.file("GameConfig.json").c_str(), "w");
    std::fputs("{broken", f);
    std::fclose(f);
    config = s.call("GameData.getGameConfig", {"1.6", "android"})["result"]["gameConfig"];
    // The valid file before had set this to 1. A 0 shows that the broken file neither leaves the
    // previous settings in force nor turns the call into an error.
    EXPECT_EQ(config["config"]["isMaintenance"], 0) << "an unreadable file gives the built-in configuration";
}

TEST(GameServerAssets, TheAchievementBundleIsServedAndNothingOutsideItsFolder) {
    vqtest::TempDir dir;
    // The default options name the folder of the assets. Just the data folder is replaced, so the
    // test does not write to the player data of a normal run.
    GameServerOptions o = GameServer::defaultOptions();
    o.dataFolder = dir.path();
    GameServer server(o);
    std::string error;
    ASSERT_TRUE(server.start(error)) << error;
    httplib::Client client("127.0.0.1", server.port());
    auto zip = client.Get("/assets/DownloadedAchievementAssets.zip");
    ASSERT_TRUE(zip);
    EXPECT_EQ(zip->status, 200);
    // Zip files begin with these two letters, so this is the archive itself and not an error page
    // sent with status 200.
    EXPECT_EQ(zip->body.substr(0, 2), "PK");
    // A zip archive stores its file names uncompressed, so the name can be searched for in the raw
    // bytes.
    EXPECT_NE(zip->body.find("downloadedAchievementItems-hd.png"), std::string::npos);
    // The step out of the folder is tried plainly and with its dots percent-encoded, in case a
    // check is made before the path is decoded. Both get the same 404 as a file that does not
    // exist, so the reply does not tell whether the target is there.
    for (const char* path : {"/assets/../CMakeCache.txt", "/assets/%2e%2e/CMakeCache.txt", "/assets/nothing.zip"}) {
        auto r = client.Get(path);
        ASSERT_TRUE(r) << path;
        EXPECT_EQ(r->status, 404) << path;
    }
}

TEST(GameServerThreads, ManyClientsAtOnceEachGetTheirOwnAnswers) {
    vqtest::TempDir dir;
    Served s(dir.path());
    std::string id = s.newGuest("vqr_mobile_many");
    std::vector<std::thread> clients;
    std::atomic<int> good{0};
    for (int c = 0; c < 8; ++c) {
        // The references stay valid because the threads are joined before the test's variables go.
        // Each thread has its own client, so the requests really reach the server side by side.
        clients.emplace_back([&] {
            httplib::Client client("127.0.0.1", s.server->port());
            client.set_read_timeout(20);
            for (int i = 0; i < 10; ++i) {
                auto r = client.Post("/rpc/", request("User.addCoinAndXp", {id, "1", "1"}), "application/json");
                if (r && r->body.find("\"coins\"") != std::string::npos) ++good;
            }
        });
    }
    for (std::thread& t : clients) t.join();
    // 8 clients with 10 requests each.
    EXPECT_EQ(good.load(), 80);
    Json::Value last = s.call("User.addCoinAndXp", {id, "0", "0"})["result"];
    // Every request adds 1. If two of them read the same balance before writing it back, the sum
    // would come out below 80 although each client got an answer.
    EXPECT_EQ(last["coins"], 80) << "no delta lost or doubled";
    EXPECT_EQ(last["xp"], 80);
}

TEST(GameServerLog, NamesMethodsAndOutcomesButNoIdOrAddress) {
    vqtest::TempDir dir;
    Served s(dir.path());
    // The capture begins once the server is running, so what it prints at its start is not part of
    // the check.
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    // A guest name, a Facebook id and a mail address go in together, each with a part that can be
    // looked for in the log afterwards.
    std::string id = s.call("User.getGameId", {"vqr_mobile_private-42", "bis_31337", "", "", "someone@mail.invalid"})
                         ["result"]["data"]["id"].asString();
    s.call("User.getData", {"bis_31337"});
    s.call("User.getData", {"vq-unknown-player"});
    // The coins are invalid on purpose, so that the log also has to deal with a refused call that
    // names a real player.
    s.call("User.addCoinAndXp", {id, "x", "0"});
    std::string out = testing::internal::GetCapturedStderr() + testing::internal::GetCapturedStdout();
    // Makes sure that something was logged at all; with an empty log the searches below would pass
    // without proving anything.
    EXPECT_NE(out.find("User.getGameId"), std::string::npos) << out;
    // The player id handed out by the server is on the list too, not just the data the client
    // sent.
    for (const std::string& personal : {std::string("private-42"), std::string("31337"), std::string("someone@"),
                                        std::string("vq-unknown-player"), id})
        EXPECT_EQ(out.find(personal), std::string::npos) << personal << " in " << out;
}

TEST(GameServerTracker, TheInHouseTrackerIsMountedAndKeepsItsRecordsInTheDataFolder) {
    vqtest::TempDir dir;
    const std::string record = R"({"app_id":"a","user_id":"u","platform":"Android","category":"economy",)"
                               R"("action":"source","opt_label":"l","opt_value1":"1","opt_value2":"",)"
                               R"("opt_value3":"","coins":"5","xp":"0","other":"Android"})";
    {
        Served s(dir.path());
        // The tracker takes a form field whose value is a JSON array, here with one record, and
        // not a JSON body as "/rpc/" does.
        auto r = s.client->Post("/tracker", httplib::Params{{"OstreAnalyticsTracker", "[" + record + "]"}});
        ASSERT_TRUE(r);
        EXPECT_EQ(r->body.substr(0, 1), "1") << r->body;
        // ASSERT, because the next line goes through the pointer.
        ASSERT_NE(s.server->tracker(), nullptr);
        EXPECT_EQ(s.server->tracker()->records().size(), 1u);
    }
    // The server that received the record is gone, so the one found here was read back from the
    // data folder.
    Served again(dir.path());
    EXPECT_EQ(again.server->tracker()->records().size(), 1u) << "kept across runs";
}
