#pragma once

#include <string>

namespace dunmere {

// The sweepstakes bridge. So far the log-in only says that it was asked
// for, never with the address. Static only; GL thread.
class CataboomSDKAdapter {
public:
    // Does nothing.
    static void InitializeCataboomSDK();
    static void LoginToCataboom(const std::string& email);
};

} // namespace dunmere
