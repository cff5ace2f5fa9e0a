/*
 * Holds one round's five cards with their result, filled from a dictionary and read by position or
 * through whole-hand tests. The name is a counted string that setHandName swaps and the destructor
 * releases.
 */
#include "poker/SPHand.h"

#include "platform/Log.h"
#include "platform/Settings.h"

namespace ostrelune {

namespace {

int intAt(const platform::Dictionary* dictionary, const std::string& key) {
    auto* s = dynamic_cast<const platform::String*>(dictionary->objectForKey(key));
    return s ? s->intValue() : 0;
}

} // namespace

SPHand::SPHand() = default;

SPHand::~SPHand() {
    platform::safeRelease(handName);
}

platform::String* SPHand::getHandName() {
    return handName;
}

void SPHand::setHandName(platform::String* name) {
    platform::assignRetained(handName, name);
}

// A null dictionary leaves the hand as it was. A card, rank or type that is absent or not a string
// reads as 0.
void SPHand::parseDictionaryObject(platform::Dictionary* dictionary) {
    if (!dictionary) return;
    int* cards[5] = {&c0, &c1, &c2, &c3, &c4};
    for (int i = 0; i < 5; ++i) *cards[i] = intAt(dictionary, "c" + std::to_string(i));
    auto* name = dynamic_cast<platform::String*>(dictionary->objectForKey("handName"));
    // The hand gets a string of its own, empty when no name came. After the release below, the
    // reference taken by setHandName keeps the copy alive for the trace.
    auto* copy = new platform::String(name ? name->getString() : std::string());
    setHandName(copy);
    copy->release();
    if (platform::Settings::getBool("debugTraces")) platform::logText("SPHand", copy->getString());
    handRank = intAt(dictionary, "handRank");
    handType = intAt(dictionary, "handType");
}

void SPHand::Reset() {
    c0 = c1 = c2 = c3 = c4 = 0;
    handType = 0;
}

bool SPHand::isBlank() const {
    return c0 == 0 && c1 == 0 && c2 == 0 && c3 == 0 && c4 == 0;
}

bool SPHand::isSet() const {
    return c0 == -1 && c1 == -1 && c2 == -1 && c3 == -1 && c4 == -1;
}

int SPHand::card(int position) const {
    switch (position) {
    case 0: return c0;
    case 1: return c1;
    case 2: return c2;
    case 3: return c3;
    case 4: return c4;
    default: return -1;
    }
}

} // namespace ostrelune
