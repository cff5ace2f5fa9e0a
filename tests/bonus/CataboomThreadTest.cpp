// The sweepstakes natives' at-once work from other threads while the GL
// thread reads the same values each frame: the status text behind its lock,
// the sweepstakes flag atomic (run under ThreadSanitizer).
#include "bonus/CataboomSDKAdapter.h"
#include "screens/GlobalsUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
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
    // At least the frames, and until every text the Java threads write has been read here.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (int frame = 0; frame < 20000 || (seen.size() < texts.size() && std::chrono::steady_clock::now() < deadline);
         ++frame) {
        g->setIsScratcherPurchaseInitiatedFromCataboom(frame % 2 == 0);
        (void)g->getIsScratcherPurchaseInitiatedFromCataboom();
        seen.insert(g->getCataboomServerStatus());
    }
    stop = true;
    for (std::thread& t : java) t.join();
    for (const std::string& s : seen) EXPECT_NE(std::find(texts.begin(), texts.end(), s), texts.end()) << "torn: " << s.size();
    EXPECT_EQ(seen.size(), texts.size()) << "a status written on a Java thread never reached the GL thread";
    // The flag turned off on a Java thread is off for the GL thread.
    g->setIsScratcherPurchaseInitiatedFromCataboom(true);
    std::thread([] { dunmere::CataboomSDKAdapter::DisableScratcherPurchaseInitiatedFromCataboomFlag(); }).join();
    EXPECT_FALSE(g->getIsScratcherPurchaseInitiatedFromCataboom());
    g->setCataboomServerStatus("");
}

TEST(SweepstakesThreads, ALogInWithoutTheJavaSideDoesNothing) {
    // No JVM in this process: the lookup fails and the call is skipped,
    // changing nothing and logging nothing of the address.
    vqr::GlobalsUtils* g = vqr::GlobalsUtils::getInstance();
    g->setCataboomServerStatus("Registered");
    g->setIsScratcherPurchaseInitiatedFromCataboom(true);
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    dunmere::CataboomSDKAdapter::LoginToCataboom("player@example.com");
    LoginToCataboomJni(nullptr);
    const std::string said = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
    EXPECT_EQ(said.find("player@example.com"), std::string::npos) << said;
    EXPECT_EQ(said.find("example.com"), std::string::npos) << said;
    EXPECT_EQ(g->getCataboomServerStatus(), "Registered");
    EXPECT_TRUE(g->getIsScratcherPurchaseInitiatedFromCataboom());
    g->setCataboomServerStatus("");
    g->setIsScratcherPurchaseInitiatedFromCataboom(false);
}
