#pragma once

#include <string>

namespace ostrelune {
class EventVo;
}

namespace vqr {

// The custom events of the packaged event table ("Events.json", held by the
// global game state) and the revenue reports, sent through the analytics
// bridge. A key missing from the table, or an entry without one of the six
// members, sends nothing and is logged once per key. Static only; GL thread.
class EventLoger {
public:
    // Sends the table's event of the key (its six fields also to standard output).
    static void logCustomEvent(const std::string& key);
    // Variant 0 prefixes the key with "jacks_or_better_", 1 with "jokers_wild_"; any other sends nothing.
    static void logCustomEvent(const std::string& key, int gameType);
    // Sends the event of the key with its "value" replaced.
    static void logCustomEventWithEventValue(const std::string& key, const std::string& value);
    // Reports the revenue, then the custom event of the product id's row of the revenue table.
    static void logRevenue(const std::string& productId, const std::string& title, double price,
                           const std::string& transactionId);
    // Prints the record's six fields and sends them.
    static void postToKontagent(ostrelune::EventVo* event);
    // Does nothing.
    static void logMilestoneToPlaynomics(const std::string& name);

private:
    // The filled record of the key, or null (logged once) when the table cannot give all six members.
    static ostrelune::EventVo* eventFor(const std::string& key);
};

} // namespace vqr
