#include "services/EventLoger.h"

#include "platform/Log.h"

namespace vqr {

void EventLoger::logCustomEvent(const std::string& key) { platform::logTag("EventLoger", "custom event %s", key.c_str()); }

void EventLoger::logCustomEvent(const std::string& key, int gameType) {
    const char* prefix = gameType == 0 ? "jacks_or_better_" : gameType == 1 ? "jokers_wild_" : nullptr;
    if (!prefix) return;
    logCustomEvent(prefix + key);
    logMilestoneToPlaynomics(prefix + key);
}

void EventLoger::logMilestoneToPlaynomics(const std::string&) {}

} // namespace vqr
