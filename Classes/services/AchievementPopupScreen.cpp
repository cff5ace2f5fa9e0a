#include "services/AchievementPopupScreen.h"

namespace vqr {

} // namespace vqr
