#pragma once

#include "screens/ClosingPopUpScreen.h"

namespace vqr {

// The coin store. So far it only closes (back or a tap).
class BuyWinterCoinsPopUpScreen : public ClosingPopUpScreen {
};

} // namespace vqr
