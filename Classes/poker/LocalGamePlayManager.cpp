/*
 * Runs a round of video poker through three states: reset, dealt and drawn. A deal takes five
 * cards out of a fresh deck, lays the next five in draw order, ranks the hand and posts the
 * notification; a draw by holds fills the gaps from the front of that deck and ranks again.
 * Ranking goes through getDataOfHand, whose dictionary fills currentHand. The category must be set
 * first, since it picks both the deck and the ranking rules; without it a deal, draw or restore
 * only logs. The bestHand fields are working state of the joker search.
 */
#include "poker/LocalGamePlayManager.h"

#include "DNMEngine/core/DNMNotificationCenter.h"
#include "DNMEngine/core/DNMString.h"
#include "data/GameCategoryVO.h"
#include "poker/HandEvaluator.h"
#include "poker/IntegerObjectArray.h"
#include "poker/PokerCardManager.h"
#include "poker/SPHand.h"
#include "poker/VQRJackOrBetterHandType.h"
#include "poker/VQRJokersWildHandType.h"
#include "platform/Log.h"
#include "platform/Settings.h"

namespace ostrelune {

using dunmere::DNMString;

LocalGamePlayManager* LocalGamePlayManager::getInstance() {
    static LocalGamePlayManager* instance = new LocalGamePlayManager();
    return instance;
}

LocalGamePlayManager::LocalGamePlayManager()
    : bestHandRank(0),
      bestHandType(0),
      selectedCategory(nullptr),
      dealState(STATE_RESET),
      currentHand(new SPHand()),
      cardManager(new PokerCardManager()) {
    cardManager->resetDeck();
    currentHand->Reset();
}

LocalGamePlayManager::~LocalGamePlayManager() {
    platform::safeRelease(selectedCategory);
    currentHand->release();
    cardManager->release();
}

GameCategoryVO* LocalGamePlayManager::getSelectedCategory() {
    return selectedCategory;
}

void LocalGamePlayManager::setSelectedCategory(GameCategoryVO* category) {
    platform::assignRetained(selectedCategory, category);
    // The card manager resets its deck here, so a category set after restoreHand would replace the
    // restored deck. A null category leaves the deck as it is.
    if (category) cardManager->initDeckForGameType(DNMString::createWithString(category->getId()));
}

void LocalGamePlayManager::resetRound() {
    dealState = STATE_RESET;
    cardManager->resetDeck();
    currentHand->Reset();
}

void LocalGamePlayManager::resetLocalGameManager() {
    // The card manager keeps its own game type, so the deck reset below is still made for the last
    // category's game.
    platform::assignRetained(selectedCategory, static_cast<GameCategoryVO*>(nullptr));
    resetRound();
}

bool LocalGamePlayManager::categoryIsSet() const {
    if (selectedCategory) return true;
    platform::logTag("LocalGamePlayManager", "Selected category not set");
    return false;
}

bool LocalGamePlayManager::isJokersWild() const {
    return selectedCategory && DNMString::isEqualToString(selectedCategory->getId(), "jokerswild");
}

void LocalGamePlayManager::traceCards(const int cards[5]) const {
    if (!platform::Settings::getBool("debugTraces")) return;
    for (int i = 0; i < 5; ++i) platform::logTag("LocalGamePlayManager", "\nCard %d = %d", i, cards[i]);
}

// The dealt cards must have left the deck before this runs, or they could be laid out for the
// draw. Hand and state are stored before the notification goes out, so a listener reading the
// getters finds the new round.
void LocalGamePlayManager::finishRound(const int cards[5], int state) {
    // After a deal the rest of the deck is laid in the order the draw takes it.
    if (state == STATE_DEALT) cardManager->orderNextDraws(5);
    traceCards(cards);
    currentHand->parseDictionaryObject(getDataOfHand(cards));
    dealState = state;
    updateDealState();
}

void LocalGamePlayManager::doDeal() {
    if (!categoryIsSet()) return;
    // Brings back a full deck, so no card of the previous round is missing from this one.
    resetRound();
    int cards[5];
    for (int& card : cards) card = cardManager->getRandomCard();
    finishRound(cards, STATE_DEALT);
}

void LocalGamePlayManager::doDealWithCards(int c0, int c1, int c2, int c3, int c4) {
    if (!categoryIsSet()) return;
    resetRound();
    const int cards[5] = {c0, c1, c2, c3, c4};
    for (int card : cards) cardManager->popFromDeck(card);  // dealt cards are not drawn again
    finishRound(cards, STATE_DEALT);
}

void LocalGamePlayManager::doDrawWithHolds(bool h0, bool h1, bool h2, bool h3, bool h4) {
    if (!categoryIsSet()) return;
    // Must come before the parse: it reads the held cards from currentHand, which the parse
    // replaces.
    platform::Dictionary* data = getHandDataByHoldingCards(h0, h1, h2, h3, h4);
    currentHand->parseDictionaryObject(data);
    dealState = STATE_DRAWN;
    updateDealState();
}

void LocalGamePlayManager::doDrawWithCards(int c0, int c1, int c2, int c3, int c4) {
    if (!categoryIsSet()) return;
    const int cards[5] = {c0, c1, c2, c3, c4};
    // Held cards left the deck at the deal, and popFromDeck ignores a card it does not find, so
    // all five can be passed.
    for (int card : cards) cardManager->popFromDeck(card);
    finishRound(cards, STATE_DRAWN);
}

void LocalGamePlayManager::restoreHand(const int cards[5], const std::vector<int>& deck) {
    if (!categoryIsSet()) return;
    currentHand->parseDictionaryObject(getDataOfHand(cards));
    // The stored deck is already in draw order; ordering it again would change which cards the
    // draw gives.
    cardManager->setDeck(deck);
    dealState = STATE_DEALT;
}

platform::Dictionary* LocalGamePlayManager::getHandDataByHoldingCards(bool h0, bool h1, bool h2, bool h3, bool h4) {
    const bool held[5] = {h0, h1, h2, h3, h4};
    int cards[5];
    // Each gap takes the next front card, left to right: holding positions 0 and 3 puts the first
    // three deck cards in 1, 2 and 4. They leave the deck, so a second call gives other cards.
    for (int i = 0; i < 5; ++i) cards[i] = held[i] ? currentHand->card(i) : cardManager->takeFirstCard();
    traceCards(cards);
    return getDataOfHand(cards);
}

platform::Dictionary* LocalGamePlayManager::getHandDataForCards(int c0, int c1, int c2, int c3, int c4) {
    const int cards[5] = {c0, c1, c2, c3, c4};
    return getDataOfHand(cards);
}

platform::Dictionary* LocalGamePlayManager::getDataOfHand(const int cards[5]) {
    auto* evaluator = new HandEvaluator();
    const HandResult result = evaluateCards(*evaluator, cards);
    evaluator->release();

    platform::Dictionary* data = platform::Dictionary::create();
    for (int i = 0; i < 5; ++i) data->setObject(DNMString::createWithInt(cards[i]), "c" + std::to_string(i));
    data->setObject(DNMString::createWithInt(result.rank), "handRank");
    data->setObject(DNMString::createWithString(result.name), "handName");
    data->setObject(DNMString::createWithInt(result.type), "handType");
    return data;
}

LocalGamePlayManager::HandResult LocalGamePlayManager::evaluateCards(const HandEvaluator& evaluator,
                                                                     const int cards[5]) {
    // The evaluator's hand format has the card count at index 0 and the cards at 1 to 5.
    const int hand[6] = {5, cards[0], cards[1], cards[2], cards[3], cards[4]};
    const bool wild = isJokersWild();
    int jokers = 0;  // only Jokers Wild has them; elsewhere a code above 51 is left out
    for (int i = 0; i < 5 && wild; ++i)
        if (cards[i] > 51) ++jokers;
    HandResult result;
    if (jokers == 0) {
        result.rank = evaluator.rankHand(hand);
        result.name = evaluator.name_hand(result.rank);
        result.type = wild ? HandEvaluator::getHandTypeWithJoker(result.rank) : HandEvaluator::getHandType(result.rank);
    } else if (jokers == 4) {
        // Four jokers decide the hand by themselves; the fifth card plays no part.
        result.rank = FOUR_JOKERS_VALUE;
        result.name = "Four of A Kind Jokers";
        result.type = VQRJokersWildHandType::FOUR_OF_A_KIND_JOKERS();
    } else if (jokers == 5) {
        result.rank = HandEvaluator::ROYAL_FLUSH_VALUE;
        result.name = "Royal Flush";
        result.type = VQRJokersWildHandType::ROYAL_FLUSH();
    } else {
        // searchJokers keeps only a value above bestHandRank, so a rank left from the last hand
        // would hide a weaker new one.
        bestHandRank = 0;
        searchJokers(evaluator, hand);
        result.rank = bestHandRank;
        result.name = bestHandName;
        result.type = bestHandType;
    }
    return result;
}

void LocalGamePlayManager::searchJokers(const HandEvaluator& evaluator, const int hand[6]) {
    const int value = evaluator.rankHandWithJokers(hand);
    if (value <= bestHandRank) return;
    bestHandRank = value;
    // A royal flush with a joker in it is the wild one.
    if (value == HandEvaluator::ROYAL_FLUSH_VALUE) {
        bestHandName = "Wild Royal Flush";
        bestHandType = VQRJokersWildHandType::WILD_ROYAL_FLUSH();
    } else {
        bestHandName = evaluator.name_hand(value);
        bestHandType = HandEvaluator::getHandTypeWithJoker(value);
    }
}

// bestHandRank is not cleared here, so the result competes with earlier calls. With two cards
// before and two after, hand becomes {5, b0, b1, JOKER, a0, a1}. A null list counts as empty.
void LocalGamePlayManager::evaluateJokersWildHand(IntegerObjectArray* before, IntegerObjectArray* after) {
    const std::size_t countBefore = before ? before->count() : 0;
    const std::size_t countAfter = after ? after->count() : 0;
    if (countBefore + 1 + countAfter != 5) {
        platform::logTag("LocalGamePlayManager", "a hand of %zu cards cannot be evaluated",
                         countBefore + 1 + countAfter);
        return;
    }
    int hand[6] = {5};
    int at = 1;
    for (std::size_t i = 0; i < countBefore; ++i) hand[at++] = before->get(static_cast<int>(i));
    hand[at++] = HandEvaluator::JOKER;
    for (std::size_t i = 0; i < countAfter; ++i) hand[at++] = after->get(static_cast<int>(i));
    auto* evaluator = new HandEvaluator();
    searchJokers(*evaluator, hand);
    evaluator->release();
}

void LocalGamePlayManager::updateDealState() {
    dunmere::DNMNotificationCenter::sharedNotificationCenter()->postNotification(DEAL_STATE_NOTIFICATION);
}

} // namespace ostrelune
