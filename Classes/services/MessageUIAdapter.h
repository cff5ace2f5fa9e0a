#pragma once

#include "platform/Object.h"

#include <string>

namespace dunmere {

// The device's message forms over the Java class MiscManager: the support
// e-mail, carrying the player's id, and the text message. Static operations
// for the GL thread; nothing makes an instance.
class MessageUIAdapter : public platform::Object {
public:
    // Opens the support e-mail with the player's user id, else the game id.
    static void ShowEmailUI();
    // Opens the text-message form.
    static void ShowMessageUI();
    // Whether the device can send text messages; false when Java cannot be asked.
    static bool IsMessagingSupported();
    // Always true; Java is not asked.
    static bool IsEmailingSupported() { return true; }
};

// The Java wrappers: nothing called (false) when the method is missing.
void ShowEmailUIJni(const std::string& id);
void ShowMessageUIJni();
bool IsMessagingSupportedJni();

} // namespace dunmere
