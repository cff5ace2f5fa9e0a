// A purchase killed (SIGKILL) at each step, then the game started again on
// the same documents, store and game server: the package is credited once on
// the client and on the server at what it is worth (a coin store's bonus, a
// play-again pack's pot), nothing stays owned, and the sale is reported once
// over both runs.
#include "StoreTestSupport.h"

#include "DNMEngine/network/DataConnection.h"
#include "bonus/DoubleOrNothingPlayAgainScreen.h"
#include "screens/GlobalsUtils.h"
#include "services/DNMInHouseAnalytics.h"
#include "store/BuyWinterCoinsPopUpScreen.h"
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
constexpr const char* kProduct = "VQ_STORE_PRODUCT";
// A lost pot and the play-again pack that covers it.
constexpr int kPot = 8000;
constexpr const char* kPack = "donpack_02";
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

// Starts the purchase of the mode, as the game starts it, and runs its frames.
void startPurchase(const std::string& mode) {
    if (mode == "buy") {
        Driver::buy("coinpack1", "success");
        return;
    }
    vqtest::setJavaAnswer("DNMInAppBilling.MakePurchase", "success");
    if (mode == "store") {
        auto* store = new vqr::BuyWinterCoinsPopUpScreen();
        Driver::screens()->AddScreen(store);
        Driver::frames();
        store->RequestProduct("coinpack3");
        Driver::frames();
        return;
    }
    // The table's lost pot, carried to the offer.
    vqr::GlobalsUtils::getInstance()->setDoubleOrNothingWinCoins(kPot);
    auto* offer = new vqr::DoubleOrNothingPlayAgainScreen();
    Driver::screens()->AddScreen(offer);
    Driver::frames();
    ASSERT_EQ(offer->getProductId(), kPack);
    offer->OnTouchPlayAgainButton(nullptr);
    if (mode == "offer-closed") offer->OnTouchCloseButton(nullptr);
    Driver::frames();
}

// One kill of a purchase and the start after it.
struct Killed {
    std::vector<std::string> lines;  // the start's report
    std::string queue;               // the in-house queue over both runs
};

// Runs the purchase of the mode until the kill point ends it, then the next
// start on the same documents, store and server.
void killAndStartAgain(const std::string& mode, const std::string& point, const std::string& product, Killed& out) {
    const bool atServer = point == "applied";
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
            {kChildMode, mode}, {"VELQORA_TEST_DOCUMENTS", docs.path()}, {"VELQORA_SERVER_URL", rpc}};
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
                                                   {kProduct, product},
                                                   {"VELQORA_TEST_DOCUMENTS", docs.path()},
                                                   {"VELQORA_SERVER_URL", rpc}});
    for (std::string line; again.readLine(line, std::chrono::seconds(90));) out.lines.push_back(line);
    EXPECT_EQ(again.wait(), 0);
    out.queue = readFile(docs.file(dunmere::DNMInHouseAnalytics::kQueueFileName));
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

// The ways a purchase starts: "buy" buys the first coin package with no
// screen listening; "store" buys coinpack3 in the coin store (its bonus
// included); "offer" buys the play-again pack of a lost pot of kPot with the
// offer waiting, "offer-closed" with the offer closed before the store
// answers. The kill point ends it on the way. "start": the next start-up's
// product request, then reports what it holds of $VQ_STORE_PRODUCT.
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
            ostrelune::User* user = manager->getUserObject();
            user->addCoins(0);
            Driver::frames();
            settle();
            // A sync the full disk held (the start-up's own, say) goes first
            // and leaves the rest to the next one, as the game's next coin
            // movement would send it: a few rounds at most.
            for (int round = 0; round < 3 && user->getSyncedCoins() != user->getTotalCoins(); ++round) {
                ostrelune::OstreUserDataManager::AddCoinsAndXpToServer();
                settle();
            }
            reportHoldings("freed", user);
        }
        vqtest::ChildTest::report("done");
        ASSERT_TRUE(vqtest::waitWithoutDelivery([] { return false; }, std::chrono::seconds(60)));  // killed here
        return;
    }
    if (std::string(mode) != "start") {
        // The parent arms the server's kill point for the purchase's sync only.
        vqtest::ChildTest::report("started");
        const std::string armed = vqtest::documentsDir() + "/armed";
        ASSERT_TRUE(vqtest::waitWithoutDelivery([&] { return std::ifstream(armed).good(); }));
        startPurchase(mode);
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
    // A sync on its way when the credit came leaves it to the next one, as the
    // game's next coin movement would send it: a few rounds at most.
    ostrelune::User* user = manager->getUserObject();
    for (int round = 0; round < 3 && (round == 0 || user->getSyncedCoins() != user->getTotalCoins()); ++round) {
        ostrelune::OstreUserDataManager::AddCoinsAndXpToServer();
        settle();
    }
    vqtest::ChildTest::report("synced " + std::to_string(manager->getUserObject()->getSyncedCoins()));
    vqtest::ChildTest::report("coins " + std::to_string(manager->getUserObject()->getTotalCoins()));
    const char* product = std::getenv(kProduct);  // the full-disk rows buy coinpack1
    vqtest::ChildTest::report(std::string("owned ") +
                              (Driver::owned(std::string("com.ostrelune.") + (product ? product : "coinpack1")) ? "yes" : "no"));
    vqtest::ChildTest::report("revenue " + std::to_string(Driver::calls("GoogleAnalyticsManager.RevenueTracking")));
}

TEST(StoreKillMatrix, EachKillEndsWithThePackageCreditedOnceAndReportedOnce) {
    // The Java stand-in's kill points, and the server's: the coins applied, the reply not yet sent.
    for (const char* point : {"MakePurchase", "receipt", "ConsumePurchaseWithProductId", "consumed", "applied"}) {
        SCOPED_TRACE(point);
        const bool atServer = std::string(point) == "applied";
        Killed run;
        ASSERT_NO_FATAL_FAILURE(killAndStartAgain("buy", point, "coinpack1", run));
        const std::vector<std::string>& lines = run.lines;
        ASSERT_EQ(lines.size(), 4u);
        EXPECT_EQ(lines[0], "synced 25000") << "the server holds the package once";
        EXPECT_EQ(lines[1], "coins 25000") << "credited once";
        EXPECT_EQ(lines[2], "owned no") << "consumed";
        // The sale's "Monetization" record is queued once over both runs (nothing uploads here).
        EXPECT_EQ(occurrences(run.queue, "Monetization"), 1) << run.queue;
        // The revenue goes out in the run that credits; the server's kill may
        // come before or after it, which the queue above settles.
        const bool creditedBeforeTheKill = std::string(point) != "MakePurchase" && std::string(point) != "receipt";
        if (!atServer) {
            EXPECT_EQ(lines[3], std::string("revenue ") + (creditedBeforeTheKill ? "0" : "1"));
        }
    }
}

// The coin store's purchase is credited with its bonus whichever run credits
// it; the play-again pack is paid as its pot once whether the offer still
// waits or was closed, and consumed.
TEST(StoreKillMatrix, EachKillEndsWithTheBonusAndThePotPaidOnce) {
    struct Row {
        const char* mode;
        const char* product;
        std::vector<const char*> points;
        const char* coins;  // synced and held
        int sales;          // "Monetization" records over both runs; a pack is no coin package
    } rows[] = {
        {"store", "coinpack3", {"MakePurchase", "receipt", "ConsumePurchaseWithProductId", "consumed", "applied"},
         "216000", 1},
        {"offer", kPack, {"MakePurchase", "receipt"}, "8000", 0},
        {"offer-closed", kPack, {"MakePurchase", "receipt", "ConsumePurchaseWithProductId", "consumed"}, "8000", 0},
    };
    for (const Row& row : rows) {
        for (const char* point : row.points) {
            SCOPED_TRACE(std::string(row.mode) + " killed at " + point);
            Killed run;
            ASSERT_NO_FATAL_FAILURE(killAndStartAgain(row.mode, point, row.product, run));
            ASSERT_EQ(run.lines.size(), 4u);
            EXPECT_EQ(run.lines[0], std::string("synced ") + row.coins) << "the server holds it once";
            EXPECT_EQ(run.lines[1], std::string("coins ") + row.coins) << "credited once, at its worth";
            EXPECT_EQ(run.lines[2], "owned no") << "consumed";
            EXPECT_EQ(occurrences(run.queue, "Monetization"), row.sales) << run.queue;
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
