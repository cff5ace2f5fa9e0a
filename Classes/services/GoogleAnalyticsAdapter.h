#pragma once

#include <string>
#include <vector>

namespace dunmere {

// The door to the Google Analytics bridge of the Java side. So far it keeps
// the events it is given (the bridge is not there yet) and logs their
// category, action and label. GL thread.
class GoogleAnalyticsAdapter {
public:
    struct Event {
        std::string category, action, label;
        double value;
    };
    // Sends one event.
    static void logGAEvent(const std::string& category, const std::string& action, const std::string& label,
                           double value);
    // The events sent since the last clear, oldest first.
    static const std::vector<Event>& sentEvents();
    static void clearSentEvents();
};

} // namespace dunmere
