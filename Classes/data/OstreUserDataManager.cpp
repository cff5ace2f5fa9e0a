#include "data/OstreUserDataManager.h"

#include "DNMEngine/core/DNMJSONParser.h"
#include "DNMEngine/core/DNMNotificationCenter.h"
#include "DNMEngine/core/DNMString.h"
#include "DNMEngine/core/DNMUserDefaults.h"
#include "DNMEngine/display/DNMScreenManager.h"
#include "DNMEngine/display/EngineUtils.h"
#include "DNMEngine/network/DNMFileSaverAdapter.h"
#include "DNMEngine/network/JSONRPCClient.h"
#include "DNMEngine/network/RemoteDownloader.h"
#include "data/CoinPackageVO.h"
#include "data/DynamoDBParser.h"
#include "data/OstreGameData.h"
#include "data/ReplyFields.h"
#include "data/User.h"
#include "screens/GlobalsUtils.h"
#include "screens/PreLoadingScreen.h"
#include "services/DNMFacebookAdapter.h"
#include "services/GoogleAnalyticsAdapter.h"
#include "services/MiscAdapter.h"
#include "services/OstreAnalyticsManager.h"
#include "store/BuyBonusSuccessPopUpScreen.h"
#include "store/NoNetworkConnectionPopUpScreen.h"

#include "platform/Log.h"
#include "platform/Settings.h"

#include <atomic>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

namespace ostrelune {

namespace {

constexpr const char* kInstalled = "OstreUserDataManager::AchievementAssetsInstalled";
constexpr const char* kInstallFailed = "OstreUserDataManager::AchievementAssetsFailed";

dunmere::DNMUserDefaults* defaults() { return dunmere::DNMUserDefaults::standardUserDefaults(); }
dunmere::DNMNotificationCenter* center() { return dunmere::DNMNotificationCenter::sharedNotificationCenter(); }
vqr::PreLoadingScreen* startUp() { return vqr::PreLoadingScreen::getInstance(); }

void traceLine(const char* label, const std::string& id) {
    std::printf("%s%s\n", label, ReplyFields::traceId(id).c_str());
    std::fflush(stdout);
}

int clampToInt(std::int64_t v) {
    if (v < 0) return 0;
    return v > INT_MAX ? INT_MAX : static_cast<int>(v);
}

// A positive whole number of at most INT_MAX written in decimal digits alone.
bool positiveAmount(const std::string& text, int& out) {
    if (text.empty() || text.size() > 10) return false;
    std::int64_t v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    if (v <= 0 || v > INT_MAX) return false;
    out = static_cast<int>(v);
    return true;
}

bool isAtlasFile(const std::string& name) {
    const std::string atlas = OstreUserDataManager::kAchievementAtlas;
    for (const char* suffix : {"-hd.png", "-hd.json", ".png", ".json"})
        if (name == atlas + suffix) return true;
    return false;
}

std::atomic<unsigned> unpackSerial{0};

} // namespace

OstreUserDataManager::OstreUserDataManager() {
    center()->addObserver(this, VQ_SEL_OBJECT(OstreUserDataManager::loadWaitScreen), "OstreUserDataManagerLoadWaitScreen",
                          nullptr);
    center()->addObserver(this, VQ_SEL_OBJECT(OstreUserDataManager::loadRedeemScreen),
                          "OstreUserDataManagerRedeemCurrency", nullptr);
    center()->addObserver(this, VQ_SEL_OBJECT(OstreUserDataManager::onHourlyBonusCollected), "hourlyBonusReady",
                          nullptr);
    center()->addObserver(this, VQ_SEL_OBJECT(OstreUserDataManager::achievementAssetsInstalled), kInstalled, nullptr);
    center()->addObserver(this, VQ_SEL_OBJECT(OstreUserDataManager::achievementAssetsFailed), kInstallFailed, nullptr);
}

OstreUserDataManager::~OstreUserDataManager() {
    center()->removeObserver(this);
    if (assetDownloader_) assetDownloader_->release();
    if (userObject_) userObject_->release();
}

OstreUserDataManager* OstreUserDataManager::getInstance() {
    static OstreUserDataManager* instance = [] {
        auto* m = new OstreUserDataManager();
        User* user = new User();
        m->setUserObject(user);
        user->release();  // the manager holds it
        return m;
    }();
    return instance;
}

void OstreUserDataManager::setUserObject(User* user) {
    if (user == userObject_) return;
    if (user) user->retain();
    if (userObject_) userObject_->release();
    userObject_ = user;
}

// ---- Identity

std::string OstreUserDataManager::formatIdForServerCall(const std::string& id) {
    std::string serverId = id.empty() ? userObject_->getUniqueGameID() : "bis_" + id;
    traceLine("", serverId);
    return serverId;
}

std::string OstreUserDataManager::playerId() {
    std::string id = userObject_->getUserID();
    return id.empty() ? userObject_->getUniqueGameID() : id;
}

void OstreUserDataManager::GetUniqueUserIDFromServer() {
    dunmere::MiscAdapter* misc = dunmere::MiscAdapter::GetInstance();
    std::string stored = misc->GetString("uniqueGameID", "EMPTY");
    std::string vendorNow = misc->GetIdentifierForVendor();
    std::string advertisingNow = misc->GetAdvertisingIdentifier();
    if (stored != "EMPTY") {
        if (misc->GetString("vendorID", "EMPTY") == vendorNow && misc->GetString("advertiserID", "EMPTY") == advertisingNow) {
            userObject_->setUniqueGameID(stored);
            startUp()->Completed();
            return;
        }
        misc->SaveString("vendorID", vendorNow);
        misc->SaveString("advertiserID", advertisingNow);
    }
    std::string oldGuest = misc->GetString("oldGuestID", "EMPTY");
    std::string guestId = oldGuest != "EMPTY" ? "vqr_mobile_" + oldGuest : std::string();
    dunmere::DNMFacebookAdapter* fb = dunmere::DNMFacebookAdapter::GetInstance();
    bool loggedIn = fb->IsLoggedIn();
    std::string fbId = loggedIn ? "bis_" + fb->GetUserID() : std::string();
    std::string email;
    if (loggedIn && fb->IsCashedTokenLoaded()) {
        email = fb->GetEmail();
        if (email == "__null__") email.clear();  // none
    }
    traceLine("", guestId);
    dunmere::JSONRPCClient::CallServerMethodWithParams(
        this, VQ_SEL_OBJECT(OstreUserDataManager::getGameIdFromServerSuccess), this,
        VQ_SEL_OBJECT(OstreUserDataManager::getGameIdFromServerFailed), "User.getGameId", guestId, fbId, advertisingNow,
        vendorNow, email, "__null__");
}

void OstreUserDataManager::getGameIdFromServerSuccess(platform::Object* result) {
    std::string id = ReplyFields::text(ReplyFields::dictionary(result, "data"), "id");
    if (id.empty()) {
        platform::logTag("DNM", "User.getGameId reply without \"data\".\"id\"; refused");
        return getGameIdFromServerFailed(nullptr);
    }
    dunmere::MiscAdapter::GetInstance()->SaveString("uniqueGameID", id);
    userObject_->setUniqueGameID(id);
    startUp()->Completed();
}

void OstreUserDataManager::getGameIdFromServerFailed(platform::Object*) { startUp()->Failed(); }

void OstreUserDataManager::syncWithFb() {
    std::string gameId = userObject_->getUniqueGameID();
    std::string fbId = "bis_" + userObject_->getUserID();
    platform::log("[DNM] userId : %s, deviceID : %s", ReplyFields::traceId(fbId).c_str(), ReplyFields::traceId(gameId).c_str());
    dunmere::JSONRPCClient::CallServerMethodWithParams(
        this, VQ_SEL_OBJECT(OstreUserDataManager::syncWithFbSuccess), this,
        VQ_SEL_OBJECT(OstreUserDataManager::syncWithFbFailed), "User.syncWithFB", gameId, fbId, "__null__");
}

void OstreUserDataManager::syncWithFbSuccess(platform::Object*) {
    center()->postNotification("RefreshUserData");
    startUp()->Completed();
}

void OstreUserDataManager::syncWithFbFailed(platform::Object*) {
    startUp()->Failed();
    platform::log("syncWithFbFailedddddddddddddddddd");
}

// ---- The blob and custom data

void OstreUserDataManager::getUserDataFromServer() {
    std::string serverId = formatIdForServerCall(userObject_->getUserID());
    dunmere::JSONRPCClient::CallServerMethodWithParams(
        this, VQ_SEL_OBJECT(OstreUserDataManager::getUserDataToServerSuccess), this,
        VQ_SEL_OBJECT(OstreUserDataManager::getUserDataToServerFailed), "User.getData", serverId, "__null__");
    OstreGameData* data = OstreGameData::getInstance();
    data->getServerTimeForDailyBonus(true);
    data->getServerTimeForHourlyBonus(true);
}

void OstreUserDataManager::GetUserDataFromServer() {
    OstreUserDataManager* m = getInstance();
    if (m->userObject_->getCanSyncData()) m->getUserDataFromServer();
}

void OstreUserDataManager::getUserDataToServerSuccess(platform::Object* result) {
    platform::Dictionary* user = ReplyFields::dictionary(result, "user");
    if (!user) {  // not "no data": the player's balance must not be wiped
        platform::logTag("DNM", "User.getData reply without a \"user\" object; refused");
        return getUserDataToServerFailed(nullptr);
    }
    if (user->count() > 0) userObject_->setToUserData(user);
    else userObject_->setToDefault(platform::Dictionary::create());
    startUp()->Completed();
}

void OstreUserDataManager::getUserDataToServerFailed(platform::Object*) { startUp()->Failed(); }

void OstreUserDataManager::SaveUserDataToServer() {
    OstreUserDataManager* m = getInstance();
    if (m->userObject_->getCanSyncData()) m->saveUserDataToServer();
}

void OstreUserDataManager::saveUserDataToServer() {
    if (!userObject_->getUserData()) {  // an empty blob would replace the server's
        platform::log("[DNM] User.setData not sent: no user blob loaded");
        return;
    }
    std::string serverId = formatIdForServerCall(userObject_->getUserID());
    std::string blob = userObject_->getUserDataString();
    dunmere::JSONRPCClient::CallServerMethodWithParams(
        this, VQ_SEL_OBJECT(OstreUserDataManager::saveUserDataToServerSuccess), this,
        VQ_SEL_OBJECT(OstreUserDataManager::saveUserDataToServerFailed), "User.setData", serverId, blob, "__null__");
}

void OstreUserDataManager::saveUserDataToServerSuccess(platform::Object*) { center()->postNotification("RefreshUserData"); }

void OstreUserDataManager::saveUserDataToServerFailed(platform::Object*) {
    platform::log("saveUserDataToServerFaileddddddddddddddddd");
}

void OstreUserDataManager::setCustomDataToServer(const std::string& id, const std::string& key, const std::string& value) {
    auto* pair = platform::Dictionary::create();
    pair->setObject(dunmere::DNMString::createWithString(value), key);
    platform::Dictionary* typed = DynamoDBParser::encode(pair);
    std::string json = dunmere::DNMJSONParser::GetJsonString(typed);
    typed->release();
    std::string serverId = formatIdForServerCall(id);
    dunmere::JSONRPCClient::CallServerMethodWithParams(
        this, VQ_SEL_OBJECT(OstreUserDataManager::setCustomDataToServerSuccess), this,
        VQ_SEL_OBJECT(OstreUserDataManager::setCustomDataToServerFailed), "User.setCustomData", serverId, json,
        "__null__");
}

void OstreUserDataManager::setCustomDataToServerSuccess(platform::Object*) {}
void OstreUserDataManager::setCustomDataToServerFailed(platform::Object*) {}

// ---- Coins and experience

void OstreUserDataManager::AddCoinsAndXpToServer() {
    OstreUserDataManager* m = getInstance();
    if (m->userObject_->getCanSyncData()) m->addCoinsAndXpToServer();
}

void OstreUserDataManager::addCoinsAndXpToServer() {
    if (syncInFlight_) {  // its reply settles what it carries; the rest waits for the next sync
        platform::logTag("DNM", "User.addCoinAndXp on its way; this sync waits for the next");
        return;
    }
    const int total = userObject_->getTotalCoins();
    const std::int64_t delta = std::int64_t{total} - userObject_->getSyncedCoins();
    const int xp = defaults()->getInt("totalXpToSync");
    syncInFlight_ = true;
    totalAtSend_ = total;
    xpSent_ = xp;
    std::string serverId = formatIdForServerCall(userObject_->getUserID());
    dunmere::JSONRPCClient::CallServerMethodWithParams(
        this, VQ_SEL_OBJECT(OstreUserDataManager::getAddCoinsToServerSuccess), this,
        VQ_SEL_OBJECT(OstreUserDataManager::getAddCoinsToServerFailed), "User.addCoinAndXp", serverId,
        std::to_string(delta), std::to_string(xp), "__null__");
}

void OstreUserDataManager::getAddCoinsToServerSuccess(platform::Object* result) {
    auto* reply = dynamic_cast<platform::Dictionary*>(result);
    int coins = 0, xp = 0;
    if (!ReplyFields::exactInt(reply, "coins", coins) || !ReplyFields::exactInt(reply, "xp", xp)) {
        platform::logTag("DNM", "User.addCoinAndXp reply without integer \"coins\" and \"xp\"; nothing moves");
        return getAddCoinsToServerFailed(nullptr);
    }
    syncInFlight_ = false;
    dunmere::DNMUserDefaults* d = defaults();
    // Experience earned while the call was on its way stays pending.
    int pendingXp = d->getInt("totalXpToSync") - xpSent_;
    d->setInt(pendingXp > 0 ? pendingXp : 0, "totalXpToSync");
    userObject_->setXp(xp);
    if (OstreGameData::getInstance()->getXpToActivateOfferwall() < userObject_->getXp()) {
        d->setBool(true, "isOfferWallEnabled");
        d->synchronize();
        center()->postNotification("BuyPopUpScreenSetUpOfferWallNotif");
    }
    // The server's balance, plus what changed here since the call was sent.
    const std::int64_t unsent = std::int64_t{userObject_->getTotalCoins()} - totalAtSend_;
    const int balance = clampToInt(coins + unsent);
    userObject_->setSyncedCoins(coins);
    if (balance != userObject_->getTotalCoins()) userObject_->setCoins(balance);
    if (balance == coins) d->setInt(2, "syncedFrom");
    d->synchronize();
}

void OstreUserDataManager::getAddCoinsToServerFailed(platform::Object*) { syncInFlight_ = false; }

// ---- Notifications

void OstreUserDataManager::loadWaitScreen(platform::Object*) {
    platform::logTag("DNM", "the store's waiting pop-up is not part of this build");
}

void OstreUserDataManager::loadRedeemScreen(platform::Object* object) {
    auto* text = dynamic_cast<platform::String*>(object);
    int coins = 0;
    if (!text || !positiveAmount(text->getString(), coins)) {
        platform::logTag("DNM", "offer-wall amount \"%s\" is not a positive whole number; refused",
                         text ? text->getCString() : "");
        return;
    }
    addOfferWallCoins(coins);
}

void OstreUserDataManager::addOfferWallCoins(int coins) {
    if (coins <= 0) {
        platform::logTag("DNM", "offer-wall amount %d refused", coins);
        return;
    }
    getInstance()->getUserObject()->addCoins(coins);
    dunmere::GoogleAnalyticsAdapter::logGAEvent("economy", "source", "W3i_OfferWall_bonus", static_cast<double>(coins));
    dunmere::OstreAnalyticsManager::Initialize();
    dunmere::OstreAnalyticsManager::TrackInhouse("economy", "source", "W3i_OfferWall_bonus", std::to_string(coins));
    auto* package = new CoinPackageVO();  // autoreleased by VO; the pop-up retains it
    package->setValue(coins);
    dunmere::EngineUtils::GetInstance()->getScreenManager()->AddScreen(new vqr::BuyBonusSuccessPopUpScreen(package));
}

void OstreUserDataManager::onHourlyBonusCollected(platform::Object*) { center()->removeObserver(this, "hourlyBonusReady"); }

// ---- Achievement assets

bool OstreUserDataManager::IsDownloadableName(const std::string& fileName) {
    if (fileName.empty() || fileName == "." || fileName == ".." || fileName[0] == '.') return false;
    for (char c : fileName)
        if (c == '/' || c == '\\' || c == '\0') return false;
    for (const char* own : {dunmere::DNMUserDefaults::kFileName, dunmere::DNMUserDefaults::kLastGoodFileName,
                            "DNMInHouseAnalyticsDataQueue.json", "ResourceVersionList.json"})
        if (fileName == own) return false;
    return true;
}

void OstreUserDataManager::DownloadAchievementAssets() {
    platform::Array* rows = OstreGameData::getInstance()->getAchievementInfo();
    if (!rows || rows->count() == 0) return;
    const std::string base = platform::Settings::getUrl("assetsUrl");
    struct Row {
        std::string url, fileName;
    };
    std::vector<Row> wanted;
    for (platform::Object* o : *rows) {
        auto* row = dynamic_cast<platform::Dictionary*>(o);
        std::string fileName = ReplyFields::text(row, "fileName");
        if (!IsDownloadableName(fileName)) {
            platform::logTag("DNM", "achievement asset row with file name \"%s\" refused", fileName.c_str());
            continue;
        }
        wanted.push_back({base + ReplyFields::text(row, "url"), fileName});
    }
    {
        std::lock_guard<std::mutex> lock(batchLock_);
        batchRows_ = static_cast<int>(wanted.size());
        batchArrived_ = 0;
        batchFailed_ = wanted.size() != rows->count();
        batchHasBundle_ = false;
        batchVersion_ = vqr::GlobalsUtils::getInstance()->getAchievementVersionNumber();
        for (const Row& r : wanted)
            if (r.fileName == kAchievementBundle) batchHasBundle_ = true;
    }
    if (wanted.empty()) {
        center()->postNotification(kInstallFailed);
        return;
    }
    for (const Row& r : wanted) DownloadAchievementAssetFromURL(r.url, r.fileName);
}

void OstreUserDataManager::DownloadAchievementAssetFromURL(const std::string& url, const std::string& fileName) {
    std::string path = dunmere::DNMFileSaverAdapter::GetFilePathInDocuments(fileName);
    dunmere::DNMFileSaverAdapter::RemoveFileInDocuments(fileName);  // start from zero, never resume an old file
    auto* downloader = new RemoteDownloader(this);
    if (assetDownloader_) assetDownloader_->release();
    assetDownloader_ = downloader;  // the worker holds its own reference while it runs
    downloader->StartDownload(url.c_str(), path.c_str());
}

void OstreUserDataManager::DownloadCompleted(const std::string&) {
    platform::log("Download Completed");
    std::lock_guard<std::mutex> lock(batchLock_);
    vqr::GlobalsUtils* globals = vqr::GlobalsUtils::getInstance();
    globals->setAchievementAssetsCount(globals->getAchievementAssetsCount() + 1);
    ++batchArrived_;
    finishBatch();
}

void OstreUserDataManager::DownloadFailed(const std::string&) {
    platform::log("Download Failed");
    std::lock_guard<std::mutex> lock(batchLock_);
    ++batchArrived_;
    batchFailed_ = true;
    finishBatch();
}

void OstreUserDataManager::finishBatch() {
    if (batchArrived_ != batchRows_) return;
    bool ok = !batchFailed_ && (!batchHasBundle_ || installBundle());
    if (!ok) {
        center()->postNotification(kInstallFailed);
        return;
    }
    auto* version = new dunmere::DNMString(std::to_string(batchVersion_));  // no autorelease pool on a worker
    center()->postNotification(kInstalled, version);
    version->release();
}

// Unpacks the bundle once into a fresh folder beside the documents, moves the
// atlas's files into the documents folder and removes the rest with the bundle.
bool OstreUserDataManager::installBundle() {
    namespace fs = std::filesystem;
    const std::string zip = dunmere::DNMFileSaverAdapter::GetFilePathInDocuments(kAchievementBundle);
    const fs::path documents = dunmere::DNMFileSaverAdapter::GetFilePathInDocuments("");
    const fs::path staging = documents / (".achievements-" + std::to_string(++unpackSerial));
    std::error_code ec;
    fs::remove_all(staging, ec);
    bool ok = dunmere::DNMFileSaverAdapter::ExtractFilesIn(zip, staging.string());
    int taken = 0;
    if (ok) {
        for (fs::directory_iterator it(staging, ec), end; !ec && it != end; it.increment(ec)) {
            std::string name = it->path().filename().string();
            if (!it->is_regular_file() || !isAtlasFile(name)) {
                platform::logTag("DNM", "achievement bundle entry \"%s\" is not the atlas's; left out", name.c_str());
                continue;
            }
            fs::rename(it->path(), documents / name, ec);
            if (ec) {
                ok = false;
                break;
            }
            ++taken;
        }
        if (ec) ok = false;
    }
    if (ok && taken == 0) {
        platform::logTag("DNM", "achievement bundle without the atlas's files; refused");
        ok = false;
    }
    fs::remove_all(staging, ec);
    dunmere::DNMFileSaverAdapter::RemoveFileInDocuments(kAchievementBundle);
    return ok;
}

void OstreUserDataManager::achievementAssetsInstalled(platform::Object* version) {
    auto* v = dynamic_cast<platform::String*>(version);
    defaults()->setFloat(v ? v->floatValue() : 0.0f, "documentAchievementAssetsVersionNumber");
    defaults()->synchronize();
    vqr::GlobalsUtils* globals = vqr::GlobalsUtils::getInstance();
    globals->setIsNeedToDownloadAchievementItems(false);
    globals->setAchievementAssetsDownloadInProgress(false);
}

void OstreUserDataManager::achievementAssetsFailed(platform::Object*) {
    dunmere::EngineUtils::GetInstance()->getScreenManager()->AddScreen(new vqr::NoNetworkConnectionPopUpScreen());
}

} // namespace ostrelune
