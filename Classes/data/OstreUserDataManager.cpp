#include "data/OstreUserDataManager.h"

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

void OstreUserDataManager::SaveUserDataToServer() {
    OstreUserDataManager* m = getInstance();
    if (!m->user_->getCanSyncData()) return;
    dunmere::JSONRPCClient::CallServerMethodWithParams(m, VQ_SEL_OBJECT(OstreUserDataManager::ServerSyncDone), m,
                                                       VQ_SEL_OBJECT(OstreUserDataManager::ServerSyncFailed), "User.setData",
                                                       m->playerId().c_str(), "__null__");
}

void OstreUserDataManager::AddCoinsAndXpToServer() {
    OstreUserDataManager* m = getInstance();
    if (!m->user_->getCanSyncData()) return;
    std::string xp = std::to_string(dunmere::DNMUserDefaults::standardUserDefaults()->getInt("totalXpToSync"));
    dunmere::JSONRPCClient::CallServerMethodWithParams(m, VQ_SEL_OBJECT(OstreUserDataManager::ServerSyncDone), m,
                                                       VQ_SEL_OBJECT(OstreUserDataManager::ServerSyncFailed), "User.addCoinAndXp",
                                                       m->playerId().c_str(), xp.c_str(), "__null__");
}

} // namespace ostrelune

namespace ostrelune {

// What the replies change is the user-data manager's own logic, still to come.
void OstreUserDataManager::ServerSyncDone(platform::Object*) { platform::logTag("DNM", "user sync answered"); }
void OstreUserDataManager::ServerSyncFailed(platform::Object*) { platform::logTag("DNM", "user sync failed"); }

} // namespace ostrelune
