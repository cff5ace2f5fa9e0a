#pragma once

#include "platform/Object.h"

#include <string>

namespace ostrelune {

class User;

// The owner of the player's data model and of the user-related server calls.
// Only what the application shell uses is here so far.
class OstreUserDataManager : public platform::Object {
public:
    static OstreUserDataManager* getInstance();

    virtual User* getUserObject() { return user_; }

    // Sends the user's data ("User.setData") when the user may sync.
    static void SaveUserDataToServer();
    // Sends the coins and experience gathered since the last sync
    // ("User.addCoinAndXp") when the user may sync.
    static void AddCoinsAndXpToServer();

    // The player's id for the bonus calls: the user id, else the unique game id.
    std::string playerId();

    void ServerSyncDone(platform::Object* result);
    void ServerSyncFailed(platform::Object* reply);

private:
    OstreUserDataManager();
    User* user_;
};

} // namespace ostrelune
