#pragma once

#include "platform/Object.h"

#include <string>

namespace ostrelune {

// The player's data model. Only what the application shell uses is here so far.
class User : public platform::Object {
public:
    User() = default;

    // While false, the user-data manager's server syncs do nothing.
    virtual bool getCanSyncData() { return canSyncData_; }
    virtual void setCanSyncData(bool v) { canSyncData_ = v; }
    virtual std::string getUniqueGameID() { return uniqueGameID_; }
    virtual void setUniqueGameID(const std::string& v) { uniqueGameID_ = v; }
    // The balance and the experience.
    virtual int getTotalCoins() const { return totalCoins_; }
    virtual void setTotalCoins(int v) { totalCoins_ = v; }
    virtual int getXp() const { return xp_; }
    virtual void setXp(int v) { xp_ = v; }
    virtual std::string getUserID() { return userID_; }
    virtual void setUserID(const std::string& v) { userID_ = v; }

private:
    bool canSyncData_ = false;
    int totalCoins_ = 0;
    int xp_ = 0;
    std::string uniqueGameID_;
    std::string userID_;
};

} // namespace ostrelune
