/*
 * Turns five cards into a category and a single integer that orders hands, and derives names and
 * pay types from the same result. The ranking sorts and groups the ranks once, and the naming and
 * type functions only read the filled structure. A joker is handled outside the ranking, by trying
 * each real card in its place.
 */
#include "PokerReference.h"

namespace pokerref {

namespace {

const char* const kWords[13] = {"Two", "Three", "Four", "Five", "Six", "Seven", "Eight",
                                "Nine", "Ten", "Jack", "Queen", "King", "Ace"};

std::string plural(int rank) {
    return rank == 4 ? std::string("Sixes") : std::string(kWords[rank]) + "s";
}

} // namespace

// Takes codes 0..51 only: a joker left in as 52 would count as a Two of a fifth suit.
Hand rank(const int cards[5]) {
    Hand h;
    // The ranks, highest first, and whether all suits agree.
    int ranks[5];
    bool flush = true;
    for (int i = 0; i < 5; ++i) {
        int r = cards[i] % 13;
        int at = i;
        for (; at > 0 && ranks[at - 1] < r; --at) ranks[at] = ranks[at - 1];
        ranks[at] = r;
        if (cards[i] / 13 != cards[0] / 13) flush = false;
    }
    // Runs of equal ranks are the groups, in rank order; the distinct ranks.
    int distinct[5] = {};
    int nd = 0;
    for (int i = 0; i < 5; ++i) {
        // The ranks are sorted, so equal ones are adjacent and only the last group needs checking.
        // Ranks 9 9 3 1 0 give groups 9, 3, 1, 0 with counts 2, 1, 1, 1.
        if (nd > 0 && distinct[nd - 1] == ranks[i]) {
            ++h.groupCount[nd - 1];
            continue;
        }
        distinct[nd] = h.groupRank[nd] = ranks[i];
        h.groupCount[nd] = 1;
        ++nd;
    }
    h.groups = nd;
    // Groups by count, then rank (a stable insertion sort keeps rank order).
    for (int i = 1; i < nd; ++i) {
        const int count = h.groupCount[i], rank = h.groupRank[i];
        int at = i;
        for (; at > 0 && h.groupCount[at - 1] < count; --at) {
            h.groupCount[at] = h.groupCount[at - 1];
            h.groupRank[at] = h.groupRank[at - 1];
        }
        h.groupCount[at] = count;
        h.groupRank[at] = rank;
    }
    const int* gr = h.groupRank;
    const int* gc = h.groupCount;
    bool straight = false;
    if (h.groups == 5) {
        // Five distinct ranks in falling order that span 4 must be consecutive. The Ace-low run is
        // 12 3 2 1 0; its top is 3, which puts it below a Six-high straight.
        if (gr[0] - gr[4] == 4) {
            straight = true;
            h.top = gr[0];
        } else if (gr[0] == 12 && gr[1] == 3) {  // Five down to the Ace
            straight = true;
            h.top = 3;
        }
    }
    h.flushHigh = distinct[0];

    // Packs ranks as base-13 digits, highest first, with 0 for missing places. A pair of rank 9
    // with 3, 1 and 0 gives 20293.
    auto digits = [](const int* r, int n, int places) {
        int v = 0;
        for (int i = 0; i < places; ++i) v = v * 13 + (i < n ? r[i] : 0);
        return v;
    };

    // The order matters: a copied card can put a pair inside a flush, so flush is tested before
    // the pairs.
    if (gc[0] == 5) h.category = 9, h.value = gr[0];
    else if (straight && flush) h.category = 8, h.value = h.top;
    else if (gc[0] == 4) h.category = 7, h.value = 13 * gr[0] + gr[1];
    else if (gc[0] == 3 && gc[1] == 2) h.category = 6, h.value = 13 * gr[0] + gr[1];
    else if (flush) h.category = 5, h.value = digits(distinct, nd, 5);
    else if (straight) h.category = 4, h.value = h.top;
    else if (gc[0] == 3) h.category = 3, h.value = digits(gr, 3, 3);
    else if (gc[0] == 2 && gc[1] == 2) h.category = 2, h.value = digits(gr, 3, 3);
    else if (gc[0] == 2) h.category = 1, h.value = digits(gr, 4, 4);
    else h.category = 0, h.value = digits(gr, 5, 5);
    // G is 13 to the fifth, one more than the largest five-digit value, so a higher category
    // always wins. The pair above becomes 371293 + 20293 = 391586.
    h.value += h.category * G;
    return h;
}

int value(const int cards[5]) {
    return rank(cards).value;
}

int bestWithJoker(int cards[5], int jokerAt) {
    int best = -1;
    for (int c = 0; c < 52; ++c) {
        cards[jokerAt] = c;
        const int v = value(cards);
        if (v > best) best = v;
    }
    // Puts back 52 whatever was there before, so the slot must have held the joker on entry.
    cards[jokerAt] = 52;
    return best;
}

std::string name(const Hand& h) {
    const int* gr = h.groupRank;
    switch (h.category) {
    case 0: return std::string(kWords[gr[0]]) + " High";
    case 1: return "Pair of " + plural(gr[0]);
    case 2: return "Two Pair, " + plural(gr[0]) + " and " + plural(gr[1]);
    case 3: return "Three of a Kind, " + plural(gr[0]);
    case 4: return std::string(kWords[h.top]) + " High Straight";
    case 5: return std::string("Flush, ") + kWords[h.flushHigh] + " High";
    case 6: return "Full House, " + plural(gr[0]) + " over " + plural(gr[1]);
    case 7: return "Four of a Kind, " + plural(gr[0]);
    case 8: return h.top == 12 ? "Royal Flush" : std::string(kWords[h.top]) + " High Straight Flush";
    default: return "Five of a Kind, " + plural(gr[0]);
    }
}

int jacksOrBetterType(const Hand& h) {
    static const int kByCategory[10] = {1, 1, 3, 4, 5, 6, 7, 8, 9, 0};
    // Rank 9 is the Jack; lower pairs share type 1 with a high card.
    if (h.category == 1) return h.groupRank[0] >= 9 ? 2 : 1;
    if (h.category == 8 && h.top == 12) return 10;
    return kByCategory[h.category];
}

int jokersWildType(const Hand& h, bool naturalRoyal) {
    static const int kByCategory[10] = {1, 0, 0, 2, 3, 4, 5, 6, 7, 8};
    // Only a royal flush reads naturalRoyal. Type 10 is never returned.
    if (h.category == 8 && h.top == 12) return naturalRoyal ? 11 : 9;
    return kByCategory[h.category];
}

} // namespace pokerref
