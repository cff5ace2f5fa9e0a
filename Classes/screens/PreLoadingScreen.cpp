/*
 * Runs the start-up as a queue of steps, one at a time, behind a progress bar. LoadContent fills
 * the queue, and Update starts the next step whenever startNextStep_ is set. A step answers later
 * through the static report functions: completion advances the count, while failure or a missing
 * network opens a pop-up whose closing starts the same step again. The bar trails the count of
 * finished steps, and when it reaches the end a table with a hand in play opens, or else the menu.
 * stepRunning_ pairs each accepted report with a started step.
 */
#include "screens/PreLoadingScreen.h"

#include "screens/GlobalsUtils.h"
#include "poker/HandInPlay.h"
#include "screens/MenuScreen.h"
#include "screens/PreLoadingDataHolder.h"
#include "screens/VQRBasicObject.h"

#include "DNMEngine/core/DNMNotificationCenter.h"
#include "DNMEngine/core/DNMString.h"
#include "DNMEngine/core/DNMTimer.h"
#include "DNMEngine/core/DNMUserDefaults.h"
#include "DNMEngine/display/DNMLoadingScreen.h"
#include "DNMEngine/display/DNMScreenManager.h"
#include "DNMEngine/display/DNMTTFLabel.h"
#include "DNMEngine/display/EngineUtils.h"
#include "DNMEngine/display/ScreenFader.h"
#include "data/OstreGameData.h"
#include "data/OstreUserDataManager.h"
#include "data/User.h"
#include "services/DNMFacebookAdapter.h"
#include "services/MiscAdapter.h"
#include "store/DNMIAPAdapter.h"
#include "store/NoNetworkConnectionPopUpScreen.h"

#include "platform/Array.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "platform/String.h"

#include <cstdio>

namespace vqr {

namespace {

// The screen constructed last, held without a reference of its own. UnloadContent and the
// destructor clear it, so the static functions check it before use.
PreLoadingScreen* instance = nullptr;
int completedReports = 0;
int failedReports = 0;
int created = 0;

const char* const kAddNoNetworkPopupClosed = "PreLoadingScreen::AddNoNetworkPopupClosed";
const char* const kSupportPage = "https://support.velqora.invalid/open.php";
const char* const kSupportServiceId = "100000000000001";

platform::String* str(const char* s) { return platform::String::create(s); }

// The lasting reaction to "FBSessionOpened": ask for the user's details
// whenever a session opens, for the rest of the process. It holds nothing of
// a screen, so a released start-up screen is never called.
class SessionOpenedObserver : public platform::Object {
public:
    // The function-local static runs its initializer once per process, so a second start-up screen
    // adds no second observer and a session opening asks for the details once.
    static void install() {
        static SessionOpenedObserver* observer = [] {
            auto* o = new SessionOpenedObserver();  // lives for the process
            dunmere::DNMNotificationCenter::sharedNotificationCenter()->addObserver(
                o, VQ_SEL_OBJECT(SessionOpenedObserver::opened), "FBSessionOpened", nullptr);
            return o;
        }();
        (void)observer;
    }
    void opened(platform::Object*) {
        platform::log("FB Step 2");
        dunmere::DNMFacebookAdapter::GetInstance()->PopulateUserDetails();
    }
};

// May yield null: the callers here test the result before using it.
ostrelune::User* user() { return ostrelune::OstreUserDataManager::getInstance()->getUserObject(); }

struct Frame {
    const char* name;
    float x, y;
    bool centred;  // centred at (x, y) with coordinates used as given
};

// The images in the Image enum's order.
const Frame kFrames[] = {
    {"bgMenu_1", 240, 160, true},
    {"bgMenu_2", 240, 160, true},
    {"bgMenu_3", 240, 160, true},
    {"logo", 0, 0, false},
    {"ostre", 0, -32, false},
    {"Brannik", 0, 0, false},
    {"SunBurst", 112, 122, false},
    {"PreloadingScreen/OstreluneTitle", 2, -5, false},
    {"PreloadingScreen/loadingBar", 0, 0, false},
    {"PreloadingScreen/preLoaderBarFrame", 0, 0, false},
};

} // namespace

PreLoadingScreen::PreLoadingScreen()
    : dimmer_(new dunmere::ScreenFader()), preLoader_(new platform::Array()) {
    // A newer screen takes the slot over from an older one, which is why clearing it elsewhere
    // first compares with this.
    instance = this;
    ++created;
    // The loop variable is a reference to the pointer, so the new object lands in images_ itself.
    for (VQRBasicObject*& image : images_) image = new VQRBasicObject();
    dimmer_->setAlpha(0.7f);
    // Holds the address of the member pointer, which lets one loop create the four labels and
    // store them in their members.
    struct LabelSpec {
        dunmere::DNMTTFLabel** label;
        platform::TextAlignment alignment;
        float w, h, r, g, b;
    };
    const LabelSpec labels[] = {
        {&status_, platform::TextAlignment::Center, 210, 18, 1, 1, 1},
        {&percentage_, platform::TextAlignment::Left, 150, 12, 0, 0, 0},
        {&supportLink_, platform::TextAlignment::Left, 210, 18, 0.1f, 0.1f, 0.9f},
        {&trouble_, platform::TextAlignment::Left, 210, 18, 0.9f, 0.9f, 0.9f},
    };
    for (const LabelSpec& l : labels) {
        *l.label = new dunmere::DNMTTFLabel("Aachen BT", 10, l.alignment);
        (*l.label)->SetDimensions(platform::Size(l.w, l.h));
        (*l.label)->SetColor(l.r, l.g, l.b, 1);
    }
    GlobalsUtils::getInstance()->setAchievementAssetsCount(0);
}

PreLoadingScreen::~PreLoadingScreen() {
    // An older screen destroyed late must not clear the slot of its successor.
    if (instance == this) instance = nullptr;
    // Given without a name, this ends the observations still left when the screen goes without
    // UnloadContent.
    dunmere::DNMNotificationCenter::sharedNotificationCenter()->removeObserver(this);
    for (VQRBasicObject* image : images_) image->release();
    for (dunmere::DNMTTFLabel* label : {status_, percentage_, supportLink_, trouble_}) label->release();
    // UnloadContent may already have released these two and set them to null, hence the checks.
    if (dimmer_) dimmer_->release();
    if (preLoader_) preLoader_->release();
    if (networkTimer_) networkTimer_->release();
}

PreLoadingScreen* PreLoadingScreen::getInstance() {
    // The constructor stores the new screen in instance, so the result of new needs no assignment.
    if (!instance) new PreLoadingScreen();  // the screen stack or the next start-up takes this reference
    return instance;
}

// A screen counts as running from the end of its content loading until UnloadContent. One that is
// merely constructed gives null here, so step reports do not reach it.
PreLoadingScreen* PreLoadingScreen::getRunningInstance() { return instance && instance->loaded_ ? instance : nullptr; }

void PreLoadingScreen::reportCompleted() {
    // Counted before the check for a running screen, so ignored reports are included in the total.
    ++completedReports;
    PreLoadingScreen* s = getRunningInstance();
    if (!s) {
        platform::logTag("PreLoadingScreen", "a step report came with no start-up running: ignored");
        return;
    }
    s->Completed();
}

void PreLoadingScreen::reportFailed() {
    ++failedReports;
    PreLoadingScreen* s = getRunningInstance();
    if (!s) {
        platform::logTag("PreLoadingScreen", "a step failure came with no start-up running: ignored");
        return;
    }
    s->Failed();
}

int PreLoadingScreen::completedCount() { return completedReports; }
int PreLoadingScreen::failedCount() { return failedReports; }
int PreLoadingScreen::createdCount() { return created; }

// Clears the two report counts but leaves the count of created screens as it is.
void PreLoadingScreen::resetCounts() {
    completedReports = 0;
    failedReports = 0;
}

void PreLoadingScreen::setNetworkTimer(dunmere::DNMTimer* timer) {
    // Passing the timer already held changes no reference count. Otherwise the new one is retained
    // before the old is released, and null just lets go of the old.
    if (timer == networkTimer_) return;
    if (timer) timer->retain();
    if (networkTimer_) networkTimer_->release();
    networkTimer_ = timer;
}

// Follows the same retain and release order as setNetworkTimer. UnloadContent passes null to let
// go of the queue.
void PreLoadingScreen::setPreLoader(platform::Array* queue) {
    if (queue == preLoader_) return;
    if (queue) queue->retain();
    if (preLoader_) preLoader_->release();
    preLoader_ = queue;
}

void PreLoadingScreen::LoadContent() {
    VQRGameScreen::LoadContent();
    dunmere::DNMNotificationCenter* center = dunmere::DNMNotificationCenter::sharedNotificationCenter();
    center->addObserver(this, VQ_SEL_OBJECT(PreLoadingScreen::PopulateUserDetailsCompleted),
                        "FBUserDataRecievedNotification", nullptr);
    SessionOpenedObserver::install();
    LoadTPFiles(str("MainMenuScreen"));
    LoadTPFiles(str("PreloadingScreen"));

    for (int i = 0; i < imageCount; ++i) {
        VQRBasicObject* image = images_[i];
        image->LoadFrameWithName(str(kFrames[i].name));
        SetTextureTo(image);
        // Centred images have the resolution conversion switched off first, so that SetCenter
        // takes the table's numbers unconverted; the others keep the default mode.
        if (kFrames[i].centred) {
            image->SetResolutionConversionMode(dunmere::DNMBasicObject::kConvertNone);
            image->SetCenter(kFrames[i].x, kFrames[i].y);
        } else {
            image->SetPosition(kFrames[i].x, kFrames[i].y);
        }
    }
    images_[loadingBar]->SetMeterTo(0, Meter_top);
    const bool tablet = dunmere::EngineUtils::GetInstance()->getIsIPad();
    const float bottom = tablet ? -20 : 13;
    status_->SetCenter(platform::Point(240, 69));
    percentage_->SetCenter(platform::Point(243, 92));
    supportLink_->SetCenter(platform::Point(448, bottom));
    trouble_->SetCenter(platform::Point(370, bottom));
    percentage_->setText("0 %");
    status_->setText("Checking internet connection...");
    supportLink_->setText("  Contact Support");
    trouble_->setText("Having Trouble ?");

    // Differs from the enum's order because later children are drawn over earlier ones: the
    // sunburst has to come before the logo to glow behind it, and the bar comes after its frame.
    const Image order[] = {bgMenu1, bgMenu2, bgMenu3, sunBurst, logo, ostre, brannik, title, barFrame, loadingBar};
    // The screen keeps its own reference to each (the display list takes one).
    for (Image i : order) {
        images_[i]->retain();
        addDisplayChild(images_[i]);
    }
    for (dunmere::DNMTTFLabel* label : {status_, percentage_, supportLink_, trouble_}) {
        label->retain();
        addDisplayChild(label);
    }

    RevealScreen();
    // Set before any step can start, because reports are accepted only by a screen marked as
    // loaded.
    loaded_ = true;
    StartLoadingData();
    // Only requests the first step; the next Update starts it.
    startNextStep_ = true;
}

// Appends at the end, also while steps are running, and recounts the total, so the bar can fall
// back. With 4 of 6 steps done and the bar caught up it shows 66 %; three more steps make that 4
// of 9, or 44 %.
void PreLoadingScreen::AddToPreLoadingList(platform::Object* target, platform::SelectorVoid selector,
                                           const std::string& statusText) {
    auto* holder = new PreLoadingDataHolder(target, selector, statusText);
    preLoader_->addObject(holder);
    // The queue keeps the holder alive from here on, so the creation reference is given up.
    holder->release();
    totalNumOfItemsToBeLoaded_ = static_cast<float>(preLoader_->count());
}

// Only queues the steps; none is called here. They run in the order added, so a step needing
// another's result must come after it. The total is 8 with an open Facebook session, 6 with just a
// cached token and 7 with neither.
void PreLoadingScreen::StartLoadingData() {
    ostrelune::OstreGameData* data = ostrelune::OstreGameData::getInstance();
    AddToPreLoadingList(data, VQ_SEL_VOID(ostrelune::OstreGameData::getGameConfig), "Loading game configuration");
    AddToPreLoadingList(data, VQ_SEL_VOID(ostrelune::OstreGameData::gameDataServerCall), "Loading game data");
    AddToPreLoadingList(data, VQ_SEL_VOID(ostrelune::OstreGameData::gamePromoServerCall), "Setting up fresh deck");
    // Stays on for the whole start-up, and UnloadContent switches it off again.
    ostrelune::OstreUserDataManager::getInstance()->setHideWaitingScreen(true);
    AddToPreLoadingList(dunmere::DNMIAPAdapter::getInstance(), VQ_SEL_VOID(dunmere::DNMIAPAdapter::requestProducts),
                        "Initiating the poker machine");
    checkForActiveFBSession();
    AddToPreLoadingList(data, VQ_SEL_VOID(ostrelune::OstreGameData::getCountryCodeFromServer), "Burning the top card");
}

// Queues the account steps for one of three cases: a session already open, a cached token to sign
// on with, or no Facebook at all.
void PreLoadingScreen::checkForActiveFBSession() {
    dunmere::DNMFacebookAdapter* facebook = dunmere::DNMFacebookAdapter::GetInstance();
    ostrelune::OstreUserDataManager* manager = ostrelune::OstreUserDataManager::getInstance();
    const auto uniqueId = VQ_SEL_VOID(ostrelune::OstreUserDataManager::GetUniqueUserIDFromServer);
    const auto userData = VQ_SEL_VOID(ostrelune::OstreUserDataManager::getUserDataFromServer);
    if (facebook->IsLoggedIn()) {
        // A session already open at start-up (restored by the Java side) has
        // not told the player its id: without it the link to Facebook would
        // be sent as the bare prefix and refused, holding the start-up.
        ostrelune::User* u = user();
        if (u && u->getUserID().empty()) {
            const std::string fbId = facebook->GetUserID();
            // With no Facebook id to hand over, the player's own id is left untouched.
            if (!fbId.empty()) {
                u->setUserID(fbId);
                platform::logTag("PreLoadingScreen", "Facebook session open at start-up: the player takes its user id");
            }
        }
        AddToPreLoadingList(manager, uniqueId, "");
        AddToPreLoadingList(manager, VQ_SEL_VOID(ostrelune::OstreUserDataManager::syncWithFb), "Syncing with facebook");
        AddToPreLoadingList(manager, userData, "Stacking the chips");
    } else if (facebook->IsCashedTokenLoaded()) {
        // Queues the sign-on alone, since the steps to follow depend on its outcome;
        // PopulateUserDetailsCompleted appends them.
        AddToPreLoadingList(facebook, VQ_SEL_VOID(dunmere::DNMFacebookAdapter::DoSingleSignOn), "Connecting to Facebook");
    } else {
        AddToPreLoadingList(manager, uniqueId, "Shuffling the cards");
        AddToPreLoadingList(manager, userData, "Stacking the chips");
    }
}

void PreLoadingScreen::startNewProcess() {
    // Cleared before anything else: a step that completes within its own start sets the flag
    // again, and clearing it afterwards would lose that request. Without a network it stays clear
    // until the pop-up closes, so Update does not retry on each frame.
    startNextStep_ = false;
    // The last completion also asks for a next step; this return keeps the index below from
    // running past the queue.
    if (numOfLoadedItems_ >= totalNumOfItemsToBeLoaded_) return;
    if (!CheckNetworkConnection()) return;
    // The number of finished steps is also the index of the next one: with 2 done, index 2 is the
    // third step, logged as step 3.
    auto* holder = static_cast<PreLoadingDataHolder*>(preLoader_->objectAtIndex(static_cast<std::size_t>(numOfLoadedItems_)));
    platform::logTag("PreLoadingScreen", "step %d \"%s\" starts", static_cast<int>(numOfLoadedItems_) + 1,
                     holder->getStatusText().c_str());
    // Running before the call: a step may report from within its own start.
    stepRunning_ = true;
    holder->StartProcess();
}

// A false result means the pop-up has been requested already, so the caller only has to return.
bool PreLoadingScreen::CheckNetworkConnection() {
    if (dunmere::DNMIAPAdapter::HaveNetwork()) return true;
    addNetworkPopup(true);
    return false;
}

// Accepts one completion per started step. A duplicate or late one finds stepRunning_ false and is
// dropped, as it would otherwise skip a step that has not run.
void PreLoadingScreen::Completed() {
    if (numOfLoadedItems_ >= totalNumOfItemsToBeLoaded_) return;
    if (!stepRunning_) {
        platform::logTag("PreLoadingScreen", "a completion with no step running (step %d): ignored",
                         static_cast<int>(numOfLoadedItems_) + 1);
        return;
    }
    stepRunning_ = false;
    auto* holder = static_cast<PreLoadingDataHolder*>(preLoader_->objectAtIndex(static_cast<std::size_t>(numOfLoadedItems_)));
    // Comes before the count moves on, while the index still points at the step that has just
    // ended.
    holder->ProcessCompleted();
    numOfLoadedItems_ += 1;
    // Leaves the start to Update instead of calling startNewProcess, so steps that complete at
    // once do not nest inside one another.
    startNextStep_ = true;
}

// Leaves numOfLoadedItems_ unchanged, so the step that failed is the one started again once the
// pop-up closes.
void PreLoadingScreen::Failed() {
    if (!stepRunning_) {
        platform::logTag("PreLoadingScreen", "a failure with no step running (step %d): ignored",
                         static_cast<int>(numOfLoadedItems_) + 1);
        return;
    }
    stepRunning_ = false;
    addNetworkPopup(true);
}

// Reaches addPopup by way of a notification the screen posts to itself, so the observer has to be
// registered before the post.
void PreLoadingScreen::addNetworkPopup(bool flag) {
    dunmere::DNMNotificationCenter* center = dunmere::DNMNotificationCenter::sharedNotificationCenter();
    center->addObserver(this, VQ_SEL_OBJECT(PreLoadingScreen::AddNoNetworkPopupClosed), kAddNoNetworkPopupClosed,
                        nullptr);
    center->postNotification(kAddNoNetworkPopupClosed, dunmere::DNMString::createWithBool(flag));
}

void PreLoadingScreen::AddNoNetworkPopupClosed(platform::Object*) {
    addPopup();
    // Matches the registration made for this one post; left in place, registrations would pile up
    // with repeated failures.
    dunmere::DNMNotificationCenter::sharedNotificationCenter()->removeObserver(this, kAddNoNetworkPopupClosed);
}

void PreLoadingScreen::addPopup() {
    // A further failure while the pop-up is open adds neither a second screen nor a second
    // observer.
    if (popupShown_) return;
    popupShown_ = true;
    platform::logTag("PreLoadingScreen", "step %d waits for the no-network pop-up", static_cast<int>(numOfLoadedItems_) + 1);
    dunmere::DNMNotificationCenter::sharedNotificationCenter()->addObserver(
        this, VQ_SEL_OBJECT(PreLoadingScreen::NoNetworkPopupClosed), "NoNetworkPopupClosed", nullptr);
    dunmere::EngineUtils::GetInstance()->getScreenManager()->AddScreen(new NoNetworkConnectionPopUpScreen());
}

// Asks for a step again with the count unchanged. startNewProcess then tests the network anew and
// either repeats the step or brings the pop-up back.
void PreLoadingScreen::NoNetworkPopupClosed(platform::Object*) {
    popupShown_ = false;
    dunmere::DNMNotificationCenter::sharedNotificationCenter()->removeObserver(this, "NoNetworkPopupClosed");
    startNextStep_ = true;
}

void PreLoadingScreen::CompletedLoading(const std::string& text) { setPreLoaderStatusMsg(text); }

// Goes by instance and not by the running screen, so a text can arrive before loading ends; with
// no screen it is dropped. The label changes at the next Update.
void PreLoadingScreen::setPreLoaderStatusMsg(const std::string& text) {
    if (instance) instance->setStatusMsg(text);
}

void PreLoadingScreen::setPreloaderValue(float value) {
    if (instance) instance->setNumOfLoadedItems(value);
}

void PreLoadingScreen::Update(double dt) {
    VQRGameScreen::Update(dt);
    status_->setText(statusMsg_);
    // The end is judged by the bar and not by the steps, so the player sees it fill up first. An
    // active support web view holds the full bar until it is gone.
    if (progress_ >= totalNumOfItemsToBeLoaded_) {
        if (!GlobalsUtils::getInstance()->getSupportWebViewActive()) FinishPreLoading();
    } else if (progress_ < numOfLoadedItems_) {
        // A fixed amount per update, so the bar needs about 100 updates for each finished step,
        // however quickly the step was done.
        progress_ += 0.01f;
    }
    // An empty queue counts as complete, which avoids dividing by zero.
    float ratio = totalNumOfItemsToBeLoaded_ > 0 ? progress_ / totalNumOfItemsToBeLoaded_ : 1.0f;
    // Adding 0.01 repeatedly in floating point can end slightly above the total, so the ratio is
    // capped.
    if (ratio > 1) ratio = 1;
    images_[loadingBar]->SetMeterTo(ratio, Meter_top);
    // Cuts off the fraction, so 100 appears only with a full bar: progress 2.5 of 7 gives 0.357
    // and shows 35 %. The text is rebuilt only when this whole number changes.
    const float percent = static_cast<float>(static_cast<int>(ratio * 100));
    if (percent != lastShownPercent_) {
        char text[32];
        std::snprintf(text, sizeof text, "%d %%", static_cast<int>(percent));
        percentage_->setText(text);
        lastShownPercent_ = percent;
    }
    // Starts at most one step per update; if that step completes at once, its successor waits for
    // the next update.
    if (startNextStep_) startNewProcess();
}

void PreLoadingScreen::Draw() {
    // Drawn before the children, so it lies behind them.
    dimmer_->Draw();
    RotateGlowBehindTheLogo();
    dunmere::DNMGameScreen::Draw();
}

void PreLoadingScreen::FinishPreLoading() {
    if (ostrelune::User* u = user()) u->addUserSegment("log_into_game");
    // A hand left in play reopens its table in the hold phase.
    bool table = false;
    for (const std::string& game : ostrelune::HandInPlay::games()) {
        auto* stored = dunmere::DNMUserDefaults::standardUserDefaults()->getObject(ostrelune::HandInPlay::keyOf(game));
        // The first active hand whose table loads wins, and later games are then passed over. A
        // launch that returns false leaves table false, so the next game is tried and the menu
        // opens if none succeeds.
        if (!table && ostrelune::HandInPlay::fromRecord(stored).active())
            table = MenuScreen::launchGameForCategory(platform::String::create(game));
    }
    if (!table) dunmere::DNMLoadingScreen::GetInstance()->LoadScreen(new MenuScreen());
    // Passing false lifts the block on automatic sleep, now that loading is over.
    dunmere::MiscAdapter::SetAutomaticSleepModeDisable(false);
}

void PreLoadingScreen::SessionFBOpened(platform::Object*) {
    platform::log("FB Step 2");
    dunmere::DNMFacebookAdapter::GetInstance()->PopulateUserDetails();
}

// Continues the sign-on step by appending what its outcome calls for. A Facebook id leads to the
// unique id, the sync and the user data; an empty one closes the session and loads the user data
// alone.
void PreLoadingScreen::PopulateUserDetailsCompleted(platform::Object*) {
    // Only the step "Connecting to Facebook" waits for the details; a session
    // opened at another moment queues nothing.
    if (!stepRunning_) {
        platform::logTag("PreLoadingScreen", "Facebook details with no step waiting for them: ignored");
        // Returns with the observer still registered, so details that come too early do not use up
        // the reaction the sign-on step needs.
        return;
    }
    dunmere::DNMFacebookAdapter* facebook = dunmere::DNMFacebookAdapter::GetInstance();
    const std::string fbId = facebook->GetUserID();
    platform::log("[DNM] PopulateUserDetailsCompleted :%s", fbId.c_str());
    ostrelune::User* u = user();
    ostrelune::OstreUserDataManager* manager = ostrelune::OstreUserDataManager::getInstance();
    if (u) u->setUserID(fbId);
    if (fbId.empty()) {
        if (u) {
            u->setIsNeedToLoadFreshUser(true);
            u->setUserID("");
        }
        facebook->CloseSession();
        AddToPreLoadingList(manager, VQ_SEL_VOID(ostrelune::OstreUserDataManager::getUserDataFromServer),
                            "Stacking the chips");
        dunmere::DNMUserDefaults* d = dunmere::DNMUserDefaults::standardUserDefaults();
        d->setBool(true, "IsAppDeletedFromFB");
        // Writes the flag to storage at once rather than leaving it to a later save.
        d->synchronize();
        GlobalsUtils::getInstance()->setIsNeedToShowFBLoginAlertView(true);
    } else {
        AddToPreLoadingList(manager, VQ_SEL_VOID(ostrelune::OstreUserDataManager::GetUniqueUserIDFromServer), "");
        AddToPreLoadingList(manager, VQ_SEL_VOID(ostrelune::OstreUserDataManager::syncWithFb), "Syncing with facebook");
        AddToPreLoadingList(manager, VQ_SEL_VOID(ostrelune::OstreUserDataManager::getUserDataFromServer),
                            "Stacking the chips");
    }
    // Must follow the appends: the total then grows before this step is counted, and the queue
    // cannot look finished in between.
    Completed();
    // Once a waiting step has been served, later details no longer reach this screen.
    dunmere::DNMNotificationCenter::sharedNotificationCenter()->removeObserver(this, "FBUserDataRecievedNotification");
}

// Takes the configured page only if its path ends in "/open.php", and returns it without query or
// fragment: "help/open.php?lang=en" becomes "help/open.php".
std::string PreLoadingScreen::supportPage() {
    const std::string page = platform::Settings::getUrl("supportPageUrl", kSupportPage);
    const std::size_t q = page.find_first_of("?#");
    // With neither mark present q is npos, and substr then takes the whole string.
    const std::string path = page.substr(0, q);
    // The length test has to come first, as size() - 9 would wrap around for a shorter path and
    // compare would throw.
    if (path.size() >= 9 && path.compare(path.size() - 9, 9, "/open.php") == 0) return page.substr(0, q);
    platform::logTag("Settings", "supportPageUrl: the page's path is not \"/open.php\"; the default applies");
    return kSupportPage;
}

std::string PreLoadingScreen::supportServiceId() {
    const std::string id = platform::Settings::getString("supportServiceId", kSupportServiceId);
    // Both tests are needed: the first rejects 14 digits, the second 15 characters with a letter
    // among them.
    if (id.size() == 15 && id.find_first_not_of("0123456789") == std::string::npos) return id;
    platform::logTag("Settings", "supportServiceId: not 15 decimal digits; the default applies");
    return kSupportServiceId;
}

// Tries the stored unique id, then the player's user id, then the game id, and takes the first
// that is not empty. The result can still be empty, for instance with nothing stored and no user
// object.
std::string PreLoadingScreen::supportUserId() {
    std::string uid = dunmere::DNMUserDefaults::standardUserDefaults()->getString("UniqueUserId");
    ostrelune::User* u = user();
    if (uid.empty() && u) uid = u->getUserID();
    if (uid.empty() && u) uid = u->getUniqueGameID();
    return uid;
}

// The two labels act as one touch area, so the question opens support just as the link does.
bool PreLoadingScreen::inLinks(int x, int y) const {
    return supportLink_->ContainsPoint(x, y) || trouble_->ContainsPoint(x, y);
}

void PreLoadingScreen::HandleTouchAtX(int x, int y) {
    VQRGameScreen::HandleTouchAtX(x, y);
    if (inLinks(x, y)) supportLink_->SetColor(0.9f, 0.1f, 0.1f, 1);
}

void PreLoadingScreen::HandleTouchEndAtX(int x, int y) {
    VQRGameScreen::HandleTouchEndAtX(x, y);
    // Restores the colour before the position test, so a finger that slides off the link does not
    // leave it red.
    supportLink_->SetColor(0.1f, 0.1f, 0.9f, 1);
    if (!inLinks(x, y)) return;
    dunmere::MiscAdapter::GetInstance()->showSupportTicket(supportPage(), supportServiceId(), supportUserId());
}

void PreLoadingScreen::RotateGlowBehindTheLogo() {
    // Turns by a fixed angle per draw, so the speed follows the frame rate; a full turn takes 600
    // draws.
    images_[sunBurst]->SetRotation(images_[sunBurst]->GetRotation() - 0.6f);
}

void PreLoadingScreen::DrawFilledPoly(int x, int y, int width, int height) {
    VQRGameScreen::DrawFilledPoly(x, y, width, height, 1.0f);
}

void PreLoadingScreen::UnloadContent() {
    // Undoes the setting made in StartLoadingData, so that waiting screens can appear again after
    // the start-up.
    ostrelune::OstreUserDataManager::getInstance()->setHideWaitingScreen(false);
    // Takes the images off the display list before the texture files they draw from are unloaded.
    removeAllDisplayChildren();
    UnloadTextureFile(str("MainMenuScreen"));
    UnloadTextureFile(str("PreloadingScreen"));
    VQRGameScreen::UnloadContent();
    dunmere::DNMNotificationCenter* center = dunmere::DNMNotificationCenter::sharedNotificationCenter();
    center->removeObserver(this, kAddNoNetworkPopupClosed);
    center->removeObserver(this, "FBUserDataRecievedNotification");
    center->removeObserver(this, "NoNetworkPopupClosed");
    if (dimmer_) dimmer_->release();
    // Null tells the destructor that this reference is already gone; without it the fader would be
    // released twice.
    dimmer_ = nullptr;
    // From here on step reports are logged and ignored. This must hold before the queue is dropped
    // below, because Completed reads the queue without a null check.
    loaded_ = false;
    if (instance == this) instance = nullptr;
    setPreLoader(nullptr);
}

} // namespace vqr
