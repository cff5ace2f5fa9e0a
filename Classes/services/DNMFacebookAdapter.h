#pragma once

#include "platform/Object.h"

#include <string>

namespace dunmere {

// The door to Facebook, over the Java class DNMFacebookManager. Only the
// session state and the user's details are here so far. Each getter asks
// Java; "" or false when it cannot be asked. GL thread.
class DNMFacebookAdapter : public platform::Object {
public:
    static DNMFacebookAdapter* GetInstance();

    bool IsLoggedIn();
    bool IsCashedTokenLoaded();
    std::string GetUserID();
    std::string GetUserName();
    // May be the text "__null__", meaning none.
    std::string GetEmail();
    std::string GetFirstName();
    std::string GetLastName();
    std::string GetGender();

private:
    DNMFacebookAdapter() = default;
};

} // namespace dunmere
