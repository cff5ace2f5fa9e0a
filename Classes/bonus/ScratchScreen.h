#pragma once

#include "bonus/ScratchCardRules.h"
#include "screens/VQRGameScreen.h"

namespace platform {
class Array;
}

namespace dunmere {
class DNMBasicObject;
class DNMScratchObject;
class DNMTTFLabel;
class ScreenFader;
class WinObject;
}

namespace vqr {

class VQRBasicObject;
class WinAnimation;

// The daily scratch card, a pop-up over whatever screen shows: twelve cells
// (three sevens of each of four colours) dealt fairly from the game's random
// source once, at loading, under a coating; the first six distinct cells the
// finger reaches are the picks, and every colour whose three sevens are all
// picked pays its coins. Whatever the outcome the card then consumes the
// day's card (the consumption and the coins reach the user-defaults file in
// one write, then the reminder and the server's reset) and shows the small
// coated panel: the jackpot (1 in 10,000, drawn when the panel shows; decided
// by the sweepstakes service in sweepstakes mode) or the play-again offer,
// which hands over to BuyAGamePopUpScreen. Close before the first touch
// leaves the card unconsumed. While its "User.resetDailyBonus" call is out
// the screen holds a reference to itself, released by the reply. GL thread
// only.
class ScratchScreen : public VQRGameScreen {
public:
    static constexpr int kDelayFrames = 100;
    // "scratch.mp3" starts at most once in this many frames plus one.
    static constexpr int kScratchSoundFrames = 10;
    static constexpr int kJackpotCoins = 1000000;
    // Pending reveal codes.
    static constexpr int kRevealNone = 1000;
    static constexpr int kRevealCard = 2000;
    static constexpr int kRevealJackpot = 3000;

    ScratchScreen();
    ~ScratchScreen() override;

    virtual bool getIsBuyScreenAdded() const { return isBuyScreenAdded_; }
    virtual void setIsBuyScreenAdded(bool v) { isBuyScreenAdded_ = v; }
    virtual bool getIsResultObtained() const { return isResultObtained_; }
    virtual void setIsResultObtained(bool v) { isResultObtained_ = v; }
    virtual bool getIsJackPotDisplayed() const { return isJackPotDisplayed_; }
    virtual void setIsJackPotDisplayed(bool v) { isJackPotDisplayed_ = v; }
    virtual bool getIsJackPotPriceObtained() const { return isJackPotPriceObtained_; }
    virtual void setIsJackPotPriceObtained(bool v) { isJackPotPriceObtained_ = v; }
    virtual bool getShowDelayedScreen() const { return showDelayedScreen_; }
    virtual void setShowDelayedScreen(bool v) { showDelayedScreen_ = v; }

    // Loads the four atlases, builds, deals and places the card; it glows.
    void LoadContent() override;
    // The card is no longer active; the result pop-up's notification is no longer heard.
    void UnloadContent() override;
    // The scratch sound's pause, the win animation, the panel once the result
    // is shown, the delay before a reveal.
    void Update(double dt) override;
    // The dimmer, the card, the celebration over its dimming overlay, the overlay under the pop-up.
    void Draw() override;
    void HandleTouchAtX(int x, int y) override;
    // Scratches a coating and picks the cells the finger reaches.
    void HandleTouchMoveAtX(int x, int y) override;
    // Close, the end of a celebration, or the delay before a reveal.
    void HandleTouchEndAtX(int x, int y) override;
    // Both coatings' programs anew (rubbed texels kept) and the value labels redrawn.
    void HandleShaderReset() override;

    // The coins of a colour (0-3) in the game data's prize values; 0 for a missing row.
    int GetScratchObjectValuesFromServer(int colour);
    // Three cells of a colour (with their labels), or one hidden result object.
    void CreateObjects(const char* frame, int value, int type, bool isCell);
    // Every cell on the place its deal gives it.
    void PlaceAllObjects();
    // Deals the cells uniformly over the twelve places and labels them.
    void RandomiseObjects();
    // The ring test of a touch against a cell's centre.
    bool DistanceBetween(int x, int y, dunmere::WinObject* cell);
    // Records a pick: at most six, each cell once.
    void AddScratchedObjects(dunmere::WinObject* cell);
    // Records the result object of every colour whose three sevens are picked.
    void ValidateScratchedObjects();
    // Records a winning colour once.
    void AddWinObjects(dunmere::WinObject* result);
    // The coins of the winning colours; 0 when none.
    int GetTotalWonCoins();
    // With six picks: pays a won card (celebrating) or passes on a lost one;
    // the day's card is consumed either way.
    void DisplayTheResult();
    void PlayWinAnimation();
    // One frame of the delay; at its end the pending reveal.
    void DelayTimer();
    void AddScreens();
    // The shimmer over the object, inviting the first touch.
    void SetGlowIniatalStateOnObject(dunmere::DNMBasicObject* object);
    void PlayGlowAnimation();
    void StopGlowAnimation();
    // Consumes the day's card and pays the coins in one write, then the
    // reminder and "User.resetDailyBonus"; once per card.
    void ResetTimer(int coins = 0);
    void DailyBonusResetSuccess(platform::Object* result);
    void DailyBonusResetFail(platform::Object* error);
    // Shows the jackpot or the play-again panel and the pointer at it.
    void GetJackPotObject();
    void AddScratchScreenTutorial();
    // "ExitScratchScreen": the card closes.
    void ExitScratchScreen(platform::Object* sender);
    // Whether the point lies 17 points inside the object's lower left corner.
    bool CalculateScratchabeAreaOfObject(dunmere::DNMBasicObject* object, float x, float y);

    const ScratchCardRules& getRules() const { return rules_; }
    platform::Array* getCells() const { return cells_; }
    platform::Array* getPickedCells() const { return pickedCells_; }
    platform::Array* getWinningColours() const { return winningColours_; }
    platform::Array* getValueLabels() const { return valueLabels_; }
    dunmere::DNMScratchObject* getCardMask() const { return cardMask_; }
    dunmere::DNMScratchObject* getJackpotMask() const { return jackpotMask_; }
    VQRBasicObject* getJackpotPanel() const { return jackpotPanel_; }
    VQRBasicObject* getPlayAgainPanel() const { return playAgainPanel_; }
    VQRBasicObject* getCloseButton() const { return closeButton_; }
    VQRBasicObject* getShimmer() const { return shimmer_; }
    WinAnimation* getWinAnimation() const { return winAnimation_; }
    bool isPaid() const { return paid_; }
    bool isCelebrating() const { return celebrating_; }
    bool isGlowing() const { return glowing_; }
    bool isDelayRunning() const { return delayRunning_; }
    bool isResultPopUpShown() const { return resultPopUpShown_; }
    int getRevealCode() const { return revealCode_; }

private:
    // Each cell centred on its place, its labels beside it.
    void centreCells();
    void startScratchSound();
    void payJackpot();
    void pushResultPopUp(bool won, bool grandPrize);

    dunmere::DNMScratchObject* cardMask_;
    VQRBasicObject* background_;
    VQRBasicObject* closeButton_;
    VQRBasicObject* jackpotPanel_;
    VQRBasicObject* playAgainPanel_;
    dunmere::DNMScratchObject* jackpotMask_;
    VQRBasicObject* backgroundMask_;
    VQRBasicObject* starMask_;
    VQRBasicObject* shimmer_;
    VQRBasicObject* topText_;
    VQRBasicObject* bottomText_;
    VQRBasicObject* dimmingOverlay_;
    platform::Array* cells_;
    platform::Array* pickedCells_;
    platform::Array* resultObjects_;
    platform::Array* winningColours_;
    platform::Array* valueLabels_;
    platform::Array* blankLabels_;
    WinAnimation* winAnimation_;
    dunmere::ScreenFader* dimmer_;
    ScratchCardRules rules_;

    bool closePressed_ = false;
    bool paid_ = false;
    bool resultShown_ = false;
    bool celebrating_ = false;
    bool won_ = false;
    bool glowing_ = false;
    bool delayRunning_ = false;
    bool glowHighlight_ = false;
    bool resultPopUpShown_ = false;
    bool reset_ = false;
    int delayCounter_ = 0;
    int revealCode_ = kRevealNone;
    int scratchSoundFrames_ = 0;
    int scratchSoundId_ = -1;

    bool isBuyScreenAdded_ = false;
    bool isResultObtained_ = false;
    bool isJackPotDisplayed_ = false;
    bool isJackPotPriceObtained_ = false;
    bool showDelayedScreen_ = false;
};

} // namespace vqr
