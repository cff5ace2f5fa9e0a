// The JSON-RPC road end to end against the loopback test server: the full
// client (envelope, worker thread, transport, notification, holder, delivery
// on the "GL thread", which this thread plays) against the same POSTs made
// with plain libcurl in one loop, and many methods in flight at once.
//
// Run it with the engine log out of the way: bench_jsonrpc 2>/dev/null
#include "DNMEngine/core/DNMNotificationCenter.h"
#include "DNMEngine/jsonrpc/HttpClient.h"
#include "DNMEngine/jsonrpc/Networking.h"
#include "DNMEngine/jsonrpc/Thread.h"
#include "DNMEngine/network/DataConnection.h"
#include "DNMEngine/network/DataConnectionHolder.h"
#include "DNMEngine/network/DataConnectionOutcome.h"
#include "DNMEngine/network/JSONRPCClient.h"
#include "HttpTestServer.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "Spread.h"

#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kCalls = 1000;
const char* const kMethod = "User.getData";
const char* const kReply = "{\"id\":1,\"jsonrpc\":\"2.0\",\"result\":{\"coins\":12500,\"xp\":340,\"level\":7},\"error\":null}";

vqtest::HttpTestServer& server() {
    static auto* s = [] {
        auto* srv = new vqtest::HttpTestServer();
        srv->setFallback([](const vqtest::HttpRequest&) { return vqtest::HttpReply::json(kReply); });
        return srv;
    }();
    return *s;
}

struct Caller : platform::Object {
    int answered = 0;
    int failed = 0;
    void onSuccess(platform::Object*) { ++answered; }
    void onFailure(platform::Object*) {
        ++answered;
        ++failed;
    }
};

// One frame after another until the count is reached (a busy GL thread).
void deliverUntil(const Caller& caller, int count) {
    auto* center = dunmere::DNMNotificationCenter::sharedNotificationCenter();
    while (caller.answered < count) {
        center->ProcessFiredNotifications();
        platform::AutoreleasePool::current().drain();  // the frame's end
        if (caller.answered < count) std::this_thread::yield();
    }
}

double clientCalls(int n) {
    Caller caller;
    dunmere::JSONRPCClient::SetURL(server().url("/rpc/"));
    auto start = Clock::now();
    for (int i = 0; i < n; ++i) {
        dunmere::JSONRPCClient::CallServerMethodWithParams(&caller, VQ_SEL_OBJECT(Caller::onSuccess), &caller,
                                                          VQ_SEL_OBJECT(Caller::onFailure), kMethod, "player-1",
                                                          "__null__");
        deliverUntil(caller, i + 1);
    }
    double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (caller.failed) std::fprintf(stderr, "%d calls failed\n", caller.failed);
    // The last worker finishes releasing its connection.
    while (dunmere::DataConnection::liveCount() > 0) std::this_thread::yield();
    return seconds;
}

std::size_t sink(char* data, std::size_t size, std::size_t count, void* out) {
    static_cast<std::string*>(out)->append(data, size * count);
    return size * count;
}

// The same POSTs with plain libcurl: one handle for the loop (its connection
// kept alive), or a fresh handle per POST as the client makes.
double plainCalls(int n, bool reuseHandle) {
    networking::init();
    const std::string body = dunmere::JSONRPCClient::BuildRequest(kMethod, {"player-1"});
    const std::string url = server().url("/rpc/");
    curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json-rpc");
    headers = curl_slist_append(headers, "Accept: application/json-rpc");
    std::string reply;
    auto setUp = [&](CURL* c) {
        curl_easy_setopt(c, CURLOPT_URL, url.c_str());
        curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers);
        curl_easy_setopt(c, CURLOPT_POSTFIELDS, body.data());
        curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
        curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &sink);
        curl_easy_setopt(c, CURLOPT_WRITEDATA, &reply);
        curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    };
    CURL* shared = reuseHandle ? curl_easy_init() : nullptr;
    if (shared) setUp(shared);
    auto start = Clock::now();
    for (int i = 0; i < n; ++i) {
        CURL* c = shared ? shared : curl_easy_init();
        if (!shared) setUp(c);
        if (curl_easy_perform(c) != CURLE_OK) std::fprintf(stderr, "plain POST failed\n");
        if (!shared) curl_easy_cleanup(c);
    }
    double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (shared) curl_easy_cleanup(shared);
    curl_slist_free_all(headers);
    return seconds;
}

// The parts of one call's road, each alone, n times over; seconds.

// The envelope: the request text.
double envelopeCalls(int n) {
    std::size_t bytes = 0;
    auto start = Clock::now();
    for (int i = 0; i < n; ++i) bytes += dunmere::JSONRPCClient::BuildRequest(kMethod, {"player-1"}).size();
    benchmark::DoNotOptimize(bytes);
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The transport on this thread: a fresh transport object per POST (from the
// pool of kept-alive handles), as a data connection makes.
double transportCalls(int n) {
    const std::string body = dunmere::JSONRPCClient::BuildRequest(kMethod, {"player-1"});
    const std::string url = server().url("/rpc/");
    auto start = Clock::now();
    for (int i = 0; i < n; ++i) {
        Json::Rpc::HttpClient client(url);
        if (client.Send(body) != 0) std::fprintf(stderr, "transport POST failed\n");
        std::string chunk;
        while (client.Recv(chunk) > 0) {
        }
    }
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The engine log lines one call writes (bodies not shown), to standard error
// as the road writes them.
double logCalls(int n) {
    auto start = Clock::now();
    for (int i = 0; i < n; ++i) {
        platform::logTag("DataConnection", "Notification Received : ");
        platform::logTag("DataConnection", "STARTING THREAD FROM GAME");
        platform::logTag("DataConnection", "Thread started/n");
        platform::logTag("DataConnection", "Sent: %s", "(65 bytes)");
        platform::logTag("DataConnection", "Received: %s", "(87 bytes)");
        platform::logTag("DataConnection", "Firing from DataConnection : %s,response %s", kMethod, "(87 bytes)");
        platform::logTag("DataConnection", "Thread ended/n");
    }
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The hand-over to a worker and back: a detached start whose work only flags
// that it ran, waited for as the GL thread waits for a reply.
struct Flagger {
    std::atomic<int> ran{0};
    void* work(void*) {
        ran.fetch_add(1, std::memory_order_release);
        return nullptr;
    }
};
double handOverCalls(int n) {
    Flagger flagger;
    auto start = Clock::now();
    for (int i = 0; i < n; ++i) {
        auto* thread = new System::Thread(new System::ThreadArgImpl<Flagger>(&flagger, &Flagger::work, nullptr));
        thread->Start(true);
        while (flagger.ran.load(std::memory_order_acquire) < i + 1) std::this_thread::yield();
        delete thread;
    }
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The notification and the reply's dispatch: a holder registered, the reply
// posted and delivered at the next "frame", parsed and handed to the caller.
double dispatchCalls(int n) {
    Caller caller;
    auto* center = dunmere::DNMNotificationCenter::sharedNotificationCenter();
    auto start = Clock::now();
    for (int i = 0; i < n; ++i) {
        auto* holder = new dunmere::DataConnectionHolder(&caller, VQ_SEL_OBJECT(Caller::onSuccess), &caller,
                                                         VQ_SEL_OBJECT(Caller::onFailure), kMethod);
        center->addObserver(holder, VQ_SEL_OBJECT(dunmere::DataConnectionHolder::Response), kMethod, nullptr);
        auto* outcome = new dunmere::DataConnectionOutcome(kReply, 0);
        center->postNotification(kMethod, outcome);
        outcome->release();
        deliverUntil(caller, i + 1);
        dunmere::JSONRPCClient::getInstance()->setCanRemoveHolders(nullptr);
        auto* fresh = new platform::Array();
        dunmere::JSONRPCClient::getInstance()->setCanRemoveHolders(fresh);
        fresh->release();
    }
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// 1,000 sequential calls through the full client against 1,000 plain libcurl
// POSTs, in one run; "ratio" is the client's time over plain libcurl's with
// one kept-alive handle, "ratio_fresh" over plain libcurl with a fresh handle
// (a new connection) per POST. "client_us_min/median/max" and
// "plain_us_min/median/max" spread the per-call mean of each round, and
// "ratio_min/median/max" the ratio within each round. The parts of the road,
// measured alone in the same run, show where the client's time goes
// (microseconds per call): "envelope_us", "transport_us" (against
// "plain_us_per_call"), "handover_us", "dispatch_us" and "log_us".
void BM_SequentialCallsVsPlainCurl(benchmark::State& state) {
    double client = 0, plain = 0, fresh = 0, envelope = 0, transport = 0, handOver = 0, dispatch = 0, logs = 0;
    std::vector<double> clientRounds, plainRounds, ratioRounds;
    for (auto _ : state) {
        const double p = plainCalls(kCalls, true);
        plain += p;
        fresh += plainCalls(kCalls, false);
        envelope += envelopeCalls(kCalls);
        transport += transportCalls(kCalls);
        handOver += handOverCalls(kCalls);
        dispatch += dispatchCalls(kCalls);
        logs += logCalls(kCalls);
        std::size_t before = server().connectionCount();
        double c = clientCalls(kCalls);
        state.counters["client_connections"] = static_cast<double>(server().connectionCount() - before);
        client += c;
        clientRounds.push_back(c / kCalls * 1e6);
        plainRounds.push_back(p / kCalls * 1e6);
        ratioRounds.push_back(c / p);
        state.SetIterationTime(c);
    }
    double runs = static_cast<double>(state.iterations());
    state.counters["client_us_per_call"] = client / runs / kCalls * 1e6;
    state.counters["plain_us_per_call"] = plain / runs / kCalls * 1e6;
    state.counters["plain_fresh_us_per_call"] = fresh / runs / kCalls * 1e6;
    state.counters["ratio"] = client / plain;
    state.counters["ratio_fresh"] = client / fresh;
    state.counters["envelope_us"] = envelope / runs / kCalls * 1e6;
    state.counters["transport_us"] = transport / runs / kCalls * 1e6;
    state.counters["handover_us"] = handOver / runs / kCalls * 1e6;
    state.counters["dispatch_us"] = dispatch / runs / kCalls * 1e6;
    state.counters["log_us"] = logs / runs / kCalls * 1e6;
    vqbench::reportSpread(state, "client_us", clientRounds);
    vqbench::reportSpread(state, "plain_us", plainRounds);
    vqbench::reportSpread(state, "ratio", ratioRounds);
}
BENCHMARK(BM_SequentialCallsVsPlainCurl)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// 50 different methods in flight at once, until every caller is answered.
void BM_FiftyMethodsInFlight(benchmark::State& state) {
    dunmere::JSONRPCClient::SetURL(server().url("/rpc/"));
    std::vector<std::string> methods;
    for (int i = 0; i < 50; ++i) methods.push_back("Bench.method" + std::to_string(i));
    for (auto _ : state) {
        Caller caller;
        for (const auto& m : methods)
            dunmere::JSONRPCClient::CallServerMethodWithParams(&caller, VQ_SEL_OBJECT(Caller::onSuccess), &caller,
                                                              VQ_SEL_OBJECT(Caller::onFailure), m, "__null__");
        deliverUntil(caller, static_cast<int>(methods.size()));
        if (caller.failed) state.SkipWithError("calls failed");
    }
    while (dunmere::DataConnection::liveCount() > 0) std::this_thread::yield();
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(methods.size()));
}
BENCHMARK(BM_FiftyMethodsInFlight)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

BENCHMARK_MAIN();
