// The local game server under hostile clients, on 127.0.0.1: a normal
// request's latency with 100 idle connections open, "GameData.getGameData"
// calls per second, how long a 100-call batch of credits holds back another
// player's call, and the memory that an oversized chunked body and a run of
// large tracker posts take (allocation peaks while the server works).
//
// Run it with the diagnostics out of the way: bench_game_server_hostile 2>/dev/null
#include "AllocationCounter.h"
#include "GameServer.h"
#include "GameServerRequests.h"
#include "Spread.h"
#include "TempDir.h"

#include <benchmark/benchmark.h>
#include <httplib.h>
#include <json/json.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

std::string call(const std::string& method, const std::vector<std::string>& params, int id = 1) {
    return vqtest::gameServerCall(method, params, id);
}

// Keeps the fraction of a millisecond, which short calls need.
double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A running server on a temporary folder of its own, so no benchmark sees another's players. The
// folder is declared before the server, and members are destroyed in reverse order, so the server
// goes first and the folder it writes to after it.
struct Served {
    explicit Served(std::function<void(const std::string&, long long)> applied = {}) {
        vqserver::GameServerOptions o;
        o.applied = std::move(applied);
        o.dataFolder = dir.path();
        o.gameDataFile = VQ_SOURCE_DIR "/assets/GameData.json";
        server = std::make_unique<vqserver::GameServer>(o);
        std::string error;
        // Without a server there is nothing to measure, so the process ends here in every build
        // type, as an assert would not.
        if (!server->start(error)) std::abort();
    }
    vqtest::TempDir dir;
    std::unique_ptr<vqserver::GameServer> server;
};

// Returns a blocking socket that the caller owns and must close.
int connectTo(int port) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<std::uint16_t>(port));
    inet_pton(AF_INET, "127.0.0.1", &addr.sin_addr);
    ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    return fd;
}

// Sends for at most `ms`; false once the peer takes no more.
bool sendFor(int fd, const std::string& data, int ms) {
    std::size_t sent = 0;
    // One deadline covers the whole buffer, not each send: with ms = 1000 and 400 ms gone, the
    // next poll waits 600 ms at most.
    auto end = Clock::now() + std::chrono::milliseconds(ms);
    while (sent < data.size()) {
        pollfd p{fd, POLLOUT, 0};
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
        if (left <= 0 || ::poll(&p, 1, static_cast<int>(left)) != 1) return false;
        // MSG_NOSIGNAL turns a write to a closed connection into an error return; the SIGPIPE it
        // would raise otherwise ends the process. MSG_DONTWAIT keeps a full socket buffer from
        // blocking past the deadline.
        ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n <= 0 && errno != EAGAIN) return false;
        if (n > 0) sent += static_cast<std::size_t>(n);
    }
    return true;
}

void BM_LatencyWith100IdleConnections(benchmark::State& state) {
    Served s;
    std::vector<double> ms;
    for (auto _ : state) {
        std::vector<int> idle;
        // These connections never send a byte. They are opened anew for each sample and closed
        // after it, so samples do not pile up connections.
        for (int i = 0; i < 100; ++i) idle.push_back(connectTo(s.server->port()));
        // Leaves the server time to take up the idle connections before the clock starts.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        httplib::Client client("127.0.0.1", s.server->port());
        client.set_read_timeout(30);
        auto start = Clock::now();
        auto r = client.Post("/rpc/", call("User.getCountryCode", {}), "application/json");
        // A failed request is recorded as -1, which no real latency can be.
        ms.push_back(r ? msSince(start) : -1);
        for (int fd : idle) ::close(fd);
    }
    vqbench::reportSpread(state, "latency_ms", ms);
}
// The fixed count gives five samples. Real time is used because the server works on other threads,
// whose CPU time the benchmark's thread does not show.
BENCHMARK(BM_LatencyWith100IdleConnections)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_GameDataCallsPerSecond(benchmark::State& state) {
    Served s;
    httplib::Client client("127.0.0.1", s.server->port());
    // One connection serves all the calls, so the rate is not that of opening connections.
    client.set_keep_alive(true);
    client.set_tcp_nodelay(true);  // as the game's own client
    const std::string body = call("GameData.getGameData", {});
    std::vector<double> rates;
    for (auto _ : state) {
        auto start = Clock::now();
        int calls = 0;
        // A sample lasts about a second, or 20000 calls if those come first.
        while (msSince(start) < 1000 && calls < 20000) {
            if (client.Post("/rpc/", body, "application/json")) ++calls;
        }
        // Divides by the time really taken, as the last call may end past the second: 5000 calls
        // in 1003 ms give about 4985 per second. Failed calls add time but no count.
        rates.push_back(calls * 1000.0 / msSince(start));
    }
    vqbench::reportSpread(state, "calls_per_s", rates);
}
BENCHMARK(BM_GameDataCallsPerSecond)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BatchHoldsAnotherCall(benchmark::State& state) {
    // Declared before the server, whose callback refers to it, so it is destroyed after the
    // server. It is atomic because the batch's thread raises it while this one reads it.
    std::atomic<int> credited{0};
    Served s([&credited](const std::string&, long long) { ++credited; });
    Json::Value v;
    // This benchmark calls processRpc directly, so neither HTTP nor sockets are part of its times.
    // The player's id for the credits comes from the server's own reply.
    Json::Reader().parse(s.server->processRpc(call("User.getGameId", {"vqr_mobile_bench", "", "", "", ""})), v);
    const std::string id = v["result"]["data"]["id"].asString();
    std::string batch = "[";
    // The calls carry the ids 0 to 99, and each credits one coin to the same player.
    for (int i = 0; i < 100; ++i) batch += (i ? "," : "") + call("User.addCoinAndXp", {id, "1", "0"}, i);
    batch += "]";
    std::vector<double> held, whole;
    for (auto _ : state) {
        // Reset before the thread starts; otherwise the count left by the previous batch would end
        // the wait below at once.
        credited = 0;
        auto start = Clock::now();
        std::thread longBatch([&] { s.server->processRpc(batch); });
        // Asked once the batch is under way.
        while (credited.load() == 0 && msSince(start) < 10000) std::this_thread::yield();
        // The wait above gives up after 10 s, and then the call is timed even though no credit was
        // seen.
        auto asked = Clock::now();
        s.server->processRpc(call("User.getCountryCode", {}));
        held.push_back(msSince(asked));
        longBatch.join();
        // Taken after the join, so it spans the whole batch, with the other call inside it. An
        // other_call_ms close to batch_ms means the call had to wait for the batch; a small
        // fraction of it means it was let in between.
        whole.push_back(msSince(start));
    }
    vqbench::reportSpread(state, "other_call_ms", held);
    vqbench::reportSpread(state, "batch_ms", whole);
}
BENCHMARK(BM_BatchHoldsAnotherCall)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

// 32 MiB of chunks to "/rpc/" that the server should stop taking at 1 MiB.
void BM_ChunkedBodyMemory(benchmark::State& state) {
    Served s;
    // The size line is hexadecimal: 10000 is 65536, the length of the string, and the two must
    // change together. 512 such chunks make the 32 MiB.
    const std::string chunk = "10000\r\n" + std::string(65536, '[') + "\r\n";
    std::vector<double> peak;
    for (auto _ : state) {
        // Starts after the chunk is built, so the client's own 64 KiB buffer is not allocated
        // within the measured stretch.
        vqbench::startTracking();
        int fd = connectTo(s.server->port());
        sendFor(fd, "POST /rpc/ HTTP/1.1\r\nHost: 127.0.0.1\r\nTransfer-Encoding: chunked\r\n\r\n", 1000);
        // The sending is in the condition: the loop ends at the first chunk that fails or is not
        // taken within a second.
        for (int i = 0; i < 512 && sendFor(fd, chunk, 1000); ++i) {
        }
        // The empty chunk ends the body. The result is ignored, since the server may have hung up
        // already.
        sendFor(fd, "0\r\n\r\n", 1000);
        char reply[4096];
        pollfd p{fd, POLLIN, 0};
        // Waits for a reply or a hang-up, since poll reports both as readable; the content does
        // not matter.
        if (::poll(&p, 1, 10000) == 1) ::recv(fd, reply, sizeof reply, 0);
        ::close(fd);
        // The server's threads may still be finishing the request, and what they allocate after
        // stopTracking would not be counted.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        peak.push_back(static_cast<double>(vqbench::stopTracking().peakBytes) / (1 << 20));
    }
    vqbench::reportSpread(state, "peak_MiB", peak);
}
BENCHMARK(BM_ChunkedBodyMemory)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

// 40 tracker posts of 500 KB each: what stays is what the peak shows.
void BM_TrackerPostsMemory(benchmark::State& state) {
    Served s;
    // Only opt_label is long; the other fields are tiny, so a post is hardly larger than its
    // 500000 letters.
    const std::string record = R"({"app_id":"a","user_id":"u","platform":"Android","category":"economy",)"
                               R"("action":"source","opt_label":")" + std::string(500 * 1000, 'l') +
                               R"(","opt_value1":"1","opt_value2":"","opt_value3":"","coins":"5","xp":"0","other":"x"})";
    const std::string body = "OstreAnalyticsTracker=[" + record + "]";
    httplib::Client client("127.0.0.1", s.server->port());
    std::vector<double> peak;
    for (auto _ : state) {
        vqbench::startTracking();
        // Together the posts carry 20 million bytes, about 19 MiB. A server that kept them all
        // would peak at least that high, while one that lets each go stays near the cost of a
        // single post.
        for (int i = 0; i < 40; ++i) client.Post("/tracker", body, "application/x-www-form-urlencoded");
        peak.push_back(static_cast<double>(vqbench::stopTracking().peakBytes) / (1 << 20));
    }
    vqbench::reportSpread(state, "peak_MiB", peak);
}
BENCHMARK(BM_TrackerPostsMemory)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
