#pragma once

#include "DNMEngine/network/RemoteDownloaderResponse.h"
#include "platform/Object.h"
#include "store/IAPDefaultPurchaseResponse.h"

#include <mutex>
#include <string>

namespace dunmere {
class DNMPaymentTransaction;
}

namespace vqr {
class WaitingScreen;
}

namespace ostrelune {

class CoinPackageVO;
class RemoteDownloader;
class User;

// The process's one owner of the player (`User`) and of every user-related
// server call: the player's server identity, the Facebook link, the blob,
// custom data and the coin and experience sync; it also credits offer-wall
// coins and installs the achievement assets.
//
// Coins move on the server's confirmation only: one "User.addCoinAndXp" is
// on its way at a time, carrying TotalCoins - SyncedCoins, the pending
// experience and a sync id ("<install token>-<counter>"), all kept in the
// user defaults ("pendingCoinSync") in the write that must succeed before
// the call goes. Until the server confirms it, every sync resends that same
// id, delta and experience (after a failure, a time-out or a restart), and
// what changes meanwhile waits for the next id. The reply's "coins" become
// SyncedCoins and the balance is those plus what changed locally since the
// sync was taken.
//
// Purchases: the manager is the default store listener. Each order id is
// credited once: creditPurchase stores the new balance (and, for the
// scratch-card pack, the re-armed card) with the order id under
// "creditedOrderIds" in one write of the user defaults; an order id already
// stored credits nothing again. A sale is reported (revenue, "Monetization")
// after that write and its entry marked reported, so a sale that comes back
// after a kill is reported only if it was not yet. A play-again pack that
// comes with no offer waiting is paid as the pot saved with it. The consume,
// the sync and the sale's reports wait until that write has completed (a full
// disk: the next one that does); until then the store keeps the purchase.
//
// Threads: everything runs on the GL thread except the download listener's
// calls, which come on the downloads' workers; they are serialised by a lock
// and hand what the GL thread owns (the user defaults, the flags they
// publish, the screen stack) over through the notification centre.
// The object base comes first: the notification centre's selectors call
// through it.
class OstreUserDataManager : public platform::Object,
                             public RemoteDownloaderResponse,
                             public dunmere::IAPDefaultPurchaseResponse {
public:
    static constexpr const char* kAchievementBundle = "DownloadedAchievementAssets.zip";
    // The atlas the achievement screens take their icons from; only its files leave the bundle.
    static constexpr const char* kAchievementAtlas = "downloadedAchievementItems";

    // The manager, made with its user on first use.
    static OstreUserDataManager* getInstance();

    virtual bool getHideWaitingScreen() { return hideWaitingScreen_; }
    virtual void setHideWaitingScreen(bool hide) { hideWaitingScreen_ = hide; }
    virtual User* getUserObject() { return userObject_; }
    // Retains the new user and releases the old; the user already held changes nothing.
    virtual void setUserObject(User* user);
    void DownloadCompleted(const std::string& status) override;
    void DownloadFailed(const std::string& status) override;

    // ---- Identity
    // "User.getGameId"(guest id, Facebook id, advertising id, vendor id,
    // e-mail), skipped (the step completes at once) once the stored id was
    // asked with the same device ids.
    void GetUniqueUserIDFromServer();
    // "User.syncWithFB"(unique game id, "bis_" + user id).
    void syncWithFb();
    // The id of the user calls: "bis_" + the id when it is not empty, else
    // the unique game id.
    std::string formatIdForServerCall(const std::string& id);
    // The id of the bonus calls: the user id, else the unique game id.
    std::string playerId();

    // ---- The blob and custom data
    // "User.getData"(server id), then both bonus timers for the start-up step.
    void getUserDataFromServer();
    static void GetUserDataFromServer();
    // "User.setData"(server id, blob text); nothing is sent before a blob is loaded.
    void saveUserDataToServer();
    static void SaveUserDataToServer();
    // "User.setCustomData"(server id of `id`, the typed JSON of {key: value}).
    void setCustomDataToServer(const std::string& id, const std::string& key, const std::string& value);

    // ---- Coins and experience
    // "User.addCoinAndXp"(server id, coin delta, pending experience, sync
    // id) once the sync is on disk; while one is on its way another is not
    // sent (what it would carry stays pending).
    void addCoinsAndXpToServer();
    static void AddCoinsAndXpToServer();

    // ---- Offer wall and achievement assets
    // Credits a positive whole number of offer-wall coins: the balance, both
    // analytics services, the bonus-success pop-up. Anything else is refused (logged).
    static void addOfferWallCoins(int coins);
    // One download per row of "achievementsInfo" into the documents folder.
    void DownloadAchievementAssets();
    // Starts one download of the address into the documents file.
    void DownloadAchievementAssetFromURL(const std::string& url, const std::string& fileName);
    // A documents name a download may write: a plain base name that is not
    // one of the system's own files.
    static bool IsDownloadableName(const std::string& fileName);

    // ---- The store (GL thread)
    void PurchaseSucceeded(dunmere::DNMPaymentTransaction* transaction) override;
    void ProductRequestPosted() override;
    void ProductRequestCompleted() override;
    void ProductRequestFaild() override;
    void ProductPurchasing() override;
    void completeTransaction(dunmere::DNMPaymentTransaction* transaction) override;
    void restoreTransaction(dunmere::DNMPaymentTransaction* transaction) override;
    void failedTransaction(dunmere::DNMPaymentTransaction* transaction) override;
    void canceledTransaction(dunmere::DNMPaymentTransaction* transaction) override;
    // Credits the coins of the transaction's order, once: false (nothing
    // changes) when its order id is empty or already credited. The store
    // screens credit through it too. The credit is synced with the server.
    bool creditPurchase(dunmere::DNMPaymentTransaction* transaction, int coins);
    // The crediting with no screen listening: what the screen that bought it
    // saved (PendingPurchase), else the package's value; the coins-received
    // pop-up and the analytics; false when nothing was credited.
    bool creditPackageHere(dunmere::DNMPaymentTransaction* transaction, CoinPackageVO* package);
    // A product a store screen did not buy, credited as with no screen
    // listening; a product missing from the game data credits nothing.
    bool creditOtherPurchase(dunmere::DNMPaymentTransaction* transaction);
    // Whether the order id is stored as credited.
    static bool isOrderCredited(const std::string& orderId);
    // Whether the credited order's sale has been reported.
    static bool isOrderReported(const std::string& orderId);
    // Takes the waiting screen away (not while hideWaitingScreen).
    void removeWaitingScreen();
    vqr::WaitingScreen* getWaitingScreen() const { return waitingScreen_; }
    // The waiting screen's store gave no answer in time: it goes, and a
    // purchase counts as failed (the current listener told, "Purchase
    // Failed" shown); a later answer is still handled.
    void waitingScreenTimedOut(vqr::WaitingScreen* screen);
    // "BuyPopUpScreen::PurchaseFailedPopUpScreen": shows the pop-up once.
    void PurchaseFailedPopUpScreen(platform::Object* unused);

    // ---- Reply and notification handlers (GL thread)
    void getGameIdFromServerSuccess(platform::Object* result);
    void getGameIdFromServerFailed(platform::Object* reply);
    void syncWithFbSuccess(platform::Object* result);
    void syncWithFbFailed(platform::Object* reply);
    void getUserDataToServerSuccess(platform::Object* result);
    void getUserDataToServerFailed(platform::Object* reply);
    void saveUserDataToServerSuccess(platform::Object* result);
    void saveUserDataToServerFailed(platform::Object* reply);
    void setCustomDataToServerSuccess(platform::Object* result);
    void setCustomDataToServerFailed(platform::Object* reply);
    void getAddCoinsToServerSuccess(platform::Object* result);
    void getAddCoinsToServerFailed(platform::Object* reply);
    // "OstreUserDataManagerLoadWaitScreen": the store's waiting pop-up.
    void loadWaitScreen(platform::Object* object);
    // "OstreUserDataManagerRedeemCurrency": the amount as decimal text.
    void loadRedeemScreen(platform::Object* object);
    void onHourlyBonusCollected(platform::Object* unused);
    void achievementAssetsInstalled(platform::Object* unused);
    void achievementAssetsFailed(platform::Object* unused);

private:
    OstreUserDataManager();
    ~OstreUserDataManager() override;
    // The end of a batch whose rows all arrived: unpacks the bundle (when a
    // row brought it) and hands the outcome to the GL thread. Under batchLock_.
    void finishBatch();
    bool installBundle();
    // The first failed write of the user defaults: the player is told the device is full.
    void userDefaultsNotWritten(platform::Object*);
    // The revenue and "Monetization" reports of a credited, unreported order
    // once its credit is on disk; then marks it.
    void reportSale(dunmere::DNMPaymentTransaction* transaction, CoinPackageVO* package, bool monetization);
    void recordSale(dunmere::DNMPaymentTransaction* transaction, CoinPackageVO* package, bool monetization);

    bool hideWaitingScreen_ = false;
    User* userObject_ = nullptr;
    vqr::WaitingScreen* waitingScreen_ = nullptr;
    RemoteDownloader* assetDownloader_ = nullptr;

    // A sync on its way.
    bool syncInFlight_ = false;
    bool syncAwaitsWrite_ = false;  // in flight, but held until its record is on disk

    // The achievement batch, shared with the download workers.
    std::mutex batchLock_;
    int batchRows_ = 0;
    int batchArrived_ = 0;
    bool batchFailed_ = false;
    bool batchHasBundle_ = false;
    float batchVersion_ = 0;
};

} // namespace ostrelune
