// A purchase killed (SIGKILL) at each step, then the game started again on
// the same documents, store and game server: the package is credited once on
// the client and on the server, nothing stays owned, and the sale is
// reported once over both runs.
#include "StoreTestSupport.h"

#include "DNMEngine/network/DataConnection.h"
#include "screens/GlobalsUtils.h"
#include "services/DNMInHouseAnalytics.h"
#include "services/MiscAdapter.h"
#include "store/DeviceFullPopUpScreen.h"

#include "GameServer.h"

#include "ChildTest.h"
#include "TempDir.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

namespace {

constexpr const char* kChildMode = "VQ_STORE_CHILD";
constexpr const char* kDriverMode = "VQ_STORE_FULL_DISK";
constexpr const char* kFiller = "VQ_FILLER";
constexpr const char* kFreeInSession = "VQ_FREE_IN_SESSION";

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

// Writes the file until the disk is full.
void fillDisk(const std::string& path) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0) << std::strerror(errno);
    static const std::string block(4096, 'x');
    while (::write(fd, block.data(), block.size()) > 0) {
    }
    ::fsync(fd);
    ::close(fd);
}

// What the player, the store and the server hold now.
void reportHoldings(const std::string& phase, ostrelune::User* user) {
    vqtest::ChildTest::report(phase + " synced " + std::to_string(user->getSyncedCoins()) + " coins " +
                              std::to_string(user->getTotalCoins()) + " owned " +
                              (Driver::owned("com.ostrelune.coinpack1") ? "yes" : "no") + " revenue " +
                              std::to_string(Driver::calls("GoogleAnalyticsManager.RevenueTracking")));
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
    if (std::string(mode) == "java") {
        // The Java side's own stores on a full disk: a purchase and a saved setting.
        fillDisk(std::getenv(kFiller));
        Driver::buy("coinpack1", "success");
        dunmere::MiscAdapter::GetInstance()->SaveString("fullDiskProbe", std::string(512, 'v'));
        int temporaries = 0;
        for (const auto& entry : std::filesystem::directory_iterator(vqtest::documentsDir()))
            temporaries += entry.path().extension() == ".tmp";
        vqtest::ChildTest::report("temporaries " + std::to_string(temporaries));
        vqtest::ChildTest::report("done");
        return;
    }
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
    if (std::string(mode) == "full") {
        // The disk fills after the start-up; the purchase comes on a full disk.
        fillDisk(std::getenv(kFiller));
        Driver::buy("coinpack1", "success");
        settle();
        manager->getUserObject()->subtractCoins(500);  // a bet on the full disk
        manager->getUserObject()->SyncCoins();
        ostrelune::OstreUserDataManager::AddCoinsAndXpToServer();
        settle();
        reportHoldings("full", manager->getUserObject());
        vqtest::ChildTest::report("told " + std::to_string(vqr::DeviceFullPopUpScreen::createdCount()));
        if (std::getenv(kFreeInSession)) {
            // Space comes back; the next coin movement's write carries the credit.
            ASSERT_EQ(::unlink(std::getenv(kFiller)), 0);
            manager->getUserObject()->addCoins(0);
            Driver::frames();
            settle();
            reportHoldings("freed", manager->getUserObject());
        }
        vqtest::ChildTest::report("done");
        ASSERT_TRUE(vqtest::waitWithoutDelivery([] { return false; }, std::chrono::seconds(60)));  // killed here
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

// In a mount namespace of its own with a small tmpfs on the documents: a
// purchase on the full disk (then a kill), and a start once space is back.
// Every line of both runs goes up to the parent.
TEST(StoreFullDiskDriver, Run) {
    if (!std::getenv(kDriverMode)) GTEST_SKIP() << "runs only as the full-disk rows' driver";
    const std::string docs = std::getenv("VELQORA_TEST_DOCUMENTS");
    ASSERT_EQ(::unshare(CLONE_NEWNS), 0) << std::strerror(errno);
    ASSERT_EQ(::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr), 0) << std::strerror(errno);
    ASSERT_EQ(::mount("tmpfs", docs.c_str(), "tmpfs", 0, "size=4m"), 0) << std::strerror(errno);
    const std::string filler = docs + "/filler";
    const std::string mode = std::getenv(kDriverMode);
    std::vector<std::pair<std::string, std::string>> env = {{kChildMode, mode}, {kFiller, filler}};
    {
        vqtest::ChildTest buyer("StoreKillChild.Run", env);
        std::string line;
        while (buyer.readLine(line, std::chrono::seconds(90)) && line != "done") vqtest::ChildTest::report(line);
        EXPECT_EQ(line, "done");
        buyer.kill();
        buyer.wait();
    }
    ::unlink(filler.c_str());
    if (mode == "java") return (void)::umount(docs.c_str());
    vqtest::ChildTest again("StoreKillChild.Run", {{kChildMode, "start"}});
    for (std::string line; again.readLine(line, std::chrono::seconds(90));) vqtest::ChildTest::report("start " + line);
    EXPECT_EQ(again.wait(), 0);
    vqtest::ChildTest::report("queue " +
                              std::to_string(occurrences(readFile(docs + "/" + dunmere::DNMInHouseAnalytics::kQueueFileName),
                                                         "Monetization")));
    ::umount(docs.c_str());
}

TEST(StoreKillMatrix, APurchaseOnAFullDiskIsCreditedOnceWhenSpaceReturns) {
    struct Row {
        const char* what;
        bool freeInSession;
        std::vector<std::string> lines;
    };
    const Row rows[] = {
        // Nothing of the purchase or the bet was on disk: the store delivers the purchase again.
        {"killed while the disk is full",
         false,
         {"full synced 0 coins 24500 owned yes revenue 0", "told 1", "start synced 25000", "start coins 25000",
          "start owned no", "start revenue 1", "queue 1"}},
        // The next write holds both: then the consume, the sync and the sale.
        {"space returns in the session",
         true,
         {"full synced 0 coins 24500 owned yes revenue 0", "told 1", "freed synced 24500 coins 24500 owned no revenue 1",
          "start synced 24500", "start coins 24500", "start owned no", "start revenue 0", "queue 1"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        vqtest::TempDir docs, storeFolder, serverData;
        vqserver::GameServerOptions options = vqserver::GameServer::defaultOptions();
        options.dataFolder = serverData.path();
        vqserver::GameServer server(options);
        std::string error;
        ASSERT_TRUE(server.start(error)) << error;
        std::vector<std::pair<std::string, std::string>> env = {{kDriverMode, "full"},
                                                                {"VELQORA_TEST_DOCUMENTS", docs.path()},
                                                                {"VELQORA_STORE_FOLDER", storeFolder.path()},
                                                                {"VELQORA_SERVER_URL", server.url("/rpc/")}};
        if (row.freeInSession) env.push_back({kFreeInSession, "1"});
        vqtest::ChildTest driver("StoreFullDiskDriver.Run", env);
        std::vector<std::string> lines;
        for (std::string line; driver.readLine(line, std::chrono::seconds(200));) lines.push_back(line);
        EXPECT_EQ(driver.wait(), 0);
        EXPECT_EQ(lines, row.lines);
    }
}

TEST(StoreKillMatrix, TheJavaSidesStoresLeaveNoTemporaryOnAFullDisk) {
    vqtest::TempDir docs;
    vqtest::ChildTest driver("StoreFullDiskDriver.Run",
                             {{kDriverMode, "java"}, {"VELQORA_TEST_DOCUMENTS", docs.path()}});
    std::vector<std::string> lines;
    for (std::string line; driver.readLine(line, std::chrono::seconds(120));) lines.push_back(line);
    EXPECT_EQ(driver.wait(), 0);
    EXPECT_EQ(lines, std::vector<std::string>{"temporaries 0"});
}
