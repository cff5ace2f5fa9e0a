#include "services/OstreAnalyticsManager.h"

#include "platform/Log.h"

namespace dunmere {

void OstreAnalyticsManager::Initialize() {}

void OstreAnalyticsManager::TrackInhouse(std::string category, std::string action, std::string label,
                                         std::string value) {
    platform::log("[Inhouse] %s | %s | %s | %s", category.c_str(), action.c_str(), label.c_str(), value.c_str());
}

} // namespace dunmere
