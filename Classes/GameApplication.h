#pragma once

#include "platform/Application.h"
#include "platform/Object.h"

// The application delegate: builds the one scene, registers the launch
// function, and runs the first-run defaults, the first screen and the
// background and foreground sequences. One instance, made by the renderer
// start-up native and kept for the process. Every hook runs on the GL thread.
//
// It is also an engine object, first among its bases, so that its launch
// function can be a selector on it.
class GameApplication : public platform::Object, public platform::Application {
public:
    GameApplication();
    ~GameApplication() override;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // The launch function, run once from the game layer's entry.
    void LaunchGame();

    // Away for longer than this, the start-up sequence runs again.
    static constexpr double kRelaunchSeconds = 3600;
    // The music and effects volumes when not muted.
    static constexpr float kMusicVolume = 0.8f;
    static constexpr float kEffectsVolume = 1.0f;
};
