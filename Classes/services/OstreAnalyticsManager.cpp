#include "services/OstreAnalyticsManager.h"

namespace dunmere {

namespace {
int initialized = 0;
std::vector<OstreAnalyticsManager::Record>& records() {
    static std::vector<OstreAnalyticsManager::Record> list;
    return list;
}
} // namespace

void OstreAnalyticsManager::Initialize() { ++initialized; }

void OstreAnalyticsManager::TrackInhouse(const std::string& category, const std::string& action,
                                         const std::string& label, const std::string& value) {
    records().push_back({category, action, label, value});
}

int OstreAnalyticsManager::initializeCount() { return initialized; }

const std::vector<OstreAnalyticsManager::Record>& OstreAnalyticsManager::trackedRecords() { return records(); }

void OstreAnalyticsManager::clearTracked() {
    records().clear();
    initialized = 0;
}

} // namespace dunmere
