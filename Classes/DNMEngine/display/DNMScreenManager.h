#pragma once

#include "DNMEngine/jsonrpc/Mutex.h"
#include "platform/Geometry.h"
#include "platform/Object.h"

namespace platform {
class Event;
class Touch;
struct Acceleration;
}

namespace dunmere {

class DNMGameScreen;

// The ordered stack of screens the player sees: the bottom one is the current
// full screen, those above it pop-ups. Updated and drawn bottom to top once a
// frame; touches, the back key and the home key go to the top screen only, or
// to the loading screen while a screen change runs. A screen that exits only
// flags itself; the manager removes at most one flagged screen per frame.
// Owned by EngineUtils. GL thread only, except HandleBackButton (any thread:
// it only posts) and HandleHomeButton (the Java side's calling thread; one
// that arrives before the game layer has entered is held and delivered on the
// GL thread at the entry, so nothing runs before the screens can).
class DNMScreenManager : public platform::Object {
public:
    static constexpr int kMaxScreens = 10;
    static constexpr const char* kBackButtonNotification = "DNMScreenManager::HandleBackButtonNotification";

    DNMScreenManager();
    ~DNMScreenManager() override;

    // Takes over the screen's one reference, runs its LoadContent and makes
    // it the active top. A full stack refuses the screen (logged) and
    // releases it.
    void AddScreen(DNMGameScreen* screen);
    void Update(double dt);
    void Draw();

    // Touch events in surface pixels with the origin at the bottom left.
    void HandleTouchAtX(int x, int y);
    void HandleTouchMoveAtX(int x, int y);
    void HandleTouchEndAtX(int x, int y);
    void HandlePinchZoom(float zoom, platform::Point point, int flag);

    // Queues the back key for the next frame; always true.
    bool HandleBackButton();
    void HandleBackButtonNotification(platform::Object* object);
    // Runs at once, on the calling thread, once the game layer has entered.
    void HandleHomeButton();
    // From the game layer's entry: the screens may take input from here on; a
    // home key held until now is delivered.
    void LayerEntered();

    void RemoveAllScreens();
    void HandleShaderReset();

    // The engine's single-touch form and the accelerometer; unused by the game.
    void TouchBegan(platform::Touch* touch, platform::Event* event);
    void TouchMoved(platform::Touch* touch, platform::Event* event);
    void TouchEnded(platform::Touch* touch, platform::Event* event);
    void HandleAcceleroMeter(platform::Object* accelerometer, platform::Acceleration* acceleration);

    // Opaque black rectangles in pixels; DrawBlackFrame covers the letterbox bars.
    void DrawFilledPoly(int x, int y, int width, int height);
    void DrawBlackFrame();

    int getScreenCount() const { return count_; }
    // Null outside 0 .. count - 1.
    DNMGameScreen* getScreenAt(int index) const;
    DNMGameScreen* getTopScreen() const { return getScreenAt(count_ - 1); }

private:
    enum class TouchKind { Down, Move, End };
    void routeTouch(TouchKind kind, int x, int y);
    void removeAt(int index);
    // Adds the screen EngineUtils holds for after a removal, if any.
    void addPendingScreen();

    // Delivers the home key to the loading screen during a change, else to the top.
    void deliverHomeButton();

    DNMGameScreen* screens_[kMaxScreens] = {};
    int count_ = 0;
    System::Mutex entryLock_;  // the two flags below
    bool layerEntered_ = false;
    bool homePending_ = false;
};

} // namespace dunmere
