#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace vqtools {

// The exact return of a video-poker pay table under optimal play: for every
// deal of five cards from the deck, the hold (of the 32) whose expected
// payout over every possible draw is highest, averaged over all deals.
//
// Each five-card hand is scored once; the payout sums over all hands that
// contain a given set of cards then give, by inclusion-exclusion over the
// deal's 32 subsets, the payout sum of the draws of each hold. Integer
// arithmetic throughout: the maximum and the total are exact.
class PayTableReturn {
public:
    // Hand type of five card codes (ascending); the deck is codes 0 .. deckSize-1.
    using Scorer = std::function<int(const int cards[5])>;

    PayTableReturn(int deckSize, const Scorer& scorer);

    // The return per unit bet when hand type t pays payByType[t] and the bet
    // is `bet`: total optimal payout / (deals x bet).
    long double returnOf(const std::vector<std::int64_t>& payByType, std::int64_t bet) const;

    int deckSize() const { return deckSize_; }
    std::int64_t deals() const { return binomial(deckSize_, 5); }

    static std::int64_t binomial(int n, int k);

private:
    int deckSize_;
    std::vector<std::uint8_t> types_;  // hand type of each five-card set, by colex rank
};

} // namespace vqtools
