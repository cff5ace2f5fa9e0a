#pragma once

// The hourly bonus's pop-ups on the real game: the JVM with the host's Java
// classes, a GL surface, the screen stack, the user defaults in the test's
// documents folder and a JSON-RPC server on 127.0.0.1.
#include "TableFixture.h"

#include "DNMEngine/network/DataConnection.h"
#include "DNMEngine/network/JSONRPCClient.h"
#include "GlThreadPump.h"
#include "HttpTestServer.h"
#include "SavedDefaults.h"
#include "bonus/CollectHourlyBonusPopUpScreen.h"
#include "bonus/FreeCoinPopUpScreen.h"
#include "store/DNMIAPAdapter.h"

#include <json/json.h>

#include <ctime>
#include <string>

namespace vqtest {

constexpr int kHourlyCoins = 2500;

inline double now() { return static_cast<double>(std::time(nullptr)); }

// Counts the deliveries of one notification.
class NotificationCounter : public platform::Object {
public:
    explicit NotificationCounter(const std::string& name) {
        dunmere::DNMNotificationCenter::sharedNotificationCenter()->addObserver(
            this, VQ_SEL_OBJECT(NotificationCounter::hit), name, nullptr);
    }
    ~NotificationCounter() override { dunmere::DNMNotificationCenter::sharedNotificationCenter()->removeObserver(this); }
    void hit(platform::Object*) { ++count; }
    int count = 0;
};

// The two pop-ups that pay the hourly bonus.
enum class PopUp { chest, freeCoins };
inline const char* nameOf(PopUp p) { return p == PopUp::chest ? "chest" : "free coins"; }
constexpr PopUp kCollectors[] = {PopUp::chest, PopUp::freeCoins};

// The hourly bonus's pop-ups on the game's stage, with a JSON-RPC server on
// 127.0.0.1 that accepts the reset and answers an hour for the server's timer.
class BonusPopUps : public TableTest {
protected:
    void SetUp() override {
        TableTest::SetUp();
        server_.onRpc("User.resetHourlyBonus", HttpReply::json(R"({"id":1,"jsonrpc":"2.0","result":{}})"));
        server_.onRpc("User.getHourlyBonus",
                      HttpReply::json(R"({"id":1,"jsonrpc":"2.0","result":{"remainingTime":3600}})"));
        dunmere::JSONRPCClient::SetURL(server_.url("/rpc/"));
        ostrelune::OstreGameData::getInstance()->setHourlyBonusCoins(kHourlyCoins);
        user()->setUserID("player-7731");
        user()->setCoins(1000);
        defaults()->setBool(false, "isPushNotificationDisabled");
        globals()->setBonusNotificationCount(2);
        globals()->setIsNeedToShowBuyScreenForDailyBonus(false);
        globals()->setScatchScreenActive(false);
        defaults()->setDouble(now() + 86400, "dailyBonusResetTime");
        dunmere::DNMIAPAdapter::getInstance()->setDelegate(nullptr);
        dunmere::DNMIAPAdapter::getInstance()->setDefaultDelegate(ostrelune::OstreUserDataManager::getInstance());
    }
    void TearDown() override {
        // Deliver whatever is still on its way before the server goes.
        pumpUntil([] { return false; }, std::chrono::milliseconds(50));
        dunmere::JSONRPCClient::SetURL("");
        TableTest::TearDown();
    }

    // Delivers replies until no bonus call of an earlier collect is on its way.
    static void settle() {
        dunmere::DNMNotificationCenter* center = dunmere::DNMNotificationCenter::sharedNotificationCenter();
        ASSERT_TRUE(pumpUntil([center] {
            return dunmere::DataConnection::liveCount() == 0 && !center->hasObservers("User.resetHourlyBonus") &&
                   !center->hasObservers("User.getHourlyBonus");
        }));
    }
    // Pushes the pop-up and draws one frame.
    vqr::FreeCoinPopUpScreen* openFreeCoins() {
        auto* popUp = new vqr::FreeCoinPopUpScreen();
        manager()->AddScreen(popUp);
        drawFrame();
        return popUp;
    }
    // Collects the hourly bonus, made due (and written so) once the earlier
    // collects' calls are answered, as the player would: Collect on the
    // chest, or a touch on the free-coins pop-up's Collect.
    void collectOn(PopUp which) {
        settle();
        defaults()->setDouble(0, "hourlyBonusResetTime");
        defaults()->synchronize();
        if (which == PopUp::chest) {
            openChest()->onBtnCollect();
        } else {
            tap(openFreeCoins()->getCollectButton());
        }
    }
    // Pushes the chest and draws one frame.
    vqr::CollectHourlyBonusPopUpScreen* openChest() {
        auto* chest = new vqr::CollectHourlyBonusPopUpScreen();
        manager()->AddScreen(chest);
        drawFrame();
        return chest;
    }
    int remindersScheduled() {
        return int(javaCalls("MiscManager.SetLocalNotificationForHourlyBonusWithTimeRemaining").size());
    }

    HttpTestServer server_;
};

} // namespace vqtest
