/*
 * Checks how a player's coin balance is changed, stored on disk and sent to the server, and then
 * the user's identity, segment factors and blob ownership. The coin tests turn on two stored
 * integers: totalCoins, the balance, and syncedFrom, which a credit or debit sets to 1. One test
 * restarts this same binary as a child process to prove that a credit survives a kill. The sync
 * tests run against a local HTTP server, where work moves only while the test pumps frames, so
 * they wait on counted requests and replies before they assert.
 */
#include "UserTestSupport.h"

#include "data/UserSegmentationVO.h"
#include "services/MiscAdapter.h"

#include "Command.h"
#include "HttpTestServer.h"
#include "TempDir.h"

#include "DNMEngine/network/JSONRPCClient.h"

#include <climits>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

using ostrelune::User;
using vqtest::defaults;
using vqtest::FreshUser;

namespace {


// The user defaults as the file holds them now (a new store read from disk).
struct OnDisk {
    // The store owns one reference from new, and the destructor gives it back. Reading through a
    // separate store shows what reached the file, which the shared defaults() object could hide by
    // answering from memory.
    dunmere::DNMUserDefaults* d = new dunmere::DNMUserDefaults();
    ~OnDisk() { d->release(); }
    dunmere::DNMUserDefaults* operator->() const { return d; }
};

class UserCoins : public vqtest::UserFixture {};

} // namespace

// Each row seeds the stored values, builds a user from them, runs one operation and compares
// memory, file and notification. An accepted credit or debit leaves syncedFrom at 1 whether it was
// absent or 2, even for an amount of 0. A refused one changes nothing and announces nothing, while
// a set changes the balance but not syncedFrom.
TEST_F(UserCoins, OperationsKeepTheBalanceStoreItAndAnnounceIt) {
    enum Op { Add, Subtract, Set };
    struct Case {
        const char* name;
        int start;
        int syncedFromBefore;  // 0: absent
        Op op;
        int amount;
        int balance;
        int syncedFromAfter;  // 0: absent
        // Expected number of "RefreshGameDatas" deliveries after one frame: 1 for an accepted
        // operation, 0 for a refused one.
        int announced;
    } cases[] = {
        {"credit", 50, 0, Add, 100, 150, 1, 1},
        {"debit below zero stops at 0", 20, 2, Subtract, 30, 0, 1, 1},
        {"debit of the whole balance", 20, 0, Subtract, 20, 0, 1, 1},
        {"credit of nothing", 7, 2, Add, 0, 7, 1, 1},
        {"negative credit refused", 50, 2, Add, -30, 50, 2, 0},
        {"negative debit refused", 50, 2, Subtract, -30, 50, 2, 0},
        {"largest negative credit refused", 50, 0, Add, INT_MIN, 50, 0, 0},
        {"credit stops at the largest int", INT_MAX - 5, 0, Add, 100, INT_MAX, 1, 1},
        {"largest debit", INT_MAX, 0, Subtract, INT_MAX, 0, 1, 1},
        {"set leaves syncedFrom", 0, 2, Set, 500, 500, 2, 1},
        {"set below zero is zero", 10, 0, Set, -1, 0, 0, 1},
    };
    for (const Case& c : cases) {
        // Rows must not inherit stored values: the INT_MIN row expects no syncedFrom at all,
        // although the row before it ends with 2.
        dunmere::DNMUserDefaults::resetStandardUserDefaults();
        if (c.syncedFromBefore) defaults()->setInt(c.syncedFromBefore, "syncedFrom");
        defaults()->setInt(c.start, "totalCoins");
        // Seeding comes before the user is built, because the user takes its starting balance from
        // the defaults, as the ASSERT below confirms.
        defaults()->synchronize();
        FreshUser user;
        ASSERT_EQ(user->getTotalCoins(), c.start) << c.name;
        vqtest::NotificationCounter refresh("RefreshGameDatas");
        switch (c.op) {
        case Add: user->addCoins(c.amount); break;
        case Subtract: user->subtractCoins(c.amount); break;
        case Set: user->setCoins(c.amount); break;
        }
        // The balance is clamped at both ends: 20 - 30 gives 0 rather than -10, and INT_MAX - 5 +
        // 100 gives INT_MAX rather than wrapping round.
        EXPECT_EQ(user->getTotalCoins(), c.balance) << c.name;
        EXPECT_EQ(defaults()->getInt("totalCoins"), c.balance) << c.name;
        // the file holds the operation's result at once
        OnDisk disk;
        EXPECT_EQ(disk->getInt("totalCoins"), c.balance) << c.name;
        // Presence is checked apart from the value, since the table uses 0 for an absent key and a
        // stored 0 would otherwise pass as absent.
        EXPECT_EQ(disk->haveInt("syncedFrom"), c.syncedFromAfter != 0) << c.name;
        EXPECT_EQ(disk->getInt("syncedFrom"), c.syncedFromAfter) << c.name;
        EXPECT_EQ(refresh.count, 0) << "delivered only at the next frame";
        vqtest::pumpOnce();
        EXPECT_EQ(refresh.count, c.announced) << c.name;
    }
}

// ---- A process killed right after a credit: the next start still knows the
// balance is ahead of the server, and the next blob load leaves the delta to send.

namespace {
const char* const kChildEnv = "VQ_USER_COINS_CHILD";
}

// Plays one of two roles, chosen by the environment variable. "credit" adds 100 coins and kills
// itself; another value takes the reload path, which expects the 150 coins left by the first run.
// It relies on the parent test having stored 50 beforehand.
TEST(UserCoinsChild, CreditThenDie) {
    const char* role = std::getenv(kChildEnv);
    if (!role) GTEST_SKIP() << "runs only as the restart test's child";
    // This is a plain TEST with no fixture, so the autorelease pool and the Java side are set up
    // by hand before the first User is built.
    platform::ScopedAutoreleasePool pool;
    vqtest::jvm();
    // Being offline keeps the child from syncing, so the delta must still be pending when the
    // checks run.
    vqtest::setJavaAnswer("MiscManager.IsConnectedToNetwork", "false");
    User* user = new User();
    if (std::string(role) == "credit") {
        user->addCoins(100);
        ASSERT_TRUE(defaults()->flush());  // the credit is done once on disk
        // SIGKILL cannot be caught, so no destructor or exit handler gets a chance to save
        // anything. The next run sees only what the flush wrote.
        kill(getpid(), SIGKILL);
    }
    // "reload": a blob from the server that has not seen the credit
    EXPECT_EQ(user->getTotalCoins(), 150);
    // The server's blob still says 50 coins while the local balance is 150. Loading it must set
    // the synced amount to 50 and leave the balance alone, so 150 - 50 = 100 coins remain to be
    // sent.
    user->setToUserData(vqtest::dict(R"({"blobVersion":{"N":"23"},"coins":{"N":"50"}})"));
    EXPECT_EQ(user->getSyncedCoins(), 50);
    EXPECT_EQ(user->getTotalCoins(), 150);
    EXPECT_EQ(defaults()->getInt("syncedFrom"), 1);
}

// Runs the child twice on the same documents directory: first to credit and die, then to load
// again. Between the runs it checks the file itself, so a failure shows whether the write or the
// reload went wrong.
TEST_F(UserCoins, AKilledProcessKeepsTheCreditPendingAfterRestart) {
    defaults()->setInt(50, "totalCoins");
    defaults()->setInt(2, "syncedFrom");
    // The child is another process and sees these values only through the file, so they must be
    // written before it starts.
    defaults()->synchronize();
    // On Linux this link names the running test binary, which lets the test start itself again
    // wherever it was built.
    std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string env = "VELQORA_TEST_DOCUMENTS='" + vqtest::documentsDir() + "' ";
    vqtest::CommandOutcome killed =
        vqtest::runCommand(env + kChildEnv + "=credit '" + self + "' --gtest_filter=UserCoinsChild.CreditThenDie");
    // The killed child must not report success. A child that skipped the test would exit with 0
    // and be caught here.
    EXPECT_NE(killed.status, 0) << killed.out;
    {
        OnDisk disk;
        EXPECT_EQ(disk->getInt("totalCoins"), 150);
        EXPECT_EQ(disk->getInt("syncedFrom"), 1);
    }
    vqtest::CommandOutcome reloaded =
        vqtest::runCommand(env + kChildEnv + "=reload '" + self + "' --gtest_filter=UserCoinsChild.CreditThenDie");
    EXPECT_EQ(reloaded.status, 0) << reloaded.out;
    // An exit status of 0 is not enough, because a skipped test or a filter that matches nothing
    // also gives 0. The summary line proves that the test body ran and passed.
    EXPECT_NE(reloaded.out.find("[  PASSED  ] 1 test"), std::string::npos) << reloaded.out;
}

// ---- Coin sync against a real server

namespace {

// Points the JSON-RPC client at a local server that answers both user methods with success. A test
// can replace an answer by calling onRpc again for that method, as the gated reply below does.
class UserSync : public vqtest::UserFixture {
protected:
    void SetUp() override {
        UserFixture::SetUp();
        dunmere::JSONRPCClient::SetURL(server_.url("/rpc/"));
        server_.onRpc("User.setData", vqtest::HttpReply::json(R"({"jsonrpc":"2.0","id":1,"result":{}})"));
        server_.onRpc("User.addCoinAndXp",
                      vqtest::HttpReply::json(R"({"jsonrpc":"2.0","id":1,"result":{"coins":0,"xp":0}})"));
    }
    // The text parameters of the requests of a method, in arrival order.
    std::vector<std::vector<std::string>> params(const std::string& method) {
        std::vector<std::vector<std::string>> out;
        for (const vqtest::HttpRequest& r : server_.requests()) {
            if (r.rpcMethod() != method) continue;
            auto* body = vqtest::dict(r.body);
            auto* list = dynamic_cast<platform::Array*>(body->objectForKey("params"));
            std::vector<std::string> texts;
            // The cast is unchecked, so this helper fits only methods whose parameters are all
            // strings. Numbers therefore appear as text, such as "500".
            for (platform::Object* p : *list) texts.push_back(static_cast<platform::String*>(p)->getString());
            out.push_back(texts);
        }
        return out;
    }
    // The server had the nth request of the method and its reply was delivered.
    bool replied(const std::string& method, std::size_t n) {
        // The count shows only that the request arrived. The settle() call after it gives the
        // reply time to reach the client, and the result is false if the request never came.
        bool arrived = vqtest::pumpUntil([&] { return server_.rpcCount(method) >= n; });
        settle();
        return arrived;
    }
    vqtest::HttpTestServer server_;
};

} // namespace

// A sync that cannot go yet sends nothing and keeps the delta pending.
TEST_F(UserSync, NothingIsSentOfflineOrBeforeTheBlobIsLoaded) {
    struct Case {
        const char* what;
        bool online, blobLoaded;
    };
    // Each row blocks the sync by one condition alone, so neither check can hide the absence of
    // the other.
    const Case cases[] = {{"offline", false, true}, {"before the blob is loaded", true, false}};
    for (const Case& c : cases) {
        vqtest::setJavaAnswer("MiscManager.IsConnectedToNetwork", c.online ? "true" : "false");
        User* user = managed();
        user->setCanSyncData(c.blobLoaded);
        // 900 against 400 leaves a delta of 500, so an empty request list cannot be explained by
        // having nothing to send.
        user->setTotalCoins(900);
        user->setSyncedCoins(400);
        user->SyncCoins();
        vqtest::pumpOnce();
        EXPECT_EQ(user->getSyncedCoins(), 400) << c.what;
        EXPECT_EQ(server_.requestCount(), 0u) << c.what;
    }
}

TEST_F(UserSync, NoBlobIsSentBeforeOneIsLoaded) {
    vqtest::setJavaAnswer("MiscManager.IsConnectedToNetwork", "true");
    User* user = managed();
    user->setCanSyncData(true);
    ostrelune::OstreUserDataManager::SaveUserDataToServer();
    ostrelune::OstreUserDataManager::AddCoinsAndXpToServer();
    // Waiting for the coin request, which was asked for after the blob, gives a definite point at
    // which to check that no blob went out, instead of a fixed delay.
    ASSERT_TRUE(replied("User.addCoinAndXp", 1));
    EXPECT_EQ(server_.rpcCount("User.setData"), 0u);
}

// Follows one delta from credit to confirmation. The synced amount may move only when the reply
// arrives, since counting it earlier would lose the coins if the request failed.
TEST_F(UserSync, OnlySentAndConfirmedCoinsCountAsSynced) {
    vqtest::setJavaAnswer("MiscManager.IsConnectedToNetwork", "true");
    User* user = managed();
    // The balance and the synced amount both start at 400, so the credit of 500 below makes 900
    // and is exactly the delta to send.
    user->setToDefault(vqtest::dict(R"({"blobVersion":23,"coins":400})"));  // sends the blob
    ASSERT_TRUE(replied("User.setData", 1));
    user->setUniqueGameID("game-7");
    defaults()->setInt(3, "totalXpToSync");
    user->addCoins(500);
    auto gate = std::make_shared<vqtest::ReplyGate>();
    vqtest::HttpReply held = vqtest::HttpReply::json(R"({"jsonrpc":"2.0","id":1,"result":{"coins":900,"xp":3}})");
    // The gate holds the reply back, which keeps the request in flight long enough to look at the
    // state before confirmation and to try a second sync.
    held.gate = gate;
    server_.onRpc("User.addCoinAndXp", held);
    user->SyncCoins();  // it goes out once the write it reports has ended
    ASSERT_TRUE(vqtest::pumpUntil([&] { return gate->arrivals() >= 1; }));
    EXPECT_EQ(user->getSyncedCoins(), 400) << "not before the server confirmed it";
    user->SyncCoins();  // while the first is in flight: not sent again
    gate->open();
    ASSERT_TRUE(vqtest::pumpUntil([&] { return user->getSyncedCoins() == 900; }));
    EXPECT_EQ(server_.rpcCount("User.addCoinAndXp"), 1u);
    auto sent = params("User.addCoinAndXp");
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_EQ(sent[0].size(), 5u);
    // The first three parameters are the game id, the coin delta (900 - 400 = 500) and the stored
    // XP to sync, not the full balance.
    EXPECT_EQ(std::vector<std::string>(sent[0].begin(), sent[0].begin() + 3),
              (std::vector<std::string>{"game-7", "500", "3"}));
    EXPECT_NE(sent[0][3].find("-1"), std::string::npos) << "the first sync id: " << sent[0][3];
    EXPECT_EQ(sent[0][4], "0");  // the client ends with 0
    // The confirmed balance goes out in the next blob, sent after the reply.
    ASSERT_TRUE(replied("User.setData", 2));
    auto blobs = params("User.setData");
    ASSERT_GE(blobs.size(), 2u);
    EXPECT_NE(blobs.back()[1].find(R"("coins":{"Value":{"N":"900"}})"), std::string::npos) << blobs.back()[1];
}

// An empty dictionary stands for a player with no saved data. The user observes "RefreshUserData"
// until the blob's reply arrives, then sends its balance once and stops observing, so a repeated
// notification must not credit the coins twice.
TEST_F(UserSync, ANewPlayersBalanceIsSentOnceTheServerHasTheBlob) {
    vqtest::setJavaAnswer("MiscManager.IsConnectedToNetwork", "true");
    User* user = managed();
    user->setUserID("12345");
    user->setToDefault(platform::Dictionary::create());
    EXPECT_TRUE(dunmere::DNMNotificationCenter::sharedNotificationCenter()->hasObserver(user, "RefreshUserData"));
    // the blob's reply posts "RefreshUserData"; posted once more, it still syncs once
    ASSERT_TRUE(replied("User.setData", 1));
    dunmere::DNMNotificationCenter::sharedNotificationCenter()->postNotification("RefreshUserData");
    ASSERT_TRUE(vqtest::pumpUntil([&] { return server_.rpcCount("User.addCoinAndXp") >= 1; }));
    // The second blob follows the coin reply, so by now a duplicate coin request would have had
    // time to show up in the count.
    ASSERT_TRUE(replied("User.setData", 2));
    EXPECT_EQ(server_.rpcCount("User.addCoinAndXp"), 1u);
    EXPECT_FALSE(dunmere::DNMNotificationCenter::sharedNotificationCenter()->hasObserver(user, "RefreshUserData"));
    auto sent = params("User.addCoinAndXp");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0][0], "bis_12345");
    // The whole starting balance of 50000 is sent as the delta.
    EXPECT_EQ(sent[0][1], "50000");
    EXPECT_EQ(params("User.setData")[0][0], "bis_12345");
}

// ---- Identity, segments, properties

namespace {
class UserModel : public vqtest::UserFixture {};
}

TEST_F(UserModel, ConstructionTakesTheDeviceAndKeepsTheFirstGuestId) {
    // A properties file left by an earlier run could already hold an oldGuestID, and then
    // "device-A" would not be the first one stored.
    std::filesystem::remove(vqtest::documentsDir() + "/MiscManager.properties");
    vqtest::setJavaAnswer("MiscManager.GetDeviceID", "device-A");
    {
        FreshUser first;
        EXPECT_EQ(first->getDeviceID(), "device-A");
        EXPECT_EQ(first->getUserIDKontagent(), "device-A");
        EXPECT_EQ(first->getUserName(), "Guest");
        EXPECT_EQ(first->getKontagentKey().size(), 32u);
        EXPECT_TRUE(first->getIsNewUser());
        EXPECT_EQ(first->getUserData(), nullptr);
    }
    vqtest::setJavaAnswer("MiscManager.GetDeviceID", "device-B");
    FreshUser second;
    EXPECT_EQ(second->getDeviceID(), "device-B");
    // The second user has the new device id, yet the stored guest id is still the first one.
    // "EMPTY" would mean that none was ever stored.
    EXPECT_EQ(dunmere::MiscAdapter::GetInstance()->GetString("oldGuestID", "EMPTY"), "device-A");
}

TEST_F(UserModel, TheDeviceIdIsStableAcrossRuns) {
    // Without a prepared Java answer the identifier has to come from the adapter itself, and
    // asking twice must give the same value.
    vqtest::clearJavaAnswers();
    std::string first = dunmere::MiscAdapter::GetInstance()->uniqueDeviceIdentifier();
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(dunmere::MiscAdapter::GetInstance()->uniqueDeviceIdentifier(), first);
    EXPECT_EQ(dunmere::MiscAdapter::GetInstance()->GetString("never-stored", "fallback"), "fallback");
}

// Factors add up over calls, but the counts follow different rules. An activity or virality count
// grows only for a positive factor: 0.5 + (-1) gives -0.5 while the count stays 1. Monetization
// multiplies its factor by the amount, 2 * 4.99 = 9.98, and counts the "free" action too, although
// that adds 0.
TEST_F(UserModel, Segments) {
    ostrelune::OstreGameData* store = ostrelune::OstreGameData::getInstance();
    store->gameDataReadComplete(vqtest::dict(R"({"content":{"userSegmentation":[
        {"userAction":"virality_only","activity_factor":0,"virality_factor":0.5},
        {"userAction":"log_into_game","activity_factor":1.25,"virality_factor":-1},
        {"userAction":"monitization_on_coins","monetization_factor":2},
        {"userAction":"free","monetization_factor":0}]}})"));
    // The store is shared, so the segmentation is cleared here and again at the end to keep
    // objects from one test out of another.
    store->setUserSegmentation(nullptr);
    FreshUser user;
    user->addUserSegment("virality_only");
    EXPECT_FLOAT_EQ(user->getActivity_factor(), 0);
    EXPECT_FLOAT_EQ(user->getActivity_count(), 0);
    EXPECT_FLOAT_EQ(user->getVirality_factor(), 0.5f);
    EXPECT_FLOAT_EQ(user->getVirality_count(), 1);
    user->addUserSegment("log_into_game");
    EXPECT_FLOAT_EQ(user->getActivity_factor(), 1.25f);
    EXPECT_FLOAT_EQ(user->getActivity_count(), 1);
    EXPECT_FLOAT_EQ(user->getVirality_factor(), -0.5f);
    EXPECT_FLOAT_EQ(user->getVirality_count(), 1);
    user->addUserSegment("monitization_on_coins", 4.99f);
    EXPECT_FLOAT_EQ(user->getMonetization_factor(), 9.98f);
    EXPECT_FLOAT_EQ(user->getMonetization_count(), 1);
    user->addUserSegment("free", 4.99f);
    EXPECT_FLOAT_EQ(user->getMonetization_factor(), 9.98f);
    EXPECT_FLOAT_EQ(user->getMonetization_count(), 2);
    // A name that is only the beginning of a known action must not match it, and an unknown action
    // changes neither factors nor counts.
    user->addUserSegment("log_into_gam");
    user->addUserSegment("unknown", 3);
    EXPECT_FLOAT_EQ(user->getActivity_factor(), 1.25f);
    EXPECT_FLOAT_EQ(user->getMonetization_count(), 2);
    store->setUserSegmentation(nullptr);
}

// The user holds exactly one reference to its blob. Setting the same blob again must not add a
// second, which would leak it, and setting null gives the reference back.
TEST_F(UserModel, SetUserDataRetainsOnce) {
    FreshUser user;
    platform::Dictionary* blob = platform::Dictionary::create();
    unsigned before = blob->retainCount();
    user->setUserData(blob);
    EXPECT_EQ(blob->retainCount(), before + 1);
    user->setUserData(blob);
    EXPECT_EQ(blob->retainCount(), before + 1);
    user->setUserData(nullptr);
    EXPECT_EQ(blob->retainCount(), before);
}
