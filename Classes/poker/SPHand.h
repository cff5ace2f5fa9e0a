#pragma once

#include "platform/Dictionary.h"
#include "platform/String.h"

namespace ostrelune {

// The hand of the current round: its five cards (52 for a joker) and result.
class SPHand : public platform::Object {
public:
    SPHand();
    ~SPHand() override;

    virtual platform::String* getHandName();
    // Retains the new name and releases the old one.
    virtual void setHandName(platform::String* name);

    // Reads a hand result dictionary ("c0".."c4", "handRank", "handName", "handType").
    void parseDictionaryObject(platform::Dictionary* dictionary);
    // Clears the cards and the type; the value and the name stay.
    void Reset();
    bool isBlank() const;  // all five cards 0
    bool isSet() const;    // all five cards -1

    int card(int position) const;

    int c0 = 0, c1 = 0, c2 = 0, c3 = 0, c4 = 0;
    int handRank = 0;
    int handType = 0;

private:
    platform::String* handName = nullptr;
};

} // namespace ostrelune
