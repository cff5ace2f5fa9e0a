#include "bonus/WinterSpecialPromoScreen.h"

namespace vqr {

} // namespace vqr
