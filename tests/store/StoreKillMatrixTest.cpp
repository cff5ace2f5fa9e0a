// A purchase killed (SIGKILL) at each step, then the game started again on
// the same documents, store and game server: the package is credited once on
// the client and on the server, nothing stays owned, and the sale is
// reported once over both runs.
#include "StoreTestSupport.h"

#include "DNMEngine/network/DataConnection.h"
#include "screens/GlobalsUtils.h"
#include "services/DNMInHouseAnalytics.h"

#include "GameServer.h"

#include "ChildTest.h"
#include "TempDir.h"

#include <atomic>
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

// Frames until no server call is on its way and its reply is delivered.
void settle() {
    EXPECT_TRUE(vqtest::pumpUntil([] { return dunmere::DataConnection::liveCount() == 0; }));
    vqtest::pumpOnce();
    vqtest::pumpOnce();
}

// The start-up's calls that bring the player: the game id, then the player's data.
void startUp(ostrelune::OstreUserDataManager* manager) {
    vqr::GlobalsUtils::getInstance();  // points the client at the setting's server
    ostrelune::OstreGameData::getInstance()->setWelcomeBonusCoins(0);
    manager->GetUniqueUserIDFromServer();
    settle();
    ASSERT_FALSE(manager->getUserObject()->getUniqueGameID().empty());
    manager->getUserDataFromServer();
    settle();
    ASSERT_TRUE(manager->getUserObject()->getCanSyncData());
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
    startUp(manager);
    if (std::string(mode) == "buy") {
        // The parent arms the server's kill point for the purchase's sync only.
        vqtest::ChildTest::report("started");
        const std::string armed = vqtest::documentsDir() + "/armed";
        ASSERT_TRUE(vqtest::waitWithoutDelivery([&] { return std::ifstream(armed).good(); }));
        Driver::buy("coinpack1", "success");
        settle();
        // A sync already on its way when the coins came leaves them to the next one.
        ostrelune::OstreUserDataManager::AddCoinsAndXpToServer();
        settle();
        vqtest::ChildTest::report("survived");
        return;
    }
    Driver::adapter()->requestProducts();
    Driver::frames();
    Driver::frames();
    settle();
    ostrelune::OstreUserDataManager::AddCoinsAndXpToServer();
    settle();
    vqtest::ChildTest::report("synced " + std::to_string(manager->getUserObject()->getSyncedCoins()));
    vqtest::ChildTest::report("coins " + std::to_string(manager->getUserObject()->getTotalCoins()));
    vqtest::ChildTest::report(std::string("owned ") + (Driver::owned("com.ostrelune.coinpack1") ? "yes" : "no"));
    vqtest::ChildTest::report("revenue " + std::to_string(Driver::calls("GoogleAnalyticsManager.RevenueTracking")));
}

TEST(StoreKillMatrix, EachKillEndsWithThePackageCreditedOnceAndReportedOnce) {
    // The Java stand-in's kill points, and the server's: the coins applied, the reply not yet sent.
    for (const char* point : {"MakePurchase", "receipt", "ConsumePurchaseWithProductId", "consumed", "applied"}) {
        SCOPED_TRACE(point);
        const bool atServer = std::string(point) == "applied";
        vqtest::TempDir docs, serverData;
        std::atomic<vqtest::ChildTest*> buying{nullptr};
        vqserver::GameServerOptions options = vqserver::GameServer::defaultOptions();
        options.dataFolder = serverData.path();
        // The client is lost between the server's change and its reply, once
        // its own frame is done (its sale marked reported): a sale reported but
        // not yet marked at a kill is reported again at the next start.
        options.applied = [&](const std::string&, long long coins) {
            vqtest::ChildTest* child = buying.load();
            if (!child || coins <= 0) return;
            vqtest::waitWithoutDelivery(
                [&] {
                    const std::string text = readFile(docs.file("standardUserDefaults.json"));
                    const std::size_t orders = text.find("\"creditedOrderIds\":{");
                    return orders != std::string::npos && text.find("\":true}", orders) == text.find('}', orders) - 6;
                },
                std::chrono::seconds(10), std::chrono::milliseconds(2));
            child->kill();
        };
        vqserver::GameServer server(options);
        std::string error;
        ASSERT_TRUE(server.start(error)) << error;
        const std::string rpc = server.url("/rpc/");
        {
            std::vector<std::pair<std::string, std::string>> env = {
                {kChildMode, "buy"}, {"VELQORA_TEST_DOCUMENTS", docs.path()}, {"VELQORA_SERVER_URL", rpc}};
            if (!atServer) env.push_back({"VELQORA_KILL_AT", point});
            vqtest::ChildTest buyer("StoreKillChild.Run", env);
            std::string line;
            ASSERT_TRUE(buyer.readLine(line, std::chrono::seconds(90)));
            ASSERT_EQ(line, "started");
            if (atServer) buying = &buyer;
            std::ofstream(docs.file("armed")) << "1";
            EXPECT_FALSE(buyer.readLine(line, std::chrono::seconds(90))) << "not killed: " << line;
            EXPECT_EQ(buyer.wait(), -1) << "ended by the kill";
            buying = nullptr;
        }
        vqtest::ChildTest again("StoreKillChild.Run", {{kChildMode, "start"},
                                                       {"VELQORA_TEST_DOCUMENTS", docs.path()},
                                                       {"VELQORA_SERVER_URL", rpc}});
        std::vector<std::string> lines;
        for (std::string line; again.readLine(line, std::chrono::seconds(90));) lines.push_back(line);
        EXPECT_EQ(again.wait(), 0);
        ASSERT_EQ(lines.size(), 4u);
        EXPECT_EQ(lines[0], "synced 25000") << "the server holds the package once";
        EXPECT_EQ(lines[1], "coins 25000") << "credited once";
        EXPECT_EQ(lines[2], "owned no") << "consumed";
        // The sale's "Monetization" record is queued once over both runs (nothing uploads here).
        const std::string queue = readFile(docs.file(dunmere::DNMInHouseAnalytics::kQueueFileName));
        EXPECT_EQ(occurrences(queue, "Monetization"), 1) << queue;
        // The revenue goes out in the run that credits; the server's kill may
        // come before or after it, which the queue above settles.
        const bool creditedBeforeTheKill = std::string(point) != "MakePurchase" && std::string(point) != "receipt";
        if (!atServer) {
            EXPECT_EQ(lines[3], std::string("revenue ") + (creditedBeforeTheKill ? "0" : "1"));
        }
    }
}
