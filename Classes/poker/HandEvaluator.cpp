#include "poker/HandEvaluator.h"

#include "poker/VQRJackOrBetterHandType.h"
#include "poker/VQRJokersWildHandType.h"
#include "platform/Log.h"
#include "platform/Settings.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <utility>
#include <vector>

namespace ostrelune {

namespace {

constexpr int G = HandEvaluator::GROUP_SIZE;
constexpr int kCategoryBase[10] = {0, 1 * G, 2 * G, 3 * G, 4 * G, 5 * G, 6 * G, 7 * G, 8 * G, 9 * G};
constexpr int kPow13[6] = {1, 13, 169, 2197, 28561, 371293};

// Ranks are bit positions 0..12 of a 13-bit mask.
constexpr int topRank(unsigned mask) { return 31 - __builtin_clz(mask); }
constexpr unsigned bit(int rank) { return 1u << rank; }

// Top rank of the highest run of five ranks in the mask (the Ace also below
// the Two), 0 when there is none.
constexpr int straightTop(unsigned mask) {
    const unsigned m = (mask << 1) | ((mask >> 12) & 1u);  // bit 0: the Ace below the Two
    const unsigned run = m & (m >> 1) & (m >> 2) & (m >> 3) & (m >> 4);
    return run ? topRank(run) + 3 : 0;
}

struct Tables {
    // The ranks of the mask as base-13 digits, highest first (the highest
    // five of masks with more).
    int digits[1 << 13];
    // The straight's value when the mask holds a run of five, else digits.
    int distinct[1 << 13];
    std::uint8_t ranks[1 << 13];  // ranks in the mask
    // Per code 0..51: the card's rank bit, and in the high half its suit's bit.
    std::uint32_t card[52];
    // Hands by shape: how many cards repeat a rank (cards less ranks) * 2 +
    // whether two ranks are held twice or more. The value is
    // base + mult * digits[the ranks held most] + distinct[the other ranks].
    int shapeBase[10];
    int shapeMult[10];
    int shapeKickers[10];  // the places of the other ranks' digits
};

constexpr Tables makeTables() {
    Tables t{};
    for (unsigned mask = 0; mask < (1u << 13); ++mask) {
        int d = 0;
        int n = 0;
        for (int r = 12; r >= 0; --r) {
            if (!(mask & bit(r))) continue;
            if (n < 5) d = d * 13 + r;
            ++n;
        }
        t.digits[mask] = d;
        t.ranks[mask] = static_cast<std::uint8_t>(n);
        const int top = straightTop(mask);
        t.distinct[mask] = top ? kCategoryBase[4] + top : d;
    }
    for (int c = 0; c < 52; ++c) t.card[c] = bit(c % 13) | (1u << (16 + c / 13));
    const struct {
        int repeats, twoHeldTwice, category, mult, kickers;
    } shapes[] = {
        {0, 0, 0, 0, 5},     // high card or straight: all in distinct[]
        {1, 0, 1, 2197, 3},  // one pair, three kickers
        {2, 1, 2, 13, 1},    // two pair, one kicker
        {2, 0, 3, 169, 2},   // three of a kind, two kickers
        {3, 1, 6, 13, 1},    // full house: the pair is the rest
        {3, 0, 7, 13, 1},    // four of a kind, one kicker
        {4, 0, 9, 1, 0},     // five of a kind
    };
    for (const auto& s : shapes) {
        const int i = s.repeats * 2 + s.twoHeldTwice;
        t.shapeBase[i] = kCategoryBase[s.category];
        t.shapeMult[i] = s.mult;
        t.shapeKickers[i] = s.kickers;
    }
    return t;
}

constexpr Tables kTables = makeTables();

// The n highest ranks of the mask as base-13 digits, highest first, in n
// digit places (ranks that are not there count as 0 at the low end).
inline int kickerDigits(unsigned mask, int n) {
    int count = kTables.ranks[mask];
    if (count == n) return kTables.digits[mask];
    for (; count > n; --count) mask &= mask - 1;  // drop the lowest rank
    return kTables.digits[mask] * kPow13[n - count];
}

// Up to five valid cards (0..51), the same card counted as often as it is
// added, and their value.
struct RankSet {
    unsigned m1 = 0, m2 = 0, m3 = 0, m4 = 0, m5 = 0;  // ranks held at least 1..5 times
    unsigned suits = ~0u;                             // the suit bit all cards share
    int n = 0;

    __attribute__((always_inline)) void add(int code) {
        const unsigned x = kTables.card[code];
        const unsigned r = x & 0xffffu;
        m5 |= m4 & r;
        m4 |= m3 & r;
        m3 |= m2 & r;
        m2 |= m1 & r;
        m1 |= r;
        suits &= x;
        ++n;
    }

    __attribute__((always_inline)) int value() const {
        // The ranks held most; the value's remaining digits are the other
        // ranks. (Selections rather than branches: whether a hand pairs is
        // as good as random.)
        unsigned most = m2;
        most = m3 ? m3 : most;
        most = m4 ? m4 : most;
        most = m5 ? m5 : most;
        // Two ranks held twice or more: two pair, or with a three a full house.
        const unsigned shape = (n - kTables.ranks[m1]) * 2 + ((m2 & (m2 - 1)) != 0);
        // At most two ranks are held most: their digits without a table.
        const int high = topRank(most | 1u);
        const int mostDigits = most & (most - 1) ? 13 * high + __builtin_ctz(most) : high;
        const int head = kTables.shapeBase[shape] + kTables.shapeMult[shape] * mostDigits;
        const unsigned rest = m1 & ~most;
        if (n < 5) return head + kickerDigits(rest, kTables.shapeKickers[shape]);  // no flush, no straight

        int v = head + kTables.distinct[rest];
        if (suits >> 16) {  // all five of one suit
            if (!m2) v += v >= kCategoryBase[4] ? 4 * G : kCategoryBase[5];  // straight flush or flush
            else if (v < kCategoryBase[6]) v = kCategoryBase[5] + kickerDigits(m1, 5);  // a card twice
        }
        return v;
    }
};

} // namespace

// The values of all hands of five valid cards by a perfect hash of the sum
// of per-card words. A word holds the rank's key (sums of five keys differ
// for every multiset of ranks), a count of the card's suit and, for codes
// 52..63, a count of invalid cards. The value depends only on the multiset
// of ranks and on whether all five cards share a suit, so 2 x 6188 keys.
class HandTable {
public:
    static constexpr std::uint64_t kSuitBias = 0x3333ull << 20;   // a suit of five carries into bit 3
    static constexpr std::uint64_t kFlushBits = 0x8888ull << 20;
    static constexpr std::uint64_t kInvalid = 1ull << 60;

    static const HandTable& shared() {
        static const HandTable* table = new HandTable();
        return *table;
    }

    // The value of five codes 0..63; -1 when one of them is 52 or above.
    __attribute__((always_inline)) int value(int a, int b, int c, int d, int e) const {
        const std::uint64_t s = kSuitBias + card_[a] + card_[b] + card_[c] + card_[d] + card_[e];
        if (s >> 60) return -1;
        // The flush bits are bits 3, 7, 11 and 15 of the shifted sum: any of
        // them carries into bit 12 here.
        const std::uint32_t flush = ((static_cast<std::uint32_t>(s >> 23) & 0x1111u) + 0xfffu) >> 12;
        return slot_[slot(static_cast<std::uint32_t>(s & kKeyMask) | flush << kKeyBits)];
    }

private:
    static constexpr int kKeyBits = 19;  // five times the top key stays below 2^19
    static constexpr std::uint64_t kKeyMask = (1u << kKeyBits) - 1;
    static constexpr int kSlotBits = 14;
    static constexpr std::uint32_t kSlots = 1u << kSlotBits;
    static constexpr int kGroupBits = 11;
    static constexpr std::uint32_t kRankKey[13] = {0,     1,     6,     31,    108,   366,  926,
                                                   2286,  5733,  12905, 27316, 44676, 94545};

    __attribute__((always_inline)) std::uint32_t slot(std::uint32_t key) const {
        const std::uint32_t h = key * multiplier_;
        return (h + displacement_[h >> (32 - kGroupBits)]) & ((1u << kSlotBits) - 1);
    }

    HandTable() {
        for (int code = 0; code < 64; ++code)
            card_[code] = code < 52 ? kRankKey[code % 13] | 1ull << (20 + 4 * (code / 13)) : kInvalid;
        // Every multiset of five ranks, of mixed suits and of one suit.
        std::vector<std::pair<std::uint32_t, int>> keys;
        int ranks[5];
        const std::function<void(int, int)> each = [&](int at, int from) {
            if (at == 5) {
                for (int oneSuit = 0; oneSuit < 2; ++oneSuit) {
                    RankSet hand;
                    std::uint32_t key = 0;
                    for (int i = 0; i < 5; ++i) {
                        hand.add(ranks[i] + 13 * (oneSuit ? 0 : i % 2));
                        key += kRankKey[ranks[i]];
                    }
                    keys.emplace_back(key | static_cast<std::uint32_t>(oneSuit) << kKeyBits, hand.value());
                }
                return;
            }
            for (int r = from; r < 13; ++r) {
                ranks[at] = r;
                each(at + 1, r);
            }
        };
        each(0, 0);
        for (multiplier_ = 0x9e3779b1u; !place(keys); multiplier_ += 2) {
        }
    }

    static bool distinctSlots(const std::vector<std::uint32_t>& hashes) {
        for (std::size_t i = 0; i < hashes.size(); ++i)
            for (std::size_t j = 0; j < i; ++j)
                if (((hashes[i] ^ hashes[j]) & (kSlots - 1)) == 0) return false;
        return true;
    }

    // Hash and displace: the groups, largest first, each moved by the first
    // displacement that puts all its keys in free slots.
    bool place(const std::vector<std::pair<std::uint32_t, int>>& keys) {
        std::vector<std::vector<std::pair<std::uint32_t, int>>> groups(1u << kGroupBits);
        for (const auto& k : keys) groups[(k.first * multiplier_) >> (32 - kGroupBits)].push_back(k);
        std::vector<int> order(groups.size());
        for (std::size_t g = 0; g < order.size(); ++g) order[g] = static_cast<int>(g);
        std::stable_sort(order.begin(), order.end(),
                         [&](int x, int y) { return groups[x].size() > groups[y].size(); });
        // A displacement moves all slots of a group alike, so keys of a group
        // on one slot never part, and a try only asks whether the slots are
        // free (this search runs in the frame of the first deal).
        std::vector<char> used(kSlots);
        std::vector<std::uint32_t> hashes;
        for (int g : order) {
            const auto& group = groups[g];
            if (group.empty()) continue;
            hashes.clear();
            for (const auto& k : group) hashes.push_back(k.first * multiplier_);
            std::uint32_t d = distinctSlots(hashes) ? 0 : kSlots;
            for (; d < kSlots; ++d) {
                std::size_t i = 0;
                while (i < hashes.size() && !used[(hashes[i] + d) & (kSlots - 1)]) ++i;
                if (i == hashes.size()) break;
            }
            if (d == kSlots) {
                std::fill(displacement_, displacement_ + (1u << kGroupBits), 0);
                return false;
            }
            displacement_[g] = static_cast<std::uint16_t>(d);
            for (std::size_t i = 0; i < hashes.size(); ++i) {
                const std::uint32_t at = (hashes[i] + d) & (kSlots - 1);
                used[at] = 1;
                slot_[at] = group[i].second;
            }
        }
        return true;
    }

    std::uint64_t card_[64];
    std::uint32_t multiplier_ = 0;
    std::uint16_t displacement_[1u << kGroupBits] = {};
    int slot_[1u << kSlotBits] = {};
};

namespace {

// The best value of the held cards with `jokers` more cards of the suit,
// their ranks from `fromRank` up (jokers are interchangeable).
int bestWithStandIns(const RankSet& held, int jokers, int fromRank, int suit) {
    int best = 0;
    for (int r = fromRank; r < 13; ++r) {
        RankSet next = held;
        next.add(suit * 13 + r);
        const int v = jokers == 1 ? next.value() : bestWithStandIns(next, jokers - 1, r, suit);
        if (v > best) best = v;
    }
    return best;
}

__attribute__((noinline, cold)) void reportInvalidCard(int card) {
    static const char* const kMessage = "Workaround for crash. Need to check the issue!";
    platform::logTag("HandEvaluator", "%s (card %d)", kMessage, card);
    std::printf("%s\n", kMessage);
    std::fflush(stdout);
}

const char* const kRankWords[13] = {"Two", "Three", "Four", "Five", "Six", "Seven", "Eight",
                                    "Nine", "Ten", "Jack", "Queen", "King", "Ace"};

// The word of a rank; "" for a digit that is no rank (a value no hand has).
std::string word(int rank) {
    return rank >= 0 && rank < 13 ? kRankWords[rank] : "";
}

std::string plural(int rank) {
    std::string w = word(rank);
    return w.empty() ? w : w + "s";
}

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// Sub-value digits and the text of each category: { full name, card words }.
std::string describe(int value, bool full) {
    const int category = value / G;
    const int sub = value % G;
    std::string text;
    switch (category) {
    case 0: text = full ? word(sub / 28561) + " High" : word(sub / 28561); break;
    case 1: text = (full ? "Pair of " : "") + plural(sub / 2197); break;
    case 2: text = (full ? "Two Pair, " : "") + plural(sub / 169) + " and " + plural(sub % 169 / 13); break;
    case 3: text = (full ? "Three of a Kind, " : "") + plural(sub / 169); break;
    case 4: text = full ? word(sub) + " High Straight" : word(sub); break;
    case 5: text = full ? "Flush, " + word(sub / 28561) + " High" : word(sub / 28561); break;
    case 6: text = (full ? "Full House, " : "") + plural(sub / 13) + " over " + plural(sub % 13); break;
    case 7: text = (full ? "Four of a Kind, " : "") + plural(sub / 13); break;
    case 8:
        if (sub == 12) text = full ? "Royal Flush" : "";
        else text = full ? word(sub) + " High Straight Flush" : word(sub);
        break;
    case 9: text = (full ? "Five of a Kind, " : "") + plural(sub); break;
    default: break;
    }
    replaceAll(text, "Sixs", "Sixes");
    return text;
}

// What the best-five finder needs to know of a set of cards.
struct Tally {
    int rankCount[13] = {};
    int suitCount[4] = {};
    int n = 0;          // slots in the input
    const int* cards;   // cards[1..n]

    explicit Tally(const int* input) : cards(input) {
        n = input[0] > 0 ? input[0] : 0;
        for (int i = 1; i <= n; ++i) {
            if (!valid(cards[i])) continue;
            ++rankCount[cards[i] % 13];
            ++suitCount[cards[i] / 13];
        }
    }
    static bool valid(int card) { return card >= 0 && card < 52; }

    // Highest rank held at least `times` times other than `except`; -1 if none.
    int highestWith(int times, int except = -1, int except2 = -1) const {
        for (int r = 12; r >= 0; --r)
            if (rankCount[r] >= times && r != except && r != except2) return r;
        return -1;
    }
    // Copies up to `count` cards of the rank into best from position *at, in
    // input order (the last ones instead when fromEnd).
    void take(int rank, int count, int* best, int* at, bool fromEnd = false) const {
        for (int k = 0; k < n && count > 0 && *at <= 5; ++k) {
            const int i = fromEnd ? n - k : k + 1;
            if (valid(cards[i]) && cards[i] % 13 == rank) {
                best[(*at)++] = cards[i];
                --count;
            }
        }
    }
    // The first card of each of the `count` highest ranks other than the excluded.
    void takeKickers(int count, int exceptA, int exceptB, int* best, int* at) const {
        for (int r = 12; r >= 0 && count > 0; --r) {
            if (rankCount[r] == 0 || r == exceptA || r == exceptB) continue;
            take(r, 1, best, at);
            --count;
        }
    }
    // The ranks held, as a mask.
    unsigned rankMask() const {
        unsigned mask = 0;
        for (int r = 0; r < 13; ++r)
            if (rankCount[r]) mask |= bit(r);
        return mask;
    }
    static void pad(int* best, int at) {
        for (; at <= 5; ++at) best[at] = -1;
    }
    // The cards of the highest rank held `times` times, then the kickers.
    void groupThenKickers(int times, int kickers, int* best) const {
        int at = 1;
        const int rank = highestWith(times);
        take(rank, times, best, &at);
        takeKickers(kickers, rank, -1, best, &at);
        pad(best, at);
    }
};

} // namespace

HandEvaluator::HandEvaluator()
    : table_(HandTable::shared()), traces_(platform::Settings::getBool("debugTraces")) {}

int HandEvaluator::validCards(const int cards[6], int out[5]) const {
    int n = 0;
    for (int i = 1; i <= 5; ++i) {
        const int card = cards[i];
        if (traces_) platform::logTag("HandEvaluator", "rank: %d suit: %d", card % 13, card / 13);
        if (static_cast<unsigned>(card) >= 52u) {
            reportInvalidCard(card);
            continue;
        }
        out[n++] = card;
    }
    return n;
}

int HandEvaluator::rankHand(const int cards[6]) const {
    const int a = cards[1], b = cards[2], c = cards[3], d = cards[4], e = cards[5];
    // Codes 0..63 pass here (negative ones do not); the table refuses 52..63.
    if (static_cast<unsigned>(a | b | c | d | e) >= 64u || traces_) return rankCheckedHand(cards);
    const int v = table_.value(a, b, c, d, e);
    return v >= 0 ? v : rankCheckedHand(cards);
}

int HandEvaluator::rankCheckedHand(const int cards[6]) const {
    int valid[5];
    const int n = validCards(cards, valid);
    RankSet hand;
    for (int i = 0; i < n; ++i) hand.add(valid[i]);
    return hand.value();
}

int HandEvaluator::rankHandWithJokers(const int cards[6]) const {
    RankSet held;
    int jokers = 0;
    unsigned suits = 0;  // suits of the real cards
    for (int i = 1; i <= 5; ++i) {
        const int card = cards[i];
        if (card > 51) {
            ++jokers;
        } else if (card < 0) {
            reportInvalidCard(card);
        } else {
            held.add(card);
            suits |= 1u << (card / 13);
        }
    }
    if (jokers == 0) return held.value();
    // Only the rank of a stand-in matters, and its suit only for a flush,
    // which never lowers a hand: with the real cards of one suit every joker
    // takes that suit, else any suit will do. 13, 91 or 455 hands for one,
    // two or three jokers.
    const int suit = suits && !(suits & (suits - 1)) ? __builtin_ctz(suits) : 0;
    return bestWithStandIns(held, jokers, 0, suit);
}

std::string HandEvaluator::name_hand(int value) const {
    if (traces_) platform::logTag("HandEvaluator", "ID GROUP SIZE = %d Rank = %d", G, value);
    return describe(value, true);
}

std::string HandEvaluator::name_hand_card(int value) const {
    if (traces_) platform::logTag("HandEvaluator", "ID GROUP SIZE = %d Rank = %d", G, value);
    return describe(value, false);
}

std::string HandEvaluator::nameHand(const int cards[6]) const {
    return name_hand(rankHand(cards));
}

int HandEvaluator::getHandType(int value) {
    using T = VQRJackOrBetterHandType;
    const int sub = value % G;
    switch (value / G) {
    case 0: return T::HIGH_CARD();
    case 1: return sub / 2197 > 8 ? T::JACKS_OR_BETTER() : T::HIGH_CARD();
    case 2: return T::TWO_PAIR();
    case 3: return T::THREE_OF_A_KIND();
    case 4: return T::STRAIGHT();
    case 5: return T::FLUSH();
    case 6: return T::FULL_HOUSE();
    case 7: return T::FOUR_OF_A_KIND();
    case 8: return sub == 12 ? T::ROYAL_FLUSH() : T::STRAIGHT_FLUSH();
    default: return T::NO_HAND();
    }
}

int HandEvaluator::getHandTypeWithJoker(int value) {
    using T = VQRJokersWildHandType;
    const int sub = value % G;
    switch (value / G) {
    case 0: return T::HIGH_CARD();
    case 3: return T::THREE_OF_A_KIND();
    case 4: return T::STRAIGHT();
    case 5: return T::FLUSH();
    case 6: return T::FULL_HOUSE();
    case 7: return T::FOUR_OF_A_KIND();
    case 8: return sub == 12 ? T::ROYAL_FLUSH() : T::STRAIGHT_FLUSH();
    case 9: return T::FIVE_OF_A_KIND();
    default: return T::NO_HAND();  // pairs and two pairs pay nothing here
    }
}

int HandEvaluator::type_Hand(int value) {
    const int category = value / G;
    if (category == 1 && value % G / 2197 <= 8) return 0;
    return category;
}

int HandEvaluator::pow(int base, int exponent) {
    int result = 1;
    for (int i = 0; i < exponent; ++i) result *= base;
    return result;
}

int HandEvaluator::ID_ExistsStraightFlush(const int cards[6], int suit) const {
    int valid[5];
    const int n = validCards(cards, valid);
    unsigned mask = 0;
    for (int i = 0; i < n; ++i)
        if (valid[i] / 13 == suit) mask |= bit(valid[i] % 13);
    return straightTop(mask);
}

int HandEvaluator::ID_KickerValue(const int rankCounts[13], int n, int excludedA, int excludedB) {
    unsigned mask = 0;
    for (int r = 0; r < 13; ++r)
        if (rankCounts[r] > 0 && r != excludedA && r != excludedB) mask |= bit(r);
    return n >= 0 && n <= 5 ? kickerDigits(mask, n) : 0;
}

int HandEvaluator::ID_KickerValueSuited(const int cards[6], int n, int suit) const {
    int valid[5];
    const int count = validCards(cards, valid);
    unsigned mask = 0;
    for (int i = 0; i < count; ++i)
        if (valid[i] / 13 == suit) mask |= bit(valid[i] % 13);
    return n >= 0 && n <= 5 ? kickerDigits(mask, n) : 0;
}

int HandEvaluator::Find_Hand(const int* cards, int* best) const {
    const Tally t(cards);
    for (int i = 1; i <= t.n; ++i)
        if (cards[i] != -1 && !Tally::valid(cards[i])) reportInvalidCard(cards[i]);
    int high = 0, second = 0, suitMax = 0;
    for (int r = 0; r < 13; ++r) {
        if (t.rankCount[r] > high) {
            second = high;
            high = t.rankCount[r];
        } else if (t.rankCount[r] > second) {
            second = t.rankCount[r];
        }
    }
    for (int s = 0; s < 4; ++s)
        if (t.suitCount[s] > suitMax) suitMax = t.suitCount[s];
    const bool straight = straightTop(t.rankMask()) != 0;  // a run of five ranks

    if (suitMax >= 5 && straight) {
        if (Check_StrFlush(cards, best)) return 9;
        Find_Flush(cards, best);
        return 6;
    }
    if (high >= 4) { Find_Quads(cards, best); return 8; }
    if (high >= 3 && second >= 2) { Find_FullHouse(cards, best); return 7; }
    if (suitMax >= 5) { Find_Flush(cards, best); return 6; }
    if (straight) { Find_Straight(cards, best); return 5; }
    if (high >= 3) { Find_Trips(cards, best); return 4; }
    if (high >= 2 && second >= 2) { Find_TwoPair(cards, best); return 3; }
    if (high < 2) { Find_NoPair(cards, best); return 1; }
    Find_Pair(cards, best);
    return 2;
}

bool HandEvaluator::Check_StrFlush(const int* cards, int* best) const {
    const Tally t(cards);
    bool found = false;
    for (int s = 0; s < 4; ++s) {
        unsigned suited = 0;
        for (int i = 1; i <= t.n; ++i)
            if (Tally::valid(cards[i]) && cards[i] / 13 == s) suited |= bit(cards[i] % 13);
        const int top = straightTop(suited);
        if (!top) continue;
        found = true;
        for (int k = 0; k < 5; ++k) {
            const int rank = top - k;
            best[1 + k] = s * 13 + (rank < 0 ? 12 : rank);
        }
    }
    return found;
}

void HandEvaluator::Find_Quads(const int* cards, int* best) const {
    Tally(cards).groupThenKickers(4, 1, best);
}

void HandEvaluator::Find_FullHouse(const int* cards, int* best) const {
    const Tally t(cards);
    int at = 1;
    const int three = t.highestWith(3);
    t.take(three, 3, best, &at);
    t.take(t.highestWith(2, three), 2, best, &at);
    Tally::pad(best, at);
}

void HandEvaluator::Find_Flush(const int* cards, int* best) const {
    const Tally t(cards);
    int at = 1;
    int suit = -1;
    for (int s = 0; s < 4; ++s)
        if (t.suitCount[s] > 4) suit = s;
    if (suit >= 0) {
        for (int r = 12; r >= 0 && at <= 5; --r)
            for (int i = 1; i <= t.n; ++i)
                if (cards[i] == suit * 13 + r) {
                    best[at++] = cards[i];
                    break;
                }
    }
    Tally::pad(best, at);
}

void HandEvaluator::Find_Straight(const int* cards, int* best) const {
    const Tally t(cards);
    int at = 1;
    if (const int top = straightTop(t.rankMask())) {
        for (int k = 0; k < 5; ++k) {
            const int rank = top - k;
            t.take(rank < 0 ? 12 : rank, 1, best, &at, true);
        }
    }
    Tally::pad(best, at);
}

void HandEvaluator::Find_Trips(const int* cards, int* best) const {
    Tally(cards).groupThenKickers(3, 2, best);
}

void HandEvaluator::Find_TwoPair(const int* cards, int* best) const {
    const Tally t(cards);
    int at = 1;
    const int high = t.highestWith(2);
    const int low = t.highestWith(2, high);
    t.take(high, 2, best, &at);
    t.take(low, 2, best, &at);
    t.takeKickers(1, high, low, best, &at);
    Tally::pad(best, at);
}

void HandEvaluator::Find_Pair(const int* cards, int* best) const {
    Tally(cards).groupThenKickers(2, 3, best);
}

void HandEvaluator::Find_NoPair(const int* cards, int* best) const {
    const Tally t(cards);
    int at = 1;
    t.takeKickers(5, -1, -1, best, &at);
    Tally::pad(best, at);
}

} // namespace ostrelune
