#pragma once

#include "platform/Array.h"
#include "platform/Object.h"

#include <string>

namespace dunmere {

// The door to Facebook, over the Java class DNMFacebookManager. So far the
// session state and the user's details, which Java answers, and a
// logged-out session: nothing opens one, so no "FBSessionOpened" or user
// details are ever posted. Each getter asks Java; "" or false when it
// cannot be asked. GL thread.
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

    // No session opens: false.
    bool OpenSessionWithAllowLoginUI(bool allowLoginUI);
    void CloseSession();
    void SetPermissions(platform::Array* permissions);
    // Asks for the user's details; none arrive without a session.
    void PopulateUserDetails();
    void SendRequest(const char* message);
    // The start-up step "Connecting to Facebook": no session can open, so it
    // completes the step at once.
    void DoSingleSignOn();

private:
    DNMFacebookAdapter() = default;
};

} // namespace dunmere
