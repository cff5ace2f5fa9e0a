#pragma once

#include "screens/ClosingPopUpScreen.h"

namespace vqr {

// The winter promotion pop-up. So far it only closes (back or a tap).
class WinterSpecialPromoScreen : public ClosingPopUpScreen {
};

} // namespace vqr
