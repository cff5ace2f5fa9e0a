#pragma once

#include "platform/Dictionary.h"

#include <string>

namespace ostrelune {

// The player's data model: the coin balance and the part of it the server
// has confirmed, experience, identities, segmentation totals, a few flags and
// the user blob (everything else the server keeps for the player). One User
// for the process, owned by the user-data manager; GL thread only, no lock.
//
// Coins: every change goes through addCoins, subtractCoins or setCoins, which
// keep the balance within 0 .. INT_MAX, store it under the user default
// "totalCoins" (file written at once) and post "RefreshGameDatas". A local
// change stores "syncedFrom" 1 before it returns, so a restart still knows the
// balance is ahead of the server. SyncedCoins is what the server has
// confirmed; only its confirmation moves it, so TotalCoins - SyncedCoins is
// the delta still to send.
//
// Blob: setToDefault brings a blob up to version 23, mirrors it into the
// properties and the user defaults and sends it; getUserDataString copies the
// mirror back and returns the typed text for "User.setData".
class User : public platform::Object {
public:
    static constexpr int kBlobVersion = 23;
    static constexpr const char* kBuildVersion = "1.6";

    User();
    ~User() override;

    // While false, the user-data manager's server syncs do nothing.
    virtual bool getCanSyncData() const { return canSyncData_; }
    virtual void setCanSyncData(bool v) { canSyncData_ = v; }
    virtual std::string getUniqueGameID() const { return uniqueGameID_; }
    virtual void setUniqueGameID(std::string v) { uniqueGameID_ = std::move(v); }
    // The balance last confirmed by the server.
    virtual int getSyncedCoins() const { return syncedCoins_; }
    virtual void setSyncedCoins(int v) { syncedCoins_ = v; }
    // The balance; the plain setter stores nothing (setCoins does).
    virtual int getTotalCoins() const { return totalCoins_; }
    virtual void setTotalCoins(int v) { totalCoins_ = v; }
    virtual int getXp() const { return xp_; }
    virtual void setXp(int v) { xp_ = v; }
    virtual int getBlobVersion() const { return blobVersion_; }
    virtual void setBlobVersion(int v) { blobVersion_ = v; }
    // The Facebook user id; empty for a guest.
    virtual std::string getUserID() const { return userID_; }
    virtual void setUserID(std::string v) { userID_ = std::move(v); }
    virtual std::string getUserName() const { return userName_; }
    virtual void setUserName(std::string v) { userName_ = std::move(v); }
    virtual std::string getDeviceID() const { return deviceID_; }
    virtual void setDeviceID(std::string v) { deviceID_ = std::move(v); }
    virtual std::string getUserIDKontagent() const { return userIDKontagent_; }
    virtual void setUserIDKontagent(std::string v) { userIDKontagent_ = std::move(v); }
    // The analytics service's key (the "kontagentKey" setting); never logged.
    virtual std::string getKontagentKey() const { return kontagentKey_; }
    virtual void setKontagentKey(std::string v) { kontagentKey_ = std::move(v); }
    // When set, the next load of a new player's blob credits the welcome bonus.
    virtual bool getIsNeedToLoadFreshUser() const { return needToLoadFreshUser_; }
    virtual void setIsNeedToLoadFreshUser(bool v) { needToLoadFreshUser_ = v; }
    // The blob, retained; null before the first load.
    virtual platform::Dictionary* getUserData() const { return userData_; }
    virtual void setUserData(platform::Dictionary* v);
    virtual float getMonetization_factor() const { return monetizationFactor_; }
    virtual void setMonetization_factor(float v) { monetizationFactor_ = v; }
    virtual float getVirality_factor() const { return viralityFactor_; }
    virtual void setVirality_factor(float v) { viralityFactor_ = v; }
    virtual float getActivity_factor() const { return activityFactor_; }
    virtual void setActivity_factor(float v) { activityFactor_ = v; }
    virtual float getMonetization_count() const { return monetizationCount_; }
    virtual void setMonetization_count(float v) { monetizationCount_ = v; }
    virtual float getVirality_count() const { return viralityCount_; }
    virtual void setVirality_count(float v) { viralityCount_ = v; }
    virtual float getActivity_count() const { return activityCount_; }
    virtual void setActivity_count(float v) { activityCount_ = v; }
    // After a load: whether the blob was a new player's.
    virtual bool getIsNewUser() const { return newUser_; }
    virtual void setIsNewUser(bool v) { newUser_ = v; }
    virtual bool getIsCrossPromoDisplayed() const { return crossPromoDisplayed_; }
    virtual void setIsCrossPromoDisplayed(bool v) { crossPromoDisplayed_ = v; }
    // Mirror of the blob's "welcomePopupShown".
    virtual bool getIsWelcomeBonusGiven() const { return welcomeBonusGiven_; }
    virtual void setIsWelcomeBonusGiven(bool v) { welcomeBonusGiven_ = v; }

    // Credits the coins (a negative amount is refused, logged); the balance
    // stops at INT_MAX. "syncedFrom" 1 is stored before the file is written.
    void addCoins(int coins);
    // Debits the coins, never below 0 (a negative amount is refused, logged).
    void subtractCoins(int coins);
    // Sets the balance (below 0 reads as 0), stores it, writes the user
    // defaults' file and posts "RefreshGameDatas". Leaves "syncedFrom" alone.
    void setCoins(int coins);
    // When online, sends the blob and the unsynced coins and experience
    // (each only while CanSyncData). SyncedCoins is left to the server's reply.
    void SyncCoins();

    // Counts an activity and virality action; nothing for an unknown action.
    void addUserSegment(std::string action);
    // Counts a monetisation action of the amount; nothing for an unknown action.
    void addUserSegment(std::string action, float amount);
    // "RefreshUserData" after a new player's load: runs once, syncs the
    // coins and lets the user sync.
    void addFreshUserData(platform::Object* unused);

    // Migrates the dictionary in place to version 23, makes it the blob,
    // mirrors it and sends it when online. The dictionary must not be null.
    void setToDefault(platform::Dictionary* blob);
    // setToDefault of the server's typed attributes, decoded.
    void setToUserData(platform::Dictionary* typed);
    // Copies the blob into the properties and the user defaults.
    void setUserDatVariables();
    // Copies the mirror into the blob and returns the blob's typed JSON text.
    std::string getUserDataString();
    // Loads a blob made from the local user defaults alone.
    void setFromLocal();

private:
    void migrate(platform::Dictionary* blob, int version, bool& newPlayer);

    bool canSyncData_ = false;
    std::string uniqueGameID_;
    int syncedCoins_ = 0;
    int totalCoins_ = 0;
    int xp_ = 0;
    int blobVersion_ = 0;
    std::string userID_;
    std::string userName_ = "Guest";
    std::string deviceID_;
    std::string userIDKontagent_;
    std::string kontagentKey_;
    bool needToLoadFreshUser_ = false;
    platform::Dictionary* userData_ = nullptr;
    float monetizationFactor_ = 0;
    float viralityFactor_ = 0;
    float activityFactor_ = 0;
    float monetizationCount_ = 0;
    float viralityCount_ = 0;
    float activityCount_ = 0;
    bool newUser_ = true;
    bool crossPromoDisplayed_ = false;
    bool welcomeBonusGiven_ = false;
};

} // namespace ostrelune
