#pragma once

#include "platform/Object.h"

// The message forms of the device side (Java "com/dunmeregames/velqora/MiscManager").
// A method that cannot be found is not called and its wrapper returns false.
extern "C" {
void ShowEmailUIJni(const char* id);
void ShowMessageUIJni();
bool IsMessagingSupportedJni();
}

namespace dunmere {

// Opens the device's support e-mail and text-message forms. Static only, no
// state; GL thread.
class MessageUIAdapter : public platform::Object {
public:
    // The support e-mail form carrying the player's user id, or the unique
    // game id when the user id is empty ("" when both are).
    static void ShowEmailUI();
    static void ShowMessageUI();
    // False when the device side cannot be asked.
    static bool IsMessagingSupported();
    // True, without asking the device side.
    static bool IsEmailingSupported() { return true; }
};

} // namespace dunmere
