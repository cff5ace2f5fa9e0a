/*
 * Keeps the player's identity, coins and purchases in step with the server and the store. Figures
 * that involve money are first written to the user defaults in one piece; a sync is sent, or a
 * sale reported, once that write is on disk. Store answers arrive through the delegate methods,
 * which pass them on to the current listener and credit an order by its id. Achievement downloads
 * report from worker threads into a batch guarded by batchLock_, and the last arrival installs the
 * bundle and posts the outcome.
 */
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
#include "services/EventLoger.h"
#include "services/DNMInHouseAnalytics.h"
#include "services/HasoffersAdapter.h"
#include "store/BuyBonusSuccessPopUpScreen.h"
#include "store/DNMIAPAdapter.h"
#include "store/DNMPaymentTransaction.h"
#include "store/NoNetworkConnectionPopUpScreen.h"
#include "store/DeviceFullPopUpScreen.h"
#include "store/PendingPurchase.h"
#include "store/PurchaseFailedPopUpScreen.h"
#include "store/WaitingScreen.h"

#include "platform/Log.h"
#include "platform/Settings.h"

#include <atomic>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>

namespace ostrelune {

namespace {

// These two names carry the outcome of a download batch from finishBatch() to the handlers that
// the constructor registers.
constexpr const char* kInstalled = "OstreUserDataManager::AchievementAssetsInstalled";
constexpr const char* kInstallFailed = "OstreUserDataManager::AchievementAssetsFailed";

dunmere::DNMUserDefaults* defaults() { return dunmere::DNMUserDefaults::standardUserDefaults(); }
dunmere::DNMNotificationCenter* center() { return dunmere::DNMNotificationCenter::sharedNotificationCenter(); }

// Identifiers pass through ReplyFields::traceId() before they are printed; a new trace line should
// keep to that.
void traceLine(const char* label, const std::string& id) {
    std::printf("%s%s\n", label, ReplyFields::traceId(id).c_str());
    std::fflush(stdout);
}

// Balances are held as an int from 0 to INT_MAX: -5 becomes 0 and 2147484000 becomes 2147483647.
// The caller must compute its sum in 64 bits, since an int sum would overflow before it got here.
int clampToInt(std::int64_t v) {
    if (v < 0) return 0;
    return v > INT_MAX ? INT_MAX : static_cast<int>(v);
}

// A positive whole number of at most INT_MAX written in decimal digits alone.
bool positiveAmount(const std::string& text, int& out) {
    // Ten digits are enough for INT_MAX and cannot overflow the 64-bit sum: "9999999999" still
    // fits and is then refused by the range check. Leading zeros count toward the ten.
    if (text.empty() || text.size() > 10) return false;
    std::int64_t v = 0;
    for (char c : text) {
        // Signs, spaces and decimal points are refused as well: "250" gives 250, while "+250" and
        // "250.0" return false and leave out untouched.
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    if (v <= 0 || v > INT_MAX) return false;
    out = static_cast<int>(v);
    return true;
}

bool isAtlasFile(const std::string& name) {
    const std::string atlas = OstreUserDataManager::kAchievementAtlas;
    // The whole name must match one of the four, so an entry that merely begins with the atlas's
    // name is left out.
    for (const char* suffix : {"-hd.png", "-hd.json", ".png", ".json"})
        if (name == atlas + suffix) return true;
    return false;
}

// Atomic because bundles are unpacked on download workers; it gives each unpacking a folder name
// of its own.
std::atomic<unsigned> unpackSerial{0};

} // namespace

OstreUserDataManager::OstreUserDataManager() {
    // From here on the store adapter answers to this object, which passes what it hears to the
    // current delegate.
    dunmere::DNMIAPAdapter::getInstance()->setDefaultDelegate(this);
    // These registrations last as long as the manager, apart from "hourlyBonusReady", which its
    // handler ends at the first notice.
    center()->addObserver(this, VQ_SEL_OBJECT(OstreUserDataManager::loadWaitScreen), "OstreUserDataManagerLoadWaitScreen",
                          nullptr);
    center()->addObserver(this, VQ_SEL_OBJECT(OstreUserDataManager::loadRedeemScreen),
                          "OstreUserDataManagerRedeemCurrency", nullptr);
    center()->addObserver(this, VQ_SEL_OBJECT(OstreUserDataManager::onHourlyBonusCollected), "hourlyBonusReady",
                          nullptr);
    center()->addObserver(this, VQ_SEL_OBJECT(OstreUserDataManager::achievementAssetsInstalled), kInstalled, nullptr);
    center()->addObserver(this, VQ_SEL_OBJECT(OstreUserDataManager::achievementAssetsFailed), kInstallFailed, nullptr);
    center()->addObserver(this, VQ_SEL_OBJECT(OstreUserDataManager::userDefaultsNotWritten),
                          dunmere::DNMUserDefaults::kWriteFailedNotification, nullptr);
}

void OstreUserDataManager::userDefaultsNotWritten(platform::Object*) {
    dunmere::EngineUtils::GetInstance()->getScreenManager()->AddScreen(new vqr::DeviceFullPopUpScreen());
}

OstreUserDataManager::~OstreUserDataManager() {
    // Observers go first, so that no notification reaches a manager whose objects are already
    // released.
    center()->removeObserver(this);
    if (assetDownloader_) assetDownloader_->release();
    if (userObject_) userObject_->release();
}

OstreUserDataManager* OstreUserDataManager::getInstance() {
    // The instance is returned once its User is in place, so the methods use userObject_ without a
    // null check. Neither constructor may call getInstance(), because re-entering the
    // initialization of a static is undefined.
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
    // Retained before the old user is released, so that a user held by the old one alone survives
    // the swap.
    if (user) user->retain();
    if (userObject_) userObject_->release();
    userObject_ = user;
}

// ---- Identity

std::string OstreUserDataManager::formatIdForServerCall(const std::string& id) {
    // The user id "123" becomes "bis_123"; a player without one goes by the unique game id, with
    // no prefix. The blob, custom-data and coin calls use this form, while playerId() gives the
    // bare id for the bonus calls.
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
    // "EMPTY" is the fallback for a missing entry, so a comparison with it tells an absent value
    // from a stored one.
    std::string stored = misc->GetString("uniqueGameID", "EMPTY");
    std::string vendorNow = misc->GetIdentifierForVendor();
    std::string advertisingNow = misc->GetAdvertisingIdentifier();
    if (stored != "EMPTY") {
        // The stored game id is used without a server call while both device identifiers equal the
        // saved ones. If either has changed, the new ones are saved and the server is asked.
        if (misc->GetString("vendorID", "EMPTY") == vendorNow && misc->GetString("advertiserID", "EMPTY") == advertisingNow) {
            userObject_->setUniqueGameID(stored);
            vqr::PreLoadingScreen::reportCompleted();
            return;
        }
        misc->SaveString("vendorID", vendorNow);
        misc->SaveString("advertiserID", advertisingNow);
    }
    std::string oldGuest = misc->GetString("oldGuestID", "EMPTY");
    // An absent value goes out as an empty string, because the parameters carry no names: the
    // login id must stay second even for a player without an old guest id.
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
    // Checked before anything is saved, so that a bad reply cannot replace the stored id with an
    // empty one.
    if (id.empty()) {
        platform::logTag("DNM", "User.getGameId reply without \"data\".\"id\"; refused");
        return getGameIdFromServerFailed(nullptr);
    }
    // Stored as well as set, so that the next start can skip the server call while the device
    // identifiers match.
    dunmere::MiscAdapter::GetInstance()->SaveString("uniqueGameID", id);
    userObject_->setUniqueGameID(id);
    vqr::PreLoadingScreen::reportCompleted();
}

void OstreUserDataManager::getGameIdFromServerFailed(platform::Object*) { vqr::PreLoadingScreen::reportFailed(); }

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
    vqr::PreLoadingScreen::reportCompleted();
}

void OstreUserDataManager::syncWithFbFailed(platform::Object*) {
    vqr::PreLoadingScreen::reportFailed();
    platform::log("syncWithFbFailedddddddddddddddddd");
}

// ---- The blob and custom data

void OstreUserDataManager::getUserDataFromServer() {
    std::string serverId = formatIdForServerCall(userObject_->getUserID());
    dunmere::JSONRPCClient::CallServerMethodWithParams(
        this, VQ_SEL_OBJECT(OstreUserDataManager::getUserDataToServerSuccess), this,
        VQ_SEL_OBJECT(OstreUserDataManager::getUserDataToServerFailed), "User.getData", serverId, "__null__");
    OstreGameData* data = OstreGameData::getInstance();
    // Passing true makes a failure of either bonus call reach the start-up screen. Their successes
    // report nothing to it, so the step's completion comes from the blob's reply.
    data->getServerTimeForDailyBonus(true);
    data->getServerTimeForHourlyBonus(true);
}

void OstreUserDataManager::GetUserDataFromServer() {
    OstreUserDataManager* m = getInstance();
    // The static entry points check getCanSyncData(); the member functions behind them do not, so
    // a direct call goes out regardless.
    if (m->userObject_->getCanSyncData()) m->getUserDataFromServer();
}

void OstreUserDataManager::getUserDataToServerSuccess(platform::Object* result) {
    platform::Dictionary* user = ReplyFields::dictionary(result, "user");
    if (!user) {  // not "no data": the player's balance must not be wiped
        platform::logTag("DNM", "User.getData reply without a \"user\" object; refused");
        return getUserDataToServerFailed(nullptr);
    }
    // An empty "user" object is a valid answer and gives the default data, unlike a missing one,
    // which was refused above.
    if (user->count() > 0) userObject_->setToUserData(user);
    else userObject_->setToDefault(platform::Dictionary::create());
    vqr::PreLoadingScreen::reportCompleted();
}

void OstreUserDataManager::getUserDataToServerFailed(platform::Object*) { vqr::PreLoadingScreen::reportFailed(); }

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
    // Key "tier" with value "7" goes out as {"tier": {"Value": {"S": "7"}}}. The encoded
    // dictionary belongs to this method, hence the release once its text exists.
    platform::Dictionary* typed = DynamoDBParser::encode(pair);
    std::string json = dunmere::DNMJSONParser::GetJsonString(typed);
    typed->release();
    // An empty id addresses the data to the current unique game id.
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
    // A sync reports only what is on disk.
    if (!defaults()->isWritten()) return defaults()->whenWritten(AddCoinsAndXpToServer, "User.addCoinAndXp");
    // After a wait for the disk the function starts over, so the permission to sync is checked at
    // that later moment.
    OstreUserDataManager* m = getInstance();
    if (m->userObject_->getCanSyncData()) m->addCoinsAndXpToServer();
}

namespace {

// The unconfirmed sync in the user defaults: its id, coin delta, experience
// and the balance it was taken from. Empty once the server confirmed it.
constexpr const char* kPendingSync = "pendingCoinSync";
// Token and counter together form a sync's id. The token is made once and kept; the counter grows
// by one with each new sync and stays put for a repeated one.
constexpr const char* kSyncToken = "coinSyncToken";
constexpr const char* kSyncCounter = "coinSyncCounter";

platform::Dictionary* pendingSync() {
    auto* sync = dynamic_cast<platform::Dictionary*>(defaults()->getObject(kPendingSync));
    // An entry without an id counts as none, which is how the empty dictionary written at a
    // confirmation reads.
    return sync && !ReplyFields::text(sync, "id").empty() ? sync : nullptr;
}

int syncInt(platform::Dictionary* sync, const char* key) {
    auto* v = dynamic_cast<platform::String*>(sync->objectForKey(key));
    return v ? v->intValue() : 0;
}

// A random token of 16 hexadecimal digits that tells this install's syncs from another's.
std::string freshSyncToken() {
    std::random_device device;
    std::uniform_int_distribution<unsigned> hex(0, 15);
    std::string token;
    // Each draw from 0 to 15 picks one digit, so the token carries 64 random bits.
    for (int i = 0; i < 16; ++i) token += "0123456789abcdef"[hex(device)];
    return token;
}

} // namespace

// Takes a sync, stores it and sends it once it is on disk. One is under way at a time:
// syncInFlight_ goes up before the call is queued and comes down with either reply.
void OstreUserDataManager::addCoinsAndXpToServer() {
    if (syncInFlight_) {  // its reply settles what it carries; the rest waits for the next sync
        platform::logTag("DNM", "User.addCoinAndXp on its way; this sync waits for the next");
        // One held by a failed write is written again, so a disk with room sends it.
        if (syncAwaitsWrite_) defaults()->synchronize();
        return;
    }
    // An unconfirmed sync goes again as it was; otherwise a new one takes what is unsynced now.
    auto* values = new platform::Dictionary();
    platform::Dictionary* sync = pendingSync();
    if (sync) {
        // Either branch leaves one reference of ours on the sync, dropped below once its figures
        // are read; the copy matches the new object of the other branch.
        sync = static_cast<platform::Dictionary*>(sync->copy());
    } else {
        std::string token = defaults()->getString(kSyncToken);
        // The first sync of an install makes the token. With "0123456789abcdef" and no counter
        // stored yet, the id becomes "0123456789abcdef-1".
        if (token.empty()) token = freshSyncToken();
        const int counter = defaults()->getInt(kSyncCounter) + 1;
        const int total = userObject_->getTotalCoins();
        sync = new platform::Dictionary();
        sync->setObject(dunmere::DNMString::createWithString(token + "-" + std::to_string(counter)), "id");
        // With 1200 coins now and 1000 at the last confirmed sync the delta is 200; after spending
        // it is negative. "total" records the 1200, so that the reply handler can tell what
        // changed since.
        sync->setObject(dunmere::DNMString::createWithInt(total - userObject_->getSyncedCoins()), "coins");
        sync->setObject(dunmere::DNMString::createWithInt(defaults()->getInt("totalXpToSync")), "xp");
        sync->setObject(dunmere::DNMString::createWithInt(total), "total");
        // Token and counter join the write that holds the sync, so a kill cannot leave a stored
        // sync whose number would be given out again.
        values->setObject(dunmere::DNMString::createWithString(token), kSyncToken);
        values->setObject(dunmere::DNMString::createWithInt(counter), kSyncCounter);
    }
    values->setObject(sync, kPendingSync);
    // True means that the defaults took the values; the disk may follow later, which whenWritten()
    // below waits for.
    const bool stored = defaults()->setObjectsAndSynchronize(values);
    values->release();
    // Read back from the entry, new or repeated, so that what is sent equals what is stored.
    const std::string syncId = ReplyFields::text(sync, "id");
    const int delta = syncInt(sync, "coins");
    const int xp = syncInt(sync, "xp");
    sync->release();
    if (!stored) {
        platform::logTag("DNM", "User.addCoinAndXp not sent: the user defaults could not be written");
        return;
    }
    // Only what is on disk is sent, so a retry after a kill carries the same id
    // and figures: the call waits for the write (on a full disk, the next one
    // that succeeds).
    syncInFlight_ = true;
    // Tells a sync held up by the disk from one on the network: for the first, another sync
    // attempt asks for the write again.
    syncAwaitsWrite_ = true;
    const std::string serverId = formatIdForServerCall(userObject_->getUserID());
    // The figures and the server id are captured by value, since the call may run after this
    // method has returned.
    defaults()->whenWritten(
        [this, serverId, syncId, delta, xp] {
            syncAwaitsWrite_ = false;
            dunmere::JSONRPCClient::CallServerMethodWithParams(
                this, VQ_SEL_OBJECT(OstreUserDataManager::getAddCoinsToServerSuccess), this,
                VQ_SEL_OBJECT(OstreUserDataManager::getAddCoinsToServerFailed), "User.addCoinAndXp", serverId,
                std::to_string(delta), std::to_string(xp), syncId, "__null__");
        },
        "User.addCoinAndXp sent");
}

void OstreUserDataManager::getAddCoinsToServerSuccess(platform::Object* result) {
    auto* reply = dynamic_cast<platform::Dictionary*>(result);
    int coins = 0, xp = 0;
    // Both members must be exact integers before anything changes. A refused reply leaves the
    // pending sync stored, so the next attempt sends it again under the same id.
    if (!ReplyFields::exactInt(reply, "coins", coins) || !ReplyFields::exactInt(reply, "xp", xp)) {
        platform::logTag("DNM", "User.addCoinAndXp reply without integer \"coins\" and \"xp\"; nothing moves");
        return getAddCoinsToServerFailed(nullptr);
    }
    syncInFlight_ = false;
    platform::Dictionary* sync = pendingSync();
    if (!sync) {
        platform::logTag("DNM", "User.addCoinAndXp confirmed with no sync pending; nothing moves");
        return;
    }
    // Experience earned while the call was on its way stays pending, and the
    // balance is the server's plus what changed here since the sync was taken.
    const int pendingXp = defaults()->getInt("totalXpToSync") - syncInt(sync, "xp");
    // If the sync was taken at 1200 coins and 1250 are held now, 50 are unsent, and a server
    // balance of 1500 makes 1550. The 64-bit type keeps the subtraction and the sum from
    // overflowing before clampToInt() limits the result.
    const std::int64_t unsent = std::int64_t{userObject_->getTotalCoins()} - syncInt(sync, "total");
    const int balance = clampToInt(coins + unsent);
    // Strictly more: with the threshold at 50, an experience of 50 changes nothing and 51 turns
    // the offer wall on. This handler does not turn it off again.
    const bool offerWall = OstreGameData::getInstance()->getXpToActivateOfferwall() < xp;
    // The confirmation in one write: the sync gone with what it settled.
    auto* values = new platform::Dictionary();
    // An empty dictionary takes the place of the sync, and pendingSync() reads it as none.
    values->setObject(platform::Dictionary::create(), kPendingSync);
    // With 30 experience in the sync and 45 by the time of the reply, 15 stay pending; a
    // difference below 0 is stored as 0.
    values->setObject(dunmere::DNMString::createWithInt(pendingXp > 0 ? pendingXp : 0), "totalXpToSync");
    values->setObject(dunmere::DNMString::createWithInt(balance), "totalCoins");
    if (balance == coins) values->setObject(dunmere::DNMString::createWithInt(2), "syncedFrom");
    if (offerWall) values->setObject(dunmere::DNMString::createWithBool(true), "isOfferWallEnabled");
    if (!defaults()->setObjectsAndSynchronize(values))
        platform::logTag("DNM", "User.addCoinAndXp confirmed, but the user defaults could not be written");
    values->release();
    userObject_->setXp(xp);
    // The server's figure, not the new balance, becomes the base of the next delta: with 1550 held
    // and 1500 confirmed, the next sync carries the 50 still unsent.
    userObject_->setSyncedCoins(coins);
    if (offerWall) center()->postNotification("BuyPopUpScreenSetUpOfferWallNotif");
    if (balance != userObject_->getTotalCoins()) {
        userObject_->setTotalCoins(balance);
        center()->postNotification("RefreshGameDatas");
    }
}

// The stored sync is left in place; lowering the flag lets the next attempt repeat it.
void OstreUserDataManager::getAddCoinsToServerFailed(platform::Object*) { syncInFlight_ = false; }

// ---- Notifications

void OstreUserDataManager::loadWaitScreen(platform::Object* object) {
    // One waiting screen at a time: a second notice leaves the first one up and does not read its
    // flag.
    if (hideWaitingScreen_ || waitingScreen_) return;
    waitingScreen_ = new vqr::WaitingScreen();
    waitingScreen_->retain();  // ours, beside the stack's, so a refused or removed screen never dangles
    dunmere::EngineUtils::GetInstance()->getScreenManager()->AddScreen(waitingScreen_);
    auto* flag = dynamic_cast<dunmere::DNMString*>(object);
    // A false flag means that a purchase is under way. A notice without an object, as from
    // ProductRequestPosted(), keeps the plain waiting state.
    if (flag && !flag->boolValue()) waitingScreen_->SetStatusPurchasing();
}

void OstreUserDataManager::loadRedeemScreen(platform::Object* object) {
    auto* text = dynamic_cast<platform::String*>(object);
    int coins = 0;
    // The amount arrives as text with a notification, so it is parsed strictly, and a refused text
    // credits nothing.
    if (!text || !positiveAmount(text->getString(), coins)) {
        platform::logTag("DNM", "offer-wall amount \"%s\" is not a positive whole number; refused",
                         text ? text->getCString() : "");
        return;
    }
    addOfferWallCoins(coins);
}

void OstreUserDataManager::addOfferWallCoins(int coins) {
    // Tested here as well, because this function can be called without the text check of
    // loadRedeemScreen().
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
    // The name comes from the game data and becomes a file in the documents folder, so it must be
    // one plain name without separators. Refusing a leading dot also keeps downloads apart from
    // the ".achievements-" folders of installBundle().
    if (fileName.empty() || fileName == "." || fileName == ".." || fileName[0] == '.') return false;
    for (char c : fileName)
        if (c == '/' || c == '\\' || c == '\0') return false;
    // These files hold the app's own state; a download of the same name would delete the file
    // first and then take its place.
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
        // The batch is set up in full before the first download starts, since a worker may finish
        // at once and count itself in. The lock ends with this block because the callbacks take
        // the same one.
        std::lock_guard<std::mutex> lock(batchLock_);
        batchRows_ = static_cast<int>(wanted.size());
        batchArrived_ = 0;
        // A refused row fails the batch in advance: with 5 rows and 4 usable names the 4 files are
        // still fetched, but the batch ends as failed.
        batchFailed_ = wanted.size() != rows->count();
        batchHasBundle_ = false;
        // Noted now, so that the version recorded after the install is the one these downloads
        // were started for.
        batchVersion_ = vqr::GlobalsUtils::getInstance()->getAchievementVersionNumber();
        for (const Row& r : wanted)
            if (r.fileName == kAchievementBundle) batchHasBundle_ = true;
    }
    // Without a download no callback would reach finishBatch(), so the failure is posted here.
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
    // The member holds the latest downloader; replacing it gives up our reference to the one
    // before, which may still be running.
    if (assetDownloader_) assetDownloader_->release();
    assetDownloader_ = downloader;  // the worker holds its own reference while it runs
    downloader->StartDownload(url.c_str(), path.c_str());
}

void OstreUserDataManager::DownloadCompleted(const std::string&) {
    platform::log("Download Completed");
    // Comes from a download worker, so the global count and the batch change under the lock, and
    // finishBatch() relies on its caller holding it.
    std::lock_guard<std::mutex> lock(batchLock_);
    vqr::GlobalsUtils* globals = vqr::GlobalsUtils::getInstance();
    globals->setAchievementAssetsCount(globals->getAchievementAssetsCount() + 1);
    ++batchArrived_;
    finishBatch();
}

void OstreUserDataManager::DownloadFailed(const std::string&) {
    platform::log("Download Failed");
    std::lock_guard<std::mutex> lock(batchLock_);
    // A failed file counts as arrived too, or the batch would never reach its full number; the
    // flag decides the outcome.
    ++batchArrived_;
    batchFailed_ = true;
    finishBatch();
}

void OstreUserDataManager::finishBatch() {
    // The last arrival alone passes: with 3 rows the first two return here.
    if (batchArrived_ != batchRows_) return;
    // A batch that has failed unpacks nothing, and one without the bundle succeeds without an
    // install.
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
    // Lies within the documents folder, so the renames below move files inside one tree instead of
    // copying them.
    const fs::path staging = documents / (".achievements-" + std::to_string(++unpackSerial));
    std::error_code ec;
    // The serial starts over with the process, so a folder of this name may be left from an
    // interrupted run.
    fs::remove_all(staging, ec);
    bool ok = dunmere::DNMFileSaverAdapter::ExtractFilesIn(zip, staging.string());
    int taken = 0;
    if (ok) {
        // An error while opening or advancing goes to ec and ends the loop; the test after it
        // turns that into a failure.
        for (fs::directory_iterator it(staging, ec), end; !ec && it != end; it.increment(ec)) {
            std::string name = it->path().filename().string();
            // Other entries, folders included, stay in the staging folder and are removed with it;
            // they do not fail the install.
            if (!it->is_regular_file() || !isAtlasFile(name)) {
                platform::logTag("DNM", "achievement bundle entry \"%s\" is not the atlas's; left out", name.c_str());
                continue;
            }
            // Takes the place of an atlas file that an earlier install left under the same name.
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
    // Reached after success and failure alike, so neither the folder nor the bundle is kept after
    // the attempt.
    fs::remove_all(staging, ec);
    dunmere::DNMFileSaverAdapter::RemoveFileInDocuments(kAchievementBundle);
    return ok;
}

void OstreUserDataManager::achievementAssetsInstalled(platform::Object* version) {
    auto* v = dynamic_cast<platform::String*>(version);
    // Recorded once the files are in place; OstreGameData::getGameConfigSuccess() later compares
    // it with the announced version. It travels as text, and a missing one is stored as 0.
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

namespace ostrelune {

// ---- The store

namespace {

// Maps each credited order id to a flag: false means credited but not yet reported, true means
// reported. An absent id is a new purchase.
constexpr const char* kCreditedOrders = "creditedOrderIds";
constexpr const char* kScratchPack = "scratcherspack_1";

// Links a product to the two names under which its failed purchase is reported: a custom event and
// a label for the in-house tracker.
struct FailureRow {
    const char* productId;
    const char* customEvent;
    const char* label;
};

const FailureRow kFailureRows[] = {
    {"coinpack1", "coin_pack_1_purchase_fail", "pack_1_purchase_fail"},
    {"coinpack2", "coin_pack2_purchase_fail", "pack_2_purchase_fail"},
    {"coinpack3", "coin_pack_3_purchase_fail", "pack_3_purchase_fail"},
    {"coinpack4", "coin_pack_4_purchase_fail", "pack_4_purchase_fail"},
    {"coinpack5", "coin_pack_5_purchase_fail", "pack_5_purchase_fail"},
    {"bonuspack1", "bonus_pack_1_purchase_fail", "bonus_1_purchase_fail"},
    {"bonuspack2", "bonus_pack_2_purchase_fail", "bonus_2_purchase_fail"},
    {"bonuspack3", "bonus_pack_3_purchase_fail", "bonus_3_purchase_fail"},
    {"bonuspack4", "bonus_pack_4_purchase_fail", "bonus_4_purchase_fail"},
    {"bonuspack5", "bonus_pack_5_purchase_fail", "bonus_5_purchase_fail"},
    {"scratcherspack_1", "scratchers_pack_purchase_fail", "scratchers_pack_purchase_fail"},
};

struct BalanceRow {
    int upTo;  // the range's top, inclusive
    const char* key;
    // True when the exact total also goes to the in-house tracker.
    bool inHouse;
};

// Rows must stay in ascending order, because the first one whose top is not below the total is
// taken: 5000 gives "501_5000_remain" and 5001 gives "5001_10000_remain".
const BalanceRow kBalanceRows[] = {
    {500, "0_500_remain", true},
    {5000, "501_5000_remain", false},
    {10000, "5001_10000_remain", true},
    {20000, "10001_20000_remain", false},
    {30000, "20001_30000_remain", false},
    {50000, "30001_50000_remain", true},
    {100000, "50001_100000_remain", true},
    {500000, "100001_500000_remain", true},
    {1000000, "500001_1000000_remain", false},
    {10000000, "1000001_10000000_remain", true},
};

void trackInhouse(const std::string& category, const std::string& action, const std::string& label,
                  const std::string& value) {
    dunmere::OstreAnalyticsManager::Initialize();
    dunmere::OstreAnalyticsManager::TrackInhouse(category, action, label, value);
}

void logBalanceEvent(int total) {
    // Totals below 0 cannot be held; "any other total" is above the last range.
    for (const BalanceRow& row : kBalanceRows) {
        if (total <= row.upTo) {
            vqr::EventLoger::logCustomEvent(row.key);
            if (row.inHouse) trackInhouse("economy_purchase", "chips", row.key, std::to_string(total));
            return;
        }
    }
    // Reached from 10000001 on; a total of exactly 10000000 still falls in the last row.
    vqr::EventLoger::logCustomEvent("10000000_or_greater_remain");
}

// The first of the game data's packages with the id; the examined ones traced to standard output.
CoinPackageVO* packageFor(const std::string& productId, bool trace) {
    // The packages are built anew at each call and autoreleased, so a caller that keeps the result
    // for later must retain it, as reportSale() does.
    platform::Array* packages = OstreGameData::getInstance()->getCoinPackages();
    if (!packages) return nullptr;
    for (std::size_t i = 0; i < packages->count(); ++i) {
        auto* package = dynamic_cast<CoinPackageVO*>(packages->objectAtIndex(i));
        if (!package) continue;
        if (trace) std::printf("\n Object ID  %s\n ProductIdentifier %s", package->getId().c_str(), productId.c_str());
        if (package->getId() == productId) return package;
    }
    return nullptr;
}

// The stored order entries (order id -> reported flag); null when none.
platform::Dictionary* creditedOrders() { return dynamic_cast<platform::Dictionary*>(defaults()->getObject(kCreditedOrders)); }

std::string logId(dunmere::DNMPaymentTransaction* t) { return dunmere::DNMPaymentTransaction::logId(t->orderId()); }

} // namespace

bool OstreUserDataManager::isOrderCredited(const std::string& orderId) {
    platform::Dictionary* orders = creditedOrders();
    // The entry's presence is what counts, whatever its flag, so an order stays credited whether
    // or not its sale has been reported.
    return !orderId.empty() && orders && orders->objectForKey(orderId);
}

bool OstreUserDataManager::isOrderReported(const std::string& orderId) {
    platform::Dictionary* orders = creditedOrders();
    auto* flag = orders ? dynamic_cast<platform::String*>(orders->objectForKey(orderId)) : nullptr;
    // False covers both an unknown order and a credited one not yet reported, so callers ask
    // isOrderCredited() first.
    return flag && flag->boolValue();
}

// Credits an order at most once: its id is looked up first and stored in the same write as the new
// balance, so neither can be kept without the other. True means that the defaults took the credit,
// which may reach the disk later.
bool OstreUserDataManager::creditPurchase(dunmere::DNMPaymentTransaction* transaction, int coins) {
    // Without an id, a second delivery could not be told from the first.
    if (!transaction || transaction->orderId().empty()) {
        platform::logTag("DNM", "a purchase without an order id is not credited");
        return false;
    }
    const std::string orderId = transaction->orderId();
    if (isOrderCredited(orderId)) {
        platform::logTag("DNM", "order %s is credited already", logId(transaction).c_str());
        return false;
    }
    // A negative amount becomes 0, so the order is still recorded. The sum below is made in 64
    // bits and capped: 2147483000 plus 1000 gives 2147483647.
    if (coins < 0) coins = 0;
    const int balance = clampToInt(std::int64_t{userObject_->getTotalCoins()} + coins);
    // The whole credit in one write: the balance, the card, the order id.
    platform::Dictionary* known = creditedOrders();
    // A copy is extended, so the stored set stays as it was if the write is refused.
    auto* orders = known ? static_cast<platform::Dictionary*>(known->copy()) : new platform::Dictionary();
    orders->setObject(dunmere::DNMString::createWithBool(false), orderId);
    auto* values = new platform::Dictionary();
    values->setObject(orders, kCreditedOrders);
    orders->release();
    values->setObject(dunmere::DNMString::createWithInt(balance), "totalCoins");
    if (coins > 0) values->setObject(dunmere::DNMString::createWithInt(1), "syncedFrom");
    // The pending entry goes with the credit, so callers that need its amount call
    // PendingPurchase::find() before they come here.
    dunmere::PendingPurchase::dropInto(values, transaction->productId());
    if (transaction->productId() == kScratchPack) {
        // A reset time of 0 lies in the past, so the daily bonus is due at once; the flag below
        // makes DailyBonusReadSuccess() keep it due when the server answers.
        values->setObject(dunmere::DNMString::createWithDouble(0), "dailyBonusResetTime");
        values->setObject(dunmere::DNMString::createWithBool(true), "ScratchScreenPurchasedActive");
    }
    const bool stored = defaults()->setObjectsAndSynchronize(values);
    values->release();
    if (!stored) {
        platform::logTag("DNM", "order %s not credited: the user defaults refused it", logId(transaction).c_str());
        return false;
    }
    // Until its write completes (a full disk: the next one that does), the
    // store keeps the purchase and nothing of it is synced or reported.
    userObject_->setTotalCoins(balance);
    platform::logTag("DNM", "order %s of %s credited: %d coins", logId(transaction).c_str(),
                     transaction->productId().c_str(), coins);
    center()->postNotification("RefreshGameDatas");
    // Skipped for 0 coins, as with the scratch pack, since the balance has not moved.
    if (coins > 0) userObject_->SyncCoins();
    return true;
}

void OstreUserDataManager::reportSale(dunmere::DNMPaymentTransaction* transaction, CoinPackageVO* package,
                                      bool monetization) {
    const std::string orderId = transaction->orderId();
    // An order whose credit was refused must not count as a sale, and a reported one must not
    // count twice.
    if (!isOrderCredited(orderId) || isOrderReported(orderId)) return;
    if (!defaults()->isWritten()) {  // reported once its credit is on disk
        // Both objects are retained because the callback may run after this call has ended, when
        // an autoreleased package would be gone; the callback gives both references back.
        transaction->retain();
        package->retain();
        // Its credit is on disk when this runs, whatever was changed since:
        // the sale is recorded then, before the store is told to consume it.
        defaults()->whenWritten(
            [this, transaction, package, monetization] {
                recordSale(transaction, package, monetization);
                transaction->release();
                package->release();
            },
            "sale " + orderId);
        return;
    }
    recordSale(transaction, package, monetization);
}

void OstreUserDataManager::recordSale(dunmere::DNMPaymentTransaction* transaction, CoinPackageVO* package,
                                      bool monetization) {
    const std::string orderId = transaction->orderId();
    // Asked again because two answers for one order may each have queued a callback; the second
    // finds the sale reported and stops.
    if (!isOrderCredited(orderId) || isOrderReported(orderId)) return;
    const std::string productId = transaction->productId();
    const double dollars = package->getDollarValue();
    vqr::EventLoger::logRevenue(productId, package->getTitle(), dollars, orderId);
    userObject_->addUserSegment("monitization_on_coins", static_cast<float>(dollars));
    vqr::HasoffersAdapter::GetInstance()->TrackRevenue(static_cast<float>(dollars));
    if (monetization) trackInhouse("Monetization", "transaction", "Item_purchase", productId);
    // The queued reports reach the disk before the sale counts as reported.
    dunmere::DNMInHouseAnalytics::GetInStance()->FlushQueueFile();
    // Not null here, as the order was found in the stored set above.
    auto* orders = static_cast<platform::Dictionary*>(creditedOrders()->copy());
    orders->setObject(dunmere::DNMString::createWithBool(true), orderId);
    auto* values = new platform::Dictionary();
    values->setObject(orders, kCreditedOrders);
    orders->release();
    // On disk before the store is told to consume it, so that a kill then
    // does not report the sale again at the next start.
    if (defaults()->setObjectsAndSynchronize(values)) defaults()->flush();
    values->release();
}

// Leads a paid order to its credit and its report. An order credited before is at most reported; a
// new one goes by product: the scratch pack, a Double-or-Nothing pack or a coin pack. A return
// without a credit leaves the order unrecorded, so a later delivery counts as new.
void OstreUserDataManager::PurchaseSucceeded(dunmere::DNMPaymentTransaction* transaction) {
    // Done before the null check, so that an answer without a transaction still takes the waiting
    // screen down.
    removeWaitingScreen();
    if (!transaction) return;
    const std::string productId = transaction->productId();
    dunmere::IAPDefaultPurchaseResponse* listener = dunmere::DNMIAPAdapter::getInstance()->getDelegate();
    const bool scratch = productId == kScratchPack;
    CoinPackageVO* package = nullptr;
    if (isOrderCredited(transaction->orderId())) {
        // Back after a kill, or answered twice: only an unreported sale is reported now.
        platform::logTag("DNM", "order %s was credited before; it is only consumed", logId(transaction).c_str());
        // The scratch pack is kept out of the monetization event, as in its first report below.
        if ((package = packageFor(productId, false))) reportSale(transaction, package, !scratch);
        return;
    }
    if (scratch) {
        package = packageFor(productId, false);
        if (!package) {
            platform::logTag("DNM", "no coin package \"%s\"; the purchase stays with the store", productId.c_str());
            return;
        }
        vqr::GlobalsUtils::getInstance()->setIsNeedToShowBuyScreenForDailyBonus(true);
        // Adds no coins but stores the order id and the bonus reset. It comes before
        // "CheckForBonusStatus", so that observers find the bonus due.
        creditPurchase(transaction, 0);
        center()->postNotification("CheckForBonusStatus");
        center()->postNotification("OneTimeScratherLoad");
        reportSale(transaction, package, false);
        return;
    }
    const int total = userObject_->getTotalCoins();
    platform::logTag("DNM", "getUserObject()->getTotalCoins() : %d", total);
    // Logged before any credit, so the event tells what the player had left when buying: 300 coins
    // give "0_500_remain".
    logBalanceEvent(total);
    package = packageFor(productId, true);
    std::fflush(stdout);
    bool doublePack = false;
    for (int n = 1; n <= 12; ++n) {
        char id[16];
        // Two digits, so 3 gives "donpack_03" and 12 gives "donpack_12"; ten characters and the
        // terminator fit in 16.
        std::snprintf(id, sizeof id, "donpack_%02d", n);
        platform::logTag("DNM", "The Pack Id   %s", id);
        if (productId == id) {
            doublePack = true;
            center()->postNotification("DonPackPurchaseSuccess");
            platform::logTag("DNM", "DonPackPurchaseSuccess");
        }
    }
    if (doublePack) {
        if (listener) listener->PurchaseSucceeded(transaction);
        // The play-again offer delivers the pack. With none waiting (a kill,
        // or the offer gone) the pot it was bought for is paid out; without
        // a pot known the purchase stays with the store.
        if (!center()->hasObservers("DonPackPurchaseSuccess")) {
            int pot = 0;
            if (!dunmere::PendingPurchase::find(productId, pot)) {
                platform::logTag("DNM", "no Double-or-Nothing offer waits for \"%s\"; the purchase stays with the store",
                                 productId.c_str());
                return;
            }
            platform::logTag("DNM", "no Double-or-Nothing offer waits for \"%s\"; its pot of %d is paid",
                             productId.c_str(), pot);
            creditPurchase(transaction, pot);
        } else {
            // The waiting offer delivers the pack, so no coins are added here. The call still
            // records the order id, without which reportSale() would do nothing.
            creditPurchase(transaction, 0);
        }
        if (package) reportSale(transaction, package, true);
        return;
    }
    if (!package) {
        platform::logTag("DNM", "no coin package \"%s\"; the purchase stays with the store", productId.c_str());
        if (listener) listener->PurchaseSucceeded(transaction);
        return;
    }
    if (listener) {
        listener->PurchaseSucceeded(transaction);  // the screen credits through creditPurchase
        // If the screen did not credit the order, reportSale() returns at its first check.
        reportSale(transaction, package, true);
        return;
    }
    if (creditPackageHere(transaction, package)) reportSale(transaction, package, true);
}

bool OstreUserDataManager::creditPackageHere(dunmere::DNMPaymentTransaction* transaction, CoinPackageVO* package) {
    if (!package) return false;
    // What the screen that bought it would have credited, when it said.
    int value = package->getValue();
    // Starts from the package's own amount, which a pending entry replaces: a pack of 1000 with
    // 1500 noted credits 1500. This must precede creditPurchase(), whose write drops the entry.
    dunmere::PendingPurchase::find(transaction->productId(), value);
    // A refused or repeated credit opens no pop-up and counts no event.
    if (!creditPurchase(transaction, value)) return false;
    dunmere::EngineUtils::GetInstance()->getScreenManager()->AddScreen(new vqr::BuyBonusSuccessPopUpScreen(package));
    // Reported after the write, so that a credit lost with an unfinished write is not counted;
    // value is captured by copy for the later run.
    defaults()->whenWritten([value] {
        dunmere::GoogleAnalyticsAdapter::logGAEvent("economy", "source", "Item_purchase", value);
        trackInhouse("economy", "source", "Item_purchase", std::to_string(value));
    });
    return true;
}

bool OstreUserDataManager::creditOtherPurchase(dunmere::DNMPaymentTransaction* transaction) {
    // A null transaction is accepted and, like an unknown product, credits nothing.
    CoinPackageVO* package = transaction ? packageFor(transaction->productId(), false) : nullptr;
    if (!package) {
        platform::logTag("DNM", "no coin package \"%s\": nothing credited",
                         transaction ? transaction->productId().c_str() : "");
        return false;
    }
    return creditPackageHere(transaction, package);
}

void OstreUserDataManager::ProductRequestPosted() {
    center()->postNotification("OstreUserDataManagerLoadWaitScreen");
    if (auto* l = dunmere::DNMIAPAdapter::getInstance()->getDelegate()) l->ProductRequestPosted();
}

void OstreUserDataManager::ProductRequestCompleted() {
    // Only a start-up screen that runs hears of it; none is made for it.
    vqr::PreLoadingScreen::reportCompleted();
    removeWaitingScreen();
    if (auto* l = dunmere::DNMIAPAdapter::getInstance()->getDelegate()) l->ProductRequestCompleted();
}

void OstreUserDataManager::ProductRequestFaild() {
    vqr::PreLoadingScreen::reportFailed();
    removeWaitingScreen();
    if (auto* l = dunmere::DNMIAPAdapter::getInstance()->getDelegate()) l->ProductRequestFaild();
}

void OstreUserDataManager::ProductPurchasing() {
    center()->postNotification("OstreUserDataManagerLoadWaitScreen", dunmere::DNMString::createWithBool(false));
    // If a waiting screen was up already, loadWaitScreen() returned before it read the flag, so
    // the status is set here as well.
    if (waitingScreen_) waitingScreen_->SetStatusPurchasing();
    if (auto* l = dunmere::DNMIAPAdapter::getInstance()->getDelegate()) l->ProductPurchasing();
}

void OstreUserDataManager::completeTransaction(dunmere::DNMPaymentTransaction* transaction) {
    if (auto* l = dunmere::DNMIAPAdapter::getInstance()->getDelegate()) l->completeTransaction(transaction);
    // The listener may hear of the purchase twice, here and through the line above, but the order
    // id lets it be credited once.
    PurchaseSucceeded(transaction);
}

void OstreUserDataManager::restoreTransaction(dunmere::DNMPaymentTransaction* transaction) {
    // A restored transaction is passed on and credits nothing here.
    if (auto* l = dunmere::DNMIAPAdapter::getInstance()->getDelegate()) l->restoreTransaction(transaction);
}

// Accepts null, which is how a timed-out purchase arrives: the listener and the pop-up still hear
// of it, while the report at the end needs a product id.
void OstreUserDataManager::failedTransaction(dunmere::DNMPaymentTransaction* transaction) {
    removeWaitingScreen();
    if (auto* l = dunmere::DNMIAPAdapter::getInstance()->getDelegate()) l->failedTransaction(transaction);
    // The class registers for the notification it is about to post; the handler opens the pop-up
    // and ends the registration, so that the next failure starts afresh.
    center()->addObserver(this, VQ_SEL_OBJECT(OstreUserDataManager::PurchaseFailedPopUpScreen),
                          "BuyPopUpScreen::PurchaseFailedPopUpScreen", nullptr);
    center()->postNotification("BuyPopUpScreen::PurchaseFailedPopUpScreen");
    if (!transaction || transaction->productId().empty()) return;
    // The product id must match exactly; a product without a row, such as "donpack_01", ends
    // without an event.
    for (const FailureRow& row : kFailureRows) {
        if (transaction->productId() != row.productId) continue;
        vqr::EventLoger::logCustomEvent(row.customEvent);
        trackInhouse("economy_purchase", "gui_purchase_cart", row.label, std::to_string(userObject_->getTotalCoins()));
        return;
    }
}

void OstreUserDataManager::canceledTransaction(dunmere::DNMPaymentTransaction* transaction) {
    // A cancelled purchase is the player's choice, so it opens no failure pop-up and sends no
    // event.
    removeWaitingScreen();
    if (auto* l = dunmere::DNMIAPAdapter::getInstance()->getDelegate()) l->canceledTransaction(transaction);
}

void OstreUserDataManager::removeWaitingScreen() {
    if (hideWaitingScreen_ || !waitingScreen_) return;
    // The screen exits while our reference still keeps it alive. The pointer is cleared afterwards
    // so that loadWaitScreen() can bring up a new one.
    waitingScreen_->ExitScreen();
    waitingScreen_->release();
    waitingScreen_ = nullptr;
}

void OstreUserDataManager::waitingScreenTimedOut(vqr::WaitingScreen* screen) {
    // Compared with the current screen, so that the timeout of an earlier one changes nothing.
    if (!screen || screen != waitingScreen_) return;
    // Read before the release, after which the screen may be gone.
    const bool purchasing = screen->isPurchasing();
    platform::logTag("DNM", "the store gave no answer in time: the waiting screen goes%s",
                     purchasing ? " and the purchase counts as failed" : "");
    waitingScreen_->ExitScreen();
    waitingScreen_->release();
    waitingScreen_ = nullptr;
    // The pointer is null by now, so the removeWaitingScreen() in there finds nothing to do. A
    // product request that timed out skips this, as no purchase was under way.
    if (purchasing) failedTransaction(nullptr);
}

void OstreUserDataManager::PurchaseFailedPopUpScreen(platform::Object*) {
    dunmere::EngineUtils::GetInstance()->getScreenManager()->AddScreen(new vqr::PurchaseFailedPopUpScreen());
    center()->removeObserver(this, "BuyPopUpScreen::PurchaseFailedPopUpScreen");
}

} // namespace ostrelune
