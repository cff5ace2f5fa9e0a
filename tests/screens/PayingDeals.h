#pragma once

// Deals of a seeded table that the right holds make pay, found by dealing
// the same seeds on the game's own round manager, and the taps that hold
// those cards; for runner sessions that must win known hands.
#include "TableRunSupport.h"

#include "DNMEngine/core/DNMString.h"
#include "data/GameCategoryVO.h"
#include "platform/Object.h"
#include "poker/HandEvaluator.h"
#include "poker/LocalGamePlayManager.h"
#include "poker/PokerCardManager.h"
#include "poker/SPHand.h"

#include <string>
#include <vector>

namespace vqtest {

// For each of `hands` deals of a seeded table, the holds (bit i: card i)
// that make the draw pay most; -1 for a deal no holds make pay.
inline std::vector<int> payingHolds(const std::string& game, long seed, int hands) {
    platform::ScopedAutoreleasePool pool;
    auto* round = new ostrelune::LocalGamePlayManager();
    auto* category = new ostrelune::GameCategoryVO();  // autoreleased
    category->getParams()->setObject(dunmere::DNMString::createWithString(game), "id");
    round->setSelectedCategory(category);
    auto* evaluator = new ostrelune::HandEvaluator();
    ostrelune::PokerCardManager::seedDeck(seed);
    std::vector<int> out;
    for (int h = 0; h < hands; ++h) {
        round->doDeal();
        const int* deck = round->getCardManager()->getDeckCards();  // the draw order first
        int best = -1, bestType = 1;
        for (int mask = 0; mask < 32; ++mask) {
            int cards[5], next = 0;
            for (int i = 0; i < 5; ++i) cards[i] = (mask >> i & 1) ? round->getCurrentHand()->card(i) : deck[next++];
            const int type = round->evaluateCards(*evaluator, cards).type;
            if (type > bestType) {
                bestType = type;
                best = mask;
            }
        }
        out.push_back(best);
    }
    evaluator->release();
    round->release();
    return out;
}

// The first seed from `from` whose `hands` deals can all be made to pay, with their holds.
inline long payingSeed(const std::string& game, int hands, long from, std::vector<int>& holds) {
    for (long seed = from;; ++seed) {
        holds = payingHolds(game, seed, hands);
        bool all = true;
        for (int h : holds) all = all && h >= 0;
        if (all) return seed;
    }
}

// The held cards tapped from `frame` on, one a frame.
inline std::string holdTaps(long frame, int holds) {
    std::string s;
    for (int i = 0; i < 5; ++i)
        if (holds >> i & 1) s += tapAt(frame++, cardX(i), 150);
    return s;
}

} // namespace vqtest
