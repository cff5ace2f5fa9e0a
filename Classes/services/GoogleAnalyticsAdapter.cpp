#include "services/GoogleAnalyticsAdapter.h"

#include "platform/Log.h"

namespace dunmere {

namespace {
std::vector<GoogleAnalyticsAdapter::Event>& events() {
    static std::vector<GoogleAnalyticsAdapter::Event> list;
    return list;
}
} // namespace

void GoogleAnalyticsAdapter::logGAEvent(const std::string& category, const std::string& action,
                                        const std::string& label, double value) {
    events().push_back({category, action, label, value});
    platform::logTag("GA", "%s / %s / %s", category.c_str(), action.c_str(), label.c_str());
}

const std::vector<GoogleAnalyticsAdapter::Event>& GoogleAnalyticsAdapter::sentEvents() { return events(); }

void GoogleAnalyticsAdapter::clearSentEvents() { events().clear(); }

} // namespace dunmere
