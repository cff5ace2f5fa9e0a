// The sweepstakes natives' at-once work from other threads while the GL
// thread reads the same values each frame: the status text behind its lock,
// the sweepstakes flag atomic (run under ThreadSanitizer).
#include "bonus/CataboomSDKAdapter.h"
#include "screens/GlobalsUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <set>
#include <string>
#include <thread>
#include <vector>

TEST(SweepstakesThreads, StatusAndFlagWrittenElsewhereReadWhole) {
    vqr::GlobalsUtils* g = vqr::GlobalsUtils::getInstance();
    const std::vector<std::string> texts = {"Connecting...", std::string(300, 'x'), "", "Registered"};
    g->setCataboomServerStatus(texts[0]);
    std::atomic<bool> stop{false};
    std::vector<std::thread> java;
    for (int t = 0; t < 2; ++t)
        java.emplace_back([&, t] {
            for (int i = 0; !stop; ++i) {
                dunmere::CataboomSDKAdapter::SetCataboomServerStatus(texts[(i + t) % texts.size()]);
                dunmere::CataboomSDKAdapter::DisableScratcherPurchaseInitiatedFromCataboomFlag();
            }
        });
    std::set<std::string> seen;
    for (int frame = 0; frame < 20000; ++frame) {
        g->setIsScratcherPurchaseInitiatedFromCataboom(frame % 2 == 0);
        (void)g->getIsScratcherPurchaseInitiatedFromCataboom();
        seen.insert(g->getCataboomServerStatus());
    }
    stop = true;
    for (std::thread& t : java) t.join();
    for (const std::string& s : seen) EXPECT_NE(std::find(texts.begin(), texts.end(), s), texts.end()) << "torn: " << s.size();
    g->setCataboomServerStatus("");
}

TEST(SweepstakesThreads, ALogInWithoutTheJavaSideDoesNothing) {
    // No JVM in this process: the lookup fails and the call is skipped.
    dunmere::CataboomSDKAdapter::LoginToCataboom("player@example.com");
    LoginToCataboomJni(nullptr);
    SUCCEED();
}
