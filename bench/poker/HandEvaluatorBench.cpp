// Hand ranking speed: rankHand over every five-card hand, in enumeration
// order and shuffled, against two evaluators that give the same values (a
// lookup table by rank-key sum and a compact perfect hash), and the Jokers
// Wild substitution for hands with one joker.
#include "DNMEngine/core/DNMString.h"
#include "data/GameCategoryVO.h"
#include "poker/HandEvaluator.h"
#include "poker/LocalGamePlayManager.h"

#include <benchmark/benchmark.h>

#include <algorithm>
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

// The second baseline, about 70 KB: a word per card holding the rank's
// key, its rank bit and an 8-bit counter per suit. A flush is found in the
// counters and ranked by its rank mask; other hands by the key, hashed by
// its high bits to a displacement that is XORed into its low bits.
class PerfectHashEvaluator {
public:
    PerfectHashEvaluator() {
        static const std::uint32_t kRankKey[13] = {0,    1,     5,     22,    94,    312,  992,
                                                   2422, 5624, 12522, 19998, 43258, 79415};
        for (int c = 0; c < 52; ++c)
            word_[c] = kRankKey[c % 13] | std::uint64_t{1} << (19 + c % 13) | std::uint64_t{1} << (32 + 8 * (c / 13));
        std::vector<std::vector<std::pair<std::uint32_t, int>>> groups(kGroups);
        std::vector<std::uint32_t> seen;
        auto* ev = new HandEvaluator();
        forEveryHand([&](const int* hand) {
            const std::uint64_t w = word_[hand[1]] + word_[hand[2]] + word_[hand[3]] + word_[hand[4]] + word_[hand[5]];
            const int v = ev->rankHand(hand);
            if (isFlush(w)) {
                flush_[(w >> 19) & 0x1fff] = v;
                return;
            }
            const std::uint32_t key = w & 0x7ffff;
            auto& group = groups[key >> kLowBits];
            for (const auto& k : group)
                if (k.first == key) return;
            group.emplace_back(key, v);
        });
        ev->release();
        std::vector<int> order(kGroups);
        for (int g = 0; g < kGroups; ++g) order[g] = g;
        std::stable_sort(order.begin(), order.end(),
                         [&](int a, int b) { return groups[a].size() > groups[b].size(); });
        std::vector<bool> used(kSlots);
        for (int g : order) {
            if (groups[g].empty()) break;
            for (std::uint32_t d = 0;; ++d) {
                if (d == kSlots) std::abort();  // no displacement fits
                bool fits = true;
                for (std::size_t i = 0; fits && i < groups[g].size(); ++i) {
                    const std::uint32_t at = (groups[g][i].first ^ d) & (kSlots - 1);
                    fits = !used[at];
                    for (std::size_t j = 0; fits && j < i; ++j) fits = ((groups[g][j].first ^ d) & (kSlots - 1)) != at;
                }
                if (!fits) continue;
                displacement_[g] = static_cast<std::uint16_t>(d);
                for (const auto& k : groups[g]) {
                    used[(k.first ^ d) & (kSlots - 1)] = true;
                    slot_[(k.first ^ d) & (kSlots - 1)] = k.second;
                }
                break;
            }
        }
    }

    __attribute__((noinline)) int rank(const int* hand) const {
        const std::uint64_t w = word_[hand[1]] + word_[hand[2]] + word_[hand[3]] + word_[hand[4]] + word_[hand[5]];
        if (isFlush(w)) return flush_[(w >> 19) & 0x1fff];
        const std::uint32_t key = w & 0x7ffff;
        return slot_[(key ^ displacement_[key >> kLowBits]) & (kSlots - 1)];
    }

private:
    static constexpr int kLowBits = 7;
    static constexpr int kGroups = (1 << 19) >> kLowBits;
    static constexpr std::uint32_t kSlots = 8192;
    // A counter of five plus 0x7b sets its top bit.
    static bool isFlush(std::uint64_t w) { return ((w + 0x7b7b7b7b00000000ull) & 0x8080808000000000ull) != 0; }

    std::uint64_t word_[52];
    std::uint16_t displacement_[kGroups] = {};
    int slot_[kSlots] = {};
    int flush_[1 << 13] = {};
};

const PerfectHashEvaluator& perfectHash() {
    static const PerfectHashEvaluator* p = new PerfectHashEvaluator();
    return *p;
}

// The thread's CPU time: the ratio should not depend on what else the
// machine runs meanwhile.
double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Every hand once, as hand[0..5] rows: in enumeration order (0) or shuffled (1).
const std::vector<int>& everyHand(int shuffled) {
    static std::vector<int> hands[2];
    if (hands[shuffled].empty()) {
        std::vector<int>& h = hands[shuffled];
        h.reserve(kHands * 6);
        forEveryHand([&](const int* hand) { h.insert(h.end(), hand, hand + 6); });
        if (shuffled) {
            std::mt19937 random(5);
            for (long i = kHands - 1; i > 0; --i) {
                const long j = std::uniform_int_distribution<long>(0, i)(random);
                std::swap_ranges(h.begin() + i * 6, h.begin() + i * 6 + 6, h.begin() + j * 6);
            }
        }
    }
    return hands[shuffled];
}

template <typename F>
long sumOver(const std::vector<int>& hands, F&& rank) {
    long sum = 0;
    for (std::size_t at = 0; at < hands.size(); at += 6) sum += rank(&hands[at]);
    return sum;
}

void BM_RankHand(benchmark::State& state) {
    const std::vector<int>& hands = everyHand(static_cast<int>(state.range(0)));
    auto* ev = new HandEvaluator();
    for (auto _ : state) benchmark::DoNotOptimize(sumOver(hands, [&](const int* h) { return ev->rankHand(h); }));
    state.SetItemsProcessed(state.iterations() * kHands);
    ev->release();
}
BENCHMARK(BM_RankHand)->ArgName("shuffled")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The three over every hand in each iteration, in turn; "ratio" is
// rankHand's CPU time over the faster baseline's, "vsTable" and "vsHash"
// over each one's. The checksums must agree.
void BM_RankHand_VersusBaselines(benchmark::State& state) {
    const std::vector<int>& hands = everyHand(static_cast<int>(state.range(0)));
    const TableEvaluator& t = table();
    const PerfectHashEvaluator& p = perfectHash();
    auto* ev = new HandEvaluator();
    double rankSeconds = 0, tableSeconds = 0, hashSeconds = 0;
    for (auto _ : state) {
        double start = cpuSeconds();
        const long sumTable = sumOver(hands, [&](const int* h) { return t.rank(h); });
        tableSeconds += cpuSeconds() - start;
        start = cpuSeconds();
        const long sumHash = sumOver(hands, [&](const int* h) { return p.rank(h); });
        hashSeconds += cpuSeconds() - start;
        start = cpuSeconds();
        const long sumRank = sumOver(hands, [&](const int* h) { return ev->rankHand(h); });
        const double s = cpuSeconds() - start;
        rankSeconds += s;
        state.SetIterationTime(s);
        if (sumTable != sumRank || sumHash != sumRank) {
            state.SkipWithError("the evaluators disagree");
            break;
        }
    }
    const double hands_ = static_cast<double>(state.iterations()) * kHands;
    state.counters["rankHand_ns"] = rankSeconds / hands_ * 1e9;
    state.counters["table_ns"] = tableSeconds / hands_ * 1e9;
    state.counters["hash_ns"] = hashSeconds / hands_ * 1e9;
    state.counters["vsTable"] = rankSeconds / tableSeconds;
    state.counters["vsHash"] = rankSeconds / hashSeconds;
    state.counters["ratio"] = rankSeconds / std::min(tableSeconds, hashSeconds);
    ev->release();
}
BENCHMARK(BM_RankHand_VersusBaselines)
    ->ArgName("shuffled")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
    ->ComputeStatistics("max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); });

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
