// The JSON converter against JsonCpp alone, parse + compact write, on
// game-data documents of 10 KB, 300 KB, 2 MB and 10 MB. Each size runs as
// five pairs (converter, then JsonCpp), so both see the machine alike; the
// end of the run prints, per size, the converter's cost per byte and the
// ratio converter / JsonCpp of each pair as min / median / max.
#include "DNMEngine/core/DNMJSONParser.h"

#include <benchmark/benchmark.h>
#include <json/reader.h>
#include <json/writer.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

const int kSizesKb[] = {10, 300, 2000, 10000};
constexpr int kPairs = 5;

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

const std::string& document(int kb) {
    static std::map<int, std::string> docs;
    auto it = docs.find(kb);
    if (it == docs.end()) it = docs.emplace(kb, gameData(static_cast<std::size_t>(kb) * 1000)).first;
    return it->second;
}

void converterOnce(const std::string& text) {
    platform::ScopedAutoreleasePool pool;
    platform::Object* tree = dunmere::DNMJSONParser::ParseData(text);
    std::string written = dunmere::DNMJSONParser::GetJsonString(tree);
    benchmark::DoNotOptimize(written.data());
}

void jsoncppOnce(const std::string& text) {
    Json::Value root;
    Json::Reader reader;
    reader.parse(text, root, true);
    Json::FastWriter writer;
    std::string written = writer.write(root);
    benchmark::DoNotOptimize(written.data());
}

// One untimed pass first, so that each side is timed on a heap it has warmed
// (a 10 MB pass runs only once or twice within the minimum time).
template <void (*Pass)(const std::string&)>
void timed(benchmark::State& state, int kb) {
    const std::string& text = document(kb);
    Pass(text);
    for (auto _ : state) Pass(text);
    state.SetBytesProcessed(state.iterations() * static_cast<long>(text.size()));
}

// Prints as the console does, and keeps each run's time per iteration.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) seconds_[r.run_name.function_name].push_back(r.real_accumulated_time / r.iterations);
    }

    void printSummary() {
        std::printf("\nconverter / JsonCpp, parse + write, %d pairs per size:\n", kPairs);
        for (int kb : kSizesKb) {
            const auto& c = seconds_[name("converter", kb)];
            const auto& j = seconds_[name("jsoncpp", kb)];
            std::vector<double> ratios, perByte;
            for (std::size_t i = 0; i < c.size() && i < j.size(); ++i) {
                ratios.push_back(c[i] / j[i]);
                perByte.push_back(c[i] * 1e9 / static_cast<double>(document(kb).size()));
            }
            if (ratios.empty()) continue;
            std::sort(ratios.begin(), ratios.end());
            std::sort(perByte.begin(), perByte.end());
            std::printf("  %6d KB: ratio min %.2f median %.2f max %.2f; converter ns/byte median %.1f\n", kb,
                        ratios.front(), ratios[ratios.size() / 2], ratios.back(), perByte[perByte.size() / 2]);
        }
    }

    static std::string name(const char* side, int kb) {
        return std::string(side) + "/kb:" + std::to_string(kb);
    }

private:
    std::map<std::string, std::vector<double>> seconds_;
};

} // namespace

int main(int argc, char** argv) {
    for (int pair = 0; pair < kPairs; ++pair) {
        for (int kb : kSizesKb) {
            benchmark::RegisterBenchmark(RatioReporter::name("converter", kb).c_str(), timed<converterOnce>, kb)
                ->Unit(benchmark::kMillisecond)
                ->MinTime(0.5);
            benchmark::RegisterBenchmark(RatioReporter::name("jsoncpp", kb).c_str(), timed<jsoncppOnce>, kb)
                ->Unit(benchmark::kMillisecond)
                ->MinTime(0.5);
        }
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printSummary();
    benchmark::Shutdown();
    return 0;
}
