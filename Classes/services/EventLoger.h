#pragma once

#include <string>

namespace vqr {

// The custom-event logger. So far each event is only logged to the engine's
// log by key. Static only; GL thread.
class EventLoger {
public:
    static void logCustomEvent(const std::string& key);
    // Variant 0 prefixes the key with "jacks_or_better_", 1 with "jokers_wild_"; any other sends nothing.
    static void logCustomEvent(const std::string& key, int gameType);
    // Does nothing.
    static void logMilestoneToPlaynomics(const std::string& name);
};

} // namespace vqr
