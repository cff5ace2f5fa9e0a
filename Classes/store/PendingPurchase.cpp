/*
 * Treats the stored dictionary as read-only: a change is made on a copy, which then replaces
 * everything under kKey. One path writes that copy out at once, before a purchase; the other only
 * adds it to the caller's values, so that the credit and the removal can share a write.
 */
#include "store/PendingPurchase.h"

#include "DNMEngine/core/DNMString.h"
#include "DNMEngine/core/DNMUserDefaults.h"

#include "platform/Dictionary.h"
#include "platform/Log.h"

namespace dunmere {

namespace {

DNMUserDefaults* defaults() { return DNMUserDefaults::standardUserDefaults(); }

// Null when nothing is stored yet or the stored object is not a dictionary; callers treat both as
// no entries.
platform::Dictionary* entries() { return dynamic_cast<platform::Dictionary*>(defaults()->getObject(PendingPurchase::kKey)); }

// A copy of the entries to change, or a new dictionary.
platform::Dictionary* copyOfEntries() {
    platform::Dictionary* known = entries();
    // Both branches hand the caller a reference of its own, which putEntries later releases.
    return known ? static_cast<platform::Dictionary*>(known->copy()) : new platform::Dictionary();
}

// Takes over the caller's reference to the list: after this call only the values dictionary keeps
// it alive.
void putEntries(platform::Dictionary* values, platform::Dictionary* list) {
    values->setObject(list, PendingPurchase::kKey);
    list->release();
}

} // namespace

bool PendingPurchase::remember(const std::string& productId, int coins) {
    if (productId.empty()) return false;
    platform::Dictionary* list = copyOfEntries();
    list->setObject(DNMString::createWithInt(coins), productId);
    auto* values = new platform::Dictionary();
    putEntries(values, list);
    // The store is asked only once this is on disk: a tap that buys waits for it.
    const bool saved = defaults()->setObjectsAndSynchronize(values) && defaults()->flush();
    values->release();
    if (!saved) platform::logTag("DNM", "what %s is worth could not be written", productId.c_str());
    return saved;
}

bool PendingPurchase::find(const std::string& productId, int& coins) {
    platform::Dictionary* list = entries();
    auto* value = list ? dynamic_cast<platform::String*>(list->objectForKey(productId)) : nullptr;
    if (!value) return false;
    // Set only on success, so the caller's number stays as it was when nothing is found.
    coins = value->intValue();
    return true;
}

void PendingPurchase::dropInto(platform::Dictionary* values, const std::string& productId) {
    platform::Dictionary* list = entries();
    if (!list || !list->objectForKey(productId)) return;
    // With entries a = 500 and b = 900, dropping a puts { b = 900 } into the values; dropping the
    // last entry puts in an empty dictionary, which replaces the old one.
    list = copyOfEntries();
    list->removeObjectForKey(productId);
    putEntries(values, list);
}

} // namespace dunmere
