#include "PayTableReturn.h"

#include <numeric>

namespace vqtools {

namespace {

constexpr int kMaxDeck = 64;

// binomials[n][k] for n < kMaxDeck, k <= 5.
struct Binomials {
    std::int64_t c[kMaxDeck + 1][6] = {};
    Binomials() {
        for (int n = 0; n <= kMaxDeck; ++n) {
            c[n][0] = 1;
            for (int k = 1; k <= 5 && k <= n; ++k) c[n][k] = c[n - 1][k - 1] + (k <= n - 1 ? c[n - 1][k] : 0);
        }
    }
};

const Binomials& binomials() {
    static const Binomials b;
    return b;
}

// Colex rank of an ascending set of k cards among all k-sets.
std::int64_t rankOf(const int* cards, int k) {
    const Binomials& b = binomials();
    std::int64_t r = 0;
    for (int i = 0; i < k; ++i) r += b.c[cards[i]][i + 1];
    return r;
}

// Calls f(cards) for every ascending five-card set of the deck, in colex order.
template <class F>
void eachFive(int deck, F f) {
    int c[5];
    for (c[4] = 4; c[4] < deck; ++c[4])
        for (c[3] = 3; c[3] < c[4]; ++c[3])
            for (c[2] = 2; c[2] < c[3]; ++c[2])
                for (c[1] = 1; c[1] < c[2]; ++c[1])
                    for (c[0] = 0; c[0] < c[1]; ++c[0]) f(c);
}

// The subset of the five cards that the mask picks, ascending; its size.
int pick(const int cards[5], int mask, int* out) {
    int k = 0;
    for (int i = 0; i < 5; ++i)
        if (mask & (1 << i)) out[k++] = cards[i];
    return k;
}

} // namespace

std::int64_t PayTableReturn::binomial(int n, int k) {
    if (k < 0 || n < 0 || k > n) return 0;
    return binomials().c[n][k];
}

PayTableReturn::PayTableReturn(int deckSize, const Scorer& scorer)
    : deckSize_(deckSize), types_(static_cast<std::size_t>(binomial(deckSize, 5))) {
    eachFive(deckSize_, [&](const int* c) { types_[static_cast<std::size_t>(rankOf(c, 5))] = static_cast<std::uint8_t>(scorer(c)); });
}

long double PayTableReturn::returnOf(const std::vector<std::int64_t>& payByType, std::int64_t bet) const {
    // sums[k][rank]: payout sum of all five-card hands holding that k-set.
    std::vector<std::int64_t> sums[6];
    for (int k = 0; k <= 5; ++k) sums[k].assign(static_cast<std::size_t>(binomial(deckSize_, k)), 0);
    auto payOf = [&](int type) { return type >= 0 && type < static_cast<int>(payByType.size()) ? payByType[type] : 0; };
    eachFive(deckSize_, [&](const int* c) {
        std::int64_t pay = payOf(types_[static_cast<std::size_t>(rankOf(c, 5))]);
        if (pay == 0) return;
        int sub[5];
        for (int mask = 0; mask < 32; ++mask) {
            int k = pick(c, mask, sub);
            sums[k][static_cast<std::size_t>(rankOf(sub, k))] += pay;
        }
    });

    // Draws of a hold of k cards: binomial(deck - 5, 5 - k). Totals are kept
    // over the common multiple of those counts, so they stay whole numbers.
    std::int64_t draws[6];
    std::int64_t common = 1;
    for (int k = 0; k <= 5; ++k) {
        draws[k] = binomial(deckSize_ - 5, 5 - k);
        common = std::lcm(common, draws[k]);
    }
    __int128 total = 0;
    eachFive(deckSize_, [&](const int* c) {
        std::int64_t g[32];
        int size[32];
        int sub[5];
        for (int mask = 0; mask < 32; ++mask) {
            size[mask] = pick(c, mask, sub);
            g[mask] = sums[size[mask]][static_cast<std::size_t>(rankOf(sub, size[mask]))];
        }
        // From "hands holding these cards" to "hands whose cards from the
        // deal are exactly these": alternate over the supersets.
        for (int bit = 1; bit < 32; bit <<= 1)
            for (int mask = 0; mask < 32; ++mask)
                if (!(mask & bit)) g[mask] -= g[mask | bit];
        // The best hold: the largest g / draws, compared exactly.
        int best = 0;
        for (int mask = 1; mask < 32; ++mask)
            if (static_cast<__int128>(g[mask]) * draws[size[best]] > static_cast<__int128>(g[best]) * draws[size[mask]])
                best = mask;
        total += static_cast<__int128>(g[best]) * (common / draws[size[best]]);
    });
    return static_cast<long double>(total) / (static_cast<long double>(common) * static_cast<long double>(deals()) *
                                              static_cast<long double>(bet));
}

} // namespace vqtools
