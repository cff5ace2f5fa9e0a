#pragma once

#include "screens/VQRGameScreen.h"

#include <string>

namespace platform {
class String;
}

namespace dunmere {
class DNMBasicObject;
class DNMTTFLabel;
}

namespace vqr {

class VQRBasicObject;
class VQRInteractionObject;

// The main menu: the balance, the two games, the pop-up buttons and the
// free-coins badge; it asks the first-time question once per process, takes
// touches from its 60th draw on, answers back with the quit pop-up, and
// reacts to the bonus, promotion and prize notifications. Each menu stops
// observing all it observes when destroyed. GL thread only.
class MenuScreen : public VQRGameScreen {
public:
    MenuScreen();
    ~MenuScreen() override;

    void LoadContent() override;
    void UnloadContent() override;
    void Draw() override;
    void HandleTouchAtX(int x, int y) override;
    bool HandleBackButton() override;

    // Selects the first category of the game ("jacksorbetter" or
    // "jokerswild") and loads the table; a game without one stays (logged,
    // false).
    static bool launchGameForCategory(platform::String* gameType);
    void GotFBUserData(platform::Object* object);
    void GotFBFriendsData(platform::Object* object);
    // Below 1 hides the bubble and empties its label.
    void setNotificationCount(int n);
    void RotateGlowBehindTheLogo();
    void DrawFilledPoly(int x, int y, int width, int height);
    // The menu tutorial of the visit; also the handler of "AddMenuScreenTutorial".
    void AddMenuScreenTutorial(platform::Object* object = nullptr);

    // Bonuses, promotion and prize pop-ups.
    void InitializeBonusCount(platform::Object* object = nullptr);
    void ShowCrossPromo();
    void CrossPromoReward(platform::Object* object);
    void ShowCrossPromoRewardScreen(platform::Object* object);
    void CrossPromoClosed(platform::Object* object);
    void LoadPrizeSDKPopup(platform::Object* object);
    void AutoLoginRegisteredPrizeSDKUser(platform::Object* object);
    void LoadWinterOfferPopUp(platform::Object* object);

    // The buttons.
    void onBtnJacksOrBetter(platform::Object* sender);
    void onBtnJokersWild(platform::Object* sender);
    void onBtnMoreGames(platform::Object* sender);
    void onBtnFriends(platform::Object* sender);
    void onBtnBuyCoins(platform::Object* sender);
    void onBtnFBLogin(platform::Object* sender);
    void onBtnSettings(platform::Object* sender);
    void onBtnInbox(platform::Object* sender);
    void onBtnFreeCoins(platform::Object* sender);
    void onBtnAchievement(platform::Object* sender);

    bool isTouchEnabled() const { return touchEnabled_; }
    int getBonusCount() const { return bonusCount_; }
    dunmere::DNMTTFLabel* getBalanceLabel() const { return balanceLabel_; }
    dunmere::DNMTTFLabel* getBadgeLabel() const { return badgeLabel_; }
    VQRBasicObject* getBadge() const { return badge_; }
    bool isPrizeCheckDone() const { return prizeCheckDone_; }
    // Whether a menu of this process has started the first-run question or a menu tutorial.
    static bool getTutorialScreenAdded();
    static void setTutorialScreenAdded(bool added);

private:
    enum Sprite { background1, background2, background3, logo, line, bubble, mascot1, mascot2, coin, sunburst, spriteCount };
    enum Button {
        jacksOrBetter, jokersWild, moreGames, friends, fbLogin, settings, inbox, buyCoins, freeCoins, achievement,
        buttonCount
    };
    // Adds to the display list, keeping the menu's own reference.
    void show(dunmere::DNMBasicObject* object);
    void firstRunCheck();
    void prizeCheck();
    std::string balanceText() const;

    VQRBasicObject* sprites_[spriteCount];
    VQRInteractionObject* buttons_[buttonCount];
    dunmere::DNMTTFLabel* versionLabel_;
    dunmere::DNMTTFLabel* countLabel_;
    dunmere::DNMTTFLabel* balanceLabel_;
    VQRBasicObject* badge_;
    dunmere::DNMTTFLabel* badgeLabel_;
    int bonusCount_ = 0;
    bool prizeCheckDone_ = false;
    bool promoRewardPending_ = false;
    bool touchEnabled_ = false;
    int touchCountdown_ = 60;
};

} // namespace vqr
