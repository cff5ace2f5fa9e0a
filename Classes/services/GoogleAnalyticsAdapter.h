#pragma once

#include <string>

namespace dunmere {

// The bridge to the Java analytics class
// (com/dunmeregames/velqora/GoogleAnalyticsManager). So far only the event
// log; nothing happens when Java cannot be asked. GL thread.
class GoogleAnalyticsAdapter {
public:
    static void logGAEvent(std::string category, std::string action, std::string label, double value);
};

} // namespace dunmere
