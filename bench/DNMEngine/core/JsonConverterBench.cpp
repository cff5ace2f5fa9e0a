// The JSON converter against JsonCpp alone, on a 200 KB game-data document:
// parse + compact write, both timed in the same run; "ratio" is converter / JsonCpp.
#include "DNMEngine/core/DNMJSONParser.h"

#include <benchmark/benchmark.h>
#include <json/reader.h>
#include <json/writer.h>

#include <chrono>
#include <string>

namespace {

// Categories, pay tables, coin packages and events, like the server's game data.
std::string gameData(std::size_t atLeast) {
    std::string out = "{\"gameCategories\":[";
    for (int i = 0; out.size() < atLeast; ++i) {
        if (i) out += ',';
        std::string n = std::to_string(i);
        out += "{\"id\":" + n + ",\"name\":\"Jacks or Better \\u00e9dition " + n +
               "\",\"minBet\":1,\"maxBet\":" + std::to_string(5 + i % 20) + ",\"xpMultiplier\":" +
               std::to_string(1.25 + i % 7) + ",\"enabled\":" + (i % 3 ? "true" : "false") +
               ",\"unlockLevel\":" + std::to_string(i * 3) + ",\"payTable\":{\"royalFlush\":[250,500,750,1000,4000]," +
               "\"straightFlush\":[50,100,150,200,250],\"fourOfAKind\":[25,50,75,100,125],\"fullHouse\":[9,18,27,36,45]," +
               "\"flush\":[6,12,18,24,30],\"straight\":[4,8,12,16,20],\"jacksOrBetter\":[1,2,3,4,5]}," +
               "\"coinPackage\":{\"sku\":\"com.velqora.coins." + n + "\",\"coins\":" + std::to_string(1000 * (i + 1)) +
               ",\"price\":" + std::to_string(0.99 + i) + ",\"bonus\":\"+" + std::to_string(i % 50) +
               "% \\\"best value\\\"\"},\"events\":[\"open\",\"deal\",\"draw\",null]}";
    }
    return out + "]}";
}

const std::string& document() {
    static const std::string doc = gameData(200 * 1024);
    return doc;
}

void BM_ConverterVsJsonCpp(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const std::string& text = document();
    double converterSeconds = 0, jsoncppSeconds = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        {
            platform::ScopedAutoreleasePool pool;
            platform::Object* tree = dunmere::DNMJSONParser::ParseData(text);
            std::string written = dunmere::DNMJSONParser::GetJsonString(tree);
            benchmark::DoNotOptimize(written.data());
        }
        auto t1 = Clock::now();
        {
            Json::Value root;
            Json::Reader reader;
            reader.parse(text, root, true);
            Json::FastWriter writer;
            std::string written = writer.write(root);
            benchmark::DoNotOptimize(written.data());
        }
        auto t2 = Clock::now();
        double c = std::chrono::duration<double>(t1 - t0).count();
        converterSeconds += c;
        jsoncppSeconds += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(c);
    }
    state.counters["doc_kb"] = static_cast<double>(text.size()) / 1024;
    state.counters["jsoncpp_ms"] = benchmark::Counter(jsoncppSeconds * 1000, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = converterSeconds / jsoncppSeconds;
}
BENCHMARK(BM_ConverterVsJsonCpp)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
