#include "store/BuyWinterCoinsPopUpScreen.h"

namespace vqr {

} // namespace vqr
