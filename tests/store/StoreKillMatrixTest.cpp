// A purchase killed (SIGKILL) at each step, then the game started again on
// the same documents and store: the package is credited once, nothing stays
// owned, and the sale is reported once over both runs.
#include "StoreTestSupport.h"

#include "services/DNMInHouseAnalytics.h"

#include "ChildTest.h"
#include "TempDir.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace {

constexpr const char* kChildMode = "VQ_STORE_CHILD";

using Driver = vqtest::StoreFixture;

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

int occurrences(const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

} // namespace

// "buy": buys the first coin package (the kill point ends it on the way);
// "start": the next start-up's product request, then reports what it holds.
TEST(StoreKillChild, Run) {
    const char* mode = std::getenv(kChildMode);
    if (!mode) GTEST_SKIP() << "runs only as the kill matrix's child";
    platform::ScopedAutoreleasePool pool;
    vqtest::jvm();
    ostrelune::OstreUserDataManager* manager = ostrelune::OstreUserDataManager::getInstance();
    ASSERT_EQ(Driver::adapter()->getDefaultDelegate(), manager);
    if (std::string(mode) == "buy") {
        Driver::buy("coinpack1", "success");
        vqtest::ChildTest::report("survived");
        return;
    }
    Driver::adapter()->requestProducts();
    Driver::frames();
    Driver::frames();
    vqtest::ChildTest::report("coins " + std::to_string(manager->getUserObject()->getTotalCoins()));
    vqtest::ChildTest::report(std::string("owned ") + (Driver::owned("com.ostrelune.coinpack1") ? "yes" : "no"));
    vqtest::ChildTest::report("revenue " + std::to_string(Driver::calls("GoogleAnalyticsManager.RevenueTracking")));
}

TEST(StoreKillMatrix, EachKillEndsWithThePackageCreditedOnceAndReportedOnce) {
    for (const char* point : {"MakePurchase", "receipt", "ConsumePurchaseWithProductId", "consumed"}) {
        SCOPED_TRACE(point);
        vqtest::TempDir docs;
        {
            vqtest::ChildTest buyer("StoreKillChild.Run",
                                    {{kChildMode, "buy"}, {"VELQORA_TEST_DOCUMENTS", docs.path()},
                                     {"VELQORA_KILL_AT", point}});
            std::string line;
            EXPECT_FALSE(buyer.readLine(line, std::chrono::seconds(90))) << "not killed: " << line;
            EXPECT_EQ(buyer.wait(), -1) << "ended by the kill";
        }
        vqtest::ChildTest again("StoreKillChild.Run", {{kChildMode, "start"}, {"VELQORA_TEST_DOCUMENTS", docs.path()}});
        std::vector<std::string> lines;
        for (std::string line; again.readLine(line, std::chrono::seconds(90));) lines.push_back(line);
        EXPECT_EQ(again.wait(), 0);
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_EQ(lines[0], "coins 25000") << "credited once";
        EXPECT_EQ(lines[1], "owned no") << "consumed";
        // The sale's "Monetization" record is queued once over both runs (nothing uploads here).
        const std::string queue = readFile(docs.file(dunmere::DNMInHouseAnalytics::kQueueFileName));
        EXPECT_EQ(occurrences(queue, "Monetization"), 1) << queue;
        EXPECT_EQ(lines[2], std::string("revenue ") + (std::string(point) == "ConsumePurchaseWithProductId" ||
                                                               std::string(point) == "consumed"
                                                           ? "0"
                                                           : "1"))
            << "the revenue goes out in the run that credits";
    }
}
