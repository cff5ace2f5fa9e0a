#pragma once

#include <string>

namespace dunmere {

// The game's entry into the in-house analytics. So far Initialize does
// nothing and TrackInhouse writes the record's category, action, label and
// value to the engine log ("[Inhouse] category | action | label | value").
// GL thread.
class OstreAnalyticsManager {
public:
    static void Initialize();
    static void TrackInhouse(std::string category, std::string action, std::string label, std::string value);
};

} // namespace dunmere
