// The interstitial's callback arrives on the Java side's thread and gives
// touch back while the GL thread reads and sets the lock: the flags are
// atomic, and a closed interstitial always leaves touch enabled.
#include "services/W3iAdapter.h"
#include "screens/GlobalsUtils.h"

#include <gtest/gtest.h>

#include <atomic>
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
