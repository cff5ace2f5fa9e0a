// The game against its local game server: the user-data manager and the game
// data over real HTTP on 127.0.0.1, the server keeping its players in a
// temporary folder, the host's Java side answering the bridges.
#include "GameServer.h"

#include "DNMEngine/network/JSONRPCClient.h"
#include "screens/GlobalsUtils.h"
#include "screens/PreLoadingScreen.h"
#include "services/MiscAdapter.h"

#include "platform/Image.h"
#include "platform/Settings.h"

#include "HttpTestServer.h"
#include "TempDir.h"
#include "UserTestSupport.h"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

using ostrelune::OstreGameData;
using ostrelune::OstreUserDataManager;
using ostrelune::User;

namespace {

// Runs the game's user and game-data managers against a real local server and checks both sides:
// what the client holds and what the server stored. SetUp prepares the device strings and starts
// the server, startUp then fetches the game id and the player's data, and serverCall asks the
// server directly, past the client. Client calls finish asynchronously, so the tests settle or
// pump until a condition holds before they compare. The data folder belongs to the test and not to
// a server, which lets a second server find the first one's players.
class AgainstTheLocalServer : public vqtest::UserFixture {
protected:
    void SetUp() override {
        UserFixture::SetUp();
        // Has to come before startServer, or this first use would replace the server's address set
        // there.
        vqr::GlobalsUtils::getInstance();  // its first use points the client at the setting's address
        vqtest::setJavaAnswer("MiscManager.IsConnectedToNetwork", "true");
        for (const char* key : {"uniqueGameID", "vendorID", "advertiserID"})
            dunmere::MiscAdapter::GetInstance()->SaveString(key, "EMPTY");
        // restartGame leaves these stored strings alone, and a restarted run is expected to get
        // the same game id back.
        dunmere::MiscAdapter::GetInstance()->SaveString("oldGuestID", "guest-e2e");
        startServer();
    }
    void TearDown() override {
        UserFixture::TearDown();
        server_.reset();
        // Settings outlive the fixture, so the address of a server that is gone must not stay
        // behind.
        platform::Settings::unset("assetsUrl");
    }
    void startServer() {
        // Calls still under way finish against the old server, which is then destroyed before a
        // new one opens the same folder.
        settle();
        server_.reset();
        vqserver::GameServerOptions o = vqserver::GameServer::defaultOptions();
        o.dataFolder = data_.path();
        server_ = std::make_unique<vqserver::GameServer>(o);
        std::string error;
        ASSERT_TRUE(server_->start(error)) << error;
        // Both addresses come from the running server, so they are set again after each start.
        dunmere::JSONRPCClient::SetURL(server_->url("/rpc/"));
        platform::Settings::set("assetsUrl", server_->url("/assets"));
    }
    // A new run of the game: the user starts empty, the device strings stay.
    void restartGame() {
        User* user = managed();
        user->setCanSyncData(false);
        user->setUserData(nullptr);
        user->setTotalCoins(0);
        user->setSyncedCoins(0);
        user->setUniqueGameID("");
        // The same User object serves the next run, so its registration from the last one has to
        // be taken out by hand.
        dunmere::DNMNotificationCenter::sharedNotificationCenter()->removeObserver(user);
        dunmere::DNMUserDefaults::resetStandardUserDefaults();
    }
    // The start-up's user steps: the game id, then the player's data.
    void startUp() {
        // The id must have arrived before the data is requested for it, hence the settle between
        // the two calls.
        OstreUserDataManager::getInstance()->GetUniqueUserIDFromServer();
        settle();
        OstreUserDataManager::getInstance()->getUserDataFromServer();
        settle();
    }
    // Goes straight to processRpc, so it also works while the client is pointed at a proxy. params
    // is spliced in as raw JSON text and must be a complete array.
    Json::Value serverCall(const std::string& method, const std::string& params) {
        std::string reply = server_->processRpc(R"({"jsonrpc":"2.0","id":1,"method":")" + method +
                                                R"(","params":)" + params + "}");
        Json::Value v;
        Json::Reader().parse(reply, v);
        return v;
    }

    vqtest::TempDir data_;
    std::unique_ptr<vqserver::GameServer> server_;
};

} // namespace

TEST_F(AgainstTheLocalServer, ANewPlayerGetsTheWelcomeBonusOnceAndASecondServerFindsThem) {
    startUp();
    User* user = managed();
    const std::string id = user->getUniqueGameID();
    // rfind from position 0 can only match at the start, so this is a prefix test.
    ASSERT_EQ(id.rfind("vq-", 0), 0u) << id;
    ASSERT_TRUE(vqtest::pumpUntil([&] { return user->getSyncedCoins() == 50000; })) << "the welcome bonus, confirmed";
    settle();
    EXPECT_EQ(user->getTotalCoins(), 50000);
    EXPECT_EQ(vqtest::defaults()->getInt("syncedFrom"), 2);
    Json::Value stored = serverCall("User.getData", "[\"" + id + "\"]")["result"]["user"];
    EXPECT_EQ(stored["coins"]["N"], "50000");
    EXPECT_FALSE(stored.isMember("Value"));
    // The bonuses of a new player are ready at once.
    EXPECT_LE(vqtest::defaults()->getDouble("hourlyBonusResetTime"), static_cast<double>(std::time(nullptr)));

    // 50000 - 500 + 1250 = 50750, the balance expected from here on.
    user->subtractCoins(500);  // a bet
    user->addCoins(1250);      // and a win
    // The value comes first here and the key second.
    vqtest::defaults()->setInt(1, "totalXpToSync");
    user->SyncCoins();
    ASSERT_TRUE(vqtest::pumpUntil([&] { return user->getSyncedCoins() == 50750; }));
    settle();
    // Adding 0 coins and 0 XP reads the server's totals without changing them.
    EXPECT_EQ(serverCall("User.addCoinAndXp", "[\"" + id + "\",\"0\",\"0\"]")["result"]["xp"], 1);

    // Another run, against a second server on the same folder.
    startServer();
    // Comes after startServer, whose settle lets the old run's calls finish before the user is
    // emptied.
    restartGame();
    startUp();
    EXPECT_EQ(user->getUniqueGameID(), id);
    // A second welcome bonus would show up here as 100750.
    ASSERT_TRUE(vqtest::pumpUntil([&] { return user->getTotalCoins() == 50750; }));
    EXPECT_EQ(user->getSyncedCoins(), 50750);
    settle();
    EXPECT_EQ(serverCall("User.addCoinAndXp", "[\"" + id + "\",\"0\",\"0\"]")["result"]["coins"], 50750)
        << "the blob sent on loading credited nothing";
}

TEST_F(AgainstTheLocalServer, BonusTimersFollowTheServersResets) {
    startUp();
    const std::string id = managed()->getUniqueGameID();
    ASSERT_FALSE(id.empty());
    // The first reset is accepted and starts the hour; the repeat right after it must be refused.
    EXPECT_TRUE(serverCall("User.resetHourlyBonus", "[\"" + id + "\"]").isMember("result"));
    EXPECT_EQ(serverCall("User.resetHourlyBonus", "[\"" + id + "\"]")["error"]["code"], -32001) << "not before its time";
    double t0 = static_cast<double>(std::time(nullptr));
    OstreGameData::getInstance()->getServerTimeForHourlyBonus();
    settle();
    double readyAt = vqtest::defaults()->getDouble("hourlyBonusResetTime");
    // The reset happened slightly before t0, so a full hour counted from t0 would be too strict;
    // the bound allows two seconds.
    EXPECT_GE(readyAt, t0 + 3598);
    EXPECT_LE(readyAt, static_cast<double>(std::time(nullptr)) + 3600);
}

TEST_F(AgainstTheLocalServer, TheAnnouncedAchievementBundleIsInstalled) {
    namespace fs = std::filesystem;
    // An atlas image left by an earlier run must not satisfy the checks below.
    fs::remove(vqtest::documentsDir() + "/downloadedAchievementItems-hd.png");
    vqr::PreLoadingScreen::resetCounts();
    OstreGameData::getInstance()->getGameConfig();
    settle();
    OstreGameData::GameDataServerCall();
    settle();
    EXPECT_EQ(vqr::PreLoadingScreen::completedCount(), 2);
    vqr::GlobalsUtils* globals = vqr::GlobalsUtils::getInstance();
    ASSERT_TRUE(globals->getIsNeedToDownloadAchievementItems()) << "the server announces version 2 over bundle 1";
    // Set by hand before the download starts, because the wait below ends when the flag is cleared
    // and would otherwise end at once.
    globals->setAchievementAssetsDownloadInProgress(true);
    OstreUserDataManager::getInstance()->DownloadAchievementAssets();
    ASSERT_TRUE(vqtest::pumpUntil([&] { return !globals->getAchievementAssetsDownloadInProgress(); }));
    // The icons a player will see: each frame where the atlas says, in its colour.
    Json::Value atlas;
    ASSERT_TRUE(Json::Reader().parse(vqtest::readFile(vqtest::documentsDir() + "/downloadedAchievementItems-hd.json"), atlas));
    platform::Image image;
    ASSERT_TRUE(image.initWithPngFile(vqtest::documentsDir() + "/downloadedAchievementItems-hd.png")) << image.error();
    const std::map<std::string, std::uint32_t> colours = {
        {"downloadedAchievementItems/icon_a_1.png", 0xc08a2aff},
        {"downloadedAchievementItems/icon_a_11.png", 0x7a7a7aff},
        {"downloadedAchievementItems/icon_a_21.png", 0x2060e0ff}};
    int found = 0;
    for (const Json::Value& frame : atlas["frames"]) {
        auto it = colours.find(frame["filename"].asString());
        if (it == colours.end()) continue;
        ++found;
        const Json::Value& box = frame["frame"];
        unsigned x = box["x"].asUInt(), y = box["y"].asUInt(), w = box["w"].asUInt(), h = box["h"].asUInt();
        // Both samples lie two pixels in from opposite corners: in a frame 64 wide the offsets are
        // 2 and 61. A frame that is shifted or wrongly sized shows another colour at one of them.
        EXPECT_EQ(image.pixelAt(x + 2, y + 2), it->second) << it->first;
        EXPECT_EQ(image.pixelAt(x + w - 3, y + h - 3), it->second) << it->first;
    }
    // Without this count the loop would also pass if none of the three names were in the atlas.
    EXPECT_EQ(found, 3);
    EXPECT_EQ(atlas["frames"].size(), 13u) << "one frame per packaged achievement";
    EXPECT_FLOAT_EQ(vqtest::defaults()->getFloat("documentAchievementAssetsVersionNumber"), 2.0f);
    // The next start finds the bundle current.
    OstreGameData::getInstance()->getGameConfig();
    settle();
    EXPECT_FALSE(globals->getIsNeedToDownloadAchievementItems());
}

namespace {

// What the proxy does to each "User.addCoinAndXp" once the server has applied it.
enum class Fault { None, DropTheReply, AnswerAfterTheTimeOut };

// A proxy on 127.0.0.1 in front of the game server: it forwards every call
// and, for a coin sync, loses or delays the server's reply as told.
class LossyProxy {
public:
    explicit LossyProxy(std::uint16_t serverPort) : client_("127.0.0.1", serverPort) {
        client_.set_read_timeout(20);
        proxy_.setFallback([this](const vqtest::HttpRequest& r) {
            // Forwarding comes before the look at the fault, so the server has already applied the
            // sync when its reply is lost or delayed.
            auto forwarded = client_.Post(r.target, r.body, "application/json");
            // No answer from the server becomes an empty 502.
            vqtest::HttpReply reply = vqtest::HttpReply::json(forwarded ? forwarded->body : "", forwarded ? 200 : 502);
            if (r.rpcMethod() != "User.addCoinAndXp") return reply;
            switch (fault_.load()) {
            case Fault::DropTheReply: reply.dropBeforeReply = true; break;
            // 2500 ms is well past the one-second requestTimeout the test sets.
            case Fault::AnswerAfterTheTimeOut: reply.delay = std::chrono::milliseconds(2500); break;
            case Fault::None: break;
            }
            return reply;
        });
    }
    std::string url() const { return proxy_.url("/rpc/"); }
    // Until told otherwise (the transport may itself send a dropped call again).
    void fault(Fault f) { fault_ = f; }
    std::size_t syncs() const { return proxy_.rpcCount("User.addCoinAndXp"); }

private:
    httplib::Client client_;
    std::atomic<Fault> fault_{Fault::None};
    // Declared last, so it is built after and destroyed before the client and the fault its
    // handler uses.
    vqtest::HttpTestServer proxy_;
};

} // namespace

// Each case syncs three times: once with the reply lost, once as the retry, which must change
// nothing on the server, and once for what was bet in between. The client's and the server's
// balances have to agree only after the third.
TEST_F(AgainstTheLocalServer, ALostOrLateReplyCreditsAndChargesEachDeltaOnce) {
    startUp();
    User* user = managed();
    const std::string id = user->getUniqueGameID();
    ASSERT_TRUE(vqtest::pumpUntil([&] { return user->getSyncedCoins() == 50000; }));
    settle();
    LossyProxy proxy(static_cast<std::uint16_t>(server_->port()));
    // Only now, with the welcome bonus confirmed at 50000, does the client go through the proxy.
    dunmere::JSONRPCClient::SetURL(proxy.url());
    platform::Settings::set("requestTimeout", "1");
    // The stored balance is a string, hence stoi.
    auto serverCoins = [&] { return std::stoi(serverCall("User.getData", "[\"" + id + "\"]")["result"]["user"]["coins"]["N"].asString()); };
    struct Case {
        const char* what;
        Fault fault;
        int change;     // a credit (> 0) or a loss
        int meanwhile;  // a bet made while the reply is missing
    };
    const Case cases[] = {
        {"a credit whose reply is dropped", Fault::DropTheReply, 216000, 0},
        {"a loss whose reply is dropped", Fault::DropTheReply, -25000, -500},
        {"a credit answered after the time-out", Fault::AnswerAfterTheTimeOut, 1500, -100},
        {"a loss answered after the time-out", Fault::AnswerAfterTheTimeOut, -40000, 0},
        {"a loss past the balance whose reply is dropped", Fault::DropTheReply, -300000, 0},
        {"a credit after it, answered late", Fault::AnswerAfterTheTimeOut, 7000, -250},
    };
    // The balances run 266000, 241000 then 240500, 242000 then 241900, 201900, 0, 7000 then 6750.
    int expected = 50000;
    for (const Case& c : cases) {
        if (c.change > 0) user->addCoins(c.change);
        else user->subtractCoins(-c.change);
        expected = std::max(0, expected + c.change);  // the balance never goes below 0
        proxy.fault(c.fault);
        // Taken before the sync, so the wait below sees this case's call reach the proxy.
        const std::size_t before = proxy.syncs();
        OstreUserDataManager::getInstance()->addCoinsAndXpToServer();
        ASSERT_TRUE(vqtest::pumpUntil([&] { return proxy.syncs() == before + 1; })) << c.what;
        settle();
        // Lifted before the retry, whose reply has to get through.
        proxy.fault(Fault::None);
        EXPECT_EQ(serverCoins(), expected) << c.what << ": applied, its reply lost";
        EXPECT_NE(user->getSyncedCoins(), expected) << c.what << ": not confirmed";
        // The bet falls before the retry, which must still repeat the old change only: in the
        // second case the server stays at 241000, and the third sync brings it to 240500.
        if (c.meanwhile) user->subtractCoins(-c.meanwhile);
        OstreUserDataManager::getInstance()->addCoinsAndXpToServer();  // the retry
        settle();
        EXPECT_EQ(serverCoins(), expected) << c.what << ": the retry applied nothing again";
        // With no bet in between there is nothing left to send, and the balance stays as it was.
        OstreUserDataManager::getInstance()->addCoinsAndXpToServer();  // what changed meanwhile
        settle();
        expected += c.meanwhile;
        EXPECT_EQ(serverCoins(), expected) << c.what;
        EXPECT_EQ(user->getSyncedCoins(), expected) << c.what;
        EXPECT_EQ(user->getTotalCoins(), expected) << c.what;
    }
    EXPECT_EQ(expected, 7000 - 250) << "the loss past the balance left 0";
    // TearDown does not undo this setting, so it is undone here.
    platform::Settings::unset("requestTimeout");
}
