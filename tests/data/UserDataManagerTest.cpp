// The user-data manager's server calls against canned replies of a real
// HTTP server on 127.0.0.1, with the host's Java side answering the bridges.
#include "DNMEngine/display/DNMScreenManager.h"
#include "DNMEngine/display/EngineUtils.h"
#include "DNMEngine/network/JSONRPCClient.h"
#include "data/CoinPackageVO.h"
#include "screens/GlobalsUtils.h"
#include "screens/PreLoadingScreen.h"
#include "services/DNMInHouseAnalytics.h"
#include "services/MiscAdapter.h"
#include "store/BuyBonusSuccessPopUpScreen.h"

#include "platform/Settings.h"

#include "HttpTestServer.h"
#include "TempDir.h"
#include "UserTestSupport.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using ostrelune::OstreUserDataManager;
using ostrelune::User;
using vqr::PreLoadingScreen;

namespace {

// A sent coin sync without its sync id: the server id, the delta and the experience.
std::vector<std::string> figures(const std::vector<std::string>& sent) {
    // The bound lets a request with fewer than three parameters come back short, so that the
    // comparison fails and nothing is read past the end.
    return std::vector<std::string>(sent.begin(), sent.begin() + std::min<std::size_t>(sent.size(), 3));
}

// The argument is pasted in as JSON, not quoted: a text result has to bring its own quotes, as
// "user" does in one of the malformed replies.
std::string result(const std::string& json) { return R"({"jsonrpc":"2.0","id":1,"result":)" + json + "}"; }
const char* const kError = R"({"jsonrpc":"2.0","id":1,"error":{"code":-32000,"message":"no"}})";
const char* const kNotStored = R"({"jsonrpc":"2.0","id":1,"error":{"code":-32002,"message":"not stored"}})";

// Each test starts with the client pointed at its own local server, no saved ids, no screens and
// the start-up counters at zero. Calls go out through the manager, and their replies arrive only
// while the test pumps or settles.
class UserDataCalls : public vqtest::UserFixture {
protected:
    void SetUp() override {
        UserFixture::SetUp();
        vqr::GlobalsUtils::getInstance();  // its first use points the client at the setting's address
        dunmere::JSONRPCClient::SetURL(server_.url("/rpc/"));
        vqtest::setJavaAnswer("MiscManager.IsConnectedToNetwork", "true");
        // These counters are static, so they would otherwise still hold the totals of an earlier
        // test.
        PreLoadingScreen::resetCounts();
        // The word "EMPTY" stands for an id that has not been saved; with it in place the manager
        // asks the server for a game id again.
        for (const char* key : {"uniqueGameID", "vendorID", "advertiserID", "oldGuestID"})
            dunmere::MiscAdapter::GetInstance()->SaveString(key, "EMPTY");
        manager()->RemoveAllScreens();
    }
    void TearDown() override {
        UserFixture::TearDown();
        manager()->RemoveAllScreens();
        // Some tests shorten the time-out to provoke a failure; left in place, it would make slow
        // replies fail in later tests too.
        platform::Settings::unset("requestTimeout");
    }
    static OstreUserDataManager* udm() { return OstreUserDataManager::getInstance(); }
    static dunmere::DNMScreenManager* manager() { return dunmere::EngineUtils::GetInstance()->getScreenManager(); }
    // The text parameters of the requests of a method, in arrival order (the client's trailing 0 left out).
    std::vector<std::vector<std::string>> params(const std::string& method) {
        std::vector<std::vector<std::string>> out;
        for (const vqtest::HttpRequest& r : server_.requests()) {
            if (r.rpcMethod() != method) continue;
            // The body is parsed as JSON, so the texts returned have their escapes already
            // resolved.
            auto* list = dynamic_cast<platform::Array*>(vqtest::dict(r.body)->objectForKey("params"));
            std::vector<std::string> texts;
            // Written as i + 1 < count and not i < count - 1: the count is unsigned, and an empty
            // list would make the subtraction wrap to a huge number.
            for (std::size_t i = 0; i + 1 < list->count(); ++i)
                texts.push_back(static_cast<platform::String*>(list->objectAtIndex(i))->getString());
            out.push_back(texts);
        }
        return out;
    }
    // Waits for the nth request of the method and for its reply's delivery.
    bool arrived(const std::string& method, std::size_t n) {
        // The count covers the whole test, not the time since the last call, so a caller passes a
        // running total. Settling happens even after a failed wait, and the result then lets the
        // caller stop with an assertion.
        bool ok = vqtest::pumpUntil([&] { return server_.rpcCount(method) >= n; });
        settle();
        return ok;
    }
    // A user who may sync, with a loaded blob and this balance confirmed.
    User* syncedUser(int coins) {
        // The reply is prepared before the load, so that a blob stored by it is answered and does
        // not run into a method without a reply.
        server_.onRpc("User.setData", vqtest::HttpReply::json(result("{}")));
        User* user = managed();
        user->setUniqueGameID("game-0042");
        user->setToDefault(vqtest::dict(R"({"blobVersion":23,"coins":)" + std::to_string(coins) + "}"));
        settle();
        // Written last, after the load has settled, so that the test begins with a balance marked
        // as confirmed; 1 would mark an unsent change.
        vqtest::defaults()->setInt(2, "syncedFrom");
        return user;
    }

    // The framework creates a new fixture for each test, so the request list and the counts start
    // empty every time.
    vqtest::HttpTestServer server_;
};

} // namespace

// ---- Identity

TEST_F(UserDataCalls, UserCallsCarryTheServerIdAndBonusCallsTheBareOne) {
    // The same user goes by two ids. For user id "123" the user calls send "bis_123" and the bonus
    // calls "123"; without a user id both fall back to the game id. The prefix is added without
    // looking at the id, so "bis_1" becomes "bis_bis_1".
    struct Case {
        const char* userId;
        const char* serverId;
        const char* bonusId;
    };
    const Case cases[] = {{"", "game-0042", "game-0042"}, {"123", "bis_123", "123"}, {"bis_1", "bis_bis_1", "bis_1"}};
    // Errors are enough because the test looks at what was sent. They also account for the total
    // at the end: three failing replies in each of three cases make 9.
    for (const char* m : {"User.getData", "User.getDailyBonus", "User.getHourlyBonus", "User.addCoinAndXp"})
        server_.onRpc(m, vqtest::HttpReply::json(kError));
    std::size_t n = 0;
    for (const Case& c : cases) {
        // Requests pile up over the cases, so the nth round waits for the nth request of each
        // method and reads the last one.
        ++n;
        User* user = managed();
        user->setUniqueGameID("game-0042");
        user->setUserID(c.userId);
        udm()->getUserDataFromServer();
        udm()->addCoinsAndXpToServer();
        ASSERT_TRUE(arrived("User.getData", n));
        ASSERT_TRUE(arrived("User.getHourlyBonus", n));
        ASSERT_TRUE(arrived("User.addCoinAndXp", n));
        EXPECT_EQ(params("User.getData").back()[0], c.serverId);
        EXPECT_EQ(params("User.addCoinAndXp").back()[0], c.serverId);
        EXPECT_EQ(params("User.getDailyBonus").back()[0], c.bonusId);
        EXPECT_EQ(params("User.getHourlyBonus").back()[0], c.bonusId);
    }
    // Each failure of the player-data step reached the start-up screen (the
    // "User.getData" one and both bonus ones of that step).
    EXPECT_EQ(PreLoadingScreen::failedCount(), 9);
}

// The first two starts ask the server and the third uses the saved id, so the request count runs
// 1, 2, 2.
TEST_F(UserDataCalls, TheGameIdIsAskedOnTheFirstTwoStartUpsThenTaken) {
    server_.onRpc("User.getGameId", vqtest::HttpReply::json(result(R"({"data":{"id":"vq-77aa"}})")));
    // The old guest id is sent along as the first parameter, with "vqr_mobile_" put before it.
    dunmere::MiscAdapter::GetInstance()->SaveString("oldGuestID", "g-5");
    for (int start = 1; start <= 3; ++start) {
        // Clears the id held by the user but not the saved one, which is the state a new start of
        // the app would find.
        managed()->setUniqueGameID("");
        udm()->GetUniqueUserIDFromServer();
        settle();
        // For the third start the expected count stays at 2: the id must come from storage, not
        // from a further request.
        EXPECT_EQ(server_.rpcCount("User.getGameId"), static_cast<std::size_t>(start < 3 ? start : 2)) << start;
        EXPECT_EQ(managed()->getUniqueGameID(), "vq-77aa") << start;
        EXPECT_EQ(PreLoadingScreen::completedCount(), start);
        EXPECT_EQ(dunmere::MiscAdapter::GetInstance()->GetString("vendorID", "EMPTY"), start == 1 ? "EMPTY" : "")
            << "the device ids are kept from the second start on";
    }
    EXPECT_EQ(params("User.getGameId")[0], (std::vector<std::string>{"vqr_mobile_g-5", "", "", "", ""}));
}

// Parameter 1 carries the Facebook id with its prefix and parameter 4 the address. Without a login
// both stay empty. A login without a cached token sends the id alone, and both conditions together
// send the address as well. The answer "__null__" counts as no address.
TEST_F(UserDataCalls, TheFacebookIdAndAddressGoOnlyWithALoggedInCachedSession) {
    server_.onRpc("User.getGameId", vqtest::HttpReply::json(result(R"({"data":{"id":"vq-1"}})")));
    struct Case {
        const char* loggedIn;
        const char* token;
        const char* email;
        std::vector<std::string> sent;
    };
    const std::vector<Case> cases = {
        {"false", "true", "p@mail.invalid", {"", "", "", "", ""}},
        {"true", "false", "p@mail.invalid", {"", "bis_77", "", "", ""}},
        {"true", "true", "p@mail.invalid", {"", "bis_77", "", "", "p@mail.invalid"}},
        {"true", "true", "__null__", {"", "bis_77", "", "", ""}},
    };
    vqtest::setJavaAnswer("DNMFacebookManager.GetUserID", "77");
    // Capturing begins before the first call and covers every case, so that a trace line written
    // in any of them is searched at the end.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    for (const Case& c : cases) {
        vqtest::setJavaAnswer("DNMFacebookManager.IsLoggedIn", c.loggedIn);
        vqtest::setJavaAnswer("DNMFacebookManager.IsCashedTokenLoaded", c.token);
        vqtest::setJavaAnswer("DNMFacebookManager.GetEmail", c.email);
        dunmere::MiscAdapter::GetInstance()->SaveString("uniqueGameID", "EMPTY");  // asked every time
        // The earlier count is noted first, so that the wait below is for this case's request and
        // not for one already there.
        std::size_t before = server_.rpcCount("User.getGameId");
        udm()->GetUniqueUserIDFromServer();
        ASSERT_TRUE(arrived("User.getGameId", before + 1));
        // (the address itself stays out of this test's own output too)
        EXPECT_TRUE(params("User.getGameId").back() == c.sent) << c.loggedIn << " " << c.token;
    }
    std::string out = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
    EXPECT_EQ(out.find("p@mail.invalid"), std::string::npos) << "no address in a log";
}

// A reply of the wrong shape must count as a failure and leave the user as it was. The five
// game-id replies and the four data replies together give the 9 failures expected at the end; the
// empty bonus replies add none.
TEST_F(UserDataCalls, RepliesWithoutWhatTheHandlersReadFailAndChangeNothing) {
    User* user = syncedUser(4000);
    platform::Dictionary* blob = user->getUserData();
    // One shape per place where reading can go wrong: no data, data without an id, data that is
    // text, an empty id, and a list in place of the result object.
    const char* const gameIds[] = {R"({})", R"({"data":{}})", R"({"data":"vq-1"})", R"({"data":{"id":""}})", R"([])"};
    for (const char* reply : gameIds) {
        server_.onRpc("User.getGameId", vqtest::HttpReply::json(result(reply)));
        udm()->GetUniqueUserIDFromServer();
        settle();
        EXPECT_EQ(user->getUniqueGameID(), "game-0042") << reply;
    }
    // An empty list for the user is refused here, although an empty object is a valid reply that
    // starts a new player.
    const char* const datas[] = {R"({})", R"({"user":5})", R"({"user":[]})", R"("user")"};
    for (const char* reply : datas) {
        server_.onRpc("User.getData", vqtest::HttpReply::json(result(reply)));
        server_.onRpc("User.getDailyBonus", vqtest::HttpReply::json(result("{}")));
        server_.onRpc("User.getHourlyBonus", vqtest::HttpReply::json(result("{}")));
        udm()->getUserDataFromServer();
        ASSERT_TRUE(arrived("User.getHourlyBonus", 1));
        settle();
        EXPECT_EQ(user->getTotalCoins(), 4000) << reply;
        // The pointer is compared, so replacing the blob with an equal copy would fail too.
        EXPECT_EQ(user->getUserData(), blob) << reply;
    }
    EXPECT_EQ(PreLoadingScreen::failedCount(), 9);
    EXPECT_EQ(PreLoadingScreen::completedCount(), 0);
}

// An empty user object means the server knows no such player: the default blob is stored first and
// its 50000 coins then go out as one change from 0. The second reply holds a stored player, whose
// 777 coins replace the local balance entirely and leave nothing to send.
TEST_F(UserDataCalls, AnEmptyUserStartsANewPlayerAndAFullOneIsLoaded) {
    server_.onRpc("User.setData", vqtest::HttpReply::json(result("{}")));
    server_.onRpc("User.getDailyBonus", vqtest::HttpReply::json(result("{}")));
    server_.onRpc("User.getHourlyBonus", vqtest::HttpReply::json(result("{}")));
    server_.onRpc("User.addCoinAndXp", vqtest::HttpReply::json(result(R"({"coins":50000,"xp":0})")));
    // The game id is set before the call, as the sync sent after the load is expected to carry it.
    managed()->setUniqueGameID("game-new");
    server_.onRpc("User.getData", vqtest::HttpReply::json(result(R"({"user":{}})")));
    udm()->getUserDataFromServer();
    ASSERT_TRUE(arrived("User.addCoinAndXp", 1)) << "the welcome bonus goes as one delta once the blob is stored";
    EXPECT_EQ(figures(params("User.addCoinAndXp")[0]), (std::vector<std::string>{"game-new", "50000", "0"}));
    EXPECT_EQ(managed()->getSyncedCoins(), 50000);
    server_.onRpc("User.getData", vqtest::HttpReply::json(result(
                                      R"({"user":{"blobVersion":{"N":"23"},"coins":{"N":"777"},"xp":{"N":"5"}}})")));
    udm()->getUserDataFromServer();
    ASSERT_TRUE(arrived("User.getData", 2));
    // The total and the synced balance must both be 777; a difference between them would go out as
    // a change with the next sync.
    EXPECT_EQ(managed()->getTotalCoins(), 777);
    EXPECT_EQ(managed()->getSyncedCoins(), 777);
    EXPECT_EQ(PreLoadingScreen::completedCount(), 2);
}

TEST_F(UserDataCalls, CustomDataCarriesTheGivenIdAndTheTypedPair) {
    server_.onRpc("User.setCustomData", vqtest::HttpReply::json(result("{}")));
    // The manager's own user has another id, so the request shows that the id passed in is the one
    // used.
    managed()->setUserID("999");
    udm()->setCustomDataToServer("42", "uninstall", "0");
    ASSERT_TRUE(arrived("User.setCustomData", 1));
    auto sent = params("User.setCustomData");
    ASSERT_EQ(sent[0].size(), 2u);
    EXPECT_EQ(sent[0][0], "bis_42");
    // The value is sent under "S" even though it looks like a number, because it was handed over
    // as text.
    EXPECT_EQ(sent[0][1], R"({"uninstall":{"Value":{"S":"0"}}})");
}

// ---- Coins and experience

TEST_F(UserDataCalls, ABetAndAWinDuringAnUnansweredSyncStayPending) {
    // The figures of the whole test: from 1000 synced, adding 500 sends a change of 500. The bet
    // of 100 and the win of 300 then bring the total to 1700. The reply sets the synced balance to
    // 1500, and the 200 left over are kept and go out with the next sync.
    User* user = syncedUser(1000);
    vqtest::defaults()->setInt(3, "totalXpToSync");
    user->addCoins(500);
    // The gate holds the reply back until the test opens it. It is shared because the server's
    // reply and the test both keep hold of it.
    auto gate = std::make_shared<vqtest::ReplyGate>();
    vqtest::HttpReply held = vqtest::HttpReply::json(result(R"({"coins":1500,"xp":13})"));
    held.gate = gate;
    server_.onRpc("User.addCoinAndXp", held);
    udm()->addCoinsAndXpToServer();
    vqtest::pumpOnce();  // it goes out once the write it reports has ended
    // The bet and the win may begin only once the request has reached the server; made earlier,
    // they could become part of the change being sent.
    ASSERT_TRUE(gate->waitForArrivals(1));
    user->subtractCoins(100);  // a bet
    user->addCoins(300);       // and a win, while the server has not answered
    // Raises the unsent experience from 3 to 4. The reply takes away the 3 that were sent, which
    // leaves the 1 checked below.
    vqtest::defaults()->setInt(vqtest::defaults()->getInt("totalXpToSync") + 1, "totalXpToSync");
    udm()->addCoinsAndXpToServer();  // not sent while one is on its way
    // Created after the bet and the win, so that it counts just the notifications caused by the
    // reply.
    vqtest::NotificationCounter refresh("RefreshGameDatas");
    gate->open();
    ASSERT_TRUE(vqtest::pumpUntil([&] { return user->getSyncedCoins() == 1500; }));
    settle();
    EXPECT_EQ(user->getTotalCoins(), 1700) << "the server's 1500 and the 200 it has not seen";
    EXPECT_EQ(vqtest::defaults()->getInt("totalCoins"), 1700);
    EXPECT_GE(refresh.count, 1) << "announced as by setCoins";
    EXPECT_EQ(vqtest::defaults()->getInt("syncedFrom"), 1) << "something is still pending";
    EXPECT_EQ(vqtest::defaults()->getInt("totalXpToSync"), 1) << "only what was sent is gone";
    EXPECT_EQ(user->getXp(), 13);
    server_.onRpc("User.addCoinAndXp", vqtest::HttpReply::json(result(R"({"coins":1700,"xp":14})")));
    udm()->addCoinsAndXpToServer();
    ASSERT_TRUE(arrived("User.addCoinAndXp", 2));
    auto sent = params("User.addCoinAndXp");
    // Two requests for three calls: the call made while the first was unanswered must not have
    // sent anything.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(figures(sent[0]), (std::vector<std::string>{"game-0042", "500", "3"}));
    EXPECT_EQ(figures(sent[1]), (std::vector<std::string>{"game-0042", "200", "1"}));
    ASSERT_EQ(sent[1].size(), 4u);
    EXPECT_NE(sent[1][3], sent[0][3]) << "what changed meanwhile goes under the next id";
    EXPECT_EQ(user->getTotalCoins(), 1700);
    EXPECT_EQ(vqtest::defaults()->getInt("syncedFrom"), 2);
    EXPECT_EQ(vqtest::defaults()->getInt("totalXpToSync"), 0);
}

// Whatever goes wrong, the change of -100 coins and 2 experience must stay pending and be sent
// again unchanged. The cases share one user, so a single reply wrongly accepted would also upset
// the ones after it.
TEST_F(UserDataCalls, AReplyWithoutIntegerCoinsAndXpOrAFailureMovesNothing) {
    User* user = syncedUser(1000);
    user->subtractCoins(100);  // total 900, synced 1000: "-100" to send
    vqtest::defaults()->setInt(2, "totalXpToSync");
    struct Case {
        const char* what;
        vqtest::HttpReply reply;
    };
    vqtest::HttpReply slow = vqtest::HttpReply::json(result(R"({"coins":900,"xp":2})"));
    // The content of this reply would be accepted; it fails because 2500 milliseconds is longer
    // than the time-out set below.
    slow.delay = std::chrono::milliseconds(2500);
    // The figures must be whole JSON numbers that fit an int. The value 4294967296 is 2 to the
    // power 32, so cutting it to 32 bits would silently give 0 coins.
    const std::vector<Case> cases = {
        {"coins as text", vqtest::HttpReply::json(result(R"({"coins":"900","xp":2})"))},
        {"no coins", vqtest::HttpReply::json(result(R"({"xp":2})"))},
        {"no xp", vqtest::HttpReply::json(result(R"({"coins":900})"))},
        {"real coins", vqtest::HttpReply::json(result(R"({"coins":900.5,"xp":2})"))},
        {"coins past int", vqtest::HttpReply::json(result(R"({"coins":4294967296,"xp":2})"))},
        {"no object", vqtest::HttpReply::json(result(R"([900,2])"))},
        {"an error", vqtest::HttpReply::json(kError)},
        {"a change the server did not store", vqtest::HttpReply::json(kNotStored)},
        {"a server error", vqtest::HttpReply::text("down", 500)},
        {"a dropped connection", [] {
             vqtest::HttpReply r;
             r.dropBeforeReply = true;
             return r;
         }()},
        {"a time-out", slow},
    };
    // Set after the user has been prepared, so that the short limit applies to the sync calls.
    platform::Settings::set("requestTimeout", "1");
    std::size_t n = 0;
    for (const Case& c : cases) {
        server_.onRpc("User.addCoinAndXp", c.reply);
        udm()->addCoinsAndXpToServer();
        ASSERT_TRUE(arrived("User.addCoinAndXp", ++n)) << c.what;
        EXPECT_EQ(user->getSyncedCoins(), 1000) << c.what;
        EXPECT_EQ(user->getTotalCoins(), 900) << c.what;
        EXPECT_EQ(vqtest::defaults()->getInt("totalXpToSync"), 2) << c.what;
        EXPECT_EQ(vqtest::defaults()->getInt("syncedFrom"), 1) << c.what;
        EXPECT_EQ(figures(params("User.addCoinAndXp").back()), (std::vector<std::string>{"game-0042", "-100", "2"}))
            << c.what;
        // Compares the latest request with the very first, sync id included, so an id renewed
        // after a failure would show up at once.
        EXPECT_EQ(params("User.addCoinAndXp").back(), params("User.addCoinAndXp").front())
            << c.what << ": the same sync id again";
    }
}

// The offer wall turns on above the threshold, not at it: with a threshold of 50, experience 50
// changes nothing and 51 sets the flag and posts the notification once.
TEST_F(UserDataCalls, ExperiencePastTheThresholdTurnsTheOfferWallOn) {
    User* user = syncedUser(1000);
    ostrelune::OstreGameData::getInstance()->setXpToActivateOfferwall(50);
    vqtest::NotificationCounter offerWall("BuyPopUpScreenSetUpOfferWallNotif");
    for (int xp : {50, 51}) {
        server_.onRpc("User.addCoinAndXp",
                      vqtest::HttpReply::json(result(R"({"coins":1000,"xp":)" + std::to_string(xp) + "}")));
        udm()->addCoinsAndXpToServer();
        // The experience doubles as the request number: 50 waits for the first request and 51 for
        // the second.
        ASSERT_TRUE(arrived("User.addCoinAndXp", static_cast<std::size_t>(xp - 49)));
        EXPECT_EQ(vqtest::defaults()->getBool("isOfferWallEnabled"), xp == 51) << xp;
        EXPECT_EQ(offerWall.count, xp == 51 ? 1 : 0) << xp;
    }
    EXPECT_EQ(user->getTotalCoins(), 1000) << "coins equal to the synced ones: only \"syncedFrom\"";
    EXPECT_EQ(vqtest::defaults()->getInt("syncedFrom"), 2);
    ostrelune::OstreGameData::getInstance()->setXpToActivateOfferwall(50);
}

// The sync id of a sent "User.addCoinAndXp": "<install token>-<counter>".
struct SyncId {
    std::string token;
    // Stays at -1 when the id could not be read, so a malformed id is not mistaken for a counter
    // starting at 0.
    long counter = -1;
};

// Splits at the last dash, so a token may contain dashes itself: "ab-cd-7" gives the token "ab-cd"
// and the counter 7. A request without a fourth parameter, or an id with nothing before or after
// the dash, returns the empty default.
SyncId syncIdOf(const std::vector<std::string>& sent) {
    SyncId id;
    if (sent.size() < 4) return id;
    std::size_t dash = sent[3].rfind('-');
    if (dash == std::string::npos || dash == 0 || dash + 1 == sent[3].size()) return id;
    id.token = sent[3].substr(0, dash);
    id.counter = std::stol(sent[3].substr(dash + 1));
    return id;
}

// The first attempt fixes 500 coins and 3 experience under one id. Three failures follow, each
// with a bet of 100 and one more experience, so the total falls to 1200 and the experience grows
// to 6. The fourth attempt confirms the original figures: synced 1500, total 1500 - 300 = 1200,
// experience 6 - 3 = 3. The next sync then sends -300 and 3 under the next counter.
TEST_F(UserDataCalls, ARetryResendsTheSameIdDeltaAndExperienceAndWhatChangedMeanwhileWaitsForTheNextId) {
    User* user = syncedUser(1000);
    user->addCoins(500);
    vqtest::defaults()->setInt(3, "totalXpToSync");
    vqtest::HttpReply dropped;
    dropped.dropBeforeReply = true;
    // A valid reply that comes after the time-out: the server has taken the change but the client
    // does not know it, which is why the retry must carry the same id.
    vqtest::HttpReply late = vqtest::HttpReply::json(result(R"({"coins":1500,"xp":13})"));
    late.delay = std::chrono::milliseconds(2500);
    platform::Settings::set("requestTimeout", "1");
    const vqtest::HttpReply failures[] = {dropped, late, vqtest::HttpReply::json(kNotStored)};
    std::size_t n = 0;
    for (const vqtest::HttpReply& failure : failures) {
        server_.onRpc("User.addCoinAndXp", failure);
        udm()->addCoinsAndXpToServer();
        // Waiting also settles the failure, so the bet below falls between two attempts and not
        // into a running one.
        ASSERT_TRUE(arrived("User.addCoinAndXp", ++n));
        user->subtractCoins(100);  // a bet while the sync is unconfirmed
        vqtest::defaults()->setInt(vqtest::defaults()->getInt("totalXpToSync") + 1, "totalXpToSync");
    }
    server_.onRpc("User.addCoinAndXp", vqtest::HttpReply::json(result(R"({"coins":1500,"xp":13})")));
    udm()->addCoinsAndXpToServer();
    ASSERT_TRUE(arrived("User.addCoinAndXp", ++n));
    EXPECT_EQ(user->getSyncedCoins(), 1500);
    EXPECT_EQ(user->getTotalCoins(), 1200) << "the server's 1500 and the three bets it has not seen";
    EXPECT_EQ(vqtest::defaults()->getInt("totalXpToSync"), 3) << "the experience earned meanwhile";
    server_.onRpc("User.addCoinAndXp", vqtest::HttpReply::json(result(R"({"coins":1200,"xp":16})")));
    udm()->addCoinsAndXpToServer();
    ASSERT_TRUE(arrived("User.addCoinAndXp", ++n));
    // A dropped connection may be tried again by the transport itself: at least one attempt each.
    auto sent = params("User.addCoinAndXp");
    // A lower bound, since a repeated attempt by the transport adds requests without the test
    // asking for them.
    ASSERT_GE(sent.size(), 5u);
    ASSERT_EQ(sent[0].size(), 4u) << "a sync id after the experience";
    const SyncId first = syncIdOf(sent[0]);
    EXPECT_GE(first.token.size(), 16u) << sent[0][3];
    EXPECT_LE(sent[0][3].size(), 64u);
    // The last request is left out of the loop because it belongs to the next sync; those before
    // it must match the first in full.
    for (std::size_t i = 0; i + 1 < sent.size(); ++i)
        EXPECT_EQ(sent[i], (std::vector<std::string>{"game-0042", "500", "3", sent[0][3]})) << "attempt " << i;
    const SyncId next = syncIdOf(sent.back());
    EXPECT_EQ(next.token, first.token) << "one token per install";
    EXPECT_EQ(next.counter, first.counter + 1);
    EXPECT_EQ(figures(sent.back()), (std::vector<std::string>{"game-0042", "-300", "3"}));
    EXPECT_EQ(user->getTotalCoins(), 1200);
    EXPECT_EQ(vqtest::defaults()->getInt("syncedFrom"), 2);
    EXPECT_EQ(vqtest::defaults()->getInt("totalXpToSync"), 0);
}

// The pending sync must be saved before it is sent; otherwise a restart after sending could not
// repeat it under the same id. The test blocks the file, expects silence, then restores it and
// reads back what was saved.
TEST_F(UserDataCalls, ASyncGoesOutOnlyOnceItsIdIsOnDisk) {
    namespace fs = std::filesystem;
    User* user = syncedUser(1000);
    user->addCoins(250);
    vqtest::defaults()->setInt(2, "totalXpToSync");
    // An error is chosen so that the sync stays unconfirmed and can still be found on disk at the
    // end.
    server_.onRpc("User.addCoinAndXp", vqtest::HttpReply::json(kError));
    // The user defaults cannot be written: their file's place is taken by a folder.
    ASSERT_TRUE(vqtest::defaults()->flush());
    const fs::path file = fs::path(vqtest::documentsDir()) / dunmere::DNMUserDefaults::kFileName;
    const std::string kept = vqtest::readFile(file.string());
    fs::remove(file);
    // The inner folder keeps the outer one from being removed like an empty folder, so the
    // obstacle stays until remove_all takes it away.
    fs::create_directories(file / "taken");
    udm()->addCoinsAndXpToServer();
    settle();
    EXPECT_EQ(server_.rpcCount("User.addCoinAndXp"), 0u) << "nothing goes out that is not on disk";
    fs::remove_all(file);
    {
        // The stream is a temporary, closed at the end of this statement, so the content is
        // complete on disk before the next sync is tried.
        std::ofstream(file.string()) << kept;
    }
    // The blocked attempt must not have used up the change: the same 250 coins and 2 experience
    // are expected in this one.
    udm()->addCoinsAndXpToServer();
    ASSERT_TRUE(arrived("User.addCoinAndXp", 1));
    auto sent = params("User.addCoinAndXp");
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_EQ(sent[0].size(), 4u) << "a sync id after the experience";
    EXPECT_EQ(figures(sent[0]), (std::vector<std::string>{"game-0042", "250", "2"}));
    // What a new run would read: the sync as sent, kept until the server confirms it.
    auto* onDisk = new dunmere::DNMUserDefaults(vqtest::documentsDir());
    auto* pending = dynamic_cast<platform::Dictionary*>(onDisk->getObject("pendingCoinSync"));
    ASSERT_NE(pending, nullptr);
    // The saved record holds the total of 1250 next to the change of 250, and its id must equal
    // the one in the request.
    for (const auto& [key, want] : std::vector<std::pair<std::string, std::string>>{
             {"id", sent[0][3]}, {"coins", "250"}, {"xp", "2"}, {"total", "1250"}}) {
        auto* v = dynamic_cast<platform::String*>(pending->objectForKey(key));
        ASSERT_NE(v, nullptr) << key;
        EXPECT_EQ(v->getString(), want) << key;
    }
    onDisk->release();
}

// ---- Offer wall

TEST_F(UserDataCalls, OnlyAPositiveWholeOfferWallAmountIsCredited) {
    User* user = syncedUser(1000);
    platform::Array* queue = dunmere::DNMInHouseAnalytics::GetInStance()->getQueueData();
    // The queue may already hold records, so the later checks compare against this count and not
    // against zero.
    const std::size_t queued = queue->count();
    vqtest::clearJavaCalls();
    auto* center = dunmere::DNMNotificationCenter::sharedNotificationCenter();
    for (const char* refused : {"0", "-5", "abc", "2.5", "25x", " 25", "99999999999", ""}) {
        center->postNotification("OstreUserDataManagerRedeemCurrency", dunmere::DNMString::createWithString(refused));
        // Gives the handler a turn of the loop, so that a credit made with a delay would be seen
        // before the balance is compared.
        vqtest::pumpOnce();
        EXPECT_EQ(user->getTotalCoins(), 1000) << refused;
    }
    EXPECT_EQ(manager()->getScreenCount(), 0);
    EXPECT_TRUE(vqtest::javaCalls("GoogleAnalyticsManager.LogGAEvent").empty());
    EXPECT_EQ(queue->count(), queued);
    center->postNotification("OstreUserDataManagerRedeemCurrency", dunmere::DNMString::createWithString("250"));
    vqtest::pumpOnce();
    EXPECT_EQ(user->getTotalCoins(), 1250);
    EXPECT_EQ(vqtest::defaults()->getInt("totalCoins"), 1250);
    // The credit is a local change the server has not seen, so the marker moves from 2 to 1.
    EXPECT_EQ(vqtest::defaults()->getInt("syncedFrom"), 1);
    auto ga = vqtest::javaCalls("GoogleAnalyticsManager.LogGAEvent");
    ASSERT_EQ(ga.size(), 1u);
    // The amount is written as "250.0" in this call but as "250" in the queued record, so the two
    // channels are compared separately.
    EXPECT_EQ(ga[0].args, (std::vector<std::string>{"economy", "source", "W3i_OfferWall_bonus", "250.0"}));
    ASSERT_EQ(queue->count(), queued + 1);
    std::string record = static_cast<platform::String*>(queue->lastObject())->getString();
    EXPECT_NE(record.find(R"("category":"economy","action":"source","opt_label":"W3i_OfferWall_bonus","opt_value1":"250")"),
              std::string::npos)
        << record;
    ASSERT_EQ(manager()->getScreenCount(), 1);
    // The cast also verifies the kind of the top screen: another screen gives null, and the
    // assertion stops before its coins are read.
    auto* popUp = dynamic_cast<vqr::BuyBonusSuccessPopUpScreen*>(manager()->getTopScreen());
    ASSERT_NE(popUp, nullptr);
    EXPECT_EQ(popUp->getBonusCoins()->getValue(), 250);
}

// Traces shorten an id to its last four characters, as in "...7777", while the requests must still
// carry it in full, which the last check confirms for both ids.
TEST_F(UserDataCalls, TraceLinesShowOnlyTheLastFourCharactersOfAnId) {
    for (const char* m : {"User.syncWithFB", "User.getData", "User.getDailyBonus", "User.getHourlyBonus", "User.getGameId"})
        server_.onRpc(m, vqtest::HttpReply::json(kError));
    dunmere::MiscAdapter::GetInstance()->SaveString("oldGuestID", "guest-secret-9876");
    managed()->setUniqueGameID("vq-abcdef-1234");
    managed()->setUserID("fb-555666-7777");
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    udm()->syncWithFb();
    udm()->getUserDataFromServer();
    udm()->GetUniqueUserIDFromServer();
    // Settling comes before the capture ends, so that lines written by the reply handlers are
    // searched as well.
    settle();
    std::string out = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
    for (const char* id : {"vq-abcdef-1234", "fb-555666-7777", "guest-secret-9876"})
        EXPECT_EQ(out.find(id), std::string::npos) << id;
    EXPECT_NE(out.find("[DNM] userId : ...7777, deviceID : ...1234"), std::string::npos) << out;
    EXPECT_NE(out.find("User ID ...7777"), std::string::npos) << out;
    EXPECT_NE(out.find("...9876"), std::string::npos) << out;
    EXPECT_EQ(params("User.syncWithFB")[0], (std::vector<std::string>{"vq-abcdef-1234", "bis_fb-555666-7777"}));
}
