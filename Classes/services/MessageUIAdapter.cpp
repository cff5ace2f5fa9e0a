/*
 * Opens the e-mail and message forms through static methods of one Java class. Only the e-mail
 * path does work of its own: it picks the player's id before the call.
 */
#include "services/MessageUIAdapter.h"

#include "data/OstreUserDataManager.h"
#include "data/User.h"

#include "platform/JniStaticCall.h"

#include <string>

namespace {
const char* const kMiscManager = "com/dunmeregames/velqora/MiscManager";
using platform::JniStaticCall;
} // namespace

extern "C" {

void ShowEmailUIJni(const char* id) {
    JniStaticCall::callVoid(kMiscManager, "ShowEmailUI", "(Ljava/lang/String;)V", id);
}

void ShowMessageUIJni() { JniStaticCall::callVoid(kMiscManager, "ShowMessageUI", "()V"); }

bool IsMessagingSupportedJni() { return JniStaticCall::callBool(kMiscManager, "IsMessagingSupported", "()Z"); }
}

namespace dunmere {

void MessageUIAdapter::ShowEmailUI() {
    std::string id;
    // Without a user object the id stays empty and the form is still opened.
    if (ostrelune::User* user = ostrelune::OstreUserDataManager::getInstance()->getUserObject()) {
        id = user->getUserID();
        if (id.empty()) id = user->getUniqueGameID();
    }
    // The pointer is valid only while id lives, which covers this call.
    ShowEmailUIJni(id.c_str());
}

void MessageUIAdapter::ShowMessageUI() { ShowMessageUIJni(); }

bool MessageUIAdapter::IsMessagingSupported() { return IsMessagingSupportedJni(); }

} // namespace dunmere
