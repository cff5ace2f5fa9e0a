#pragma once

#include <string>
#include <vector>

namespace dunmere {

// The game's entry into the in-house analytics queue. So far the queue is
// not there: Initialize counts its calls and TrackInhouse keeps the records
// it is given. GL thread.
class OstreAnalyticsManager {
public:
    struct Record {
        std::string category, action, label, value;
    };
    // Refreshes the tracker's identity; called before every TrackInhouse.
    static void Initialize();
    // Queues one record.
    static void TrackInhouse(const std::string& category, const std::string& action, const std::string& label,
                             const std::string& value);
    static int initializeCount();
    // The records since the last clear, oldest first.
    static const std::vector<Record>& trackedRecords();
    static void clearTracked();
};

} // namespace dunmere
