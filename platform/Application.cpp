/*
 * Keeps the first Application made as the shared one until it is destroyed; run returns 1 when
 * applicationDidFinishLaunching succeeds and 0 when it does not.
 */
#include "platform/Application.h"

#include "platform/Log.h"

namespace platform {

namespace {
Application* g_shared = nullptr;
}

Application::Application() {
    if (g_shared) {
        logTag("Application", "a second application was made; the first stays the shared one");
        return;
    }
    g_shared = this;
}

Application::~Application() {
    if (g_shared == this) g_shared = nullptr;
}

Application* Application::sharedApplication() { return g_shared; }

int Application::run() { return applicationDidFinishLaunching() ? 1 : 0; }

} // namespace platform
