/*
 * Runs a card-guessing bet on a pot whose stake and carried winnings live in GlobalsUtils. The
 * constructor chooses the pot or refuses the game, and LoadContent builds the table. A bet button
 * draws a suit and settles the pot at once in bet(), while Draw only plays the flip and holds back
 * the outcome until the card has turned. A win leaves the pot open for another bet or a cash-out;
 * a loss leads to the play-again screen once the card has rested. In a first game the stake stays
 * in the user's balance until it is lost, given up or cashed out.
 */
#include "bonus/DoubleOrNothingMiniGameScreen.h"

#include "bonus/RandomSource.h"
#include "bonus/DoubleOrNothingCardObject.h"
#include "bonus/DoubleOrNothingPlayAgainScreen.h"
#include "data/OstreUserDataManager.h"
#include "data/User.h"
#include "screens/GlobalsUtils.h"
#include "screens/VQRBasicObject.h"
#include "screens/VQRInteractionObject.h"
#include "services/GoogleAnalyticsAdapter.h"
#include "services/OstreAnalyticsManager.h"

#include "DNMEngine/core/DNMNotificationCenter.h"
#include "DNMEngine/display/DNMBasicObject.h"
#include "DNMEngine/display/DNMAction.h"
#include "DNMEngine/display/DNMScreenManager.h"
#include "DNMEngine/display/DNMTTFLabel.h"
#include "DNMEngine/display/EngineUtils.h"

#include "platform/Array.h"
#include "platform/Log.h"
#include "platform/MatrixStack.h"
#include "platform/String.h"

#include <climits>
#include <cstdio>
#include <string>
#include <utility>

namespace vqr {

namespace {

const char* const kAtlas = "DoubleOrNothingMiniGame";
constexpr float kCardX = 142, kCardY = 105;
constexpr int kButtonCount = 7;  // the six bets, then cash out

// The amounts' lines left of the card, the result right of it.
struct LabelPlace {
    // x and y are the label's centre, since LoadContent passes them to SetCenter; size is the font
    // size given to the label's constructor.
    float x, y, width, height, size;
};
constexpr LabelPlace kStakePlace = {70, 214, 132, 22, 13};
constexpr LabelPlace kPotPlace = {70, 188, 132, 22, 13};
constexpr LabelPlace kResultPlace = {320, 150, 150, 40, 28};

GlobalsUtils* globals() { return GlobalsUtils::getInstance(); }

ostrelune::User* user() { return ostrelune::OstreUserDataManager::getInstance()->getUserObject(); }

platform::String* text(const char* s) { return platform::String::create(s); }

// Each drawn suit's name in the suit events and its number tint.
struct SuitRow {
    const char* wins;
    const char* loses;
    float red;
};
// Indexed by suit number: 0 clubs, 1 diamonds, 2 hearts, 3 spades. The card array, the bets in
// kButtons and the colour pairs in Wins use the same numbering, so a change of order here has to
// be made in all of them.
const SuitRow kSuits[4] = {
    {"DON_4x_Clubs_wins", "DON_4x_Clubs_loses", 0.1f},
    {"DON_4x_Diamond_wins", "DON_4x_Diamond_loses", 0.9f},
    {"DON_4x_Hearts_wins", "DON_4x_Hearts_loses", 0.9f},
    {"DON_4x_Spade_wins", "DON_4x_Spade_loses", 0.1f},
};

// Reports one coin amount three times: under the current game type, with the action doubling as
// the label, and then as an "economy" event to Google Analytics and to the in-house tracker.
void logEvents(const std::string& action, std::int32_t coins, const char* flow, const char* label) {
    const std::string category = globals()->getCurrentSelectedGameTypeForDON();
    dunmere::GoogleAnalyticsAdapter::logGAEvent(category, action, action, coins);
    dunmere::GoogleAnalyticsAdapter::logGAEvent("economy", flow, label, coins);
    dunmere::OstreAnalyticsManager::Initialize();
    dunmere::OstreAnalyticsManager::TrackInhouse("economy", flow, label, std::to_string(coins));
}

} // namespace

DoubleOrNothingMiniGameScreen::DoubleOrNothingMiniGameScreen()
    : background_(new VQRBasicObject()),
      firstLight_(new VQRBasicObject()),
      secondLight_(new VQRBasicObject()),
      cardBack_(new VQRBasicObject()),
      lowerNumber_(new VQRBasicObject()),
      upperNumber_(new VQRBasicObject()),
      dimmer_(new VQRBasicObject()),
      cards_(new platform::Array()),
      redButton_(new VQRInteractionObject(this, VQ_SEL_OBJECT(DoubleOrNothingMiniGameScreen::OnTouchRedColorButton))),
      blackButton_(
          new VQRInteractionObject(this, VQ_SEL_OBJECT(DoubleOrNothingMiniGameScreen::OnTouchBlackColorButton))),
      diamondButton_(new VQRInteractionObject(this, VQ_SEL_OBJECT(DoubleOrNothingMiniGameScreen::OnTouchDiamondButton))),
      clubsButton_(new VQRInteractionObject(this, VQ_SEL_OBJECT(DoubleOrNothingMiniGameScreen::OnTouchClubsButton))),
      heartsButton_(new VQRInteractionObject(this, VQ_SEL_OBJECT(DoubleOrNothingMiniGameScreen::OnTouchHeartsButton))),
      spadeButton_(new VQRInteractionObject(this, VQ_SEL_OBJECT(DoubleOrNothingMiniGameScreen::OnTouchSpadeButton))),
      cashOutButton_(new VQRInteractionObject(this, VQ_SEL_OBJECT(DoubleOrNothingMiniGameScreen::OnTouchCashOutButton))),
      closeButton_(new VQRInteractionObject(this, VQ_SEL_OBJECT(DoubleOrNothingMiniGameScreen::OnTouchCloseButton))),
      stakeLabel_(new dunmere::DNMTTFLabel("Aachen BT", kStakePlace.size, platform::TextAlignment::Center)),
      potLabel_(new dunmere::DNMTTFLabel("Aachen BT", kPotPlace.size, platform::TextAlignment::Center)),
      resultLabel_(new dunmere::DNMTTFLabel("Aachen BT", kResultPlace.size, platform::TextAlignment::Center)) {
    std::int32_t stake = globals()->getLastWonCoinsForDoubleOrNothing();
    const std::int32_t carried = globals()->getDoubleOrNothingWinCoins();
    // With no stake stored the game opens on 1000, which the balance must still cover: a player
    // holding 600 coins is refused.
    if (stake == 0) stake = 1000;
    // A nonzero value, such as the pot ShowPlayAgainScreen stores at a loss, opens a replay on
    // that pot. It skips the balance check, and later the stake is not subtracted again.
    if (carried != 0) {
        pot_ = carried;
        replay_ = true;
        return;
    }
    // A replay's stake has gone with its loss; any other must be in the balance.
    const int balance = user() ? user()->getTotalCoins() : 0;
    if (stake < 0 || stake > balance) {
        refused_ = true;
        platform::log("Double or Nothing: a stake of %d with %d coins held opens no game", stake, balance);
        return;
    }
    // Written back because the loss, close and cash-out paths read the stake from this global, not
    // from a member; without this the fallback of 1000 would reach them as 0.
    globals()->setLastWonCoinsForDoubleOrNothing(stake);
    pot_ = stake;
}

DoubleOrNothingMiniGameScreen::~DoubleOrNothingMiniGameScreen() {
    // Gives back the references that new took in the constructor. The cards are not listed,
    // because CreateCardObjects has already given up its own reference and left them to cards_.
    for (platform::Object* o : {static_cast<platform::Object*>(background_), static_cast<platform::Object*>(firstLight_),
                                static_cast<platform::Object*>(secondLight_), static_cast<platform::Object*>(cardBack_),
                                static_cast<platform::Object*>(lowerNumber_), static_cast<platform::Object*>(upperNumber_),
                                static_cast<platform::Object*>(dimmer_), static_cast<platform::Object*>(cards_),
                                static_cast<platform::Object*>(stakeLabel_), static_cast<platform::Object*>(potLabel_),
                                static_cast<platform::Object*>(resultLabel_)})
        o->release();
    for (VQRInteractionObject* b : {redButton_, blackButton_, diamondButton_, clubsButton_, heartsButton_,
                                    spadeButton_, cashOutButton_, closeButton_})
        b->release();
}

// A bet or cash-out button: its animation and the bet it places (kNone for cash out).
struct DoubleOrNothingMiniGameScreen::ButtonRow {
    // A pointer to member lets one static table serve every instance; this->*member picks the
    // button of the screen at hand.
    VQRInteractionObject* DoubleOrNothingMiniGameScreen::*member;
    const char* animation;
    std::int32_t bet;
};

// Cash out must stay last: refreshBetButtons stops one row short of the end so that it never
// switches that button by the size of a bet.
const DoubleOrNothingMiniGameScreen::ButtonRow DoubleOrNothingMiniGameScreen::kButtons[kButtonCount] = {
    {&DoubleOrNothingMiniGameScreen::redButton_, "DoubleOrNothingGamePlayScreen/BetRed",
     DoubleOrNothingMiniGameScreen::kRed},
    {&DoubleOrNothingMiniGameScreen::blackButton_, "DoubleOrNothingGamePlayScreen/BetBlack",
     DoubleOrNothingMiniGameScreen::kBlack},
    {&DoubleOrNothingMiniGameScreen::diamondButton_, "DoubleOrNothingGamePlayScreen/Diamond", 1},
    {&DoubleOrNothingMiniGameScreen::clubsButton_, "DoubleOrNothingGamePlayScreen/Clubs", 0},
    {&DoubleOrNothingMiniGameScreen::heartsButton_, "DoubleOrNothingGamePlayScreen/Hearts", 2},
    {&DoubleOrNothingMiniGameScreen::spadeButton_, "DoubleOrNothingGamePlayScreen/Spade", 3},
    {&DoubleOrNothingMiniGameScreen::cashOutButton_, "DoubleOrNothingGamePlayScreen/CashOut",
     DoubleOrNothingMiniGameScreen::kNone},
};

void DoubleOrNothingMiniGameScreen::LoadContent() {
    VQRGameScreen::LoadContent();
    // A refused game leaves before the atlas is loaded or any button is added. Until the screen is
    // gone, refused_ also makes bet, cash-out and touch handling return at once.
    if (refused_) {
        ExitScreen();
        return;
    }
    LoadTPFiles(text(kAtlas));

    background_->LoadFrameWithName(text("DoubleOrNothingGamePlayScreen/DON_GamePlay_BG"));
    SetTextureTo(background_);
    background_->SetPosition(0, 0);

    // The dimmer is not given to show(); Draw paints it by hand ahead of the display children, so
    // it lies beneath the whole table.
    dimmer_->LoadFrameWithName(text("GamePlayScreen/ShaderMask"));
    SetTextureTo(dimmer_);
    dimmer_->SetPosition(-80, -60);
    dimmer_->SetAlpha(0.7f);
    dimmer_->SetScalingFactor(45);

    for (auto [light, name] : {std::pair{firstLight_, "DoubleOrNothingGamePlayScreen/DON_LightAnim"},
                               std::pair{secondLight_, "DoubleOrNothingGamePlayScreen/DON_LightSecondAnim"}}) {
        light->PlayAnimationWithName(text(name), 0.15f);
        light->SetAction(dunmere::DNMAction::SetAnimationLoopForward());
        SetTextureTo(light);
        light->SetAlpha(1.2f);
        light->SetPosition(0, 0);
    }

    for (const ButtonRow& row : kButtons) {
        VQRInteractionObject* b = this->*row.member;
        b->PlayAnimationWithName(text(row.animation), 0);
        b->SetAction(dunmere::DNMAction::SetNotAnimating());
        SetTextureTo(b);
        AddInteractionObject(b);
    }

    // Created in suit order, because getCard uses the suit number as the index into cards_.
    for (const char* card : {"DoubleOrNothingGamePlayScreen/ClubsCard", "DoubleOrNothingGamePlayScreen/DiamondCard",
                             "DoubleOrNothingGamePlayScreen/HeartCard", "DoubleOrNothingGamePlayScreen/SpadeCard"})
        CreateCardObjects(card);

    // Frame 0 is a card's back, so the clubs animation can serve as the face-down card that lies
    // here until a suit is drawn.
    cardBack_->PlayAnimationWithName(text("DoubleOrNothingGamePlayScreen/ClubsCard"), 0);
    cardBack_->SetAction(dunmere::DNMAction::SetNotAnimating());
    cardBack_->SetFrame(0);
    SetTextureTo(cardBack_);
    cardBack_->SetPosition(kCardX, kCardY);

    for (auto [number, name] : {std::pair{upperNumber_, "DoubleOrNothingGamePlayScreen/Number_Top"},
                                std::pair{lowerNumber_, "DoubleOrNothingGamePlayScreen/Number_Bottom"}}) {
        number->PlayAnimationWithName(text(name), 0);
        number->SetAction(dunmere::DNMAction::SetNotAnimating());
        number->SetFrame(0);
        SetTextureTo(number);
        number->SetPosition(kCardX, kCardY);
        // The numbers start fully transparent; Draw fades them in once the drawn card reports them
        // shown.
        number->SetAlpha(0);
    }

    for (const ButtonRow& row : kButtons) (this->*row.member)->SetPosition(0, 0);

    show(background_);
    for (const ButtonRow& row : kButtons) show(this->*row.member);
    // Before the cards: a turning card's transform reaches what is drawn after it.
    for (auto [label, place] : {std::pair{stakeLabel_, kStakePlace}, std::pair{potLabel_, kPotPlace},
                                std::pair{resultLabel_, kResultPlace}}) {
        label->SetDimensions(platform::Size(place.width, place.height));
        label->SetColor(0.95f, 0.95f, 0.95f, 1);
        label->SetCenter(platform::Point(place.x, place.y));
        show(label);
    }
    show(cardBack_);
    for (std::size_t i = 0; i < cards_->count(); ++i) {
        auto* card = static_cast<dunmere::DoubleOrNothingCardObject*>(cards_->objectAtIndex(i));
        card->SetPosition(kCardX, kCardY);
        card->SetVisible(false);
        show(card);
    }
    // Shown after the cards, so the turn mentioned above reaches the numbers too and they move
    // with the card's face.
    for (VQRBasicObject* o : {lowerNumber_, upperNumber_, firstLight_, secondLight_}) show(o);
    showAmounts(false);

    // A first game has nothing to cash out until a card has been drawn, and GetRandomCard enables
    // the button then. A replay may take its carried pot at once.
    if (!replay_) cashOutButton_->setEnable(false);
    refreshBetButtons();
}

void DoubleOrNothingMiniGameScreen::CreateCardObjects(const char* animation) {
    auto* card = new dunmere::DoubleOrNothingCardObject();
    card->PlayAnimationWithName(text(animation), 0);
    card->SetAction(dunmere::DNMAction::SetNotAnimating());
    SetTextureTo(card);
    // The card turns about its own middle, so that it lands face up where it
    // lay (the centre its constructor takes, before any frame, is its corner).
    card->SetRotationCenter(card->GetWidth() / 2, card->GetHeight() / 2);
    cards_->addObject(card);
    card->release();
}

// Gives null for a suit outside the array, and for every suit until LoadContent has filled it, so
// callers test the result before using it.
dunmere::DoubleOrNothingCardObject* DoubleOrNothingMiniGameScreen::getCard(std::int32_t suit) const {
    if (suit < 0 || static_cast<std::size_t>(suit) >= cards_->count()) return nullptr;
    return static_cast<dunmere::DoubleOrNothingCardObject*>(cards_->objectAtIndex(static_cast<std::size_t>(suit)));
}

// Indexes 0 to 5 are the bets in table order and 6 is cash out; 7 or a negative index gives null.
VQRInteractionObject* DoubleOrNothingMiniGameScreen::getButton(int index) const {
    return index >= 0 && index < kButtonCount ? this->*kButtons[index].member : nullptr;
}

void DoubleOrNothingMiniGameScreen::OnTouchRedColorButton(platform::Object*) { bet(kRed); }
void DoubleOrNothingMiniGameScreen::OnTouchBlackColorButton(platform::Object*) { bet(kBlack); }
void DoubleOrNothingMiniGameScreen::OnTouchDiamondButton(platform::Object*) { bet(1); }
void DoubleOrNothingMiniGameScreen::OnTouchClubsButton(platform::Object*) { bet(0); }
void DoubleOrNothingMiniGameScreen::OnTouchHeartsButton(platform::Object*) { bet(2); }
void DoubleOrNothingMiniGameScreen::OnTouchSpadeButton(platform::Object*) { bet(3); }

void DoubleOrNothingMiniGameScreen::bet(std::int32_t value) {
    // A card that is still turning or resting blocks the next bet, so one draw is over before
    // another starts.
    if (refused_ || cashedOut_ || lost_ || cardInPlay()) return;
    // Checked in 64 bits before anything is drawn: a pot of 600000000 on a single suit would
    // become 2400000000, above the int limit of 2147483647, so the touch is ignored.
    if (static_cast<std::int64_t>(pot_) * Multiplier(value) > INT_MAX) return;
    // Must come before the two assignments below, because ResetCards sets both bet_ and drawnCard_
    // to kNone.
    ResetCards();
    bet_ = value;
    drawnCard_ = GetRandomCard();
    // The outcome is settled here, before the flip has begun; the animation that follows has no
    // influence on it.
    ValidateSelectedCard(drawnCard_);
}

std::int32_t DoubleOrNothingMiniGameScreen::GetRandomCard() {
    // Enabled before the result is known; ValidateSelectedCard runs afterwards and disables it
    // again on a loss, so the order of the two matters.
    cashOutButton_->setEnable(true);
    const std::int32_t suit = RandomSource::shared().uniformBelow(4);
    std::printf("\n\n\nRandom   Card  %d", suit);
    std::fflush(stdout);
    // The lying back gives way to the drawn card, which starts on its own back at the same
    // position, so the change is not seen.
    cardBack_->SetVisible(false);
    AssignRandomNumberForSelectedCard(suit);
    if (dunmere::DoubleOrNothingCardObject* card = getCard(suit)) card->SetVisible(true);
    return suit;
}

void DoubleOrNothingMiniGameScreen::AssignRandomNumberForSelectedCard(std::int32_t suit) {
    // The draw of 0 to 10 is moved up by one, giving frames 1 to 11. The number is decoration:
    // Wins looks at the suit alone.
    const int n = RandomSource::shared().uniformBelow(11) + 1;
    const float red = suit >= 0 && suit < 4 ? kSuits[suit].red : 0.1f;
    for (VQRBasicObject* number : {lowerNumber_, upperNumber_}) {
        number->SetFrame(n);
        number->SetColorWith(red, 0.1f, 0.1f);
    }
}

// Black covers clubs and spades, red covers diamonds and hearts, and a suit bet needs the exact
// suit. With hearts (2) drawn, a red bet wins but a diamonds bet (1) loses. A value that is no bet
// never wins.
bool DoubleOrNothingMiniGameScreen::Wins(std::int32_t bet, std::int32_t card) {
    if (bet == kBlack) return card == 0 || card == 3;
    if (bet == kRed) return card == 1 || card == 2;
    return bet >= 0 && bet <= 3 && card == bet;
}

// A colour bet wins on two suits of four and pays x2, a suit bet wins on one of four and pays x4,
// so with even draws both keep the average pot level. Any other value gives 1, which leaves a pot
// unchanged.
std::int32_t DoubleOrNothingMiniGameScreen::Multiplier(std::int32_t bet) {
    if (bet == kBlack || bet == kRed) return 2;
    return bet >= 0 && bet <= 3 ? 4 : 1;
}

// A suit event is named after the drawn card, not the bet: hearts bet and clubs drawn reports
// "DON_4x_Clubs_loses". Colour events name the bet. A suit or bet out of range gives an empty
// name.
const char* DoubleOrNothingMiniGameScreen::EventName(std::int32_t bet, std::int32_t card, bool won) {
    if (bet == kBlack) return won ? "DON_2x_Black_wins" : "DON_2x_Black_loses";
    if (bet == kRed) return won ? "DON_2x_Red_wins" : "DON_2x_Red_loses";
    if (bet < 0 || bet > 3 || card < 0 || card > 3) return "";
    return won ? kSuits[card].wins : kSuits[card].loses;
}

void DoubleOrNothingMiniGameScreen::ValidateSelectedCard(std::int32_t card) {
    if (bet_ == kNone) return;
    const bool won = Wins(bet_, card);
    const std::string event = EventName(bet_, card, won);
    if (won) {
        // Wins compound: 1000 becomes 2000 after a colour win and 8000 after a suit win on top of
        // it.
        pot_ *= Multiplier(bet_);  // the bet was enabled only if this fits
    } else {
        // pot_ keeps its value on a loss, because ShowPlayAgainScreen passes that amount on for a
        // replay.
        lost_ = true;
        cashOutButton_->setEnable(false);
        // The stake leaves the balance at the loss, once; a replay's is gone already.
        if (!replay_ && !stakeTaken_ && user()) user()->subtractCoins(globals()->getLastWonCoinsForDoubleOrNothing());
        stakeTaken_ = true;
    }
    dunmere::GoogleAnalyticsAdapter::logGAEvent(globals()->getCurrentSelectedGameTypeForDON(), event, event, 1.0);
    refreshBetButtons();
}

// Runs after each settled bet, as a grown pot can rule out the x4 bets while x2 still fits:
// 600000000 allows red and black (1200000000) but none of the suits.
void DoubleOrNothingMiniGameScreen::refreshBetButtons() {
    for (int i = 0; i < kButtonCount - 1; ++i) {
        const std::int64_t win = static_cast<std::int64_t>(pot_) * Multiplier(kButtons[i].bet);
        const bool fits = win <= INT_MAX;
        // Logged only when the button goes from enabled to disabled, so later calls do not repeat
        // the message.
        if (!fits && (this->*kButtons[i].member)->getIsEnabled())
            platform::log("Double or Nothing: a pot of %d cannot be bet at x%d", pot_, Multiplier(kButtons[i].bet));
        (this->*kButtons[i].member)->setEnable(fits);
    }
}

// Clears the table, not the game: pot_, lost_ and stakeTaken_ are kept, so winnings carry into the
// next bet and a loss stays a loss.
void DoubleOrNothingMiniGameScreen::ResetCards() {
    cardBack_->SetVisible(true);
    for (std::size_t i = 0; i < cards_->count(); ++i) {
        auto* card = static_cast<dunmere::DoubleOrNothingCardObject*>(cards_->objectAtIndex(i));
        card->SetVisible(false);
        card->ResetCard();
    }
    bet_ = kNone;
    drawnCard_ = kNone;
    lowerNumber_->SetAlpha(0);
    upperNumber_->SetAlpha(0);
}

// A card that has finished its rest remains in drawnCard_, face up, but no longer counts as in
// play, which is what lets the next bet through.
bool DoubleOrNothingMiniGameScreen::cardInPlay() const {
    dunmere::DoubleOrNothingCardObject* card = drawnCard_ <= 3 ? getCard(drawnCard_) : nullptr;
    return card && !card->isDone();
}

void DoubleOrNothingMiniGameScreen::HandleTouchEndAtX(int x, int y) {
    // From the betting touch until the card has rested, and once the screen
    // is leaving, no touch end reaches a button.
    if (refused_ || isScreenExiting() || cardInPlay()) return;
    VQRGameScreen::HandleTouchEndAtX(x, y);
}

void DoubleOrNothingMiniGameScreen::Draw() {
    dimmer_->Draw();
    VQRGameScreen::Draw();
    // Gives each card its second flip step of the frame, so a visible card turns 20 degrees per
    // Draw; hidden cards return from PreDraw at once. The push and pop keep the extra rotation off
    // the matrix stack.
    for (std::size_t i = 0; i < cards_->count(); ++i) {
        // The second step of the frame turns nothing that is drawn.
        platform::MatrixStack::push();
        static_cast<dunmere::DoubleOrNothingCardObject*>(cards_->objectAtIndex(i))->PreDraw();
        platform::MatrixStack::pop();
    }
    dunmere::DoubleOrNothingCardObject* card = drawnCard_ <= 3 ? getCard(drawnCard_) : nullptr;
    showAmounts(card && card->isNumbersShown());
    if (!card) return;
    if (card->isNumbersShown() && !offerShown_) {
        // Both numbers rise together by 0.2 a frame, about five frames to full, so testing the
        // upper one is enough.
        if (upperNumber_->GetAlpha() < 1) {
            upperNumber_->SetAlpha(upperNumber_->GetAlpha() + 0.2f);
            lowerNumber_->SetAlpha(lowerNumber_->GetAlpha() + 0.2f);
        }
    } else {
        upperNumber_->SetAlpha(0);
        lowerNumber_->SetAlpha(0);
    }
    // Waits for the end of the rest so that the losing card is seen first. offerShown_ keeps the
    // offer to one, and ResetCards comes second because the lost card is no longer needed.
    if (lost_ && !offerShown_ && card->isDone()) {
        ShowPlayAgainScreen();
        ResetCards();
    }
}

void DoubleOrNothingMiniGameScreen::OnTouchCashOutButton(platform::Object*) {
    if (refused_ || cashedOut_ || lost_) return;
    // Set before any coins move, so a second touch while the screen is leaving pays nothing.
    cashedOut_ = true;
    PlaySoundEffectSimple("Hand_Win_4.mp3", false);
    const std::int32_t stake = globals()->getLastWonCoinsForDoubleOrNothing();
    // One move of the balance: the pot in place of the stake it still holds.
    if (user()) {
        // A first game with stake 1000 and pot 4000 adds 3000, because the stake never left the
        // balance. A replay adds the full 4000, its stake having gone with the earlier loss.
        const std::int64_t change = static_cast<std::int64_t>(pot_) - (replay_ ? 0 : stake);
        if (change >= 0)
            user()->addCoins(static_cast<int>(change));
        else
            user()->subtractCoins(static_cast<int>(-change));
    }
    // The winnings are stored here and the stake is cleared below before "DON_CASH_OUT" is posted,
    // so an observer reading the globals finds the final values. The local stake was read before
    // that clearing.
    globals()->setDoubleOrNothingWinCoins(pot_);
    logEvents("DON_Total_coins_won", pot_, "source", "DoN_win");
    globals()->setLastWonCoinsForDoubleOrNothing(0);
    dunmere::DNMNotificationCenter::sharedNotificationCenter()->postNotification("DON_CASH_OUT");
    ExitScreen();
}

void DoubleOrNothingMiniGameScreen::ShowPlayAgainScreen() {
    offerShown_ = true;
    // Stored before the play-again screen is constructed, so the amount is already in place for
    // it.
    globals()->setDoubleOrNothingWinCoins(pot_);
    dunmere::EngineUtils::GetInstance()->getScreenManager()->AddScreen(new DoubleOrNothingPlayAgainScreen());
    ExitScreen();
}

void DoubleOrNothingMiniGameScreen::OnTouchCloseButton(platform::Object*) {
    if (cashedOut_) return;
    const std::int32_t stake = globals()->getLastWonCoinsForDoubleOrNothing();
    logEvents("DON_Total_coins_spent", stake, "sink", "DoN_lose");
    // Giving up costs the stake, but not twice: stakeTaken_ covers a loss that has already taken
    // it, and a replay's stake is no longer in the balance.
    if (!replay_ && !stakeTaken_ && user()) user()->subtractCoins(stake);
    stakeTaken_ = true;
    // Both globals return to 0, so the next game starts neither as a replay nor with this stake.
    globals()->setDoubleOrNothingWinCoins(0);
    globals()->setLastWonCoinsForDoubleOrNothing(0);
    ExitScreen();
}

void DoubleOrNothingMiniGameScreen::showAmounts(bool turned) {
    stakeLabel_->setText("STAKE " + GlobalsUtils::AddCommasInNumber(globals()->getLastWonCoinsForDoubleOrNothing()));
    // pot_ changes the moment a bet is settled, so writing it now would give the result away.
    // After a winning colour bet on 1000 the label keeps its old 1,000 until the card shows its
    // numbers, and then reads 2,000.
    if (!turned && bet_ != kNone) {
        // The card is still turning: the pot it made waits for its face.
        resultLabel_->SetVisible(false);
        return;
    }
    potLabel_->setText("POT " + GlobalsUtils::AddCommasInNumber(pot_));
    if (!turned) {
        resultLabel_->SetVisible(false);
        return;
    }
    // Gold for a win, red for a loss, both bright on the felt.
    resultLabel_->setText(lost_ ? "LOSE" : "WIN");
    resultLabel_->SetColor(1, lost_ ? 0.3f : 0.84f, lost_ ? 0.3f : 0.2f, 1);
}

// Takes a further reference before the object joins the display list, apart from the one its
// creator holds. The order of calls is the drawing order that LoadContent depends on.
void DoubleOrNothingMiniGameScreen::show(dunmere::DNMBasicObject* object) {
    platform::safeRetain(object);
    addDisplayChild(object);
}

} // namespace vqr
