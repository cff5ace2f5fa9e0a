#pragma once

#include "screens/ClosingPopUpScreen.h"

namespace vqr {

// The achievements list. So far it only closes (back or a tap).
class AchievementPopupScreen : public ClosingPopUpScreen {
};

} // namespace vqr
