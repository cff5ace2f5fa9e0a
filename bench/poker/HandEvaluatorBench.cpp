// Hand ranking speed: rankHand over every five-card hand against a
// lookup-table evaluator that gives the same values, and the Jokers Wild
// substitution for hands with one joker.
#include "DNMEngine/core/DNMString.h"
#include "data/GameCategoryVO.h"
#include "poker/HandEvaluator.h"
#include "poker/LocalGamePlayManager.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <random>
#include <vector>

using ostrelune::HandEvaluator;

namespace {

constexpr long kHands = 2598960;

// Calls f(hand) for every five-card hand (hand[0] = 5, hand[1..5] the codes).
template <typename F>
void forEveryHand(F&& f) {
    int hand[6] = {5};
    for (hand[1] = 0; hand[1] < 52; ++hand[1])
        for (hand[2] = hand[1] + 1; hand[2] < 52; ++hand[2])
            for (hand[3] = hand[2] + 1; hand[3] < 52; ++hand[3])
                for (hand[4] = hand[3] + 1; hand[4] < 52; ++hand[4])
                    for (hand[5] = hand[4] + 1; hand[5] < 52; ++hand[5]) f(hand);
}

// The baseline: a table by the sum of per-rank keys (unique for every
// multiset of five ranks) and one by the rank mask for flushes, filled with
// the evaluator's own values so that both compute the same thing.
class TableEvaluator {
public:
    TableEvaluator() {
        static const std::uint32_t kRankKey[13] = {0,    1,     5,     22,    94,    312,  992,
                                                   2422, 5624, 12522, 19998, 43258, 79415};
        for (int c = 0; c < 52; ++c) {
            key_[c] = kRankKey[c % 13];
            bitSuit_[c] = (1u << (c % 13)) | (1u << (16 + c / 13));
        }
        byKey_.assign(4 * kRankKey[12] + kRankKey[11] + 1, -1);
        flush_.assign(1 << 13, -1);
        auto* ev = new HandEvaluator();
        forEveryHand([&](const int* hand) {
            const int v = ev->rankHand(hand);
            std::uint32_t key = 0, bits = ~0u, mask = 0;
            for (int i = 1; i <= 5; ++i) {
                key += key_[hand[i]];
                bits &= bitSuit_[hand[i]];
                mask |= bitSuit_[hand[i]] & 0xffff;
            }
            if (bits >> 16) flush_[mask] = v;
            else byKey_[key] = v;
        });
        ev->release();
    }

    __attribute__((noinline)) int rank(const int* hand) const {
        const int a = hand[1], b = hand[2], c = hand[3], d = hand[4], e = hand[5];
        const std::uint32_t all = bitSuit_[a] & bitSuit_[b] & bitSuit_[c] & bitSuit_[d] & bitSuit_[e];
        if (all >> 16)
            return flush_[(bitSuit_[a] | bitSuit_[b] | bitSuit_[c] | bitSuit_[d] | bitSuit_[e]) & 0xffff];
        return byKey_[key_[a] + key_[b] + key_[c] + key_[d] + key_[e]];
    }

private:
    std::uint32_t key_[52];
    std::uint32_t bitSuit_[52];  // rank bit in the low half, suit bit in the high half
    std::vector<int> byKey_;
    std::vector<int> flush_;
};

const TableEvaluator& table() {
    static const TableEvaluator* t = new TableEvaluator();
    return *t;
}

// The thread's CPU time: the ratio should not depend on what else the
// machine runs meanwhile.
double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void BM_RankHand_EveryHand(benchmark::State& state) {
    auto* ev = new HandEvaluator();
    for (auto _ : state) {
        long sum = 0;
        forEveryHand([&](const int* hand) { sum += ev->rankHand(hand); });
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kHands);
    ev->release();
}
BENCHMARK(BM_RankHand_EveryHand)->Unit(benchmark::kMillisecond);

void BM_LookupTable_EveryHand(benchmark::State& state) {
    const TableEvaluator& t = table();
    for (auto _ : state) {
        long sum = 0;
        forEveryHand([&](const int* hand) { sum += t.rank(hand); });
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kHands);
}
BENCHMARK(BM_LookupTable_EveryHand)->Unit(benchmark::kMillisecond);

// Both over every hand in each iteration, alternating; "ratio" is
// rankHand's CPU time over the table's. The checksums must agree.
void BM_RankHand_VersusLookupTable(benchmark::State& state) {
    const TableEvaluator& t = table();
    auto* ev = new HandEvaluator();
    double rankSeconds = 0, tableSeconds = 0;
    for (auto _ : state) {
        long sumTable = 0, sumRank = 0;
        double start = cpuSeconds();
        forEveryHand([&](const int* hand) { sumTable += t.rank(hand); });
        tableSeconds += cpuSeconds() - start;
        start = cpuSeconds();
        forEveryHand([&](const int* hand) { sumRank += ev->rankHand(hand); });
        const double s = cpuSeconds() - start;
        rankSeconds += s;
        state.SetIterationTime(s);
        if (sumTable != sumRank) {
            state.SkipWithError("the two evaluators disagree");
            break;
        }
    }
    const double hands = static_cast<double>(state.iterations()) * kHands;
    state.counters["rankHand_ns"] = rankSeconds / hands * 1e9;
    state.counters["table_ns"] = tableSeconds / hands * 1e9;
    state.counters["ratio"] = rankSeconds / tableSeconds;
    ev->release();
}
BENCHMARK(BM_RankHand_VersusLookupTable)->UseManualTime()->Unit(benchmark::kMillisecond);

// Jokers Wild, one joker among four random cards, the joker anywhere.
std::vector<int> oneJokerHands(int count) {
    std::mt19937 random(52);
    std::vector<int> hands;
    std::vector<int> deck(52);
    for (int i = 0; i < 52; ++i) deck[i] = i;
    for (int h = 0; h < count; ++h) {
        std::shuffle(deck.begin(), deck.end(), random);
        hands.push_back(5);
        for (int i = 0; i < 5; ++i) hands.push_back(i == h % 5 ? HandEvaluator::JOKER : deck[i]);
    }
    return hands;
}

void BM_JokersWild_OneJoker(benchmark::State& state) {
    const std::vector<int> hands = oneJokerHands(4096);
    auto* ev = new HandEvaluator();
    std::size_t at = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ev->rankHandWithJokers(&hands[at]));
        at = at + 6 < hands.size() ? at + 6 : 0;
    }
    state.SetItemsProcessed(state.iterations());
    ev->release();
}
BENCHMARK(BM_JokersWild_OneJoker);

// The same hands through the round manager: a new evaluator, the search,
// the name and the result dictionary, as a deal or a draw does it.
void BM_JokersWild_OneJoker_RoundManager(benchmark::State& state) {
    const std::vector<int> hands = oneJokerHands(4096);
    platform::ScopedAutoreleasePool setup;
    auto* category = new ostrelune::GameCategoryVO();
    category->getParams()->setObject(dunmere::DNMString::createWithString("jokerswild"), "id");
    auto* manager = new ostrelune::LocalGamePlayManager();
    manager->setSelectedCategory(category);
    std::size_t at = 0;
    for (auto _ : state) {
        platform::ScopedAutoreleasePool frame;
        benchmark::DoNotOptimize(manager->getDataOfHand(&hands[at + 1]));
        at = at + 6 < hands.size() ? at + 6 : 0;
    }
    state.SetItemsProcessed(state.iterations());
    manager->release();
}
BENCHMARK(BM_JokersWild_OneJoker_RoundManager);

} // namespace

BENCHMARK_MAIN();
