#include "bonus/CataboomEntryPopupScreen.h"

#include "DNMEngine/core/DNMNotificationCenter.h"

namespace vqr {

void CataboomEntryPopupScreen::UnloadContent() {
    dunmere::DNMNotificationCenter::sharedNotificationCenter()->postNotification("dailyBonusReady");
    ClosingPopUpScreen::UnloadContent();
}

} // namespace vqr
