// The interstitial's callback arrives on the Java side's thread and gives
// touch back while the GL thread reads and sets the lock: the flags are
// atomic, and a closed interstitial always leaves touch enabled.
#include "services/W3iAdapter.h"
#include "screens/GlobalsUtils.h"
#include "DNMEngine/core/DNMNotificationCenter.h"
#include "data/OstreGameData.h"
#include "platform/Selector.h"
#include "platform/String.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

TEST(InterstitialCallback, ClearsTheLockFromAnotherThread) {
    vqr::GlobalsUtils* globals = vqr::GlobalsUtils::getInstance();
    globals->setNonRewardInterstitialAdNotAvailable(false);
    std::atomic<bool> done{false};
    std::thread java([&] {
        for (int i = 0; i < 20000; ++i) dunmere::W3iAdapter::NonRewardInterstitialAdState(i % 2);
        done = true;
    });
    while (!done) {
        globals->setIsTouchDisable(true);  // the table shows another one
        (void)globals->getIsTouchDisable();
    }
    java.join();
    dunmere::W3iAdapter::NonRewardInterstitialAdState(1);
    EXPECT_FALSE(globals->getIsTouchDisable());
    EXPECT_TRUE(globals->getNonRewardInterstitialAdNotAvailable()) << "state 0 marks none available";
}

// Round by round: the GL thread locks touch, the Java thread's callback
// closes the interstitial, and the GL thread then finds touch given back,
// and "none available" marked after state 0 only.
TEST(InterstitialCallback, EachCallbackFromAnotherThreadGivesTouchBack) {
    vqr::GlobalsUtils* globals = vqr::GlobalsUtils::getInstance();
    const int kRounds = 2000;
    std::atomic<int> asked{-1}, answered{-1};
    std::thread java([&] {
        for (int r = 0; r < kRounds; ++r) {
            while (asked.load() < r) std::this_thread::yield();
            dunmere::W3iAdapter::NonRewardInterstitialAdState(r % 2);
            answered = r;
        }
    });
    int failures = 0;
    for (int r = 0; r < kRounds && failures < 5; ++r) {
        globals->setNonRewardInterstitialAdNotAvailable(false);
        globals->setIsTouchDisable(true);
        asked = r;
        while (answered.load() < r) std::this_thread::yield();
        const bool locked = globals->getIsTouchDisable(), none = globals->getNonRewardInterstitialAdNotAvailable();
        EXPECT_FALSE(locked) << "round " << r << ", state " << r % 2;
        EXPECT_EQ(none, r % 2 == 0) << "round " << r << ", state " << r % 2;
        failures += locked || none != (r % 2 == 0);
    }
    asked = kRounds;  // lets the Java thread finish after an early stop
    java.join();
}

// This process has no Java side: the show method cannot be found, no callback
// will follow, so the request gives touch back at once even with the service on.
TEST(InterstitialCallback, AMissingShowMethodGivesTouchBackAtOnce) {
    ostrelune::OstreGameData::getInstance()->setIsNativeXEnabled(true);
    vqr::GlobalsUtils* globals = vqr::GlobalsUtils::getInstance();
    globals->setIsTouchDisable(true);
    dunmere::W3iAdapter::ShowNonRewardInterstitialAd();
    EXPECT_FALSE(globals->getIsTouchDisable());
}

// No pool belongs to a Java thread: the redeemed amount is queued with its own
// reference and survives until the GL thread delivers it.
TEST(InterstitialCallback, ARedeemedAmountFromAnotherThreadIsQueuedWhole) {
    std::thread java([] { dunmere::W3iAdapter::CurrencyRedeemed(250); });
    java.join();
    auto* center = dunmere::DNMNotificationCenter::sharedNotificationCenter();
    struct Watcher : platform::Object {
        std::string got;
        void received(platform::Object* data) { got = static_cast<platform::String*>(data)->getString(); }
    } watcher;
    center->addObserver(&watcher, VQ_SEL_OBJECT(Watcher::received), "OstreUserDataManagerRedeemCurrency", nullptr);
    center->ProcessFiredNotifications();
    center->removeObserver(&watcher);
    EXPECT_EQ(watcher.got, "250");
}
