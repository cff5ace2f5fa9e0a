/*
 * Runs one video poker table: it builds the sprites, deals and draws through LocalGamePlayManager
 * and moves the player's coins. A tap for a hand leads to OnDealDrawClicked, which asks the
 * manager for a deal or a draw, and the manager's notification brings control back to
 * onDealStateChange. There chargeDeal takes the bet and saves the hand, or the draw is paid and
 * its values gathered in settling_ for one write. handInPlay_ carries the charged column between
 * the two steps, and restoreHandInPlay reads a saved hand back on loading.
 */
#include "screens/GamePlayScreen.h"

#include "DNMEngine/core/DNMNotificationCenter.h"
#include "DNMEngine/core/DNMString.h"
#include "DNMEngine/core/DNMUserDefaults.h"
#include "DNMEngine/display/DNMLoadingScreen.h"
#include "DNMEngine/display/DNMScreenManager.h"
#include "DNMEngine/display/DNMTTFLabel.h"
#include "DNMEngine/display/DNMTextureCache.h"
#include "DNMEngine/display/EngineUtils.h"
#include "bonus/DoubleOrNothingMiniGameScreen.h"
#include "bonus/FreeCoinPopUpScreen.h"
#include "data/GameCategoryVO.h"
#include "data/OstreGameData.h"
#include "data/OstreUserDataManager.h"
#include "data/User.h"
#include "platform/Array.h"
#include "platform/AudioEngine.h"
#include "platform/Dictionary.h"
#include "platform/Log.h"
#include "poker/CardObject.h"
#include "poker/GamePlaySoundManager.h"
#include "poker/LocalGamePlayManager.h"
#include "poker/PayTable.h"
#include "poker/PokerCardManager.h"
#include "poker/SPHand.h"
#include "screens/GameVariables.h"
#include "screens/GlobalsUtils.h"
#include "screens/MenuScreen.h"
#include "screens/TutorialObject.h"
#include "screens/TutorialScreen.h"
#include "screens/VQRInteractionObject.h"
#include "screens/WinAnimation.h"
#include "services/AchievementDisplayScreen.h"
#include "services/EventLoger.h"
#include "services/GoogleAnalyticsAdapter.h"
#include "services/OstreAnalyticsManager.h"
#include "services/W3iAdapter.h"
#include "store/BuyWinterCoinsPopUpScreen.h"
#include "store/YouDontHaveEnoughMoneyScreen.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <iterator>
#include <vector>

namespace vqr {

namespace {

constexpr int kDealt = ostrelune::LocalGamePlayManager::STATE_DEALT;
constexpr int kDrawn = ostrelune::LocalGamePlayManager::STATE_DRAWN;
constexpr int kReset = ostrelune::LocalGamePlayManager::STATE_RESET;

// Process-wide: wins shown with each banner, and whether the gameplay
// tutorial has been pushed.
int winCounter = 0;
int bigWinCounter = 0;
// Set when Draw pushes the tutorial. Living outside the screen, it keeps a second visit to the
// table in the same process from pushing it again.
bool gamePlayTutorialScreenAdded = false;

dunmere::DNMUserDefaults* defaults() { return dunmere::DNMUserDefaults::standardUserDefaults(); }
ostrelune::User* user() { return ostrelune::OstreUserDataManager::getInstance()->getUserObject(); }
GlobalsUtils* globals() { return GlobalsUtils::getInstance(); }
dunmere::DNMNotificationCenter* centre() { return dunmere::DNMNotificationCenter::sharedNotificationCenter(); }
dunmere::DNMScreenManager* screens() { return dunmere::EngineUtils::GetInstance()->getScreenManager(); }

std::string decimal(int v) { return std::to_string(v); }

// A whole number as the user defaults store one.
platform::String* storedInt(int v) { return dunmere::DNMString::createWithInt(v); }

// The sum is made in 64 bits and then clamped, so a balance neither wraps nor goes below zero: 300
// with -500 gives 0, and INT_MAX with 1 stays INT_MAX.
int clampedSum(int a, int b) {
    return static_cast<int>(std::clamp<std::int64_t>(std::int64_t(a) + b, 0, INT_MAX));
}

// One write of the hand's values; a failed one keeps them in the store for the next write.
void writeHand(platform::Dictionary* values, const char* what) {
    if (!defaults()->setObjectsAndSynchronize(values))
        platform::log("GamePlayScreen: the %s was not written; it is kept for the next write", what);
}

platform::String* text(const std::string& s) { return platform::String::create(s); }

// An int-typed engine string, as records and the achievement dictionary keep them.
dunmere::DNMString* typedInt(int v) {
    dunmere::DNMString* s = dunmere::DNMString::createWithInt(v);
    s->setAsInt();
    return s;
}

// Hand keys by hand type: Jacks or Better, then Jokers Wild.
const char* const kJacksKeys[] = {"NO_HAND",   "one_pair_less_than_jacks", "one_pair",      "two_pair",
                                  "three_of_a_kind", "striaght",          "flush",         "full_house",
                                  "four_of_a_kind",  "straight_flush",    "royal_flush"};
// The index is the hand type of the game in question, so the order must follow the hand type
// class. Type 3 is "two_pair" in the Jacks table but "striaght" in this one. The same strings form
// the names that kHandAchievements is searched for, so a changed spelling must be changed there
// too.
const char* const kJokersKeys[] = {"NO_HAND",       "one_pair_less_than_jacks", "three_of_a_kind", "striaght",
                                   "flush",         "full_house",        "four_of_a_kind",  "straight_flush",
                                   "five_of_a_kind", "wild_royal_flush", "four_jokers",     "royal_flush"};

// Balance bands: the highest coin count of each.
struct Band {
    int upTo;
    const char* name;
};
// The bands must stay in rising order, because BalanceBand returns the first one whose limit is
// not below the balance: 500 falls in the first band, 501 in the second.
const Band kBands[] = {
    {500, "Coin_Balance_0_to_500"},
    {1000, "Coin_Balance_501_to_1000"},
    {5000, "Coin_Balance_1001_to_5000"},
    {10000, "Coin_Balance_5001_to_10000"},
    {20000, "Coin_Balance_10001_to_20000"},
    {50000, "Coin_Balance_20001_to_50000"},
    {100000, "Coin_Balance_50001_to_100000"},
    {250000, "Coin_Balance_100001_to_250000"},
    {500000, "Coin_Balance_250001_to_500000"},
    {1000000, "Coin_Balance_500001_to_1000000"},
    {5000000, "Coin_Balance_1000001_to_5000000"},
    {10000000, "Coin_Balance_5000001_to_10000000"},
};

// Achievements of a drawn hand, by its name.
struct HandAchievement {
    const char* handName;
    const char* id;
};
// Each name is the game prefix joined to a key from the tables above, exactly as logEventOnDeal
// builds it. A name that differs by one letter matches nothing. A royal flush made with the joker
// has the key "wild_royal_flush" and so has no row here.
const HandAchievement kHandAchievements[] = {
    {"jacksOrbetter_royal_flush", "a_4"},    {"jacksOrbetter_straight_flush", "a_5"},
    {"jacksOrbetter_four_of_a_kind", "a_6"}, {"JockersWild_royal_flush", "a_1"},
    {"JockersWild_straight_flush", "a_2"},   {"JockersWild_four_of_a_kind", "a_3"},
};

// Interstitial moments: the win count and the trigger point it answers to.
struct Moment {
    int count;
    const char* triggerPoint;
};
// The rows are matched by an exact count, so their order does not matter. A row also needs its
// trigger point to be the one currently set in the globals.
const Moment kWinMoments[] = {
    {10, "TenWinsInOneSession"}, {20, "TwentyWinsInOneSession"}, {5, "fiveWinsInOneSession"}};
const Moment kBigWinMoments[] = {{1, "firstBigWinOfTheSession"},
                                 {2, "secondBigWinOfTheSession"},
                                 {3, "thirdBigWinOfTheSession"},
                                 {4, "fourthBigWinOfTheSession"},
                                 {5, "fifthBigWinOfTheSession"}};

// Where the placeholder frames sit until the atlases carry their places
// (bottom-left, 480 x 320 design). Buttons are moved by the table's own
// offset afterwards.
struct Place {
    float x, y;
};
// The deal and new-hand buttons share one place; the hand flow shows one of them and hides the
// other.
constexpr Place kBetMaxPlace{320, 8}, kBetOnePlace{250, 8}, kBuyInPlace{8, 40}, kDealPlace{392, 8},
    kMainMenuPlace{8, 8}, kNewHandPlace{392, 8}, kPayTableBgPlace{20, 188}, kHandOverPlace{40, 81},
    kDonPlace{380, 40};

// One button of the table, in the order the buttons are created, drawn and asked.
struct ButtonRow {
    // A pointer to the member, not the button itself: the rows exist before the buttons are
    // created, and later loops reach the finished buttons through the same rows.
    VQRInteractionObject* GamePlayScreen::*field;
    const char* animation;
    platform::SelectorObject handler;
    const char* sound;
    Place place;
};

} // namespace

int GamePlayScreen::winCount() { return winCounter; }
int GamePlayScreen::bigWinCount() { return bigWinCounter; }
void GamePlayScreen::resetProcessState() {
    winCounter = 0;
    bigWinCounter = 0;
    gamePlayTutorialScreenAdded = false;
}

GamePlayScreen::GamePlayScreen() : achievementsToShow_(new platform::Array()), cards_(new platform::Array()) {
    // A new table starts without a win to double and with no winning streak, so nothing from an
    // earlier table counts here.
    globals()->setLastWonCoinsForDoubleOrNothing(0);
    setRoundsWonInOneRow(0);
}

GamePlayScreen::~GamePlayScreen() {
    // The array drops its cards first. Each card may still be held by the display list, which took
    // a reference of its own in initializeCards.
    cards_->removeAllObjects();
    cards_->release();
    achievementsToShow_->release();
    platform::Object* kept[] = {handResultLabel_,  balanceCaptionLabel_, betCaptionLabel_, balanceLabel_,
                                betLabel_,         winAnimation_,        doubleOrNothingWinAnimation_,
                                payTable_,         backgroundLayers_[0], backgroundLayers_[1],
                                backgroundLayers_[2], gameWood_,         payTableBackground_, handOverlay_,
                                busyIndicator_,    doubleOrNothingGlow_, betMaxButton_,    betOneButton_,
                                buyInButton_,      dealButton_,          mainMenuButton_,  newHandButton_,
                                doubleOrNothingButton_};
    // The fields are filled by LoadContent, not by the constructor, hence the null test. What is
    // released here is the extra reference taken on creation; the other one belongs to the display
    // list.
    for (platform::Object* o : kept)
        if (o) o->release();
}

// --- Building the table

void GamePlayScreen::LoadContent() {
    VQRGameScreen::LoadContent();
    GlobalsUtils::LoadBuyPopup();
    ostrelune::OstreUserDataManager::getInstance();

    // Every object made here carries two references, one for the display list and one for the
    // field. The destructor gives back the field's one, so an object that is made this way also
    // has to be added as a display child.
    auto made = [](VQRBasicObject* o) {
        o->retain();  // the display list takes the creation reference
        return o;
    };
    for (VQRBasicObject*& layer : backgroundLayers_) layer = made(new VQRBasicObject());
    winAnimation_ = static_cast<WinAnimation*>(made(new WinAnimation()));
    payTableBackground_ = made(new VQRBasicObject());
    handOverlay_ = made(new VQRBasicObject());
    gameWood_ = made(new VQRBasicObject());
    busyIndicator_ = made(new VQRBasicObject());
    logAvailableTotalCoins();
    for (int i = 0; i < 5; ++i) {
        // The array becomes the owner of each card: the creation reference is released as soon as
        // the card has been added.
        auto* card = new ostrelune::CardObject();
        cards_->addObject(card);
        card->release();
    }
    doubleOrNothingWinAnimation_ = static_cast<WinAnimation*>(made(new WinAnimation()));

    // The rows drive four passes below: creation, animation, texture and position. A new button
    // needs a row here, and also a place in the display list and in the list of touchable objects,
    // which are written out separately.
    const ButtonRow buttons[] = {
        {&GamePlayScreen::betMaxButton_, "GamePlayScreen/btnBetMax", VQ_SEL_OBJECT(GamePlayScreen::onBtnBetMaxTouch),
         "paytable2.mp3", kBetMaxPlace},
        {&GamePlayScreen::betOneButton_, "GamePlayScreen/btnBetOne", VQ_SEL_OBJECT(GamePlayScreen::onBtnBetOneTouch),
         "paytable2.mp3", kBetOnePlace},
        {&GamePlayScreen::buyInButton_, "GamePlayScreen/btnBuyInButton",
         VQ_SEL_OBJECT(GamePlayScreen::onBtnBuyInTouch), nullptr, kBuyInPlace},
        {&GamePlayScreen::dealButton_, "GamePlayScreen/btnDeal", VQ_SEL_OBJECT(GamePlayScreen::onBtnDealTouch),
         nullptr, kDealPlace},
        {&GamePlayScreen::mainMenuButton_, "GamePlayScreen/btnMainMenu",
         VQ_SEL_OBJECT(GamePlayScreen::onBtnMainMenuTouch), nullptr, kMainMenuPlace},
        {&GamePlayScreen::newHandButton_, "GamePlayScreen/btnNewHand",
         VQ_SEL_OBJECT(GamePlayScreen::onBtnNewHandTouch), nullptr, kNewHandPlace},
        {&GamePlayScreen::doubleOrNothingButton_, "GamePlayScreen/btnDON",
         VQ_SEL_OBJECT(GamePlayScreen::LoadDoubleOrNothingMiniGameScreen), nullptr, kDonPlace},
    };
    for (const ButtonRow& row : buttons) {
        auto* b = new VQRInteractionObject(this, row.handler);
        b->retain();
        if (row.sound) b->setSoundEffect(row.sound);
        this->*row.field = b;
    }
    buyInButton_->SetTouchExtraOffsetX(-10);
    doubleOrNothingButton_->SetVisible(false);
    // The double-or-nothing button stays hidden and disabled until a win's glow has played through
    // and EnableDoubleOrNothingButton is called.
    doubleOrNothingButton_->setIsEnabled(false);

    handResultLabel_ = new dunmere::DNMTTFLabel("Aachen BT", 18, platform::TextAlignment::Center);
    balanceLabel_ = new dunmere::DNMTTFLabel("Aachen BT", 10, platform::TextAlignment::Left);
    betLabel_ = new dunmere::DNMTTFLabel("Aachen BT", 15, platform::TextAlignment::Center);
    // A table opens waiting for a new hand, so the deal button starts hidden behind the new-hand
    // button's turn. restoreHandInPlay swaps the two when a dealt hand comes back.
    dealButton_->SetVisible(false);
    balanceCaptionLabel_ = new dunmere::DNMTTFLabel("Aachen BT", 10, platform::TextAlignment::Center);
    betCaptionLabel_ = new dunmere::DNMTTFLabel("Aachen BT", 15, platform::TextAlignment::Center);
    // The labels are held like the sprites: one reference for the field and one for the display
    // list.
    for (dunmere::DNMTTFLabel* l : {handResultLabel_, balanceLabel_, betLabel_, balanceCaptionLabel_, betCaptionLabel_})
        l->retain();

    PlayBackgroundMusic("music_ambientcasino.mp3", true);
    for (const char* atlas : {"GamePlayScreen", "YouWinAnimation", "LoadingScreen", "GamePlayScreenTutorial"}) {
        platform::String* name = platform::String::create(atlas);
        LoadTPFiles(name);
    }

    const char* const layers[] = {"GamePlayScreen/bgGameplay_1", "GamePlayScreen/bgGameplay_2",
                                  "GamePlayScreen/bgGameplay_3"};
    for (int i = 0; i < 3; ++i) backgroundLayers_[i]->LoadFrameWithName(text(layers[i]));
    handOverlay_->LoadFrameWithName(text("GamePlayScreen/handOver"));
    gameWood_->LoadFrameWithName(text("GamePlayScreen/gameWood"));
    // Only the animation: the atlas has no frame of that name.
    busyIndicator_->PlayAnimationWithName(text("LoadingScreen"), 1.0f);
    busyIndicator_->SetPosition(0, 0);
    busyIndicator_->SetAction(dunmere::DNMAction::SetAnimationLoopForward());
    busyIndicator_->SetVisible(false);

    for (const ButtonRow& row : buttons) {
        VQRInteractionObject* b = this->*row.field;
        b->PlayAnimationWithName(text(row.animation), 0.0f);
        b->SetAction(dunmere::DNMAction::SetNotAnimating());
    }
    for (WinAnimation* w : {winAnimation_, doubleOrNothingWinAnimation_}) {
        w->PlayAnimationWithName(text("YouWinAnimation/YouWon"), 0.4f);
        w->SetAction(dunmere::DNMAction::SetNotAnimating());
        w->SetScalingFactor(1.5f);
        w->SetCenter(250, 240);
    }
    winAnimation_->SetVisible(false);
    doubleOrNothingWinAnimation_->setWinAnimation(YouWon);
    payTableBackground_->LoadFrameWithName(text("GamePlayScreen/payTableBg"));
    doubleOrNothingGlow_ = made(new VQRBasicObject());
    doubleOrNothingGlow_->PlayAnimationWithName(text("GamePlayScreen/DONAnim"), 0.8f);
    doubleOrNothingGlow_->SetAction(dunmere::DNMAction::SetNotAnimating());

    VQRBasicObject* textured[] = {backgroundLayers_[0], backgroundLayers_[1], backgroundLayers_[2], gameWood_,
                                  handOverlay_,         busyIndicator_,       payTableBackground_,  doubleOrNothingGlow_,
                                  winAnimation_,        doubleOrNothingWinAnimation_};
    for (VQRBasicObject* o : textured) SetTextureTo(o);
    for (const ButtonRow& row : buttons) SetTextureTo(this->*row.field);

    for (VQRBasicObject* o : {backgroundLayers_[0], backgroundLayers_[1], backgroundLayers_[2], gameWood_}) addDisplayChild(o);
    for (VQRInteractionObject* b : {betMaxButton_, betOneButton_, buyInButton_, dealButton_, mainMenuButton_, newHandButton_})
        addDisplayChild(b);
    addDisplayChild(payTableBackground_);
    doubleOrNothingButton_->SetVisible(false);
    doubleOrNothingGlow_->SetPosition(0, 0);

    // Positions (phone); the placeholder frames' own places first.
    dunmere::EngineUtils* e = dunmere::EngineUtils::GetInstance();
    backgroundLayers_[0]->SetPosition(-88, 0);
    backgroundLayers_[1]->SetPosition(-88, 0);
    backgroundLayers_[2]->SetPosition(-89, 0);
    gameWood_->SetPosition(0, -16);
    // The table's own offset lowers these buttons by 8, so the bet-max place (320, 8) becomes
    // (320, 0) and the buy-in place (8, 40) becomes (8, 32). The double-or-nothing button is left
    // out because it gets its place just below.
    for (const ButtonRow& row : buttons)
        if (row.field != &GamePlayScreen::doubleOrNothingButton_) (this->*row.field)->SetPosition(row.place.x, row.place.y - 8);
    doubleOrNothingButton_->SetPosition(kDonPlace.x, kDonPlace.y);
    doubleOrNothingButton_->setIsEnabled(false);
    // The offset is cut to a whole number both before and after halving: a quotient of 45.5
    // becomes 45 and then 22. The glow and the button get the same shift so that they stay on top
    // of each other.
    const float donX = static_cast<float>(static_cast<int>(e->getscreenWidthOffset() / e->getResolutionHandler()) / 2);
    doubleOrNothingGlow_->SetPosition(kDonPlace.x + donX, kDonPlace.y);
    doubleOrNothingButton_->SetX(kDonPlace.x + donX);
    for (VQRBasicObject* layer : backgroundLayers_) layer->SetCenter(240, 160);
    gameWood_->SetCenterX(240);
    payTableBackground_->SetPosition(kPayTableBgPlace.x, kPayTableBgPlace.y);

    for (VQRInteractionObject* b : {betMaxButton_, betOneButton_, buyInButton_, newHandButton_, dealButton_,
                                    mainMenuButton_, doubleOrNothingButton_})
        AddInteractionObject(b);
    initializeCards();
    // Initialize comes before the observer is added. It sets gamePlayManager_, which the handler
    // uses, and a notice posted while the manager is being reset does not reach this screen.
    Initialize(GameVariables::getInstance()->getSelectedTournament());
    centre()->addObserver(this, VQ_SEL_OBJECT(GamePlayScreen::onDealStateChange),
                          ostrelune::LocalGamePlayManager::DEAL_STATE_NOTIFICATION, nullptr);

    // The pay table must be loaded before the labels below are filled, since the bet is read from
    // it; until then currentBet gives 0.
    payTable_ = new PayTable();
    payTable_->retain();
    payTable_->SetPosition(4, 1);
    ostrelune::GameCategoryVO* category = GameVariables::getInstance()->getSelectedTournament();
    ostrelune::OstreGameData* data = ostrelune::OstreGameData::getInstance();
    // Without a category the Jacks or Better table is used, the same fallback that Initialize
    // takes, so the pay table and gameType_ agree.
    platform::Array* rows = category && category->getId() == "jokerswild" ? data->getPayTableOfJokersWild(1000)
                                                                           : data->getPayTableOfJacksOrBetter(500);
    payTable_->LoadPayTableWith(rows);
    addDisplayChild(payTable_);
    payTable_->SetSellectedPayTable(selectedColumn_);

    // The label offsets depend on the device. The result label's height cuts half of dy to a whole
    // number: 76 - 4 = 72 on a phone and 76 - 17 = 59 on an iPad.
    const float dx = e->getIsIPad() ? 8 : 0, dy = e->getIsIPad() ? 35 : 8;
    struct LabelRow {
        dunmere::DNMTTFLabel* label;
        float w, h, r, g, b, cx, cy;
        std::string text;
        bool turned;
    };
    const LabelRow labels[] = {
        {handResultLabel_, 400, 22, 0.9f, 0.9f, 0.9f, 240, 76 - static_cast<float>(static_cast<int>(dy / 2)), "",
         false},
        {balanceLabel_, 60, 12, 0, 0, 0, 190 - dx, 55 - dy, GlobalsUtils::NumberFormatter(user()->getTotalCoins()), true},
        {betLabel_, 100, 18, 0, 0, 0, 180 - dx, 30 - dy, decimal(currentBet()), true},
        {balanceCaptionLabel_, 60, 13, 0, 0, 0, 125 - dx, 55 - dy, dunmere::DNMString::toUpper("Balance : "), true},
        {betCaptionLabel_, 45, 18, 0, 0, 0, 115 - dx, 30 - dy, dunmere::DNMString::toUpper("Bet : "), true},
    };
    for (const LabelRow& row : labels) {
        row.label->SetDimensions(platform::Size(row.w, row.h));
        row.label->SetColor(row.r, row.g, row.b, 1);
        row.label->SetCenter(platform::Point(row.cx, row.cy));
        row.label->setText(row.text);
        if (row.turned) row.label->setRotationXAxis(-30);
        // The bet caption is held back and joins the display list further down, after the hand
        // overlay and the win banners.
        if (row.label != betCaptionLabel_) addDisplayChild(row.label);
    }

    handOverlay_->SetVisible(false);
    handOverlay_->SetPosition(kHandOverPlace.x, kHandOverPlace.y - 20);
    for (VQRBasicObject* o : {handOverlay_, static_cast<VQRBasicObject*>(winAnimation_),
                              static_cast<VQRBasicObject*>(doubleOrNothingWinAnimation_), busyIndicator_})
        addDisplayChild(o);
    addDisplayChild(betCaptionLabel_);
    user()->SyncCoins();
    addDisplayChild(doubleOrNothingButton_);
    addDisplayChild(doubleOrNothingGlow_);
    doubleOrNothingGlow_->SetVisible(false);
    // RefreshDataDraw writes to the balance and bet labels, so it is registered after both exist.
    centre()->addObserver(this, VQ_SEL_OBJECT(GamePlayScreen::RefreshDataDraw), "RefreshGameDatas", nullptr);
    // Restoring comes last because it needs the finished buttons, labels and pay table, and it
    // comes before the reveal so that the table appears with the hand already on it.
    restoreHandInPlay();
    RevealScreen();
}

// Brings back a hand that was charged but not yet drawn. The bet is not taken again: the state is
// set directly and chargeDeal is not called. The saved column is reinstated so that the win is
// paid at what was charged.
void GamePlayScreen::restoreHandInPlay() {
    const ostrelune::HandInPlay saved =
        ostrelune::HandInPlay::fromRecord(defaults()->getObject(ostrelune::HandInPlay::keyOf(gameId_)));
    if (!saved.active() || saved.gameId != gameId_) return;
    gamePlayManager_->restoreHand(saved.cards, saved.deck);
    // The manager decides whether the saved cards make a dealt hand. If it does not reach that
    // state, the table stays as it was, ready for a new hand.
    if (gamePlayManager_->getDealState() != kDealt) return;
    handInPlay_ = saved;
    selectedColumn_ = saved.column;
    payTable_->SetSellectedPayTable(selectedColumn_);
    betLabel_->setText(decimal(currentBet()));
    // With the state already marked as dealt, a later notice of the same state returns early in
    // onDealStateChange instead of charging the bet a second time.
    dealState_ = kDealt;
    for (int i = 0; i < 5; ++i) {
        cardValues_[i] = saved.cards[i];
        // The holds start cleared, so the player chooses them again after a restore.
        heldCards_[i] = false;
    }
    dealButton_->SetVisible(true);
    newHandButton_->SetVisible(false);
    // The bet buttons are off while a hand is dealt, as after an ordinary deal, so the column
    // stays at the one charged. OnDealDrawClicked turns them on again when the draw is asked for.
    betMaxButton_->setEnable(false);
    betOneButton_->setEnable(false);
    setDealDrawEnable(true);
    setCurrentHandResult(gamePlayManager_->getCurrentHand()->getHandName());
    DrawCards();
}

// Gives each card its sprites and puts it in its slot. Slots are one card width plus 4 apart,
// starting at 67: with a width of 80 the first card is centred at 67, the second at 151 and the
// fifth at 403.
void GamePlayScreen::initializeCards() {
    for (std::size_t i = 0; i < cards_->count(); ++i) {
        auto* card = static_cast<ostrelune::CardObject*>(cards_->objectAtIndex(i));
        const float fi = static_cast<float>(i);
        struct SpriteRow {
            VQRBasicObject* sprite;
            const char* animation;
            float speed;
        };
        const SpriteRow sprites[] = {
            {card->getSymbolSprite(), "GamePlayScreen/cardSymbols", 0.5f},
            {card->getRankSprite(), "GamePlayScreen/cardNumbers", 0.5f},
            {card->getRankSpriteTurned(), "GamePlayScreen/cardNumbers", 0.5f},
            {card->getFlipSprite(), "GamePlayScreen/cardFlipAnimation", 0.3f},
        };
        for (const SpriteRow& row : sprites) {
            row.sprite->PlayAnimationWithName(text(row.animation), row.speed);
            row.sprite->SetAction(dunmere::DNMAction::SetNotAnimating());
            SetTextureTo(row.sprite);
        }
        for (VQRBasicObject* s : {card->getSymbolSprite(), card->getRankSprite(), card->getRankSpriteTurned()})
            s->SetCenter(fi * (s->GetWidth() + 4) + 67, 135);
        card->getRankSpriteTurned()->SetRotation(180);
        // The flip sprite takes its step from the rank sprite's width rather than its own, which
        // centres it in the same slot as the rank.
        card->getFlipSprite()->SetCenter(fi * (card->getRankSprite()->GetWidth() + 4) + 67, 135);
        card->getFlipSprite()->SetVisible(false);
        VQRBasicObject* held = card->getHeldSprite();
        held->LoadFrameWithName(text("GamePlayScreen/heldCard"));
        SetTextureTo(held);
        held->SetCenter(fi * (card->getSymbolSprite()->GetWidth() + 4) + 67, 115);
        held->SetAlpha(0.9f);
        card->retain();  // the display list takes this reference; `cards` keeps its own
        addDisplayChild(card);
        card->resetCard();
    }
}

// Ties the table to its game. The manager has to be assigned before JoinRoom, because that call
// runs StartGame and Reset at once, and Reset uses the manager.
void GamePlayScreen::Initialize(ostrelune::GameCategoryVO* category) {
    gamePlayManager_ = ostrelune::LocalGamePlayManager::getInstance();
    gamePlayManager_->resetLocalGameManager();
    gamePlayManager_->setSelectedCategory(category);
    gameId_ = category ? category->getId() : std::string();
    handInPlay_ = ostrelune::HandInPlay();
    if (category && category->getId() == "jokerswild") {
        gameType_ = JokersWild;
        globals()->setCurrentSelectedGameTypeForDON("DoN_JW");
        setCurrentGameType("JockersWild");
    } else {
        gameType_ = JacksOrBetter;
        globals()->setCurrentSelectedGameTypeForDON("DoN_JOB");
        setCurrentGameType("jacksOrbetter");
    }
    // -1 stands for no deal state handled yet, so that the first notice from the manager is not
    // taken for a repeat.
    dealState_ = -1;
    JoinRoom(category ? category->getRoomPrefix() : std::string());
    for (int i = 0; i < 5; ++i) {
        cardValues_[i] = -1;
        heldCards_[i] = false;
    }
    isUserPlaying_ = false;
    dealDrawEnable_ = true;
}

// The room name is not used: a local game starts right away.
void GamePlayScreen::JoinRoom(const std::string&) { StartGame(); }

void GamePlayScreen::StartGame() {
    selectedColumn_ = 0;
    setIsUserPlaying(true);
    Reset();
    setDealDrawEnable(true);
    ShowPokerMachine(true);
}

// Clears the round in the manager and on the table. It leaves dealing switched off, so a caller
// that wants the next tap to count must switch it on afterwards, as StartGame does.
void GamePlayScreen::Reset() {
    gamePlayManager_->resetRound();
    for (int i = 0; i < 5; ++i) {
        cardValues_[i] = -1;
        heldCards_[i] = false;
    }
    setDealDrawEnable(false);
    ResetCards();
}

// The bet is what type 2 pays in the selected column. That is the lowest paying type in both
// games, jacks or better in one and three of a kind in the other, so the weakest win returns the
// stake. Before the pay table exists the bet is 0, which onBtnNewHandTouch refuses to deal.
int GamePlayScreen::currentBet() { return payTable_ ? payTable_->GetWinHandCoins(2) : 0; }

// Serves both as the "RefreshGameDatas" observer and as a direct call with null; the argument is
// not read.
void GamePlayScreen::RefreshDataDraw(platform::Object*) {
    balanceLabel_->setText(GlobalsUtils::NumberFormatter(user()->getTotalCoins()));
    betLabel_->setText(decimal(currentBet()));
}

void GamePlayScreen::setCurrentHandResult(platform::String* name) {
    handResultLabel_->setText(name ? dunmere::DNMString::toUpper(name->getString()) : std::string());
}

// tutorialScreen_ is a plain pointer, so it is cleared when the tutorial reports its end. From
// then on tutorialStepIs answers false and hands are dealt normally.
void GamePlayScreen::tutorialCompleted(platform::Object*) { tutorialScreen_ = nullptr; }

void GamePlayScreen::holdCard(int position) {
    if (position >= 0 && position < 5) heldCards_[position] = true;
}

// --- Touch, frames, leaving

bool GamePlayScreen::tutorialRunning() {
    // Asked at every draw: keys made once, so a frame allocates nothing.
    static const std::string started = "isTutorialStarted", completed = "isTutorialCompleted";
    return defaults()->getBool(started) && !defaults()->getBool(completed);
}

void GamePlayScreen::resumeTutorialIfRunning() {
    if (tutorialScreen_ && tutorialRunning()) tutorialScreen_->resumeTutorial();
}

// False when there is no tutorial or no current step, which sends the hand flow down its ordinary
// path. The ids compared here are those set in addGamePlayScreenTutorial, so both places change
// together.
bool GamePlayScreen::tutorialStepIs(const char* id) {
    if (!tutorialScreen_) return false;
    TutorialObject* step = tutorialScreen_->getCurrentLoadedTutorialObject();
    return step && step->getTutorialId() == id;
}

// Filters a touch before the buttons see it. While touch is locked or the win banner is still
// running, the function returns early and neither the cards nor the buttons get the touch.
void GamePlayScreen::HandleTouchAtX(int x, int y) {
    if (globals()->getIsTouchDisable()) return;
    // A touch beside the visible double-or-nothing button turns the offer down, and the same touch
    // then goes on to the rest of the table.
    if (doubleOrNothingButton_->IsVisible() && !doubleOrNothingButton_->ContainsPoint(x, y))
        DisableDoubleOrNothingButton();
    if (!winAnimation_->getIsWinAnimationCompleted()) return;
    winAnimation_->stopAnimation();
    resumeTutorialIfRunning();
    if (doubleOrNothingWinAnimation_->getIsWinAnimationCompleted()) doubleOrNothingWinAnimation_->stopAnimation();
    for (int i = 0; i < static_cast<int>(cards_->count()); ++i) {
        auto* card = static_cast<ostrelune::CardObject*>(cards_->objectAtIndex(static_cast<std::size_t>(i)));
        if (!card->getSymbolSprite()->ContainsPoint(x, y)) continue;
        // The card's own touch handling and the hold flag are updated side by side. The draw uses
        // the flag in heldCards_, so a change to one has to be matched in the other.
        card->processTouch();
        PlaySoundEffectSimple("button.mp3", false);
        OnHoldClick(i);
    }
    VQRGameScreen::HandleTouchAtX(x, y);
}

bool GamePlayScreen::HandleBackButton() {
    onBtnMainMenuTouch(nullptr);
    return true;
}

// Counts the frames of one unbroken lock. The count returns to 0 whenever touch is enabled, so
// separate short locks do not add up.
void GamePlayScreen::updateTouchLock() {
    if (!globals()->getIsTouchDisable()) {
        touchLockFrames_ = 0;
        return;
    }
    // A service that never calls back must not freeze the table.
    if (++touchLockFrames_ >= kTouchLockFrames) {
        platform::log("GamePlayScreen: no interstitial callback in %d frames; touch enabled again", kTouchLockFrames);
        globals()->setIsTouchDisable(false);
        touchLockFrames_ = 0;
    }
}

// The touch lock is handled before the busy indicator, so a lock that runs out in this frame also
// hides the indicator in this frame.
void GamePlayScreen::Update(double dt) {
    updateTouchLock();
    busyIndicator_->SetVisible(globals()->getIsTouchDisable());
    winAnimation_->Update(dt);
    doubleOrNothingWinAnimation_->Update(dt);
    VQRGameScreen::Update(dt);
    // The announcement waits for the win banner to finish, and the flag is cleared at once so that
    // one win opens a single screen although this runs at every frame.
    if (winAnimation_->getIsWinAnimationCompleted() && !achievementsToShow_->empty() && needToShowAchievements_) {
        screens()->AddScreen(new AchievementDisplayScreen(achievementsToShow_));
        needToShowAchievements_ = false;
    }
    if (winAnimation_->getIsParticleAnimationCompleted()) {
        resumeTutorialIfRunning();
        // A win hides the overlay while its particles run; this brings it back. The state test
        // keeps it from covering a hand that has been dealt in the meantime.
        if (getDealState() == kDrawn) handOverlay_->SetVisible(true);
    }
}

void GamePlayScreen::Draw() {
    VQRGameScreen::Draw();
    if (tutorialRunning() && !gamePlayTutorialScreenAdded) {
        // The flag is set before the overlay is built, so a further draw cannot add a second one.
        gamePlayTutorialScreenAdded = true;
        addGamePlayScreenTutorial();
    }
}

void GamePlayScreen::UnloadContent() {
    GlobalsUtils::UnloadBuyPopup();
    StopBackgroundMusic();
    // Two of these observers are added only at certain moments, the cash-out one when the mini
    // game opens and the tutorial one with the overlay. Removing them here too keeps a later
    // notification from calling a table that has been unloaded.
    for (const char* name : {ostrelune::LocalGamePlayManager::DEAL_STATE_NOTIFICATION, "RefreshGameDatas", "DON_CASH_OUT",
                             "tutorialCompleted"})
        centre()->removeObserver(this, name);
    // The sprites leave the display list before the atlases they draw from are unloaded.
    removeAllDisplayChildren();
    for (const char* atlas : {"GamePlayScreen", "LoadingScreen", "YouWinAnimation", "GamePlayScreenTutorial"}) {
        platform::String* name = platform::String::create(atlas);
        UnloadTextureFile(name);
    }
    VQRGameScreen::UnloadContent();
}

// --- Buttons

void GamePlayScreen::onBtnBetMaxTouch(platform::Object*) {
    const char* category = gameType_ == JokersWild ? "gameplay_jokers_wild" : "gameplay_jacks_or_better";
    dunmere::OstreAnalyticsManager::Initialize();
    dunmere::OstreAnalyticsManager::TrackInhouse(category, gameType_ == JokersWild ? "JW_ante_room" : "JOB_ante_room",
                                                 "bet_max", "");
    EventLoger::logCustomEvent("bet_max", gameType_);
    // Selects the last of the five columns and then goes through the new-hand handler, so a
    // maximum bet meets the same checks on bet and balance as any other hand.
    selectedColumn_ = 4;
    payTable_->SetSellectedPayTable(4);
    betLabel_->setText(decimal(currentBet()));
    onBtnNewHandTouch(nullptr);
}

void GamePlayScreen::onBtnBetOneTouch(platform::Object*) {
    EventLoger::logCustomEvent("bet_one", gameType_);
    dunmere::OstreAnalyticsManager::Initialize();
    dunmere::OstreAnalyticsManager::TrackInhouse(gameType_ == JokersWild ? "gameplay_jokers_wild"
                                                                         : "gameplay_jacks_or_better",
                                                 gameType_ == JokersWild ? "JW_ante_room" : "JOB_ante_room", "bet_one",
                                                 "");
    // The columns run 0 to 4 and wrap. Going from 3 to 4 deals at once, as the top bet has been
    // reached; the next tap goes from 4 to 0 and does not deal.
    selectedColumn_ = (selectedColumn_ + 1) % 5;
    payTable_->SetSellectedPayTable(selectedColumn_);
    betLabel_->setText(decimal(currentBet()));
    if (selectedColumn_ == 4) onBtnNewHandTouch(nullptr);
}

void GamePlayScreen::onBtnNewHandTouch(platform::Object*) {
    const int state = gamePlayManager_->getDealState();
    // The bet and the balance are checked when a hand is about to begin. A dealt hand has been
    // charged already, so its draw skips the checks and still works with an empty balance.
    if (state == kDrawn || state == kReset) {
        payTable_->ResetHand();
        const int bet = currentBet();
        if (bet <= 0) {
            // No free hands that pay: a table without a bet deals nothing.
            platform::log("GamePlayScreen: the bet at column %d is %d; nothing is dealt", selectedColumn_, bet);
            return;
        }
        // A balance equal to the bet is enough: 500 coins cover a bet of 500, while 499 open the
        // not-enough-money screen.
        if (user()->getTotalCoins() - bet < 0) {
            user()->SyncCoins();
            screens()->AddScreen(new YouDontHaveEnoughMoneyScreen());
            return;
        }
    }
    OnDealDrawClicked();
}

void GamePlayScreen::onBtnBuyInTouch(platform::Object*) {
    user()->SyncCoins();
    // The shop opens once the tutorial is completed; before that the player gets the free-coin
    // pop-up instead.
    if (defaults()->getBool("isTutorialCompleted")) screens()->AddScreen(new BuyWinterCoinsPopUpScreen());
    else screens()->AddScreen(new FreeCoinPopUpScreen());
}

void GamePlayScreen::onBtnMainMenuTouch(platform::Object*) {
    // The coins are synced before the menu replaces the table. A hand that was dealt but not drawn
    // stays in the defaults under its game's key, and restoreHandInPlay picks it up on the next
    // visit.
    user()->SyncCoins();
    dunmere::DNMLoadingScreen::GetInstance()->LoadScreen(new MenuScreen());
}

// --- The hand flow

void GamePlayScreen::OnDealDrawClicked() {
    if (!dealDrawEnable_) return;
    if (gamePlayManager_->getDealState() == kDealt) {
        ResetCards();
        dealButton_->SetVisible(false);
        newHandButton_->SetVisible(true);
        // Closed until onDealStateChange opens it again, so a second tap cannot ask for another
        // draw while the first is unanswered.
        dealDrawEnable_ = false;
        betOneButton_->setEnable(true);
        betMaxButton_->setEnable(true);
        if (tutorialStepIs("tapDealButton")) {
            // The tutorial's cards are fixed. Its deal is 12, 35, 40, 51, 0 and this draw keeps 12
            // and 51 at positions 0 and 3, the two cards its steps ask the player to hold. The two
            // calls must keep agreeing on those positions.
            gamePlayManager_->doDrawWithCards(12, 25, 38, 51, 8);
            tutorialScreen_->loadNextTutorialObject();
            tutorialScreen_->pauseTutorial();
        } else {
            gamePlayManager_->doDrawWithHolds(heldCards_[0], heldCards_[1], heldCards_[2], heldCards_[3],
                                              heldCards_[4]);
        }
        return;
    }
    Reset();
    dealButton_->SetVisible(true);
    newHandButton_->SetVisible(false);
    // Dealing stays closed until the manager reports the new state, which guards against a double
    // tap that would start a second hand.
    setDealDrawEnable(false);
    betMaxButton_->setEnable(false);
    betOneButton_->setEnable(false);
    if (tutorialStepIs("tapNewButton")) gamePlayManager_->doDealWithCards(12, 35, 40, 51, 0);
    else gamePlayManager_->doDeal();
}

void GamePlayScreen::OnHoldClick(int position) {
    if (position < 0 || position >= 5) return;
    if (dealDrawEnable_ && gamePlayManager_->getDealState() == kDealt) heldCards_[position] = !heldCards_[position];
}

// Turns each change of the manager's deal state into coins, records and pictures. A deal is
// charged and a draw is settled first; only then is the new state stored and the next tap allowed.
void GamePlayScreen::onDealStateChange(platform::Object*) {
    const int state = gamePlayManager_->getDealState();
    ostrelune::SPHand* hand = gamePlayManager_->getCurrentHand();
    // Types above 1 pay, so the sound tells the player that the cards just dealt already hold a
    // win.
    if (hand->handType > 1 && state == kDealt) platform::AudioEngine::shared().playEffect("Hand_indicator.mp3", false);
    setCurrentHandResult(hand->getHandName());
    winAnimation_->hideAnimation();
    PlaySoundEffectSimple("sfx_cardshuffle.mp3", false);
    // A repeated notice of the same state stops here. Without this test a second dealt notice
    // would take the bet again and a second drawn notice would pay the win twice.
    if (state == dealState_) return;

    if (state == kDealt) {
        chargeDeal();
    } else if (state == kDrawn) {
        // Paid at the column charged, whatever has been selected since.
        const int column = handInPlay_.active() ? handInPlay_.column : selectedColumn_;
        const int win = payTable_->GetWinHandCoinsAt(hand->handType, column);
        lastWin_ = win;
        // While settling_ is set, recorded and record work on it instead of the store. The
        // balance, counters, best hands and achievements thus end up in the single write below.
        settling_ = platform::Dictionary::create();
        settling_->retain();
        // This sets the current hand name, which CheckForAchievement compares below, so it has to
        // run first.
        logEventOnDeal();
        const int balance = clampedSum(user()->getTotalCoins(), win);
        // The user's balance already includes the win when the achievements are checked, so the
        // win that reaches the coin goal counts towards it.
        user()->setTotalCoins(balance);
        settling_->setObject(storedInt(balance), "totalCoins");
        settling_->setObject(storedInt(1), "syncedFrom");
        globals()->setLastWonCoinsForDoubleOrNothing(win);
        settling_->setObject(storedInt(defaults()->getInt("totalRoundPlayed") + 1), "totalRoundPlayed");
        // Streaks, achievements, loot and best hands count for wins after the tutorial. A win
        // during the tutorial still pays, but it takes the other branch and sets the streak to 0.
        if (globals()->getLastWonCoinsForDoubleOrNothing() > 0 && defaults()->getBool("isTutorialCompleted")) {
            setRoundsWonInOneRow(getRoundsWonInOneRow() + 1);
            CheckForAchievement();
            settling_->setObject(storedInt(defaults()->getInt("totalRoundWon") + 1), "totalRoundWon");
            doubleOrNothingGlow_->SetVisible(true);
            // The offer can be taken once the glow has played through: the callback is set before
            // the animation is started and enables the button at its end.
            doubleOrNothingGlow_->OnAnimationComplete(VQ_SEL_OBJECT(GamePlayScreen::EnableDoubleOrNothingButton), this);
            doubleOrNothingGlow_->SetAction(dunmere::DNMAction::SetAnimationOnce());
            settling_->setObject(storedInt(defaults()->getInt("weeklyLootValue") + win), "weeklyLootValue");
            settling_->setObject(storedInt(defaults()->getInt("LifeTimeLootValue") + win), "LifeTimeLootValue");
            SetBestHandToUserBlob(hand);
            SetBestHandForThisWeekToUserBlob(hand);
        } else {
            setRoundsWonInOneRow(0);
        }
        if (win > 0)
            settling_->setObject(storedInt(defaults()->getInt("totalXpToSync") + globals()->getXpAwardedPerWin()),
                                 "totalXpToSync");
        // An empty record replaces the hand in play in the same write that stores the new balance.
        // If the two were written apart, an interruption between them could leave a paid hand that
        // can be drawn and paid again.
        settling_->setObject(platform::Dictionary::create(), ostrelune::HandInPlay::keyOf(gameId_));
        writeHand(settling_, "result");
        // The values are handed over first, then the pointer is cleared, so that later calls to
        // record go to the store directly.
        settling_->release();
        settling_ = nullptr;
        // Cleared after the column has been used for the payout; the next deal fills it again.
        handInPlay_ = ostrelune::HandInPlay();
        centre()->postNotification("RefreshGameDatas");
        if (win > 0) {
            dunmere::GoogleAnalyticsAdapter::logGAEvent("economy", "source", "Hand_win", win);
            dunmere::OstreAnalyticsManager::Initialize();
            dunmere::OstreAnalyticsManager::TrackInhouse("economy", "source", "Hand_win", decimal(win));
        }
        RefreshDataDraw(nullptr);
        payTable_->SetHand(hand->handType);
        handOverlay_->SetVisible(true);
        ostrelune::GameCategoryVO* category = GameVariables::getInstance()->getSelectedTournament();
        if (category && category->getId() == "jokerswild")
            ostrelune::GamePlaySoundManager::PlaySoundForJokersWild(hand->handType);
        else
            ostrelune::GamePlaySoundManager::PlaySoundForJackOrBetter(hand->handType);
        if (win > 0) {
            // For a win the overlay is taken away again so that the banner can play; Update shows
            // it once the particles are done. After a loss it stays visible from here.
            handOverlay_->SetVisible(false);
            playWinAnimation();
        }
    }

    // Stored after the work above, so that the repeat test compares with the last state that was
    // fully handled.
    setDealState(state);
    setDealDrawEnable(true);
    for (int i = 0; i < 5; ++i) cardValues_[i] = hand->card(i);
    if (state == kDealt) DrawCards();
    else if (state == kDrawn) DealCards();
}

// The bet and the hand in play, the column and the rest of the deck, in one write.
void GamePlayScreen::chargeDeal() {
    const int bet = currentBet();
    ostrelune::SPHand* hand = gamePlayManager_->getCurrentHand();
    const ostrelune::PokerCardManager* deck = gamePlayManager_->getCardManager();
    handInPlay_ = ostrelune::HandInPlay();
    handInPlay_.gameId = gameId_;
    handInPlay_.column = selectedColumn_;
    handInPlay_.bet = bet;
    for (int i = 0; i < 5; ++i) handInPlay_.cards[i] = hand->card(i);
    // The remaining cards are copied in deck order, and restoreHandInPlay passes them back to the
    // manager in that order.
    handInPlay_.deck.assign(deck->getDeckCards(), deck->getDeckCards() + deck->getDeckCount());
    const int balance = clampedSum(user()->getTotalCoins(), -bet);
    user()->setTotalCoins(balance);
    platform::Dictionary* values = platform::Dictionary::create();
    values->setObject(storedInt(balance), "totalCoins");
    values->setObject(storedInt(1), "syncedFrom");
    // Each deal adds 1 point to the total waiting to be synced; a win adds its own award on top
    // when the hand is settled.
    values->setObject(storedInt(defaults()->getInt("totalXpToSync") + 1), "totalXpToSync");
    values->setObject(handInPlay_.toRecord(), ostrelune::HandInPlay::keyOf(gameId_));
    writeHand(values, "deal");
    centre()->postNotification("RefreshGameDatas");
    dunmere::GoogleAnalyticsAdapter::logGAEvent("economy", "sink", "Hand_lost", bet);
    dunmere::OstreAnalyticsManager::Initialize();
    dunmere::OstreAnalyticsManager::TrackInhouse("economy", "sink", "Hand_lost", decimal(bet));
    balanceLabel_->setText(GlobalsUtils::NumberFormatter(balance));
    handOverlay_->SetVisible(false);
}

// Runs after the deal: the cards accept touches so that holds can be chosen.
void GamePlayScreen::DrawCards() {
    for (platform::Object* o : *cards_) static_cast<ostrelune::CardObject*>(o)->setTouchEnabled(true);
    SetCardImages();
}

// Runs after the draw: the hand is final, so touches on the cards are switched off before the new
// faces are shown.
void GamePlayScreen::DealCards() {
    for (platform::Object* o : *cards_) static_cast<ostrelune::CardObject*>(o)->setTouchEnabled(false);
    SetCardImages();
    setCurrentHandResult(gamePlayManager_->getCurrentHand()->getHandName());
}

void GamePlayScreen::SetCardImages() {
    // Bounded by both the array and the five values, so the two cannot run past each other.
    for (std::size_t i = 0; i < cards_->count() && i < 5; ++i)
        static_cast<ostrelune::CardObject*>(cards_->objectAtIndex(i))->setCard(cardValues_[i]);
}

// Picks the banner for a paid hand and may show an interstitial. lastWin_ holds what was actually
// paid, so the banner shows that amount even if another column is selected by now.
void GamePlayScreen::playWinAnimation() {
    ostrelune::SPHand* hand = gamePlayManager_->getCurrentHand();
    setCurrentHandResult(hand->getHandName());
    const int win = lastWin_;
    winAnimation_->setWinAmoundText(text(GlobalsUtils::AddCommasInNumber(win)));
    const std::string trigger = globals()->getnativeXTriggerPoint();
    auto moment = [&](const Moment* moments, std::size_t n, int count) {
        // Once an interstitial has been marked as shown, no further one is triggered from here.
        // The counters still go up, because they are incremented in the argument before the call.
        if (globals()->getIsW3iAdShown()) return;
        for (std::size_t i = 0; i < n; ++i)
            if (moments[i].count == count && trigger == moments[i].triggerPoint) ShowNonRewardInterstitialAd();
    };
    // The border between the banners is the same number in both games but not the same hand: type
    // 4 is three of a kind in Jacks or Better and a flush in Jokers Wild. A full house is a big
    // win in both.
    if (hand->handType <= 4) {
        moment(kWinMoments, std::size(kWinMoments), ++winCounter);
        winAnimation_->setWinAnimation(YouWon);
    } else {
        moment(kBigWinMoments, std::size(kBigWinMoments), ++bigWinCounter);
        winAnimation_->setWinAnimation(BigWin);
    }
    winAnimation_->playAnimation();
}

void GamePlayScreen::ShowNonRewardInterstitialAd() {
    // Touch is locked and the frame count restarted before the service is called, so the lock is
    // already in place should the callback come at once, and its time limit starts from 0.
    globals()->setIsTouchDisable(true);
    touchLockFrames_ = 0;
    dunmere::W3iAdapter::ShowNonRewardInterstitialAd();
    globals()->setIsW3iAdShown(true);
}

// Opens the mini game and withdraws the offer first, so the same win cannot be entered again from
// this button. The cash-out observer is added here and removed when the result arrives.
void GamePlayScreen::LoadDoubleOrNothingMiniGameScreen(platform::Object*) {
    const std::string type = globals()->getCurrentSelectedGameTypeForDON();
    if (!type.empty()) dunmere::GoogleAnalyticsAdapter::logGAEvent(type, "DONIconTaps", "DONIconTaps", 1.0);
    doubleOrNothingGlow_->SetAction(dunmere::DNMAction::SetNotAnimating());
    doubleOrNothingGlow_->SetVisible(false);
    doubleOrNothingButton_->SetVisible(false);
    doubleOrNothingButton_->setIsEnabled(false);
    centre()->addObserver(this, VQ_SEL_OBJECT(GamePlayScreen::PlayWinAnimationForDoNScreen), "DON_CASH_OUT", nullptr);
    screens()->AddScreen(new DoubleOrNothingMiniGameScreen());
}

void GamePlayScreen::EnableDoubleOrNothingButton(platform::Object*) {
    doubleOrNothingButton_->SetVisible(true);
    doubleOrNothingButton_->setIsEnabled(true);
}

void GamePlayScreen::DisableDoubleOrNothingButton() {
    doubleOrNothingGlow_->SetAction(dunmere::DNMAction::SetNotAnimating());
    doubleOrNothingGlow_->SetVisible(false);
    doubleOrNothingButton_->SetVisible(false);
    doubleOrNothingButton_->setIsEnabled(false);
}

void GamePlayScreen::PlayWinAnimationForDoNScreen(platform::Object*) {
    // The amount is read before it is set back to 0, so the coins won in the mini game are shown
    // once.
    const int v = globals()->getDoubleOrNothingWinCoins();
    platform::log("DoN Value  :%ld", static_cast<long>(v));
    doubleOrNothingWinAnimation_->setWinAmoundText(text(GlobalsUtils::AddCommasInNumber(v)));
    globals()->setDoubleOrNothingWinCoins(0);
    centre()->removeObserver(this, "DON_CASH_OUT");
    doubleOrNothingWinAnimation_->playAnimation();
}

// --- The gameplay tutorial

void GamePlayScreen::addGamePlayScreenTutorial() {
    auto* overlay = new TutorialScreen();
    overlay->setParentScreen(this);
    tutorialScreen_ = overlay;
    const bool iPad = dunmere::EngineUtils::GetInstance()->getIsIPad();
    auto card = [this](std::size_t i) {
        return static_cast<ostrelune::CardObject*>(cards_->objectAtIndex(i));
    };
    // One row per tutorial step, in playing order. The two steps with an id are the ones the hand
    // flow asks about through tutorialStepIs to deal fixed cards; the others need no id.
    struct StepRow {
        const char* id;
        VQRBasicObject* touchObject;
        std::vector<dunmere::DNMBasicObject*> redraw;
        const char* folder;
        Place arrowPhone, arrowPad;
    };
    const std::vector<StepRow> steps = {
        {"tapNewButton", newHandButton_, {newHandButton_}, "tapNewButton", {0, 0}, {0, -8}},
        {"", card(0)->getSymbolSprite(), {card(0)}, "tapFirstCard", {0, 0}, {0, -8}},
        {"", card(3)->getSymbolSprite(), {card(3), card(0)}, "tapSecondCard", {0, 0}, {0, -8}},
        {"tapDealButton", newHandButton_, {dealButton_, card(3), card(0)}, "tapDealButton", {0, 0}, {0, -8}},
        {"",
         mainMenuButton_,
         {mainMenuButton_, balanceLabel_, betLabel_, balanceCaptionLabel_, betCaptionLabel_},
         "getMoreCoins",
         {-165, -22},
         {-165, -30}},
    };
    TutorialObject* first = nullptr;
    for (const StepRow& row : steps) {
        auto* step = new TutorialObject();
        step->setTutorialId(row.id);
        step->setHandleTouchType(TouchUp);
        step->setTouchObject(row.touchObject);
        for (dunmere::DNMBasicObject* o : row.redraw) step->addRedrawObject(o);
        auto* mascot = new VQRBasicObject();
        mascot->LoadFrameWithName(text("GamePlayScreenTutorial/getMoreCoins/brannik"));
        SetTextureTo(mascot);
        mascot->SetPosition(0, 0);
        step->addRedrawObject(mascot);
        mascot->release();
        const std::string folder = std::string("GamePlayScreenTutorial/") + row.folder;
        step->getText()->LoadFrameWithName(text(folder + "/text"));
        SetTextureTo(step->getText());
        step->getArrow()->PlayAnimationWithName(text(folder + "/arrow"), 0.3f);
        step->getArrow()->SetAction(dunmere::DNMAction::SetAnimationLoopForward());
        SetTextureTo(step->getArrow());
        // On an iPad the arrows sit 8 lower than on a phone, for example -30 instead of -22 for
        // the coin step.
        const Place arrow = iPad ? row.arrowPad : row.arrowPhone;
        step->getArrow()->SetPosition(arrow.x, arrow.y);
        overlay->addTutorialObject(step);
        if (!first) first = step;
        step->release();
    }
    // The overlay starts at the first row. It must be set before the screen is added, since
    // tutorialStepIs reads the current step as soon as the player taps.
    overlay->setcurrentLoadedTutorialObject(first);
    globals()->setMenuSrceenTutorialSecondTimeVisit(true);
    centre()->addObserver(this, VQ_SEL_OBJECT(GamePlayScreen::tutorialCompleted), "tutorialCompleted", nullptr);
    screens()->AddScreen(overlay);
}

// --- Records, achievements and analytics

namespace {

// Builds the stored form of a hand: five cards, name and rank. A hand without a name is stored
// with an empty one, and the integers are typed so that the record keeps them as numbers.
platform::Dictionary* recordOf(ostrelune::SPHand* hand) {
    platform::Dictionary* record = platform::Dictionary::create();
    platform::Array* cards = platform::Array::create();
    for (int i = 0; i < 5; ++i) cards->addObject(typedInt(hand->card(i)));
    record->setObject(cards, "cards");
    platform::String* name = hand->getHandName();
    record->setObject(dunmere::DNMString::createWithString(name ? name->getString() : std::string()), "name");
    record->setObject(typedInt(hand->handRank), "rank");
    return record;
}

// The record's rank; none when there is no record.
bool rankOf(platform::Object* stored, int& rank) {
    auto* record = dynamic_cast<platform::Dictionary*>(stored);
    if (!record) return false;
    auto* r = dynamic_cast<platform::String*>(record->objectForKey("rank"));
    // A record without a readable rank counts as rank 0, so it is replaced by a better hand; this
    // differs from having no record, which the result false reports.
    rank = r ? r->intValue() : 0;
    return true;
}

} // namespace

// Looks in the pending values before the store, so a step of the settlement sees what an earlier
// step has just recorded.
platform::Object* GamePlayScreen::recorded(const std::string& key) {
    if (settling_)
        if (platform::Object* o = settling_->objectForKey(key)) return o;
    return defaults()->getObject(key);
}

// During a settlement the value joins the pending write; at any other time it is stored and
// synchronized right here.
void GamePlayScreen::record(platform::Object* value, const std::string& key) {
    if (settling_) {
        settling_->setObject(value, key);
        return;
    }
    defaults()->setObject(value, key);
    defaults()->synchronize();
}

void GamePlayScreen::SetBestHandToUserBlob(ostrelune::SPHand* hand) {
    int rank = 0;
    // A tie keeps the older hand: with a stored rank of 300, a new 300 changes nothing and 301
    // replaces it.
    if (!rankOf(recorded("bestHandData"), rank) || rank < hand->handRank) record(recordOf(hand), "bestHandData");
}

void GamePlayScreen::SetBestHandForThisWeekToUserBlob(ostrelune::SPHand* hand) {
    // For the week a tie goes to the newer hand, unlike the all-time record: a new 300 replaces a
    // stored 300.
    int rank = 0;
    if (!rankOf(recorded("bestHandDataThisWeek"), rank) || hand->handRank >= rank)
        record(recordOf(hand), "bestHandDataThisWeek");
}

// Collects the achievements of one win. It relies on the hand name, balance and streak having been
// updated already by onDealStateChange. The list is emptied first, so it holds just what this win
// brought.
void GamePlayScreen::CheckForAchievement() {
    achievementsToShow_->removeAllObjects();
    std::string id;
    for (const HandAchievement& a : kHandAchievements)
        if (getCurrentHandName() == a.handName) id = a.id;
    if (!id.empty()) CheckAchievementIsAlreadyAchieved(id);
    // The goal is met from 10000000 coins upwards.
    if (user()->getTotalCoins() > 9999999) {
        id = "a_7";
        CheckAchievementIsAlreadyAchieved(id);
    }
    const bool jokers = getCurrentGameType() == "JockersWild";
    std::string streak;
    // The streak must equal 10 or 20 exactly. An eleventh win in a row therefore does not ask for
    // the ten-win achievement again.
    if (getRoundsWonInOneRow() == 10) streak = jokers ? "a_8" : "a_10";
    else if (getRoundsWonInOneRow() == 20) streak = jokers ? "a_9" : "a_11";
    if (!streak.empty()) {
        id = streak;
        CheckAchievementIsAlreadyAchieved(id);
    }
    // By now id tells whether anything above matched, even if it had been achieved earlier. Just a
    // win with no match falls back to the game's general achievement.
    if (id.empty()) CheckAchievementIsAlreadyAchieved(jokers ? "a_20" : "a_21");
    needToShowAchievements_ = true;
    // The announcement opens once the banner has played; its art decodes meanwhile.
    if (!achievementsToShow_->empty()) AchievementDisplayScreen::PrepareArt();
}

void GamePlayScreen::CheckAchievementIsAlreadyAchieved(const std::string& id) {
    auto* stored = dynamic_cast<platform::Dictionary*>(recorded("achievementDictionary"));
    // Without a stored dictionary nothing is checked or queued.
    if (!stored) return;
    // A copy: the stored dictionary may be shared with another reader.
    auto* dictionary = static_cast<platform::Dictionary*>(stored->copy());
    // An id already in the dictionary is not queued, so each achievement is announced once. Queued
    // ids are then marked with 1 in the copy, and the copy is recorded; a second check in the same
    // win starts from it through recorded.
    if (!dictionary->objectForKey(id)) CheckAndCreateAchievemetArray(id);
    for (platform::Object* o : *achievementsToShow_)
        dictionary->setObject(typedInt(1), static_cast<platform::String*>(o)->getString());
    record(dictionary, "achievementDictionary");
    dictionary->release();
}

// Adds the id unless it is in the list already, which keeps one announcement from showing it
// twice.
void GamePlayScreen::CheckAndCreateAchievemetArray(const std::string& id) {
    for (platform::Object* o : *achievementsToShow_)
        if (static_cast<platform::String*>(o)->getString() == id) return;
    achievementsToShow_->addObject(dunmere::DNMString::createWithString(id));
}

// A type outside the game's table gives an empty key. Type 11 is "royal_flush" in Jokers Wild, but
// in Jacks or Better, whose table ends at 10, it gives an empty string.
std::string GamePlayScreen::HandKey(int gameType, int handType) {
    if (handType < 0) return std::string();
    if (gameType == JacksOrBetter)
        return handType < static_cast<int>(std::size(kJacksKeys)) ? kJacksKeys[handType] : "";
    if (gameType == JokersWild)
        return handType < static_cast<int>(std::size(kJokersKeys)) ? kJokersKeys[handType] : "";
    return std::string();
}

// Called when a hand is settled. Besides logging, it sets the hand name that the achievement check
// depends on, for example "jacksOrbetter_flush" for type 6 in Jacks or Better, so it cannot be
// dropped as mere analytics.
void GamePlayScreen::logEventOnDeal() {
    if (gameType_ != JacksOrBetter && gameType_ != JokersWild) return;
    ostrelune::SPHand* hand = gamePlayManager_->getCurrentHand();
    const bool jokers = gameType_ == JokersWild;
    const std::string key = HandKey(gameType_, hand->handType);
    setCurrentHandName((jokers ? "JockersWild_" : "jacksOrbetter_") + key);
    platform::log("Current Hand Name %s ", getCurrentHandName().c_str());
    dunmere::OstreAnalyticsManager::Initialize();
    dunmere::OstreAnalyticsManager::TrackInhouse(jokers ? "gameplay_jokers_wild" : "gameplay_jacks_or_better", "won",
                                                 key, decimal(hand->handRank));
    EventLoger::logCustomEvent(key, gameType_);
}

// A balance of 0 or less has no band, and logAvailableTotalCoins then logs nothing. Anything above
// the last limit, such as 10000001, gets the closing name.
std::string GamePlayScreen::BalanceBand(int coins) {
    if (coins <= 0) return std::string();
    for (const Band& b : kBands)
        if (coins <= b.upTo) return b.name;
    return "Coin_Balance_OVER_10000001";
}

void GamePlayScreen::logAvailableTotalCoins() {
    const std::string band = BalanceBand(user()->getTotalCoins());
    if (!band.empty()) EventLoger::logMilestoneToPlaynomics(band);
}

void GamePlayScreen::logEventOnNewHand() {
    const int bet = currentBet();
    for (int amount : {500, 1000, 1500, 2000, 2500, 3000, 4000, 5000})
        if (bet == amount) EventLoger::logCustomEvent("new_hand_" + decimal(amount), gameType_);
    EventLoger::logCustomEvent("new_hand", gameType_);
}

void GamePlayScreen::LogEventsFromGamePlay(const std::string& handName, const std::string& prefix) {
    const bool noPost = handName == "NO_HAND" || handName == "one_pair_less_than_jacks";
    EventLoger::logCustomEvent(noPost ? prefix + "no_post_sink" : prefix + handName + "_source");
}

} // namespace vqr
