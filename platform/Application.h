#pragma once

namespace platform {

// The engine's application: the game derives from it and gets the launch,
// background and foreground hooks, all called on the GL thread.
class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    // The application, or null before one was made. Only the first one made
    // is the shared application (a second one is logged).
    static Application* sharedApplication();

    // The application loop's start: calls applicationDidFinishLaunching.
    // The frames then come from the host, one main-loop step each. Returns 0
    // when launching was refused, else 1.
    int run();
};

} // namespace platform
