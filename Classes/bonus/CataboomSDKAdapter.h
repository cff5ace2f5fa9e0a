#pragma once

#include "platform/Object.h"

#include <string>

extern "C" {
// Calls CataboomManager.LoginToCataboom with the address; nothing when the
// class or method is missing.
void LoginToCataboomJni(const char* email);
}

namespace dunmere {

// The instant-win sweepstakes bridge: the log-in goes to the Java side, its
// answers come back through the class's natives. The three posting natives
// queue a notification for the GL thread; the status text, the sweepstakes
// flag and the registration act at once on the caller's thread, under the
// status text's lock, on the atomic flag and under the user defaults' lock.
// The address is stored only under "PrizeSDKUserEmailID", never logged.
// Static only.
class CataboomSDKAdapter : public platform::Object {
public:
    // These four do nothing.
    static void InitializeCataboomSDK();
    static void ConfigurationComplete();
    static void CheckForWin();
    static void OpenSpecifiedURL(const std::string& url);
    static void LoginToCataboom(const std::string& email);
    static void SetCataboomServerStatus(const std::string& status);
    // Stores the address and writes the user defaults' file before returning.
    static void AuthenticationSucceeded(const std::string& email);
    static void DisableScratcherPurchaseInitiatedFromCataboomFlag();
    // The rules page: "sweepstakesRulesPath" on the "serverRootUrl" root.
    static std::string RulesPageUrl();
};

} // namespace dunmere
