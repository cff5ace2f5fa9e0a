#pragma once

#include "platform/Object.h"

#include <string>

namespace ostrelune {

class User;

// The owner of the player's data model and of the user-related server calls.
// Only what the application shell and the user model use is here so far.
// GL thread.
class OstreUserDataManager : public platform::Object {
public:
    static OstreUserDataManager* getInstance();

    virtual User* getUserObject() { return user_; }

    // Sends the user's blob ("User.setData") when the user may sync.
    static void SaveUserDataToServer();
    // Sends the coins and experience gathered since the last confirmed sync
    // ("User.addCoinAndXp") when the user may sync.
    static void AddCoinsAndXpToServer();

    // "User.setData" with the server id and the blob text; its success posts
    // "RefreshUserData". Nothing is sent before a blob is loaded.
    void saveUserDataToServer();
    // "User.addCoinAndXp" with the server id, TotalCoins - SyncedCoins and the
    // pending experience; the server's confirmation moves SyncedCoins on by
    // the delta it confirmed.
    void addCoinsAndXpToServer();

    // The id of the user calls: "bis_" + the Facebook id when there is one,
    // else the unique game id.
    std::string formatIdForServerCall(const std::string& userId);
    // The player's id for the bonus calls: the user id, else the unique game id.
    std::string playerId();

    void saveUserDataToServerSuccess(platform::Object* result);
    void saveUserDataToServerFailed(platform::Object* reply);
    void getAddCoinsToServerSuccess(platform::Object* result);
    void getAddCoinsToServerFailed(platform::Object* reply);

private:
    OstreUserDataManager();
    User* user_;
    int coinDeltaInFlight_ = 0;
    bool addCoinsInFlight_ = false;
};

} // namespace ostrelune
