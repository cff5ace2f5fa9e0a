#pragma once

#include "platform/Object.h"
#include "platform/Selector.h"

namespace ostrelune {

// The game configuration and game data from the server. Only what the
// application shell uses is here so far.
class OstreGameData : public platform::Object {
public:
    static OstreGameData* getInstance();

    virtual bool getIsPromoViewShown() { return promoViewShown_; }
    virtual void setIsPromoViewShown(bool v) { promoViewShown_ = v; }
    virtual bool getIsNativeXEnabled() { return nativeXEnabled_; }
    virtual void setIsNativeXEnabled(bool v) { nativeXEnabled_ = v; }

    // Ask the server for the bonus timers ("User.getHourlyBonus",
    // "User.getDailyBonus"); the replies arrive later, on the GL thread.
    void getServerTimeForHourlyBonus();
    void getServerTimeForDailyBonus();

    void HourlyBonusReadSuccess(platform::Object* result);
    void HourlyBonusReadFail(platform::Object* reply);
    void DailyBonusReadSuccess(platform::Object* result);
    void DailyBonusReadFail(platform::Object* reply);

private:
    OstreGameData() = default;
    void askBonus(const char* method, platform::SelectorObject success, platform::SelectorObject failure);

    bool promoViewShown_ = false;
    bool nativeXEnabled_ = false;
};

} // namespace ostrelune
