#pragma once

#include "screens/VQRGameScreen.h"

#include "platform/Selector.h"

#include <string>

namespace platform {
class Array;
}

namespace dunmere {
class DNMTimer;
class DNMTTFLabel;
class ScreenFader;
}

namespace vqr {

class VQRBasicObject;

// The start-up screen: an ordered queue of steps (configuration, game data,
// promotion, products, the player's identity and Facebook link, the player's
// data, the country), run one at a time after a network check, under a bar
// that moves 0.01 of a step per update and never runs ahead of the steps
// completed. The main menu follows the last step once the bar is full. A
// failed step shows the no-network pop-up (one at a time) and runs again
// when it closes.
//
// Reports: the steps' reply handlers report through reportCompleted and
// reportFailed, which reach only a loaded screen and count only while a step
// runs; any other report is logged and ignored, so a late or doubled reply
// neither makes a screen nor moves the queue. One screen at a time
// (getInstance makes one when none lives); GL thread only.
class PreLoadingScreen : public VQRGameScreen {
public:
    PreLoadingScreen();
    ~PreLoadingScreen() override;

    // The single instance; made when none lives.
    static PreLoadingScreen* getInstance();
    // The instance while it is loaded (between LoadContent and UnloadContent); else null. Makes nothing.
    static PreLoadingScreen* getRunningInstance();
    // Reports of the steps' handlers: to the running screen, else logged and dropped.
    static void reportCompleted();
    static void reportFailed();
    // Reports made since the process started (or the last reset), whether a
    // screen took them or not; start-up screens made so far.
    static int completedCount();
    // The same count, read through the screen.
    int getCompletedSteps() const { return completedCount(); }
    static int failedCount();
    static void resetCounts();
    static int createdCount();

    void LoadContent() override;
    void UnloadContent() override;
    void Update(double dt) override;
    void Draw() override;
    void HandleTouchAtX(int x, int y) override;
    void HandleTouchEndAtX(int x, int y) override;

    virtual dunmere::DNMTimer* getNetworkTimer() { return networkTimer_; }
    virtual void setNetworkTimer(dunmere::DNMTimer* timer);
    virtual float getTotalNumOfItemsToBeLoaded() { return totalNumOfItemsToBeLoaded_; }
    virtual void setTotalNumOfItemsToBeLoaded(float n) { totalNumOfItemsToBeLoaded_ = n; }
    virtual float getNumOfLoadedItems() { return numOfLoadedItems_; }
    virtual void setNumOfLoadedItems(float n) { numOfLoadedItems_ = n; }
    virtual std::string getStatusMsg() { return statusMsg_; }
    virtual void setStatusMsg(const std::string& text) { statusMsg_ = text; }
    virtual platform::Array* getPreLoader() { return preLoader_; }
    virtual void setPreLoader(platform::Array* queue);

    // The step that runs has completed: the queue moves on at the next update.
    void Completed();
    // The step that runs has failed: the no-network pop-up shows at the next frame.
    void Failed();
    // Appends a step.
    void AddToPreLoadingList(platform::Object* target, platform::SelectorVoid selector, const std::string& statusText);
    // Queues every step in order.
    void StartLoadingData();
    // The steps that depend on the Facebook session.
    void checkForActiveFBSession();
    // Starts the step at the current index, after a network check.
    void startNewProcess();
    // True when the network is up; else the pop-up is asked for.
    bool CheckNetworkConnection();
    void addNetworkPopup(bool flag);
    void AddNoNetworkPopupClosed(platform::Object* object);
    void addPopup();
    void NoNetworkPopupClosed(platform::Object* object);
    void CompletedLoading(const std::string& text);
    static void setPreLoaderStatusMsg(const std::string& text);
    static void setPreloaderValue(float value);
    // Leaves for the main menu.
    void FinishPreLoading();
    void SessionFBOpened(platform::Object* object);
    void PopulateUserDetailsCompleted(platform::Object* object);
    void RotateGlowBehindTheLogo();
    void DrawFilledPoly(int x, int y, int width, int height);

    // The bar's position, in steps; whether a step was started and has not reported yet.
    float getProgress() const { return progress_; }
    bool isStepRunning() const { return stepRunning_; }
    dunmere::DNMTTFLabel* getStatusLabel() const { return status_; }
    dunmere::DNMTTFLabel* getPercentageLabel() const { return percentage_; }
    // The player id of the support page: a stored, non-empty "UniqueUserId", else the user's id, else the game id.
    static std::string supportUserId();
    // The settings "supportPageUrl" (path "/open.php") and "supportServiceId"
    // (15 digits); a value that is neither gets the default (logged).
    static std::string supportPage();
    static std::string supportServiceId();

private:
    enum Image { bgMenu1, bgMenu2, bgMenu3, logo, ostre, brannik, sunBurst, title, loadingBar, barFrame, imageCount };
    bool inLinks(int x, int y) const;

    bool popupShown_ = false;
    dunmere::DNMTimer* networkTimer_ = nullptr;
    VQRBasicObject* images_[imageCount];
    dunmere::ScreenFader* dimmer_;
    dunmere::DNMTTFLabel* status_;
    dunmere::DNMTTFLabel* percentage_;
    dunmere::DNMTTFLabel* supportLink_;
    dunmere::DNMTTFLabel* trouble_;
    float lastShownPercent_ = -1;
    float totalNumOfItemsToBeLoaded_ = 0;
    float numOfLoadedItems_ = 0;
    std::string statusMsg_;
    platform::Array* preLoader_;
    bool startNextStep_ = false;
    bool stepRunning_ = false;
    bool loaded_ = false;
    float progress_ = 0;
};

} // namespace vqr
