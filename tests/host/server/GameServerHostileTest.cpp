// The local game server against hostile clients: raw sockets on 127.0.0.1,
// every loop bounded in count and time.
#include "GameServer.h"
#include "GameServerRequests.h"
#include "TempDir.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <json/json.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using vqserver::GameServer;
using vqserver::GameServerOptions;

Json::Value parse(const std::string& text) { return vqtest::parsedJson(text); }

std::string call(const std::string& method, const std::vector<std::string>& params, int id = 1) {
    return vqtest::gameServerCall(method, params, id);
}

// Each header line in `extra` must end in its own CRLF. The blank line that ends the head is added
// here, so an empty `extra` gives a complete head that states neither a Content-Length nor a
// chunked body.
std::string head(const std::string& path, const std::string& extra) {
    return "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n" + extra + "\r\n";
}

// The stated length is the body's exact size in bytes, so several of these can be joined into one
// send and the server can still tell where each ends.
std::string post(const std::string& body) {
    return head("/rpc/", "Content-Length: " + std::to_string(body.size()) + "\r\n") + body;
}

// The data folder starts out empty in these tests, so game data comes from the packaged file in
// the source tree. A test that needs another limit changes the returned options before it builds
// the server from them.
GameServerOptions optionsIn(const std::string& folder) {
    GameServerOptions o;
    o.dataFolder = folder;
    o.gameDataFile = VQ_SOURCE_DIR "/assets/GameData.json";
    return o;
}

struct Served {
    // gtest's ASSERT macros cannot be used in a constructor, so a failed start is recorded as a
    // failure and the test body still runs on.
    explicit Served(GameServerOptions o) : server(std::make_unique<GameServer>(std::move(o))) {
        std::string error;
        EXPECT_TRUE(server->start(error)) << error;
    }
    std::unique_ptr<GameServer> server;
};

// A raw connection to the server's port.
class Raw {
public:
    explicit Raw(int port) : fd_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(static_cast<std::uint16_t>(port));
        inet_pton(AF_INET, "127.0.0.1", &addr.sin_addr);
        // The kernel can complete a connection from the listen backlog before the server accepts
        // it. A true result here therefore does not show that the server has taken the connection
        // up, which is why some tests sleep afterwards.
        connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    }
    ~Raw() { ::close(fd_); }
    // The destructor closes the descriptor, so a copy would close it twice, perhaps after the
    // number has been given to another socket. Tests that need many connections hold them by
    // unique_ptr.
    Raw(const Raw&) = delete;
    Raw& operator=(const Raw&) = delete;

    bool connected() const { return connected_; }
    // Sends within `ms`; false when the peer stopped taking bytes or closed.
    bool send(const std::string& data, int ms = 2000) {
        std::size_t sent = 0;
        // The deadline is fixed once, so partial sends and retries all share the same `ms` and
        // cannot stretch it.
        auto end = Clock::now() + std::chrono::milliseconds(ms);
        while (sent < data.size()) {
            pollfd p{fd_, POLLOUT, 0};
            int left = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count());
            // poll also returns 1 for an error or a hang-up on the socket; the send that follows
            // then reports it. A remainder under one millisecond is cut to 0 and counts as time
            // out.
            if (left <= 0 || ::poll(&p, 1, left) != 1) return false;
            // MSG_NOSIGNAL turns a write to a closed connection into an error return, where
            // SIGPIPE would end the whole test process. MSG_DONTWAIT keeps this blocking socket
            // from waiting past the deadline when the data is larger than the free buffer space.
            ssize_t n = ::send(fd_, data.data() + sent, data.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
            if (n <= 0) return false;
            sent += static_cast<std::size_t>(n);
        }
        return true;
    }
    // Reads until `done` holds for what came, the peer closes or `ms` pass.
    template <class Done>
    std::string readUntil(Done done, int ms) {
        auto end = Clock::now() + std::chrono::milliseconds(ms);
        // `got_` gathers everything since the connection opened, so `done` is tested against
        // earlier bytes too and may hold before anything is read. On a time out the text so far is
        // returned, and the caller has to check it.
        while (!done(got_) && !closed_) {
            int left = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count());
            pollfd p{fd_, POLLIN, 0};
            if (left <= 0 || ::poll(&p, 1, left) != 1) break;
            char data[65536];
            ssize_t n = ::recv(fd_, data, sizeof data, 0);
            // An orderly end (0) and an error such as a reset (-1) both count as closed by the
            // peer.
            if (n <= 0) closed_ = true;
            else got_.append(data, static_cast<std::size_t>(n));
        }
        return got_;
    }
    // Everything until the peer closes (true) or `ms` pass (false).
    bool closedWithin(int ms) {
        // The condition never holds, so the loop ends by the close or by the time limit. What
        // arrives on the way is still added to `got_`.
        readUntil([](const std::string&) { return false; }, ms);
        return closed_;
    }
    const std::string& got() const { return got_; }

private:
    int fd_;
    bool connected_ = false;
    bool closed_ = false;
    std::string got_;
};

int countOf(const std::string& text, const std::string& what) {
    int n = 0;
    // The search goes on one character after the start of the last match, so overlapping matches
    // count: "aa" is found twice in "aaa".
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

} // namespace

TEST(GameServerHostile, AnEndlessChunkedBodyIsCutOffAtTheLimitAndTheConnectionCloses) {
    vqtest::TempDir dir;
    GameServerOptions o = optionsIn(dir.path());
    o.maxBodyBytes = 64 * 1024;
    Served s(o);
    struct Case {
        const char* what;
        const char* path;
        // Either the message of the JSON-RPC error or the HTTP status, whichever the path answers
        // with; it is looked for anywhere in the reply.
        const char* expected;
    };
    const Case cases[] = {
        {"rpc", "/rpc/", "Request too large."},
        {"rpc without its slash", "/rpc", "Request too large."},
        {"tracker", "/tracker", "413"},
        {"no such route", "/nothing", "413"},
    };
    for (const Case& c : cases) {
        Raw raw(s.server->port());
        ASSERT_TRUE(raw.connected());
        ASSERT_TRUE(raw.send(head(c.path, "Transfer-Encoding: chunked\r\n"))) << c.what;
        // Sixteen times the limit in chunks of 4 KiB, never ended: a bounded
        // server stops taking bytes and answers long before.
        const std::string chunk = "1000\r\n" + std::string(4096, '[') + "\r\n";
        // The loop needs no body, as the send is its condition. A false return means the server
        // stopped taking bytes, which is a proper outcome here and so is not asserted. The chunk's
        // size line is hexadecimal: 1000 stands for the 4096 bytes that follow.
        for (int i = 0; i < 256 && raw.send(chunk, 500); ++i) {
        }
        std::string reply = raw.readUntil([&c](const std::string& r) { return r.find(c.expected) != std::string::npos; }, 5000);
        EXPECT_NE(reply.find(c.expected), std::string::npos) << c.what << ": " << reply;
        // The body has no end, so there is no place in the stream where a next request could
        // begin. The reply alone is not enough; the connection has to go as well.
        EXPECT_TRUE(raw.closedWithin(5000)) << c.what;
    }
}

TEST(GameServerHostile, APostWithoutALengthIsRefusedAtOnce) {
    vqtest::TempDir dir;
    Served s(optionsIn(dir.path()));
    for (const char* path : {"/rpc/", "/tracker"}) {
        Raw raw(s.server->port());
        // With an empty `extra` the head announces no body at all, yet body bytes follow it.
        ASSERT_TRUE(raw.send(head(path, "") + call("User.getCountryCode", {})));
        auto start = Clock::now();
        std::string reply = raw.readUntil([](const std::string& r) { return r.find("\r\n\r\n") != std::string::npos; }, 5000);
        // rfind with position 0 matches at the very start or not at all, so this is a test for a
        // prefix.
        EXPECT_EQ(reply.rfind("HTTP/1.1 411", 0), 0u) << path << ": " << reply;
        EXPECT_TRUE(raw.closedWithin(5000)) << path;
        // Three seconds is less than the five allowed to each read above, so a server that first
        // waits a while for more bytes fails here even if its answer is right.
        EXPECT_LT(Clock::now() - start, std::chrono::seconds(3)) << path;
    }
}

TEST(GameServerHostile, IdleAndHalfSentConnectionsLeaveANormalRequestAnswered) {
    vqtest::TempDir dir;
    Served s(optionsIn(dir.path()));
    // Declared after the server, so the connections are closed before the server is destroyed.
    // Until then all of them stay open, also during the normal request.
    std::vector<std::unique_ptr<Raw>> hostile;
    for (int i = 0; i < 100; ++i) {
        hostile.push_back(std::make_unique<Raw>(s.server->port()));
        ASSERT_TRUE(hostile.back()->connected());
        // Every other one has sent half a head and stops there.
        if (i % 2) {
            // The blank line that ends a head is missing, so for these 50 connections (the odd
            // values of i) the request is still incomplete.
            ASSERT_TRUE(hostile.back()->send("POST /rpc/ HTTP/1.1\r\nHost: 127.0.0.1\r\n"));
        }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // all of them accepted by now
    httplib::Client client("127.0.0.1", s.server->port());
    client.set_connection_timeout(5);
    client.set_read_timeout(5);
    auto start = Clock::now();
    auto r = client.Post("/rpc/", call("User.getCountryCode", {}), "application/json");
    auto took = Clock::now() - start;
    // If the idle connections held up the server, the client would give up after its five seconds
    // and the result would be empty.
    ASSERT_TRUE(r);
    EXPECT_NE(r->body.find("\"US\""), std::string::npos) << r->body;
    EXPECT_LT(took, std::chrono::seconds(5));
}

TEST(GameServerHostile, PipelinedRequestsAreEachAnsweredInOrder) {
    vqtest::TempDir dir;
    Served s(optionsIn(dir.path()));
    Raw raw(s.server->port());
    std::string three;
    // All three requests go out in one send before any reply is read, so the server must find the
    // second and third in bytes it may have read along with the first.
    for (int id = 1; id <= 3; ++id) three += post(call("User.getCountryCode", {}, id));
    ASSERT_TRUE(raw.send(three));
    // Waiting for the three bodies and not for three status lines matters, because the last body
    // can arrive after its head.
    std::string replies = raw.readUntil([](const std::string& r) { return countOf(r, "\"US\"") >= 3; }, 5000);
    ASSERT_EQ(countOf(replies, "HTTP/1.1 200"), 3) << replies;
    std::size_t one = replies.find("\"id\":1"), two = replies.find("\"id\":2"), third = replies.find("\"id\":3");
    // Checking the third position is enough: npos is the largest value, so a missing first or
    // second id fails one of the two comparisons below.
    ASSERT_NE(third, std::string::npos) << replies;
    EXPECT_LT(one, two);
    EXPECT_LT(two, third);
}

TEST(GameServerHostile, ABatchOverTheLimitIsOneInvalidRequestError) {
    vqtest::TempDir dir;
    Served s(optionsIn(dir.path()));
    auto batchOf = [](int n) {
        std::string b = "[";
        // The ids run from 0 to n - 1, and a comma goes before each call except the first.
        for (int i = 0; i < n; ++i) b += (i ? "," : "") + call("User.getCountryCode", {}, i);
        return b + "]";
    };
    struct Case {
        int calls;
        bool whole;
    };
    // 100 and 101 calls stand on either side of the limit, and 10000 is far past it.
    for (Case c : {Case{1, true}, Case{100, true}, Case{101, false}, Case{10000, false}}) {
        Json::Value v = parse(s.server->processRpc(batchOf(c.calls)));
        if (c.whole) {
            ASSERT_TRUE(v.isArray()) << c.calls;
            EXPECT_EQ(v.size(), static_cast<unsigned>(c.calls));
            // The last element holds a real answer, so the batch was carried out to its end and
            // not merely given an array of the right size.
            EXPECT_EQ(v[c.calls - 1]["result"]["countryCode"], "US");
        } else {
            ASSERT_TRUE(v.isObject()) << c.calls;
            EXPECT_EQ(v["error"]["code"], -32600) << c.calls;
            // The error belongs to the batch as a whole, so it carries no call's id.
            EXPECT_TRUE(v["id"].isNull());
        }
    }
}

TEST(GameServerHostile, ALongBatchHoldsOthersBackForOneCallAtMost) {
    vqtest::TempDir dir;
    GameServerOptions o = optionsIn(dir.path());
    // Written on the batch's thread while the test reads it, hence atomic. It is declared before
    // the server, whose hook refers to it, so it outlives the server.
    std::atomic<int> applied{0};
    // Each credit takes 20 ms, as a slow disk would.
    o.applied = [&applied](const std::string&, long long) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        // Counted after the sleep, so the number moves when a credit's slow part is over.
        ++applied;
    };
    Served s(o);
    std::string id = parse(s.server->processRpc(call("User.getGameId", {"vqr_mobile_batch", "", "", "", ""})))
                         ["result"]["data"]["id"].asString();
    ASSERT_FALSE(id.empty());
    std::string batch = "[";
    // One hundred credits of one coin at 20 ms each keep the batch busy for about two seconds,
    // longer than the three rounds below need.
    for (int i = 0; i < 100; ++i) batch += (i ? "," : "") + call("User.addCoinAndXp", {id, "1", "0"}, i);
    batch += "]";
    std::thread longBatch([&] { s.server->processRpc(batch); });
    // Waits up to a second (500 times 2 ms) for the first credit, so that the questions below are
    // put while the batch is running.
    for (int i = 0; i < 500 && applied.load() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    // Asked three times while the batch runs, each answered after one or two more of its calls.
    for (int round = 0; round < 3; ++round) {
        int asked = applied.load();
        std::string other = s.server->processRpc(call("User.getCountryCode", {}));
        int answered = applied.load();
        // EXPECT and not ASSERT while the thread runs: an early return would destroy a joinable
        // std::thread, which ends the process.
        EXPECT_NE(other.find("\"US\""), std::string::npos);
        // With 5 credits counted before the question, 6 or 7 after it pass. A server that held its
        // lock for the whole batch would answer with the count at 100.
        EXPECT_LE(answered - asked, 2) << "the other call waited for " << answered - asked << " calls of the batch";
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
    longBatch.join();
    // A credit of 0 reads the balance without moving it: 100 calls of one coin each.
    Json::Value last = parse(s.server->processRpc(call("User.addCoinAndXp", {id, "0", "0"})));
    EXPECT_EQ(last["result"]["coins"], 100);
}

TEST(GameServerHostile, GameDataIsReadAgainOnlyWhenItsFileChanges) {
    vqtest::TempDir dir;
    Served s(optionsIn(dir.path()));
    const std::string file = dir.file("GameData.json");
    auto version = [&s] {
        return parse(s.server->processRpc(call("GameData.getGameData", {})))["result"]["content"]["version"].asString();
    };
    vqtest::writeFile(file, R"({"content":{"version":"one"}})");
    EXPECT_EQ(version(), "one");
    struct stat before {};
    ASSERT_EQ(::stat(file.c_str(), &before), 0);
    // The same size and time: the server answers what it read before.
    vqtest::writeFile(file, R"({"content":{"version":"two"}})");
    // utimensat takes the access time first and the modification time second. "one" and "two" are
    // equally long, so with the old times put back only the content differs.
    const timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
    EXPECT_EQ(version(), "one");
    // Another size: read again; and gone: the packaged data.
    vqtest::writeFile(file, R"({"content":{"version":"second"}})");
    EXPECT_EQ(version(), "second");
    ASSERT_EQ(::unlink(file.c_str()), 0);
    // The packaged version may change with the asset file, so the test asks only that the deleted
    // file's answer is gone.
    EXPECT_NE(version(), "second");
}

TEST(GameServerHostile, TheTrackerKeepsNothingOfAPostOnceStored) {
    vqtest::TempDir dir;
    Served s(optionsIn(dir.path()));
    // The label alone is 100 KiB, so each post has a large body that would be noticed if it were
    // kept.
    const std::string record = R"({"app_id":"a","user_id":"u","platform":"Android","category":"economy",)"
                               R"("action":"source","opt_label":")" + std::string(100 * 1024, 'l') +
                               R"(","opt_value1":"1","opt_value2":"","opt_value3":"","coins":"5","xp":"0","other":"x"})";
    httplib::Client client("127.0.0.1", s.server->port());
    client.set_read_timeout(20);
    for (int i = 0; i < 5; ++i) {
        auto r = client.Post("/tracker", httplib::Params{{"OstreAnalyticsTracker", "[" + record + "]"}});
        ASSERT_TRUE(r);
        EXPECT_EQ(r->body, "1");
    }
    EXPECT_EQ(s.server->tracker()->records().size(), 5u);
    // The five records stay while the list of posts is empty, so memory does not grow with the
    // size of the bodies received.
    EXPECT_TRUE(s.server->tracker()->posts().empty()) << "bodies kept after their transaction";
}

TEST(GameServerHostile, AHeadSentALineAtATimeIsCutOffAtTheReadTimeOut) {
    vqtest::TempDir dir;
    GameServerOptions o = optionsIn(dir.path());
    // The lines below come 200 ms apart, well inside this limit. A time out that started again
    // with each line would not fire, so the limit has to cover the head as a whole.
    o.readTimeout = 1;
    Served s(o);
    std::vector<std::unique_ptr<Raw>> slow;
    for (int i = 0; i < 10; ++i) slow.push_back(std::make_unique<Raw>(s.server->port()));
    auto start = Clock::now();
    int open = 10;
    // A header line each 200 ms for at most 6 s: every one is closed on the way.
    for (int round = 0; round < 30 && open > 0; ++round) {
        // Counted afresh in each round, so the loop ends with the first round in which no
        // connection takes its line.
        open = 0;
        for (auto& raw : slow) {
            // None of these lines is the blank one, so the head stays unfinished however many are
            // sent.
            std::string line = round == 0 ? "POST /rpc/ HTTP/1.1\r\n" : "X-Slow-" + std::to_string(round) + ": 1\r\n";
            // The kernel may still accept one line after the server has closed, and the reset it
            // brings back makes a later send fail. The six seconds leave room for that extra
            // round.
            if (raw->send(line, 100) && !raw->closedWithin(0)) ++open;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    EXPECT_EQ(open, 0);
    // The lower bound shows that the connections were given their time and not refused at the
    // start. It lies a little under one second because they were opened just before the clock was
    // read.
    EXPECT_GT(Clock::now() - start, std::chrono::milliseconds(900));
}

TEST(GameServerHostile, ConnectionsPastTheCapAreRefusedAtOnce) {
    vqtest::TempDir dir;
    GameServerOptions o = optionsIn(dir.path());
    o.maxConnections = 4;
    Served s(o);
    std::vector<std::unique_ptr<Raw>> idle;
    for (int i = 0; i < 4; ++i) idle.push_back(std::make_unique<Raw>(s.server->port()));
    // The server must have accepted and counted all four before the fifth connection arrives, or
    // the fifth could take a free place.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    Raw extra(s.server->port());
    ASSERT_TRUE(extra.send(post(call("User.getCountryCode", {}))));
    // Twelve characters are the length of "HTTP/1.1 503", so the reading stops as soon as the
    // status is known.
    EXPECT_EQ(extra.readUntil([](const std::string& r) { return r.size() >= 12; }, 3000).substr(0, 12), "HTTP/1.1 503");
    EXPECT_TRUE(extra.closedWithin(3000));
    idle.clear();
    // Closing happens on this side first; the server needs a moment to notice it and give the
    // places back. The next request shows that it did.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    Raw again(s.server->port());
    ASSERT_TRUE(again.send(post(call("User.getCountryCode", {}))));
    EXPECT_NE(again.readUntil([](const std::string& r) { return r.find("\"US\"") != std::string::npos; }, 3000).find("\"US\""),
              std::string::npos);
}
