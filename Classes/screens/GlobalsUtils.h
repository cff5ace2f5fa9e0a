#pragma once

#include "platform/Object.h"

namespace vqr {

// The global game state. Only what the application shell uses is here so far.
class GlobalsUtils : public platform::Object {
public:
    // The first call sets the JSON-RPC client's server address (the
    // "serverUrl" setting) before making the instance.
    static GlobalsUtils* getInstance();

    virtual bool getIsAppMinimizedState() { return appMinimized_; }
    virtual void setIsAppMinimizedState(bool v) { appMinimized_ = v; }
    virtual int getBonusNotificationCount() { return bonusNotificationCount_; }
    virtual void setBonusNotificationCount(int v) { bonusNotificationCount_ = v; }
    virtual bool getIsNeedToShowFBLoginAlertView() { return showFBLoginAlert_; }
    virtual void setIsNeedToShowFBLoginAlertView(bool v) { showFBLoginAlert_ = v; }
    // True when the game configuration asks for a forced update.
    virtual bool getForceUpdateEnabled() { return forceUpdate_; }
    virtual void setForceUpdateEnabled(bool v) { forceUpdate_ = v; }
    // Coins of the free scratch card's bonus and of its jackpot (the game data's
    // fifth and sixth "scratchers" rows).
    virtual int getFreeScratcherBonusCoins() { return freeScratcherBonusCoins_; }
    virtual void setFreeScratcherBonusCoins(int v) { freeScratcherBonusCoins_ = v; }
    virtual int getscratcherJackPotCoins() { return scratcherJackPotCoins_; }
    virtual void setscratcherJackPotCoins(int v) { scratcherJackPotCoins_ = v; }

private:
    GlobalsUtils() = default;
    bool appMinimized_ = false;
    int bonusNotificationCount_ = 0;
    bool showFBLoginAlert_ = false;
    bool forceUpdate_ = false;
    int freeScratcherBonusCoins_ = 0;
    int scratcherJackPotCoins_ = 0;
};

} // namespace vqr
