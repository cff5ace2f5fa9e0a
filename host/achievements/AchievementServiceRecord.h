#pragma once

#include <string>
#include <vector>

namespace vqhost {

// The achievement requests the stand-in service has accepted, in order, as
// "id percent" ("a_21 100.0"). Any thread.
std::vector<std::string> achievementRequests();
void clearAchievementRequests();

} // namespace vqhost
