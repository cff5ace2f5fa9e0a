#pragma once

#include "platform/Dictionary.h"

#include <string>
#include <vector>

namespace ostrelune {

class GameCategoryVO;
class HandEvaluator;
class IntegerObjectArray;
class PokerCardManager;
class SPHand;

// Runs the rounds on the device: deals five cards, replaces the ones not
// held, ranks the hand by the selected category's rules (Jokers Wild with
// the joker substitution) and announces each deal and draw with
// DEAL_STATE_NOTIFICATION, posted with no object. GL thread only.
class LocalGamePlayManager : public platform::Object {
public:
    static constexpr int STATE_DEALT = 202;  // the hold phase
    static constexpr int STATE_DRAWN = 203;  // the result
    static constexpr int STATE_RESET = 205;
    static constexpr const char* DEAL_STATE_NOTIFICATION = "DNM_SP_ON_DEAL_STATE_CHANGE";
    static constexpr int FOUR_JOKERS_VALUE = 3712930;

    // A hand's result under the selected category's rules.
    struct HandResult {
        int rank = 0;
        int type = 0;
        std::string name;
    };

    static LocalGamePlayManager* getInstance();

    LocalGamePlayManager();
    ~LocalGamePlayManager() override;

    virtual GameCategoryVO* getSelectedCategory();
    // Keeps the category (retained) and prepares the deck for its id.
    virtual void setSelectedCategory(GameCategoryVO* category);

    void resetRound();
    void resetLocalGameManager();

    void doDeal();
    void doDealWithCards(int c0, int c1, int c2, int c3, int c4);
    void doDrawWithHolds(bool h0, bool h1, bool h2, bool h3, bool h4);
    void doDrawWithCards(int c0, int c1, int c2, int c3, int c4);
    // The hold phase of a hand dealt before, its deck as it was left; nothing is announced.
    void restoreHand(const int cards[5], const std::vector<int>& deck);

    // The held cards of the current hand, the others taken from the front of
    // the deck, where the deal laid the draw order.
    platform::Dictionary* getHandDataByHoldingCards(bool h0, bool h1, bool h2, bool h3, bool h4);
    platform::Dictionary* getHandDataForCards(int c0, int c1, int c2, int c3, int c4);
    // The hand result dictionary of five cards (autoreleased).
    platform::Dictionary* getDataOfHand(const int cards[5]);
    HandResult evaluateCards(const HandEvaluator& evaluator, const int cards[5]);

    // The joker between the two lists stands for the best card; keeps the
    // result when it beats the best hand found so far.
    void evaluateJokersWildHand(IntegerObjectArray* before, IntegerObjectArray* after);
    void updateDealState();

    int getDealState() const { return dealState; }
    SPHand* getCurrentHand() const { return currentHand; }
    PokerCardManager* getCardManager() const { return cardManager; }
    int getBestHandRank() const { return bestHandRank; }
    int getBestHandType() const { return bestHandType; }
    const std::string& getBestHandName() const { return bestHandName; }

private:
    bool categoryIsSet() const;
    bool isJokersWild() const;
    // Keeps the best substitution of a hand (hand[1..5]) holding jokers.
    void searchJokers(const HandEvaluator& evaluator, const int hand[6]);
    void finishRound(const int cards[5], int state);
    void traceCards(const int cards[5]) const;

    int bestHandRank;
    int bestHandType;
    std::string bestHandName;
    GameCategoryVO* selectedCategory;
    int dealState;
    SPHand* currentHand;
    PokerCardManager* cardManager;
};

} // namespace ostrelune
