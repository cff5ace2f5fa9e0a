#include "data/OstreUserDataManager.h"

#include "DNMEngine/core/DNMNotificationCenter.h"
#include "DNMEngine/core/DNMUserDefaults.h"
#include "DNMEngine/network/JSONRPCClient.h"
#include "data/User.h"

#include "platform/Log.h"

#include <string>

namespace ostrelune {

OstreUserDataManager::OstreUserDataManager() : user_(new User()) {}

OstreUserDataManager* OstreUserDataManager::getInstance() {
    static OstreUserDataManager* instance = new OstreUserDataManager();
    return instance;
}

std::string OstreUserDataManager::playerId() {
    std::string id = user_->getUserID();
    return id.empty() ? user_->getUniqueGameID() : id;
}

std::string OstreUserDataManager::formatIdForServerCall(const std::string& userId) {
    return userId.empty() ? user_->getUniqueGameID() : "bis_" + userId;
}

void OstreUserDataManager::SaveUserDataToServer() {
    OstreUserDataManager* m = getInstance();
    if (m->user_->getCanSyncData()) m->saveUserDataToServer();
}

void OstreUserDataManager::AddCoinsAndXpToServer() {
    OstreUserDataManager* m = getInstance();
    if (m->user_->getCanSyncData()) m->addCoinsAndXpToServer();
}

void OstreUserDataManager::saveUserDataToServer() {
    std::string id = formatIdForServerCall(user_->getUserID());
    std::string blob = user_->getUserDataString();
    if (blob.empty()) {  // no blob loaded: an empty one would replace the server's
        platform::log("[DNM] User.setData not sent: no user blob loaded");
        return;
    }
    dunmere::JSONRPCClient::CallServerMethodWithParams(
        this, VQ_SEL_OBJECT(OstreUserDataManager::saveUserDataToServerSuccess), this,
        VQ_SEL_OBJECT(OstreUserDataManager::saveUserDataToServerFailed), "User.setData", id.c_str(), blob.c_str(),
        "__null__");
}

void OstreUserDataManager::addCoinsAndXpToServer() {
    // The client drops a second request while one is in flight; so do we,
    // keeping the delta that the reply will confirm.
    if (addCoinsInFlight_) return;
    int delta = user_->getTotalCoins() - user_->getSyncedCoins();
    std::string id = formatIdForServerCall(user_->getUserID());
    std::string coins = std::to_string(delta);
    std::string xp = std::to_string(dunmere::DNMUserDefaults::standardUserDefaults()->getInt("totalXpToSync"));
    coinDeltaInFlight_ = delta;
    addCoinsInFlight_ = true;
    dunmere::JSONRPCClient::CallServerMethodWithParams(
        this, VQ_SEL_OBJECT(OstreUserDataManager::getAddCoinsToServerSuccess), this,
        VQ_SEL_OBJECT(OstreUserDataManager::getAddCoinsToServerFailed), "User.addCoinAndXp", id.c_str(), coins.c_str(),
        xp.c_str(), "__null__");
}

void OstreUserDataManager::saveUserDataToServerSuccess(platform::Object*) {
    dunmere::DNMNotificationCenter::sharedNotificationCenter()->postNotification("RefreshUserData");
}

void OstreUserDataManager::saveUserDataToServerFailed(platform::Object*) {
    platform::log("saveUserDataToServerFaileddddddddddddddddd");
}

// The rest of the reply (experience, the server's balance) is the user-data
// manager's own logic, still to come.
void OstreUserDataManager::getAddCoinsToServerSuccess(platform::Object*) {
    user_->setSyncedCoins(user_->getSyncedCoins() + coinDeltaInFlight_);
    coinDeltaInFlight_ = 0;
    addCoinsInFlight_ = false;
}

void OstreUserDataManager::getAddCoinsToServerFailed(platform::Object*) {
    coinDeltaInFlight_ = 0;
    addCoinsInFlight_ = false;
}

} // namespace ostrelune
