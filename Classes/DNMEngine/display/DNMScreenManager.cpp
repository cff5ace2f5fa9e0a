/*
 * Runs the screen stack: the first count_ slots of screens_ are filled, and each holds one
 * reference. Update first removes a screen that flagged itself as exiting and brings in the one
 * EngineUtils holds as pending; in a frame without such a removal it updates the loading screen or
 * the stack. Input picks its target at delivery, not when it arrives. Home keys pass through
 * entryLock_ because they may come from another thread than LayerEntered.
 */
#include "DNMEngine/display/DNMScreenManager.h"

#include "DNMEngine/core/DNMNotificationCenter.h"
#include "DNMEngine/display/DNMGameScreen.h"
#include "DNMEngine/display/DNMLoadingScreen.h"
#include "DNMEngine/display/EngineUtils.h"
#include "platform/Log.h"
#include "platform/Primitives.h"

namespace dunmere {

namespace {

bool changingScreens() { return DNMLoadingScreen::IsChangingScreens(); }

} // namespace

DNMScreenManager::DNMScreenManager() {
    DNMNotificationCenter::sharedNotificationCenter()->addObserver(
        this, VQ_SEL_OBJECT(DNMScreenManager::HandleBackButtonNotification), kBackButtonNotification, nullptr);
}

DNMScreenManager::~DNMScreenManager() {
    // Unregistered first, so no back key reaches a manager whose screens are going away.
    DNMNotificationCenter::sharedNotificationCenter()->removeObserver(this);
    RemoveAllScreens();
}

DNMGameScreen* DNMScreenManager::getScreenAt(int index) const {
    return index >= 0 && index < count_ ? screens_[index] : nullptr;
}

void DNMScreenManager::AddScreen(DNMGameScreen* screen) {
    if (!screen) return;
    if (count_ >= kMaxScreens) {
        platform::logTag("DNM", "screen stack full (%d screens): AddScreen refused", kMaxScreens);
        // The caller has already handed over its reference, so a refusal must drop it or the
        // screen would leak.
        screen->release();
        return;
    }
    if (count_ > 0) screens_[count_ - 1]->setScreenActive(false);
    screens_[count_] = screen;
    // An exiting flag left from earlier use would make the next Update remove the screen. count_
    // grows last, so during LoadContent getTopScreen still gives the former top.
    screen->setScreenExiting(false);
    screen->LoadContent();
    screen->setScreenActive(true);
    ++count_;
}

// The index must be below count_. With screens A, B, C and index 1, C moves to slot 1 and is set
// inactive, slot 2 becomes null, and C, still the top, is made active again. Removing C instead
// activates B.
void DNMScreenManager::removeAt(int index) {
    DNMGameScreen* gone = screens_[index];
    gone->UnloadContent();
    gone->release();
    for (int i = index; i < count_ - 1; ++i) {
        screens_[i] = screens_[i + 1];
        screens_[i]->setScreenActive(false);
    }
    --count_;
    screens_[count_] = nullptr;
    if (count_ > 0) screens_[count_ - 1]->setScreenActive(true);
}

void DNMScreenManager::addPendingScreen() {
    EngineUtils* utils = EngineUtils::GetInstance();
    if (DNMGameScreen* pending = utils->getPendingScreen()) {
        // Cleared before AddScreen, so a further pending screen set during LoadContent is not
        // wiped out.
        utils->setPendingScreen(nullptr);
        AddScreen(pending);
    }
}

void DNMScreenManager::Update(double dt) {
    EngineUtils* utils = EngineUtils::GetInstance();
    // Emptying the stack waits until the top screen is exiting. The frame then goes on: AddScreen
    // has reset the new screen's exiting flag, so it can be updated at once.
    if (utils->getRemoveAllScreens() && count_ > 0 && screens_[count_ - 1]->isScreenExiting()) {
        RemoveAllScreens();
        utils->setRemoveAllScreens(false);
        addPendingScreen();
    }
    for (int i = 0; i < count_; ++i) {
        if (!screens_[i]->isScreenExiting()) continue;
        removeAt(i);
        addPendingScreen();
        return;  // one removal a frame, and no updates in that frame
    }
    if (changingScreens()) {
        DNMLoadingScreen::GetInstance()->Update(dt);
        return;
    }
    // count_ is read anew each turn, so a screen added during another's Update is updated in this
    // frame too.
    for (int i = 0; i < count_; ++i) screens_[i]->Update(dt);
}

void DNMScreenManager::Draw() {
    for (int i = 0; i < count_; ++i) screens_[i]->Draw();
    if (changingScreens()) DNMLoadingScreen::GetInstance()->Draw();
}

void DNMScreenManager::routeTouch(TouchKind kind, int x, int y) {
    EngineUtils* utils = EngineUtils::GetInstance();
    float s = utils->getResolutionHandler();
    // Surface pixels become logical units cut to whole numbers: with a resolution factor of 1.5 at
    // high definition, 600 becomes 400 and then 200.
    float fx = x / s, fy = y / s;
    if (utils->getIsHDDisplay()) {
        fx /= 2;
        fy /= 2;
    }
    int lx = static_cast<int>(fx), ly = static_cast<int>(fy);
    DNMGameScreen* target = changingScreens() ? DNMLoadingScreen::GetInstance() : getTopScreen();
    if (!target) return;
    switch (kind) {
    case TouchKind::Down: target->HandleTouchAtX(lx, ly); break;
    case TouchKind::Move: target->HandleTouchMoveAtX(lx, ly); break;
    case TouchKind::End: target->HandleTouchEndAtX(lx, ly); break;
    }
}

void DNMScreenManager::HandleTouchAtX(int x, int y) { routeTouch(TouchKind::Down, x, y); }
void DNMScreenManager::HandleTouchMoveAtX(int x, int y) { routeTouch(TouchKind::Move, x, y); }
void DNMScreenManager::HandleTouchEndAtX(int x, int y) { routeTouch(TouchKind::End, x, y); }

void DNMScreenManager::HandlePinchZoom(float zoom, platform::Point point, int flag) {
    if (DNMGameScreen* top = getTopScreen()) top->HandlePinchZoom(zoom, point, flag);
}

bool DNMScreenManager::HandleBackButton() {
    // Comes back to HandleBackButtonNotification through the observer registered in the
    // constructor.
    DNMNotificationCenter::sharedNotificationCenter()->postNotification(kBackButtonNotification);
    return true;
}

void DNMScreenManager::HandleBackButtonNotification(platform::Object*) {
    if (changingScreens()) DNMLoadingScreen::GetInstance()->HandleBackButton();
    else if (DNMGameScreen* top = getTopScreen()) top->HandleBackButton();
}

void DNMScreenManager::HandleHomeButton() {
    {
        // Test and note share one lock, so LayerEntered cannot slip between them and lose the key.
        // Several early presses become one delivery. The lock ends before deliverHomeButton, so no
        // screen handler runs under it.
        System::ScopedLock lock(entryLock_);
        if (!layerEntered_) {
            homePending_ = true;
            return;
        }
    }
    deliverHomeButton();
}

void DNMScreenManager::LayerEntered() {
    bool pending;
    {
        System::ScopedLock lock(entryLock_);
        layerEntered_ = true;
        // Read and cleared in one step, so a held key is delivered once even if the layer enters
        // again.
        pending = homePending_;
        homePending_ = false;
    }
    if (pending) deliverHomeButton();
}

void DNMScreenManager::deliverHomeButton() {
    if (changingScreens()) DNMLoadingScreen::GetInstance()->HandleHomeButton();
    else if (DNMGameScreen* top = getTopScreen()) top->HandleHomeButton();
}

void DNMScreenManager::RemoveAllScreens() {
    // Take the stack first: an UnloadContent may look at the manager.
    DNMGameScreen* gone[kMaxScreens];
    int n = count_;
    for (int i = 0; i < n; ++i) {
        gone[i] = screens_[i];
        screens_[i] = nullptr;
    }
    // With the count already zero, a screen added by an UnloadContent starts a new stack that the
    // loop below leaves alone.
    count_ = 0;
    for (int i = 0; i < n; ++i) {
        gone[i]->UnloadContent();
        gone[i]->release();
    }
}

void DNMScreenManager::HandleShaderReset() {
    for (int i = 0; i < count_; ++i) screens_[i]->HandleShaderReset();
}

void DNMScreenManager::TouchBegan(platform::Touch* touch, platform::Event* event) {
    if (DNMGameScreen* s = changingScreens() ? DNMLoadingScreen::GetInstance() : getTopScreen())
        s->TouchBegan(touch, event);
}

void DNMScreenManager::TouchMoved(platform::Touch* touch, platform::Event* event) {
    if (DNMGameScreen* s = changingScreens() ? DNMLoadingScreen::GetInstance() : getTopScreen())
        s->TouchMoved(touch, event);
}

void DNMScreenManager::TouchEnded(platform::Touch* touch, platform::Event* event) {
    if (DNMGameScreen* s = changingScreens() ? DNMLoadingScreen::GetInstance() : getTopScreen())
        s->TouchEnded(touch, event);
}

void DNMScreenManager::HandleAcceleroMeter(platform::Object* accelerometer, platform::Acceleration* acceleration) {
    if (DNMGameScreen* top = getTopScreen()) top->HandleAcceleroMeter(accelerometer, acceleration);
}

void DNMScreenManager::DrawFilledPoly(int x, int y, int width, int height) {
    // A fan around the centre: the first corner is repeated at the end, or the fourth triangle,
    // along the edge at y, would be missing.
    const platform::Point fan[6] = {
        {float(x + width / 2), float(y + height / 2)},
        {float(x), float(y)},
        {float(x), float(y + height)},
        {float(x + width), float(y + height)},
        {float(x + width), float(y)},
        {float(x), float(y)},
    };
    platform::Primitives::drawSolidPoly(fan, 6, platform::Color4F(0, 0, 0, 1));
}

void DNMScreenManager::DrawBlackFrame() {
    EngineUtils* u = EngineUtils::GetInstance();
    // In a window 1000 wide with offX 50 the side bars cover 0 to 50 and 950 to 1000; a zero
    // offset gives bars without area.
    int w = u->getWindowWidth(), h = u->getWindowHeight();
    int offX = u->getscreenWidthOffset(), offY = u->getscreenHeightOffset();
    DrawFilledPoly(0, 0, offX, h);
    DrawFilledPoly(w - offX, 0, offX, h);
    DrawFilledPoly(0, 0, w, offY);
    DrawFilledPoly(0, h - offY, w, offY);
}

} // namespace dunmere
