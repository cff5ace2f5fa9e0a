// The JSON-RPC server side: the handler on a small request against JsonCpp
// alone parsing the same request text and writing the same response, both
// timed in the same run ("ratio" is handler / JsonCpp); and TCP round trips
// per second on 127.0.0.1 with 1 and 16 clients at once.
//
// Run it with the diagnostics out of the way: bench_rpc_server 2>/dev/null
#include "DNMEngine/jsonrpc/Handler.h"
#include "DNMEngine/jsonrpc/RpcMethod.h"
#include "DNMEngine/jsonrpc/TcpClient.h"
#include "RpcTestServer.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

const char* const kRequest = "{\"jsonrpc\":\"2.0\",\"method\":\"User.getData\",\"params\":[\"player-1\",0],\"id\":1}";

struct Players {
    Players() {
        result["coins"] = 12500;
        result["xp"] = 340;
        result["level"] = 7;
    }
    bool GetData(const Json::Value& msg, Json::Value& response) {
        response["jsonrpc"] = "2.0";
        response["id"] = msg["id"];
        response["result"] = result;
        return true;
    }
    Json::Value result;
};

void BM_HandlerVsJsonCpp(benchmark::State& state) {
    Players players;
    Json::Rpc::Handler handler;
    handler.AddMethod(new Json::Rpc::RpcMethod<Players>(players, &Players::GetData, "User.getData"));
    const std::string request = kRequest;
    Json::Value expected;
    handler.Process(request, expected);
    const std::string answer = handler.GetString(expected);
    Json::Reader reader;
    Json::FastWriter writer;
    double handlerSeconds = 0, jsoncppSeconds = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        {
            Json::Value response;
            handler.Process(request, response);
            std::string written = handler.GetString(response);
            benchmark::DoNotOptimize(written.data());
        }
        auto t1 = Clock::now();
        {
            Json::Value root;
            reader.parse(request, root, false);
            std::string written = writer.write(expected);
            benchmark::DoNotOptimize(root);
            benchmark::DoNotOptimize(written.data());
        }
        auto t2 = Clock::now();
        double h = std::chrono::duration<double>(t1 - t0).count();
        handlerSeconds += h;
        jsoncppSeconds += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(h);
    }
    state.counters["jsoncpp_us"] = benchmark::Counter(jsoncppSeconds * 1e6, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = handlerSeconds / jsoncppSeconds;
    if (answer.empty()) state.SkipWithError("no answer");
}
BENCHMARK(BM_HandlerVsJsonCpp)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Each client makes round trips over its own connection, all at once. The
// connections are made before the timing: the server accepts one per wait
// with a backlog of 5, so a burst of connects waits for the system's retry.
void BM_TcpRoundTrips(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    constexpr int kTrips = 500;
    vqtest::ServedOnLoopback<Json::Rpc::TcpServer> served(Json::Rpc::NETSTRING);
    std::vector<std::unique_ptr<Json::Rpc::TcpClient>> clients;
    for (int c = 0; c < count; ++c) {
        auto client = std::make_unique<Json::Rpc::TcpClient>("127.0.0.1", served.server->GetPort());
        client->SetEncapsulatedFormat(Json::Rpc::NETSTRING);
        if (!client->Connect()) {
            state.SkipWithError("cannot connect");
            return;
        }
        vqtest::boundReceives(client->GetSocket());
        clients.push_back(std::move(client));
    }
    std::atomic<int> failed{0};
    for (auto _ : state) {
        std::vector<std::thread> threads;
        for (auto& client : clients) {
            threads.emplace_back([&failed, c = client.get()] {
                std::string reply;
                for (int i = 0; i < kTrips; ++i) {
                    if (c->Send(kRequest) <= 0 || c->Recv(reply) <= 0) {
                        ++failed;
                        return;
                    }
                }
            });
        }
        for (auto& t : threads) t.join();
    }
    state.SetItemsProcessed(state.iterations() * count * kTrips);
    if (failed.load()) state.SkipWithError("round trips failed");
}
BENCHMARK(BM_TcpRoundTrips)->Arg(1)->Arg(16)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
