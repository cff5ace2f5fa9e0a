#pragma once

#include "poker/HandInPlay.h"
#include "screens/VQRGameScreen.h"

#include <string>

namespace platform {
class Array;
class String;
}
namespace dunmere {
class DNMTTFLabel;
}
namespace ostrelune {
class GameCategoryVO;
class LocalGamePlayManager;
class SPHand;
}

namespace vqr {

class PayTable;
class TutorialScreen;
class VQRInteractionObject;
class WinAnimation;

// The variant of a table; also the event logger's key prefix.
enum GameType : int { JacksOrBetter = 0, JokersWild = 1 };

// The video-poker table of both variants: the pay table, five cards and the
// seven buttons. A press deals or draws through the round manager; the bet
// is charged, and the win credited, only when its deal-state notification is
// handled at the next frame, so a press while one is in flight is ignored.
// A hand is paid at the column its bet was charged at, whatever is pressed
// before it settles. The deal is one write of the user defaults (the bet
// with the hand in play), the result another (the win with the records and
// statistics); a hand in play comes back in the hold phase when its game's
// table opens again.
// The bet is always the pay table's payout of the lowest paying hand at the
// selected column; a bet of 0 deals nothing. Wins after the tutorial count
// streaks, loot, best hands and achievements and offer Double or Nothing.
// While the global touch lock is set (an interstitial is up) touches are
// ignored; the lock clears on the interstitial's callback, on the return to
// the foreground (the application clears it), or after kTouchLockFrames
// frames without a callback.
// Owns its display objects and cards; the round manager, the tutorial
// overlay and the user are not retained. GL thread only.
class GamePlayScreen : public VQRGameScreen {
public:
    static constexpr int kTouchLockFrames = 600;

    GamePlayScreen();
    ~GamePlayScreen() override;

    void LoadContent() override;
    void UnloadContent() override;
    void Update(double dt) override;
    // The table, then the tutorial overlay at the first draw that needs it.
    void Draw() override;
    void HandleTouchAtX(int x, int y) override;
    // As Main Menu; handled.
    bool HandleBackButton() override;

    virtual int getDealState() const { return dealState_; }
    virtual void setDealState(int state) { dealState_ = state; }
    virtual std::string getCurrentGameType() const { return currentGameType_; }
    virtual void setCurrentGameType(const std::string& type) { currentGameType_ = type; }
    virtual std::string getCurrentHandName() const { return currentHandName_; }
    virtual void setCurrentHandName(const std::string& name) { currentHandName_ = name; }
    virtual bool getDealDrawEnable() const { return dealDrawEnable_; }
    virtual void setDealDrawEnable(bool enable) { dealDrawEnable_ = enable; }
    virtual bool getIsUserPlaying() const { return isUserPlaying_; }
    virtual void setIsUserPlaying(bool playing) { isUserPlaying_ = playing; }
    virtual int getRoundsWonInOneRow() const { return roundsWonInOneRow_; }
    virtual void setRoundsWonInOneRow(int rounds) { roundsWonInOneRow_ = rounds; }

    // Starts the game of the category: round manager reset, variant, column 0.
    void Initialize(ostrelune::GameCategoryVO* category);
    void JoinRoom(const std::string& roomPrefix);
    void StartGame();
    // Round reset, no cards, no holds, presses refused until the next start.
    void Reset();
    void initializeCards();
    // "RefreshGameDatas": the balance and bet labels.
    void RefreshDataDraw(platform::Object* unused);
    // The hand's name in upper case; "" for null.
    void setCurrentHandResult(platform::String* name);
    void tutorialCompleted(platform::Object* unused);
    void holdCard(int position);
    void ShowPokerMachine(bool) {}
    void ResetCards() {}
    void findResult() {}

    // Buttons.
    void onBtnBetMaxTouch(platform::Object* sender);
    void onBtnBetOneTouch(platform::Object* sender);
    void onBtnNewHandTouch(platform::Object* sender);
    void onBtnBuyInTouch(platform::Object* sender);
    void onBtnMainMenuTouch(platform::Object* sender);
    void onBtnDealTouch(platform::Object*) {}
    void onBtnUpAnteTouch(platform::Object*) {}
    void onBtnDownAnteTouch(platform::Object*) {}
    void onboPayTableTouch(platform::Object*) {}
    void BuyPopUpScreenCreate(platform::Object*) {}

    // The hand flow.
    // Deals in states 203 and 205, draws in 202; nothing while presses are refused.
    void OnDealDrawClicked();
    // Toggles the hold in the hold phase while presses are accepted.
    void OnHoldClick(int position);
    // "DNM_SP_ON_DEAL_STATE_CHANGE": charges the bet after a deal, pays after a draw.
    void onDealStateChange(platform::Object* unused);
    void DrawCards();
    void DealCards();
    void SetCardImages();
    void playWinAnimation();
    // Locks touch and shows the interstitial; marks the process as having shown one.
    void ShowNonRewardInterstitialAd();
    void LoadDoubleOrNothingMiniGameScreen(platform::Object* sender);
    void EnableDoubleOrNothingButton(platform::Object* sender);
    void DisableDoubleOrNothingButton();
    // "DON_CASH_OUT": the banner with the amount cashed out.
    void PlayWinAnimationForDoNScreen(platform::Object* unused);
    // Builds and pushes the gameplay tutorial overlay.
    void addGamePlayScreenTutorial();

    // Records, achievements and analytics.
    // Each record is kept with the hand's result while it settles, else written at once.
    void SetBestHandToUserBlob(ostrelune::SPHand* hand);
    void SetBestHandForThisWeekToUserBlob(ostrelune::SPHand* hand);
    void CheckForAchievement();
    void CheckAchievementIsAlreadyAchieved(const std::string& id);
    void CheckAndCreateAchievemetArray(const std::string& id);
    void logEventOnDeal();
    void logAvailableTotalCoins();
    void logEventOnNewHand();
    void LogEventsFromGamePlay(const std::string& handName, const std::string& prefix);

    // The hand key of a hand type of the variant ("" out of range).
    static std::string HandKey(int gameType, int handType);
    // The balance band of a coin count; "" for 0 or less.
    static std::string BalanceBand(int coins);
    // The bet of the next hand.
    int currentBet();

    // Test and tool access.
    int getSelectedColumn() const { return selectedColumn_; }
    const ostrelune::HandInPlay& getHandInPlay() const { return handInPlay_; }
    bool isHeld(int position) const { return position >= 0 && position < 5 && heldCards_[position]; }
    int cardValue(int position) const { return position >= 0 && position < 5 ? cardValues_[position] : -1; }
    GameType getGameType() const { return gameType_; }
    PayTable* getPayTable() const { return payTable_; }
    WinAnimation* getWinAnimation() const { return winAnimation_; }
    WinAnimation* getDoubleOrNothingWinAnimation() const { return doubleOrNothingWinAnimation_; }
    TutorialScreen* getTutorialScreen() const { return tutorialScreen_; }
    platform::Array* getAchievementsToShow() const { return achievementsToShow_; }
    platform::Array* getCards() const { return cards_; }
    VQRBasicObject* getHandOverlay() const { return handOverlay_; }
    VQRBasicObject* getBusyIndicator() const { return busyIndicator_; }
    VQRBasicObject* getDoubleOrNothingGlow() const { return doubleOrNothingGlow_; }
    VQRInteractionObject* getBetMaxButton() const { return betMaxButton_; }
    VQRInteractionObject* getBetOneButton() const { return betOneButton_; }
    VQRInteractionObject* getBuyInButton() const { return buyInButton_; }
    VQRInteractionObject* getDealButton() const { return dealButton_; }
    VQRInteractionObject* getMainMenuButton() const { return mainMenuButton_; }
    VQRInteractionObject* getNewHandButton() const { return newHandButton_; }
    VQRInteractionObject* getDoubleOrNothingButton() const { return doubleOrNothingButton_; }
    dunmere::DNMTTFLabel* getHandResultLabel() const { return handResultLabel_; }
    dunmere::DNMTTFLabel* getBalanceLabel() const { return balanceLabel_; }
    dunmere::DNMTTFLabel* getBetLabel() const { return betLabel_; }
    // The process-wide counts of wins shown with each banner.
    static int winCount();
    static int bigWinCount();
    // Forgets the process-wide counters and the tutorial flag (tests).
    static void resetProcessState();

private:
    bool tutorialRunning();
    void resumeTutorialIfRunning();
    bool tutorialStepIs(const char* id);
    void updateTouchLock();
    void chargeDeal();
    void restoreHandInPlay();
    // A value of the result being settled, or the stored one.
    platform::Object* recorded(const std::string& key);
    // Kept with the result being settled, or written now.
    void record(platform::Object* value, const std::string& key);

    dunmere::DNMTTFLabel* handResultLabel_ = nullptr;
    dunmere::DNMTTFLabel* balanceCaptionLabel_ = nullptr;
    dunmere::DNMTTFLabel* betCaptionLabel_ = nullptr;
    dunmere::DNMTTFLabel* balanceLabel_ = nullptr;
    dunmere::DNMTTFLabel* betLabel_ = nullptr;
    GameType gameType_ = JacksOrBetter;
    TutorialScreen* tutorialScreen_ = nullptr;
    WinAnimation* winAnimation_ = nullptr;
    WinAnimation* doubleOrNothingWinAnimation_ = nullptr;
    platform::Array* achievementsToShow_;
    PayTable* payTable_ = nullptr;
    int dealState_ = -1;
    int cardValues_[5] = {-1, -1, -1, -1, -1};
    std::string currentGameType_;
    std::string currentHandName_;
    bool dealDrawEnable_ = false;
    bool isUserPlaying_ = false;
    int roundsWonInOneRow_ = 0;
    bool heldCards_[5] = {false, false, false, false, false};
    ostrelune::LocalGamePlayManager* gamePlayManager_ = nullptr;
    int selectedColumn_ = 0;
    std::string gameId_;
    ostrelune::HandInPlay handInPlay_;
    platform::Dictionary* settling_ = nullptr;  // the result's values while a draw settles
    int lastWin_ = 0;
    VQRBasicObject* backgroundLayers_[3] = {nullptr, nullptr, nullptr};
    VQRBasicObject* gameWood_ = nullptr;
    VQRBasicObject* payTableBackground_ = nullptr;
    VQRBasicObject* handOverlay_ = nullptr;
    VQRBasicObject* busyIndicator_ = nullptr;
    VQRBasicObject* doubleOrNothingGlow_ = nullptr;
    platform::Array* cards_;
    VQRInteractionObject* betMaxButton_ = nullptr;
    VQRInteractionObject* betOneButton_ = nullptr;
    VQRInteractionObject* buyInButton_ = nullptr;
    VQRInteractionObject* dealButton_ = nullptr;
    VQRInteractionObject* mainMenuButton_ = nullptr;
    VQRInteractionObject* newHandButton_ = nullptr;
    VQRInteractionObject* doubleOrNothingButton_ = nullptr;
    bool needToShowAchievements_ = false;
    int touchLockFrames_ = 0;
};

} // namespace vqr
