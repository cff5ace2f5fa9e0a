/*
 * Runs the main menu: it lays out the sprites and buttons, starts games, opens pop-ups and decides
 * which tutorial, bonus badge, promotion or prize offer to show. LoadContent builds the display
 * list and registers for notifications, and Draw then repeats the tutorial and prize checks on
 * each frame. Much of the control flow passes through the notification center, where one method
 * posts a name and another, registered under it, reacts. State that must outlive a menu object
 * sits in GlobalsUtils, the game data, the stored defaults and one file-level flag, because
 * several paths replace the menu with a new one.
 */
#include "screens/MenuScreen.h"

#include "screens/AreYouNewToVideoPokerPopUpScreen.h"
#include "screens/GamePlayScreen.h"
#include "screens/GameVariables.h"
#include "screens/GlobalsUtils.h"
#include "screens/PreLoadingScreen.h"
#include "screens/QuitPopUp.h"
#include "screens/SettingsScreen.h"
#include "screens/TutorialObject.h"
#include "screens/TutorialScreen.h"
#include "screens/VQRBasicObject.h"
#include "screens/VQRInteractionObject.h"

#include "DNMEngine/core/DNMNotificationCenter.h"
#include "DNMEngine/core/DNMUserDefaults.h"
#include "DNMEngine/display/DNMLoadingScreen.h"
#include "DNMEngine/display/DNMScreenManager.h"
#include "DNMEngine/display/DNMTTFLabel.h"
#include "DNMEngine/display/DNMTextureCache.h"
#include "DNMEngine/display/EngineUtils.h"
#include "DNMEngine/network/JSONRPCClient.h"
#include "bonus/CataboomEntryPopupScreen.h"
#include "bonus/CataboomSDKAdapter.h"
#include "bonus/FreeCoinPopUpScreen.h"
#include "bonus/WinterSpecialPromoScreen.h"
#include "data/GameCategoryVO.h"
#include "data/OstreGameData.h"
#include "data/OstreUserDataManager.h"
#include "data/User.h"
#include "services/AchievementPopupScreen.h"
#include "services/CrossPromoGame.h"
#include "services/DNMFacebookAdapter.h"
#include "services/EventLoger.h"
#include "services/GoogleAnalyticsAdapter.h"
#include "services/MiscAdapter.h"
#include "services/MoreGamePopupManager.h"
#include "services/OstreAnalyticsManager.h"
#include "services/VelqoraJni.h"
#include "store/BuyBonusSuccessPopUpScreen.h"
#include "store/BuyWinterCoinsPopUpScreen.h"

#include "platform/Array.h"
#include "platform/Log.h"
#include "platform/String.h"

#include <cstdio>
#include <ctime>

namespace vqr {

namespace {

// Shared by all menu objects, so a reloaded menu does not start the tutorial again. LoadContent
// clears it for the second tutorial visit.
bool tutorialScreenAdded = false;

platform::String* str(const char* s) { return platform::String::create(s); }
dunmere::DNMUserDefaults* defaults() { return dunmere::DNMUserDefaults::standardUserDefaults(); }
dunmere::DNMNotificationCenter* center() { return dunmere::DNMNotificationCenter::sharedNotificationCenter(); }
GlobalsUtils* globals() { return GlobalsUtils::getInstance(); }
ostrelune::User* user() { return ostrelune::OstreUserDataManager::getInstance()->getUserObject(); }
void push(dunmere::DNMGameScreen* screen) { dunmere::EngineUtils::GetInstance()->getScreenManager()->AddScreen(screen); }
void load(dunmere::DNMGameScreen* screen) { dunmere::DNMLoadingScreen::GetInstance()->LoadScreen(screen); }
int now() { return static_cast<int>(std::time(nullptr)); }
// A stored time as the menu compares it: whole seconds, 0 when missing.
int storedSeconds(const char* key) { return static_cast<int>(defaults()->getDouble(key)); }

// Indexed by the Sprite values, so the order must match them. The coin's entry only keeps its
// place, since LoadContent skips it and plays an animation instead.
const char* const kSpriteFrames[] = {"bgMenu_1", "bgMenu_2", "bgMenu_3", "logo", "line", "notificationBubble",
                                     "ostre", "Brannik", "CoinRotatingAnimation", "SunBurst"};

// Pairs a button's animation with the menu method that its press calls.
struct ButtonSpec {
    const char* animation;
    platform::SelectorObject handler;
};

// Indexed by the Button values: the constructor takes the handler and LoadContent the animation
// from the same position. An entry out of order would give a button another one's action.
const ButtonSpec kButtons[] = {
    {"btnJacksOrBetter", VQ_SEL_OBJECT(MenuScreen::onBtnJacksOrBetter)},
    {"btnJokersWild", VQ_SEL_OBJECT(MenuScreen::onBtnJokersWild)},
    {"btnMoreGames", VQ_SEL_OBJECT(MenuScreen::onBtnMoreGames)},
    {"btnFriends", VQ_SEL_OBJECT(MenuScreen::onBtnFriends)},
    {"btnFbLogin", VQ_SEL_OBJECT(MenuScreen::onBtnFBLogin)},
    {"btnHelpOrSettings", VQ_SEL_OBJECT(MenuScreen::onBtnSettings)},
    {"btnInbox", VQ_SEL_OBJECT(MenuScreen::onBtnInbox)},
    {"btnBuyCoins", VQ_SEL_OBJECT(MenuScreen::onBtnBuyCoins)},
    {"FreeCoinsBtn", VQ_SEL_OBJECT(MenuScreen::onBtnFreeCoins)},
    {"AchievementBtn", VQ_SEL_OBJECT(MenuScreen::onBtnAchievement)},
};

// Loaded in LoadContent and unloaded in the destructor, both by walking this list.
const char* const kAtlases[] = {"MainMenuScreen", "CoinRotatingAnimation", "MenuScreenTutorial"};

} // namespace

bool MenuScreen::getTutorialScreenAdded() { return tutorialScreenAdded; }
void MenuScreen::setTutorialScreenAdded(bool added) { tutorialScreenAdded = added; }

// Creates the objects and the label settings that need no artwork. Labels placed relative to a
// sprite get their centre in LoadContent, after that sprite's frame is loaded.
MenuScreen::MenuScreen() {
    for (VQRBasicObject*& s : sprites_) s = new VQRBasicObject();
    for (int i = 0; i < buttonCount; ++i) buttons_[i] = new VQRInteractionObject(this, kButtons[i].handler);
    versionLabel_ = new dunmere::DNMTTFLabel("Aachen BT", 10, platform::TextAlignment::Right);
    countLabel_ = new dunmere::DNMTTFLabel("Aachen BT", 10, platform::TextAlignment::Center);
    balanceLabel_ = new dunmere::DNMTTFLabel("Aachen BT", 17, platform::TextAlignment::Left);
    badge_ = new VQRBasicObject();
    badgeLabel_ = new dunmere::DNMTTFLabel("Aachen BT", 10, platform::TextAlignment::Center);

    versionLabel_->SetDimensions(platform::Size(90, 10));
    versionLabel_->SetColor(0.9f, 0.6f, 0.1f, 1);
    versionLabel_->SetCenter(platform::Point(430, 315));
    versionLabel_->setText("1.6");
    balanceLabel_->SetDimensions(platform::Size(240, 40));
    balanceLabel_->SetColor(1, 1, 1, 1);
    balanceLabel_->SetCenter(platform::Point(180, 75));
    balanceLabel_->setText(balanceText());
    countLabel_->SetDimensions(platform::Size(20, 20));
    countLabel_->SetColor(1, 1, 1, 1);
    countLabel_->setText("");
}

// Undoes the constructor and LoadContent. Display children go first, which drops the references
// taken for the list, then the menu gives up its own. The notification center must forget this
// object, or a later post would call into freed memory.
MenuScreen::~MenuScreen() {
    StopBackgroundMusic();
    removeAllDisplayChildren();
    for (const char* atlas : kAtlases) UnloadTextureFile(str(atlas));
    center()->removeObserver(this);
    for (VQRBasicObject* s : sprites_) s->release();
    for (VQRInteractionObject* b : buttons_) b->release();
    for (dunmere::DNMTTFLabel* l : {versionLabel_, countLabel_, balanceLabel_, badgeLabel_}) l->release();
    badge_->release();
    dunmere::DNMTextureCache::CleanUpTextures();
}

// Adds an object to the display list without giving away the menu's reference. Without the retain,
// clearing the list would use up the reference that the destructor releases later.
void MenuScreen::show(dunmere::DNMBasicObject* object) {
    object->retain();  // the menu keeps its own reference; the display list takes this one
    addDisplayChild(object);
}

// Without a user the balance reads as 0 coins.
std::string MenuScreen::balanceText() const {
    ostrelune::User* u = user();
    return "BALANCE:" + GlobalsUtils::NumberFormatter(u ? u->getTotalCoins() : 0);
}

void MenuScreen::LoadContent() {
    VQRGameScreen::LoadContent();
    GlobalsUtils::LoadBuyPopup();
    PlayBackgroundMusic("music_ambientcasino.mp3", true);
    for (const char* atlas : kAtlases) LoadTPFiles(str(atlas));

    for (int i = 0; i < spriteCount; ++i) {
        // The coin is animated, so it is set up separately after the loop.
        if (i == coin) continue;
        sprites_[i]->LoadFrameWithName(str(kSpriteFrames[i]));
        SetTextureTo(sprites_[i]);
    }
    sprites_[coin]->PlayAnimationWithName(str("CoinRotatingAnimation"), 0.6f);
    SetTextureTo(sprites_[coin]);
    for (int i = 0; i < buttonCount; ++i) {
        buttons_[i]->PlayAnimationWithName(str(kButtons[i].animation), 0.0f);
        buttons_[i]->SetAction(dunmere::DNMAction::SetNotAnimating());
        SetTextureTo(buttons_[i]);
        buttons_[i]->SetPosition(0, 0);
    }
    // A game the game data has no category for cannot start: its button is greyed and does nothing.
    ostrelune::OstreGameData* games = ostrelune::OstreGameData::getInstance();
    const struct {
        Button button;
        platform::Array* categories;
        const char* name;
    } gameButtons[] = {{jacksOrBetter, games->getJacksOrBetterCategories(), "jacksorbetter"},
                       {jokersWild, games->getJokersWildCategories(), "jokerswild"}};
    for (const auto& g : gameButtons) {
        // A missing list and an empty one are treated alike. launchGameForCategory makes the same
        // test again before it starts a game.
        if (g.categories && g.categories->count() > 0) continue;
        platform::logTag("MenuScreen", "no category for the game \"%s\": its button is disabled", g.name);
        buttons_[g.button]->setEnable(false);
    }
    badge_->LoadFrameWithName(str("FreeCoinsNotification"));
    SetTextureTo(badge_);

    for (Sprite s : {background1, background2, background3}) sprites_[s]->SetCenter(240, 160);
    for (Sprite s : {logo, line, bubble, mascot2}) sprites_[s]->SetPosition(0, 0);
    badge_->SetPosition(0, 0);
    sprites_[mascot1]->SetPosition(0, -32);
    sprites_[coin]->SetScalingFactor(0.8f);
    sprites_[coin]->SetCenter(218, 75);
    sprites_[coin]->SetAction(dunmere::DNMAction::SetAnimationLoopForward());
    sprites_[sunburst]->SetPosition(112, 122);
    VQRBasicObject* b = sprites_[bubble];
    // The count is centred on the bubble's drawn area: an offset of 100 and a width of 20 would
    // give x = 110. It has to follow the frame loading above, which gives the bubble its size.
    countLabel_->SetCenter(platform::Point(b->GetOffsetX() + b->GetDrawRectWidth() / 2,
                                           b->GetOffsetY() + b->GetDrawRectHeight() / 2));
    badgeLabel_->SetDimensions(platform::Size(200, 200));
    badgeLabel_->SetColor(0.9f, 0.9f, 0.9f, 1);
    badgeLabel_->SetCenter(platform::Point(badge_->GetOffsetX() + 9, badge_->GetOffsetY() + 9));
    badgeLabel_->setText("");

    // The array gives the order in which these sprites enter the display list, which differs from
    // their order in kSpriteFrames.
    const Sprite back[] = {background1, background2, background3, sunburst, mascot1, mascot2, logo, line};
    for (Sprite s : back) show(sprites_[s]);
    for (Button x : {jacksOrBetter, jokersWild, moreGames, settings, buyCoins}) show(buttons_[x]);
    show(sprites_[coin]);
    for (Button x : {freeCoins, achievement}) show(buttons_[x]);
    show(sprites_[bubble]);
    show(countLabel_);
    // Just one of the two buttons is shown and registered, chosen by the login state at load time.
    // The inbox button is neither shown nor registered.
    VQRInteractionObject* facebook =
        dunmere::DNMFacebookAdapter::GetInstance()->IsLoggedIn() ? buttons_[friends] : buttons_[fbLogin];
    show(facebook);
    AddInteractionObject(facebook);
    show(balanceLabel_);
    show(versionLabel_);
    for (Button x : {jacksOrBetter, jokersWild, moreGames, buyCoins, freeCoins, achievement, settings})
        AddInteractionObject(buttons_[x]);

    if (getIsLaunchFromNotificationJni()) {
        // Makes InitializeBonusCount below count the hourly bonus even if its timer has not run
        // out. The launch flag is then cleared, so the next menu load does not take the same
        // launch for a new one.
        globals()->setIsNeedToShowBuyScreenForHourlyBonus(true);
        setIsLaunchFromNotificationJni(false);
    }
    setNotificationCount(0);
    RevealScreen();
    if (globals()->getIsNeedToShowFBLoginAlertView()) {
        dunmere::MiscAdapter::GetInstance()->showFBLoginAlertView();
        // A login chosen in the alert arrives as a notification and runs the same handler as the
        // login button.
        center()->addObserver(this, VQ_SEL_OBJECT(MenuScreen::onBtnFBLogin), "LogInFromAlertView", nullptr);
        globals()->setIsNeedToShowFBLoginAlertView(false);
    }

    // The cross promotion and its reward notice.
    ostrelune::OstreGameData* data = ostrelune::OstreGameData::getInstance();
    // Stored by CrossPromoReward once the reward has been given. Until then the promotion is
    // offered when the globals ask for it; afterwards the request is switched off and the view
    // counts as shown.
    const bool promoDisplayed = defaults()->getBool("promoDisplayed");
    if (!promoDisplayed && globals()->getNeedToShowCrossPromo()) {
        platform::log("[promo] getNeedToShowCrossPromo");
        ShowCrossPromo();
    }
    if (promoDisplayed) {
        platform::log("[promo] setNeedToShowCrossPromo");
        data->setIsPromoViewShown(true);
        globals()->setNeedToShowCrossPromo(false);
    }
    // Reaches a menu that CrossPromoReward registered for this name before loading it. Such a menu
    // opens the reward screen from here.
    if (data->getIsPromoViewShown()) center()->postNotification("Show_Reward_Screen");

    show(badge_);
    show(badgeLabel_);
    // Each of these names leads to a recount of the badge, so code elsewhere can refresh it by
    // posting one of them.
    for (const char* name : {"dailyBonusReady", "hourlyBonusReady", "CheckForBonusStatus"})
        center()->addObserver(this, VQ_SEL_OBJECT(MenuScreen::InitializeBonusCount), name, nullptr);
    center()->addObserver(this, VQ_SEL_OBJECT(MenuScreen::LoadPrizeSDKPopup), "LoadCataboomPopup", nullptr);
    center()->addObserver(this, VQ_SEL_OBJECT(MenuScreen::LoadWinterOfferPopUp), "LoadWinterOfferPopUp", nullptr);

    ostrelune::User* u = user();
    // A user with no ID yet has the unique game ID written to the defaults instead.
    if (u && u->getUserID().empty()) {
        defaults()->setString(u->getUniqueGameID(), "UniqueUserId");
        defaults()->synchronize();
    }
    InitializeBonusCount();
    if (u) u->SyncCoins();
    // Lets firstRunCheck act again on the next Draw, this time with the second tutorial step. A
    // completed tutorial still stops it there.
    if (globals()->getMenuSrceenTutorialSecondTimeVisit()) tutorialScreenAdded = false;
    // The progress flag is raised before the download starts, so a menu loaded meanwhile does not
    // start a second one.
    if (globals()->getIsNeedToDownloadAchievementItems() && !globals()->getAchievementAssetsDownloadInProgress()) {
        globals()->setAchievementAssetsDownloadInProgress(true);
        ostrelune::OstreUserDataManager::getInstance()->DownloadAchievementAssets();
    }
}

// The atlases, observers and display objects are given up in the destructor, not here.
void MenuScreen::UnloadContent() { VQRGameScreen::UnloadContent(); }

// The tutorial and prize checks come before the drawing and may push a screen or block touches.
// The balance text is refreshed after the base class has drawn, so a changed amount appears one
// frame later.
void MenuScreen::Draw() {
    firstRunCheck();
    // The countdown moves only while touches are off, because the first test ends the expression
    // otherwise. With 3 left, touches return on the third Draw. This frees the menu when
    // prizeCheck blocked it and no pop-up followed.
    if (!touchEnabled_ && --touchCountdown_ <= 0) touchEnabled_ = true;
    prizeCheck();
    dunmere::EngineUtils* e = dunmere::EngineUtils::GetInstance();
    DrawFilledPoly(0, 0, e->getWindowWidth(), e->getWindowHeight());
    VQRGameScreen::Draw();
    balanceLabel_->setText(balanceText());
}

void MenuScreen::HandleTouchAtX(int x, int y) {
    if (touchEnabled_) VQRGameScreen::HandleTouchAtX(x, y);
}

bool MenuScreen::HandleBackButton() {
    push(new QuitPopUp());
    return true;
}

// Called on each Draw, but acts once per setting of the shared flag. The first visit asks whether
// the player is new and waits for a notification before showing the tutorial; the second visit
// shows it at once.
void MenuScreen::firstRunCheck() {
    const bool completed = defaults()->getBool("isTutorialCompleted");
    const bool secondVisit = globals()->getMenuSrceenTutorialSecondTimeVisit();
    if (completed || tutorialScreenAdded) return;
    // Set before anything is pushed, so the next frames do not push the same screen again.
    tutorialScreenAdded = true;
    if (!secondVisit) {
        defaults()->setBool(true, "isTutorialStarted");
        defaults()->synchronize();
        center()->addObserver(this, VQ_SEL_OBJECT(MenuScreen::AddMenuScreenTutorial), "AddMenuScreenTutorial", nullptr);
        push(new AreYouNewToVideoPokerPopUpScreen());
    } else {
        AddMenuScreenTutorial();
    }
}

// Builds an overlay with a single step. The first visit points at the jacks or better button, the
// second at the free coins button, with other text and offsets. Touch object and redraw objects
// are given separately, so the target has to be passed to both.
void MenuScreen::AddMenuScreenTutorial(platform::Object*) {
    const bool second = globals()->getMenuSrceenTutorialSecondTimeVisit();
    auto* overlay = new TutorialScreen();
    overlay->setParentScreen(this);
    auto* step = new TutorialObject();
    step->setHandleTouchType(TouchUp);
    step->addRedrawObject(sprites_[mascot1]);
    if (second) {
        step->setTouchObject(buttons_[freeCoins]);
        for (dunmere::DNMBasicObject* o : {static_cast<dunmere::DNMBasicObject*>(buttons_[freeCoins]),
                                           static_cast<dunmere::DNMBasicObject*>(sprites_[bubble]),
                                           static_cast<dunmere::DNMBasicObject*>(countLabel_)})
            step->addRedrawObject(o);
    } else {
        step->setTouchObject(buttons_[jacksOrBetter]);
        step->addRedrawObject(buttons_[jacksOrBetter]);
    }
    step->getText()->LoadFrameWithName(str(second ? "MenuScreenTutorial/tapHereToContinue" : "MenuScreenTutorial/text"));
    SetTextureTo(step->getText());
    step->getArrow()->PlayAnimationWithName(str("MenuScreenTutorial/arrow"), 0.3f);
    step->getArrow()->SetAction(dunmere::DNMAction::SetAnimationLoopForward());
    SetTextureTo(step->getArrow());
    step->getArrow()->SetPosition(second ? 140 : 0, second ? -80 : 0);
    step->getText()->SetPosition(second ? 125 : 0, second ? -40 : 0);
    overlay->addTutorialObject(step);
    overlay->setcurrentLoadedTutorialObject(step);
    // Gives up the creating reference after the step has been handed to the overlay.
    step->release();
    push(overlay);
}

// Starts a game from the first category of its type and returns false, with nothing changed, when
// there is none. Any type other than "jokerswild", a null one included, selects jacks or better.
bool MenuScreen::launchGameForCategory(platform::String* gameType) {
    ostrelune::OstreGameData* data = ostrelune::OstreGameData::getInstance();
    const std::string type = gameType ? gameType->getString() : "";
    platform::Array* categories =
        type == "jokerswild" ? data->getJokersWildCategories() : data->getJacksOrBetterCategories();
    if (!categories || categories->count() == 0) {
        platform::logTag("MenuScreen", "no category for the game \"%s\": it cannot start", type.c_str());
        return false;
    }
    auto* category = static_cast<ostrelune::GameCategoryVO*>(categories->objectAtIndex(0));
    // The reward per win, the category and the ante are set before the game screen is created, so
    // they are in place from its constructor on.
    globals()->setXpAwardedPerWin(category->getXpAwardedPerRound());
    GameVariables::getInstance()->setSelectedTournament(category);
    GameVariables::getInstance()->setSelectedAnte(0);
    if (ostrelune::User* u = user()) u->addUserSegment("play_session");
    load(new GamePlayScreen());
    return true;
}

void MenuScreen::onBtnJacksOrBetter(platform::Object*) { launchGameForCategory(str("jacksorbetter")); }
void MenuScreen::onBtnJokersWild(platform::Object*) { launchGameForCategory(str("jokerswild")); }

void MenuScreen::onBtnMoreGames(platform::Object*) {
    EventLoger::logCustomEvent("more_games_tap");
    dunmere::MoreGamePopupManager::ShowMoreGames();
}

void MenuScreen::onBtnFriends(platform::Object*) {
    EventLoger::logCustomEvent("friends_invite_tap");
    dunmere::DNMFacebookAdapter::GetInstance()->SendRequest("Come play Thalquist and get 10,000 free coins!");
}

void MenuScreen::onBtnBuyCoins(platform::Object*) {
    EventLoger::logCustomEvent("buy_coins_tap");
    // Asks for a coin sync before the shop opens; with no user the shop opens all the same.
    if (ostrelune::User* u = user()) u->SyncCoins();
    push(new BuyWinterCoinsPopUpScreen());
}

void MenuScreen::onBtnFBLogin(platform::Object*) {
    EventLoger::logCustomEvent("fconnect_tap");
    // Registered before the session is opened, so an answer that comes at once still finds its
    // observer.
    center()->addObserver(this, VQ_SEL_OBJECT(MenuScreen::GotFBUserData), "FBUserDataRecievedNotification", nullptr);
    platform::log("[DNMFB] onBtnFBLogin");
    dunmere::DNMFacebookAdapter* facebook = dunmere::DNMFacebookAdapter::GetInstance();
    if (facebook->IsLoggedIn()) return;
    platform::Array* permissions = platform::Array::create();
    permissions->addObject(str("email"));
    facebook->SetPermissions(permissions);
    facebook->OpenSessionWithAllowLoginUI(true);
}

void MenuScreen::onBtnSettings(platform::Object*) {
    EventLoger::logCustomEvent("settings_tap");
    push(new SettingsScreen());
}

// Only logs, and no registered button leads here.
void MenuScreen::onBtnInbox(platform::Object*) { platform::logTag("MenuScreen", "the inbox is not shown"); }
void MenuScreen::onBtnFreeCoins(platform::Object*) { push(new FreeCoinPopUpScreen()); }
void MenuScreen::onBtnAchievement(platform::Object*) { push(new AchievementPopupScreen()); }

// Finishes the login: it stores the Facebook ID on the user, marks the account for syncing and
// reloads through the preloading screen. The observer goes first, so a repeated notification does
// not start a second reload on this menu.
void MenuScreen::GotFBUserData(platform::Object*) {
    center()->removeObserver(this, "FBUserDataRecievedNotification");
    const std::string id = dunmere::DNMFacebookAdapter::GetInstance()->GetUserID();
    defaults()->setBool(true, "SyncWithFB");
    platform::log("[DNM] GotFBUserData :%s", id.c_str());
    if (ostrelune::User* u = user()) u->setUserID(id);
    ostrelune::OstreUserDataManager::getInstance()->setCustomDataToServer(id, "uninstall", "0");
    load(PreLoadingScreen::getInstance());
    defaults()->setBool(false, "IsAppDeletedFromFB");
    // Writes out both flags set in this method, SyncWithFB included.
    defaults()->synchronize();
    globals()->setIsNeedToShowFBLoginAlertView(false);
}

void MenuScreen::GotFBFriendsData(platform::Object*) {}

void MenuScreen::setNotificationCount(int n) {
    // Zero and negative counts hide the bubble and empty its label.
    if (n < 1) {
        sprites_[bubble]->SetVisible(false);
        countLabel_->setText("");
        return;
    }
    sprites_[bubble]->SetVisible(true);
    countLabel_->setText(std::to_string(n));
}

void MenuScreen::RotateGlowBehindTheLogo() { sprites_[sunburst]->SetRotation(sprites_[sunburst]->GetRotation() - 1); }

void MenuScreen::DrawFilledPoly(int x, int y, int width, int height) {
    VQRGameScreen::DrawFilledPoly(x, y, width, height, 1.0f);
}

// ---- Bonuses, promotion and prize pop-ups

void MenuScreen::InitializeBonusCount(platform::Object*) {
    // Recounted from zero on each call, so repeated notifications do not add up. The result is 0,
    // 1 or 2.
    bonusCount_ = 0;
    const int t = now();
    // Ready when the reset time is reached or past, or when the flag forces it. A reset time of
    // 1000 counts from second 1000 on, since 1000 - 1000 = 0. A time that was never stored reads
    // as 0 and so counts as ready.
    if (storedSeconds("hourlyBonusResetTime") - t <= 0 || globals()->getIsNeedToShowBuyScreenForHourlyBonus())
        ++bonusCount_;
    if (storedSeconds("dailyBonusResetTime") - t <= 0 || globals()->getIsNeedToShowBuyScreenForDailyBonus())
        ++bonusCount_;
    globals()->setBonusNotificationCount(bonusCount_);
    badgeLabel_->setText(std::to_string(globals()->getBonusNotificationCount()));
    if (bonusCount_ > 0) {
        badge_->SetVisible(true);
    } else {
        badge_->SetVisible(false);
        badgeLabel_->setText("");
    }
}

// Runs on each Draw and asks for the prize pop-up at most once per 86400 seconds, a full day. The
// request is a notification, which LoadPrizeSDKPopup answers after its own tests.
void MenuScreen::prizeCheck() {
    if (prizeCheckDone_ || promoRewardPending_ || !globals()->getNeedShowPrizeSDKPopup()) return;
    const int shown = defaults()->haveDouble("cataboomGetUserShownTime") ? storedSeconds("cataboomGetUserShownTime") : 0;
    // Shown at second 1000, the pop-up waits while now is 87399 (86400 - 86399 = 1) and is due at
    // 87400, where the difference is 0. If it was never shown, the time is 0 and it is due at
    // once.
    if (86400 - (now() - shown) > 0) return;
    // Set before the post, because LoadPrizeSDKPopup may clear it again; the other order would
    // undo that. It also stops the post from being repeated on each frame.
    prizeCheckDone_ = true;
    touchEnabled_ = false;
    center()->postNotification("LoadCataboomPopup");
}

// Opens the prize flow for a player in the US who has finished the tutorial, with no scratch
// screen active and no promotion reward pending. The early returns leave the observer registered,
// so a later post can try again.
void MenuScreen::LoadPrizeSDKPopup(platform::Object*) {
    const bool completed = defaults()->getBool("isTutorialCompleted");
    const bool eligible =
        globals()->getIsCountryUS() && completed && !globals()->getScatchScreenActive() && !promoRewardPending_;
    if (!eligible) {
        // The daily bonus keeps its own timer: writing it ready here would
        // hand it out at every menu load. The badge is recounted only.
        if (!completed && globals()->getIsCountryUS()) center()->postNotification("dailyBonusReady");
        return;
    }
    ostrelune::OstreGameData* data = ostrelune::OstreGameData::getInstance();
    // The cross promotion goes first: while it is wanted and not yet shown, the prize pop-up
    // waits.
    if (!data->getIsPromoViewShown() && globals()->getNeedToShowCrossPromo()) return;
    if (globals()->getUserRegistrationForPrizeSDKForCurrentSession() || globals()->getBonusSuccessScreenAdded()) return;
    // The flag can be cleared safely only with the time written below, which makes prizeCheck wait
    // another day instead of asking again on the next frame.
    prizeCheckDone_ = false;
    touchEnabled_ = true;
    center()->removeObserver(this, "LoadCataboomPopup");
    defaults()->setDouble(static_cast<double>(now()), "cataboomGetUserShownTime");
    globals()->setUserRegistrationForPrizeSDKForCurrentSession(true);
    const std::string email = defaults()->getString("PrizeSDKUserEmailID");
    // An empty address and the name "guest" both count as not registered.
    const bool registered = !email.empty() && email != "guest";
    // The log tells that an address is stored, not what it is.
    std::printf("\nRegistered UserName :%s\n", registered ? "(an address is stored)" : "guest");
    std::fflush(stdout);
    // A stored address leads to an automatic login, which waits for its notification. Otherwise
    // the entry pop-up opens, unless the defaults say that registration is already done.
    if (registered) {
        dunmere::CataboomSDKAdapter::InitializeCataboomSDK();
        center()->addObserver(this, VQ_SEL_OBJECT(MenuScreen::AutoLoginRegisteredPrizeSDKUser),
                              "AutoLoginUserWithDefaultUserName", nullptr);
    } else if (!defaults()->getBool("registeredForPrizeSDK")) {
        globals()->setIsScratcherPurchaseInitiatedFromCataboom(true);
        // The entry pop-up takes the place of the winter offer, which LoadWinterOfferPopUp then
        // skips for this session.
        globals()->setIsWinterOfferShownInCurrentSession(true);
        push(new CataboomEntryPopupScreen());
    }
}

void MenuScreen::AutoLoginRegisteredPrizeSDKUser(platform::Object*) {
    center()->removeObserver(this, "AutoLoginUserWithDefaultUserName");
    globals()->setIsScratcherPurchaseInitiatedFromCataboom(true);
    dunmere::CataboomSDKAdapter::LoginToCataboom(defaults()->getString("PrizeSDKUserEmailID"));
}

// Registers for both outcomes, reward and close, before a promotion view is opened, so neither can
// be missed.
void MenuScreen::ShowCrossPromo() {
    platform::log("[promo] ShowCrossPromo");
    center()->addObserver(this, VQ_SEL_OBJECT(MenuScreen::CrossPromoReward), "CROSS_PROMO_REWARD_COIN", nullptr);
    center()->addObserver(this, VQ_SEL_OBJECT(MenuScreen::CrossPromoClosed), "CROSS_PROMO_CLOSED", nullptr);
    ostrelune::OstreGameData* data = ostrelune::OstreGameData::getInstance();
    platform::Array* games = data->getCrossPromoDataValues();
    for (platform::Object* o : *games) {
        auto* game = static_cast<CrossPromoGame*>(o);
        platform::log("[promo] ForLoop");
        const std::string url = dunmere::JSONRPCClient::GetPromoURL() + game->getURL();
        std::printf("promoURl : %s\n", url.c_str());
        std::fflush(stdout);
        // Tested for each game, so once the view is marked as shown the remaining games open none.
        // Before the tutorial is completed the loop only logs the addresses.
        if (defaults()->getBool("isTutorialCompleted") && !data->getIsPromoViewShown()) {
            platform::log("[promo] CrossPromoView");
            dunmere::MiscAdapter::GetInstance()->CrossPromoView(url, game->getPackageName());
        }
    }
    // The array is the caller's to release; CrossPromoReward does the same.
    games->release();
}

// Pays the promotion reward, then replaces the menu with a new one that shows the reward screen.
// The stored flag is written out before the coins are added, so later loads do not offer the
// promotion again.
void MenuScreen::CrossPromoReward(platform::Object*) {
    center()->removeObserver(this, "CROSS_PROMO_REWARD_COIN");
    platform::log("[promo] promoDisplayed true");
    defaults()->setBool(true, "promoDisplayed");
    defaults()->synchronize();
    ostrelune::OstreGameData* data = ostrelune::OstreGameData::getInstance();
    data->setIsPromoViewShown(true);
    ostrelune::User* u = user();
    if (u) u->setIsCrossPromoDisplayed(true);
    platform::Array* games = data->getCrossPromoDataValues();
    // The amount comes from the first game in the list. An empty list gives 0, which is still
    // added and logged.
    const int reward = games->count() > 0 ? static_cast<CrossPromoGame*>(games->objectAtIndex(0))->getCoinsReward() : 0;
    games->release();
    if (u) u->addCoins(reward);
    dunmere::GoogleAnalyticsAdapter::logGAEvent("economy", "source", "KV_Promo_bonus", static_cast<double>(reward));
    dunmere::OstreAnalyticsManager::Initialize();
    dunmere::OstreAnalyticsManager::TrackInhouse("economy", "source", "KV_Promo_bonus", std::to_string(reward));
    promoRewardPending_ = true;
    std::printf("The Coins Has been Added :%d\n", reward);
    std::fflush(stdout);
    auto* menu = new MenuScreen();
    // The new menu is registered before it is loaded, because its LoadContent posts this name when
    // the promotion view is marked as shown, as was done above.
    center()->addObserver(menu, VQ_SEL_OBJECT(MenuScreen::ShowCrossPromoRewardScreen), "Show_Reward_Screen", nullptr);
    load(menu);
}

void MenuScreen::ShowCrossPromoRewardScreen(platform::Object*) {
    // Keeps prizeCheck and LoadPrizeSDKPopup from opening a prize pop-up on this menu.
    promoRewardPending_ = true;
    center()->removeObserver(this, "Show_Reward_Screen");
    push(new BuyBonusSuccessPopUpScreen());
    ostrelune::OstreGameData* data = ostrelune::OstreGameData::getInstance();
    data->setIsPromoRewardScreenShown(true);
    platform::log("[promo] ShowCrossPromoRewardScreen promoDisplayed true");
    data->setIsPromoViewShown(true);
}

// Handles a promotion closed without a reward. The stored promoDisplayed setting stays as it is,
// but the view is marked as shown, so ShowCrossPromo on the next menu opens none. That menu is not
// registered for the reward screen.
void MenuScreen::CrossPromoClosed(platform::Object*) {
    center()->removeObserver(this, "CROSS_PROMO_CLOSED");
    platform::log("[promo] CrossPromoClosed promoDisplayed true");
    ostrelune::OstreGameData::getInstance()->setIsPromoViewShown(true);
    load(new MenuScreen());
}

// Shows the winter offer at most once per session and lets a waiting cross promotion go first. The
// observer is removed before the tests, so a request turned down here is not tried again by this
// menu.
void MenuScreen::LoadWinterOfferPopUp(platform::Object*) {
    center()->removeObserver(this, "LoadWinterOfferPopUp");
    if (globals()->getIsWinterOfferShownInCurrentSession()) return;
    if (!ostrelune::OstreGameData::getInstance()->getIsPromoViewShown() && globals()->getNeedToShowCrossPromo()) return;
    globals()->setIsWinterOfferShownInCurrentSession(true);
    push(new WinterSpecialPromoScreen());
}

} // namespace vqr
