#pragma once

#include "platform/Object.h"

#include <string>

namespace dunmere {

// The bridge to the device side of the Java application. Only what the
// application shell uses is here so far.
class MiscAdapter : public platform::Object {
public:
    static MiscAdapter* GetInstance();

    // False when the Java side cannot be asked.
    static bool IsConnectedToNetwork();
    void ShowNativeForceUpdateAlert(const std::string& title, const std::string& message,
                                    const std::string& button, const std::string& storeUrl);
    // The device's native activity indicator.
    static void ShowActivityInticator();
    static void HideActivityInticator();

private:
    MiscAdapter() = default;
};

} // namespace dunmere
