/*
 * Resolves an event key through the custom event table held by GlobalsUtils, then prints the
 * event's six fields and passes them to GoogleAnalyticsAdapter. eventFor is the gate on this path:
 * a missing or incomplete entry gives null and nothing is sent, so callers outside need no check.
 * A purchase goes to revenue tracking first and then, if its product has a row in kRevenueRows,
 * out as a custom event too. The milestone calls end in an empty function.
 */
#include "services/EventLoger.h"

#include "data/EventVo.h"
#include "screens/GlobalsUtils.h"
#include "services/GoogleAnalyticsAdapter.h"

#include "platform/Dictionary.h"
#include "platform/Log.h"
#include "platform/String.h"

#include <cstdio>
#include <set>

namespace vqr {

namespace {

// An entry must hold every one of these as a string before fromObj is given it.
const char* const kEventMembers[] = {"eventName", "subEvent1", "subEvent2", "subEvent3", "value", "level"};

// Product id, custom event key, milestone.
struct RevenueRow {
    const char* productId;
    const char* eventKey;
    const char* milestone;
};

// A new product needs a row here and an entry for its event key in the event table; with the row
// alone, the key is logged as missing and no custom event goes out.
const RevenueRow kRevenueRows[] = {
    {"coinpack1", "mini_coin_pack", "Purchase_1.99"},
    {"coinpack2", "small_coin_pack", "Purchase_9.99"},
    {"coinpack3", "average_coin_pack", "Purchase_19.99"},
    {"coinpack4", "big_coin_pack", "Purchase_39.99"},
    {"coinpack5", "compact_coin_pack", "Purchase_3.99"},
    {"bonuspack1", "mini_coin_bonus_pack", "Bonus_0.99"},
    {"bonuspack2", "small_coin_bonus_pack", "Bonus_4.99"},
    {"bonuspack3", "average_coin_bonus_pack", "Bonus_9.99"},
    {"bonuspack4", "big_coin_bonus_pack", "Bonus_19.99"},
    {"bonuspack5", "compact_coin_bonus_pack", "Bonus_1.99"},
    {"scratcherspack_1", "scratchers_pack_bonus_pack", "Purchase_0.99"},
    {"donpack_01", "doubleOrNothingPack_01", "Purchase_0.99"},
    {"donpack_02", "doubleOrNothingPack_02", "Purchase_1.99"},
    {"donpack_03", "doubleOrNothingPack_03", "Purchase_2.99"},
    {"donpack_04", "doubleOrNothingPack_04", "Purchase_3.99"},
    {"donpack_05", "doubleOrNothingPack_05", "Purchase_4.99"},
    {"donpack_06", "doubleOrNothingPack_06", "Purchase_5.99"},
    {"donpack_07", "doubleOrNothingPack_07", "Purchase_9.99"},
    {"donpack_08", "doubleOrNothingPack_08", "Purchase_14.99"},
    {"donpack_09", "doubleOrNothingPack_09", "Purchase_16.99"},
    {"donpack_10", "doubleOrNothingPack_10", "Purchase_19.99"},
    {"donpack_11", "doubleOrNothingPack_11", "Purchase_24.99"},
    {"donpack_12", "doubleOrNothingPack_12", "Purchase_29.99"},
};

void logMissingOnce(const std::string& key, const char* what) {
    static std::set<std::string> logged;
    // insert reports true only the first time a key is seen in this process. The set holds keys
    // without the reason, so a second problem with the same key is not logged.
    if (logged.insert(key).second) platform::log("EventLoger: \"%s\" %s; nothing sent", key.c_str(), what);
}

} // namespace

ostrelune::EventVo* EventLoger::eventFor(const std::string& key) {
    platform::Dictionary* table = GlobalsUtils::getInstance()->getCustomEvents();
    // A missing table and an entry that is not a dictionary are both treated as an unknown key.
    auto* entry = table ? dynamic_cast<platform::Dictionary*>(table->objectForKey(key)) : nullptr;
    if (!entry) {
        logMissingOnce(key, "is not in the event table");
        return nullptr;
    }
    for (const char* member : kEventMembers) {
        if (!dynamic_cast<platform::String*>(entry->objectForKey(member))) {
            logMissingOnce(key, "lacks one of its six members");
            return nullptr;
        }
    }
    auto* event = new ostrelune::EventVo();  // autoreleased by its base
    event->fromObj(entry);
    return event;
}

void EventLoger::logCustomEvent(const std::string& key) {
    if (ostrelune::EventVo* event = eventFor(key)) postToKontagent(event);
}

void EventLoger::logCustomEvent(const std::string& key, int gameType) {
    std::string prefixed;
    // For key "deal", type 0 looks up "jacks_or_better_deal" and type 1 "jokers_wild_deal". Any
    // other type leaves the text empty and sends no event.
    if (gameType == 0) prefixed = "jacks_or_better_" + key;
    else if (gameType == 1) prefixed = "jokers_wild_" + key;
    if (!prefixed.empty()) logCustomEvent(prefixed);
    logMilestoneToPlaynomics(prefixed);
}

void EventLoger::logCustomEventWithEventValue(const std::string& key, const std::string& value) {
    ostrelune::EventVo* event = eventFor(key);
    if (!event) return;
    // Replaces the table's value for this event only, as each call builds a new EventVo. The entry
    // still needs a "value" string of its own to pass eventFor.
    event->setValue(value);
    postToKontagent(event);
}

void EventLoger::logRevenue(const std::string& productId, const std::string& title, double price,
                            const std::string& transactionId) {
    // Runs for every product id, including those without a row below.
    dunmere::GoogleAnalyticsAdapter::RevenueTracking(productId, title, price, transactionId);
    for (const RevenueRow& row : kRevenueRows) {
        // Product ids are unique in the table, so at most one row matches: "coinpack2" sends the
        // event "small_coin_pack".
        if (productId != row.productId) continue;
        logCustomEvent(row.eventKey);
        logMilestoneToPlaynomics(row.milestone);
    }
}

void EventLoger::postToKontagent(ostrelune::EventVo* event) {
    // The order is that of logCustomEvent's six arguments, which are passed by index below.
    const std::string fields[] = {event->getEventName(), event->getSubEvent1(), event->getSubEvent2(),
                                  event->getSubEvent3(), event->getValue(),     event->getLevel()};
    for (const std::string& field : fields) std::printf("%s\n", field.c_str());
    std::fflush(stdout);
    dunmere::GoogleAnalyticsAdapter::logCustomEvent(fields[0], fields[1], fields[2], fields[3], fields[4], fields[5]);
}

void EventLoger::logMilestoneToPlaynomics(const std::string&) {}

} // namespace vqr
