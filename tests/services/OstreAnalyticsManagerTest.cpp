// The analytics manager: the record's identity and the player's numbers, the
// typed event family, and what reaches the log.
#include "services/OstreAnalyticsManager.h"

#include "DNMEngine/core/DNMTimer.h"
#include "DNMEngine/core/DNMUserDefaults.h"
#include "data/OstreUserDataManager.h"
#include "data/User.h"
#include "platform/String.h"
#include "screens/GlobalsUtils.h"
#include "services/DNMInHouseAnalytics.h"

#include "TestJvm.h"

#include <gtest/gtest.h>
#include <json/reader.h>

#include <climits>
#include <functional>
#include <optional>
#include <string>
#include <vector>

using dunmere::DNMInHouseAnalytics;
using dunmere::OstreAnalyticsManager;

namespace {

// The record's members in the order they are written. lastValues() follows this order, so the
// tests index by it: 0 to 2 are the identity, 3 to 5 category, action and label, 6 to 8 the
// optional values, 9 coins, 10 xp, 11 other.
const char* const kNames[] = {"app_id",     "user_id",    "platform",   "category", "action", "opt_label",
                              "opt_value1", "opt_value2", "opt_value3", "coins",    "xp",     "other"};

// The queue, the defaults, the user and the globals are shared objects that outlive a test, so
// each test starts from values set here: no records, no stored defaults, no ids, 12500 coins and
// 40 xp. The identity that Initialize() stored earlier is not reset, so a test that checks
// identity calls Initialize() itself.
class AnalyticsManager : public ::testing::Test {
protected:
    void SetUp() override {
        vqtest::jvm();
        dunmere::DNMTimer::PauseTimer();
        DNMInHouseAnalytics::GetInStance()->getQueueData()->removeAllObjects();
        dunmere::DNMUserDefaults::standardUserDefaults()->resetDefaults();
        user()->setUserID("");
        user()->setUniqueGameID("");
        user()->setTotalCoins(12500);
        user()->setXp(40);
        vqr::GlobalsUtils::getInstance()->setInHouseAppID("vq-app");
        // A loopback address: a request to it stays on this machine.
        vqr::GlobalsUtils::getInstance()->setInHouseLiveURL("http://127.0.0.1:1/tracker");
    }
    // Leaves no record behind for whatever runs next in the same process.
    void TearDown() override { DNMInHouseAnalytics::GetInStance()->getQueueData()->removeAllObjects(); }

    // The shared player object from which the manager takes the ids, coins and xp, so a test sets
    // its inputs here.
    static ostrelune::User* user() { return ostrelune::OstreUserDataManager::getInstance()->getUserObject(); }

    // The last queued record's text and its twelve values in member order.
    static std::string lastText() {
        // With nothing queued the text is empty, which lastValues() cannot parse, so a missing
        // record shows as a failed expectation and not as a cast of an object that is not there.
        platform::Array* queue = DNMInHouseAnalytics::GetInStance()->getQueueData();
        return queue->empty() ? "" : static_cast<platform::String*>(queue->lastObject())->getString();
    }
    // Uses EXPECT because gtest's ASSERT macros return without a value and do not compile in a
    // function that returns one; after a failed parse the caller still gets twelve strings to
    // compare.
    static std::vector<std::string> lastValues() {
        Json::Value record;
        EXPECT_TRUE(Json::Reader().parse(lastText(), record, false)) << lastText();
        std::vector<std::string> values;
        // asString() turns numbers into text as well, so these values do not show whether a member
        // was written quoted. The example record's test pins that by comparing the raw text.
        for (const char* name : kNames) values.push_back(record[name].asString());
        // Looking up a name on a non-const Json::Value adds it as null when absent, and null reads
        // as "". A size of 12 after the loop therefore means that the record has no member beyond
        // the names listed.
        EXPECT_EQ(record.size(), 12u);
        return values;
    }
};

} // namespace

TEST_F(AnalyticsManager, TheUserIdComesFromTheDefaultsThenTheUserThenTheGameId) {
    // The first source that is not empty wins, and an empty string counts the same as an absent
    // one: "" in the defaults with "fb-77" as the user's id gives "fb-77". With all three empty
    // the id is "".
    struct Case {
        std::optional<std::string> uniqueUserId;  // nullopt: absent
        std::string userID, gameID, expected;
    } cases[] = {
        {"uid-0042", "fb-77", "game-5", "uid-0042"},
        {"", "fb-77", "game-5", "fb-77"},
        {std::nullopt, "fb-77", "game-5", "fb-77"},
        {std::nullopt, "", "game-5", "game-5"},
        {"", "", "game-5", "game-5"},
        {std::nullopt, "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // Without this the "uid-0042" stored by the first case would win in the later cases that
        // store nothing.
        dunmere::DNMUserDefaults::standardUserDefaults()->resetDefaults();
        if (c.uniqueUserId) dunmere::DNMUserDefaults::standardUserDefaults()->setString(*c.uniqueUserId, "UniqueUserId");
        user()->setUserID(c.userID);
        user()->setUniqueGameID(c.gameID);
        // Runs again for each case, so the id must be replaced each time: the last case expects ""
        // straight after one that gave "game-5", which shows that an empty result overwrites too.
        OstreAnalyticsManager::Initialize();
        EXPECT_EQ(DNMInHouseAnalytics::GetInStance()->getUserID(), c.expected);
        EXPECT_EQ(DNMInHouseAnalytics::GetInStance()->getPlatform(), "Android");
        EXPECT_EQ(DNMInHouseAnalytics::GetInStance()->getAppID(), "vq-app");
        EXPECT_EQ(DNMInHouseAnalytics::GetInStance()->getURL(), "http://127.0.0.1:1/tracker");
    }
}

TEST_F(AnalyticsManager, TheExampleRecordAndItsLogLines) {
    // SetUp cleared the defaults, so this id is the first one found.
    user()->setUserID("fb-100200300");
    ::testing::internal::CaptureStderr();
    // The capture spans both calls, so the expectations below hold for their combined output and
    // do not tell which call wrote a line.
    OstreAnalyticsManager::Initialize();
    // The one value given fills opt_value1; the other two stay in the record as empty strings.
    OstreAnalyticsManager::TrackInhouse("economy", "source", "Hourly_bonus", "1500");
    std::string log = ::testing::internal::GetCapturedStderr();
    // Compares the whole text, which fixes the member order, the absence of spaces and the quoting
    // of numbers as strings. "other" is "Android" on this path, whereas the typed events further
    // down write "0".
    EXPECT_EQ(lastText(),
              "{\"app_id\":\"vq-app\",\"user_id\":\"fb-100200300\",\"platform\":\"Android\",\"category\":\"economy\","
              "\"action\":\"source\",\"opt_label\":\"Hourly_bonus\",\"opt_value1\":\"1500\",\"opt_value2\":\"\","
              "\"opt_value3\":\"\",\"coins\":\"12500\",\"xp\":\"40\",\"other\":\"Android\"}");
    EXPECT_NE(log.find("In House URL  : http://127.0.0.1:1/tracker"), std::string::npos) << log;
    EXPECT_NE(log.find("In House Logged......"), std::string::npos) << log;
    // Only the id's last four characters reach the log; the app id not at all.
    EXPECT_NE(log.find("user id 0300"), std::string::npos) << log;
    // Searches for the digits without the "fb-" prefix, so a log that dropped only the prefix
    // would fail as well.
    EXPECT_EQ(log.find("100200300"), std::string::npos) << log;
    EXPECT_EQ(log.find("vq-app"), std::string::npos) << log;
}

TEST_F(AnalyticsManager, CoinsAndXpAreThePlainDecimalsOfTheMoment) {
    // The values cover zero, a sign, a number long enough to show digit grouping, and both ends of
    // int. INT_MIN matters because its magnitude does not fit in an int, so formatting by negating
    // first would overflow.
    for (int coins : {0, -5, 1234567, INT_MAX, INT_MIN}) {
        user()->setTotalCoins(coins);
        // Half the coins, rounded toward zero, gives xp a different value from coins in every
        // round but the first: -5 gives -2, and 1234567 gives 617283. Swapped members would show.
        user()->setXp(coins / 2);
        // There is no Initialize() in the loop, so the numbers have to be read at each track and
        // not kept from an earlier call.
        OstreAnalyticsManager::TrackInhouse("c", "a", "l", "");
        EXPECT_EQ(lastValues()[9], std::to_string(coins));
        EXPECT_EQ(lastValues()[10], std::to_string(coins / 2));
    }
}

// Initialize() takes a copy of the ids, and a track uses that copy. Changes to the user or the app
// id reach the records only with the next Initialize(), unlike coins and xp.
TEST_F(AnalyticsManager, ATrackWithoutInitializeKeepsTheLastIdentity) {
    user()->setUserID("first");
    OstreAnalyticsManager::Initialize();
    user()->setUserID("second");
    vqr::GlobalsUtils::getInstance()->setInHouseAppID("changed");
    OstreAnalyticsManager::TrackInhouse("c", "a", "l", "v");
    EXPECT_EQ(lastValues()[0], "vq-app");
    EXPECT_EQ(lastValues()[1], "first");
}

TEST_F(AnalyticsManager, EveryTypedEventWritesItsCategoryActionLabelAndValues) {
    using M = OstreAnalyticsManager;
    // Used in two places: as the total that ends each expected record, and as value 2 of
    // StartSession, which reports the coins although its caller passes only a count and a text.
    const std::string coins = "12500";
    struct Row {
        const char* name;
        // Kept as a function so that the event fires inside the loop, after Initialize() and while
        // stderr is being captured, and not while the table is built.
        std::function<void()> call;
        // Always six entries, with "" for what an event leaves out; a shorter row would shift
        // coins, xp and other out of place in the expected record.
        std::vector<std::string> fields;  // category, action, label, value 1, 2, 3
    };
    // Prices are written with six decimals, so 0.99f gives "0.990000". Session lengths lose their
    // fraction: 90.7 gives "90", and -0.5 gives "0" without a minus sign. 1e20 is written out in
    // full although it exceeds any 64-bit integer, so the length cannot pass through such a type.
    // Text arguments stay as given, as "007" shows.
    const std::vector<Row> rows = {
        {"PurchaseSuccess", [] { M::TrackPurchaseSuccess("coinpack1", "USD", 0.99f); }, {"economy", "purchase", "success", "coinpack1", "USD", "0.990000"}},
        {"PurchaseFailure", [] { M::TrackPurchaseFailure("p", "c", -2.5f); }, {"economy", "purchase", "fail", "p", "c", "-2.500000"}},
        {"PurchaseCancel", [] { M::TrackPurchaseCancel("p", 1.5f); }, {"economy", "purchase", "cancel", "p", "", "1.500000"}},
        {"OOCPopUpOpened", [] { M::TrackOOCPopUpOpened(0); }, {"gui", "ooc", "popup_shown", "0", "", ""}},
        {"OOCPopUpClosed", [] { M::TrackOOCPopUpClosed(-1); }, {"gui", "ooc", "popup_closed", "-1", "", ""}},
        {"FreeSpinAchieved", [] { M::TrackFreeSpinAchieved(3); }, {"game_action", "free_spin", "free_spin_landed", "3", "", ""}},
        {"FreeSpinCompletion", [] { M::TrackFreeSpinCompletion(3, 400); }, {"game_action", "free_spin", "free_spin_completed", "3", "400", ""}},
        {"BonusGameAchieved", [] { M::TrackBonusGameAchieved(2); }, {"game_action", "bonus_game", "bonus_game_triggered", "2", "", ""}},
        {"BonusGameCompleted", [] { M::TrackBonusGameCompleted(1, 2, 3); }, {"game_action", "bonus_game", "bonus_game_completed", "1", "2", "3"}},
        {"BigWinAchieved", [] { M::TrackBigWinAchieved(4000, 5); }, {"game_action", "big_win", "big_win_achieved", "4000", "5", ""}},
        {"LevelUp", [] { M::TrackLevelUp(7, 100); }, {"game_action", "level_up", "", "7", "100", ""}},
        {"HourlyBonusCollection", [] { M::TrackHourlyBonusCollection(1500); }, {"player_action", "hourly_bonus_collection", "", "1500", "", ""}},
        {"MachineUnlockByLevel", [] { M::TrackMachineUnlockByLevel("jokerswild", 5); }, {"player_action", "machine_unlock_by_level", "", "jokerswild", "5", ""}},
        {"MachineUnlockByPurchase", [] { M::TrackMachineUnlockByPurchase("007", 9); }, {"player_action", "machine_unlock_by_purchase", "", "007", "9", ""}},
        {"StartSession", [] { M::TrackStartSession(12, "push"); }, {"player_action", "start_session", "", "12", coins, "push"}},
        {"FBLogin", [] { M::TrackFBLogin("fb", "f", 250); }, {"player_action", "fb_login", "", "fb", "f", "250"}},
        {"FriendInvites", [] { M::TrackFriendInvites(4); }, {"virality", "Friends_Invited", "", "4", "", ""}},
        {"FBShares", [] { M::TrackFBShares("story"); }, {"virality", "publish_feed", "", "story", "", ""}},
        {"OfferwallOpened", [] { M::TrackOfferwallOpened(); }, {"trial_pay", "offerwall_opened", "", "", "", ""}},
        {"OfferwallClosed", [] { M::TrackOfferwallClosed(); }, {"trial_pay", "offerwall_closed", "", "", "", ""}},
        {"OfferCompletionReward", [] { M::TrackOfferCompletionReward(300); }, {"trial_pay", "offerwall_rewarded", "", "300", "", ""}},
        {"UpdateSession", [] { M::TrackUpdateSession(); }, {"background_action", "update_session", "", "", "", ""}},
        {"EndSession", [] { M::TrackEndSession(90.7, 3); }, {"background_action", "end_session", "", "90", "3", ""}},
        {"EndSessionNegative", [] { M::TrackEndSession(-0.5, 0); }, {"background_action", "end_session", "", "0", "0", ""}},
        {"EndSessionHuge", [] { M::TrackEndSession(1e20, 0); }, {"background_action", "end_session", "", "100000000000000000000", "0", ""}},
        {"SourceWelcomeBonus", [] { M::TrackEconomySourceWelcomeBonus(5000); }, {"economy", "source", "welcome_bonus", "5000", "", ""}},
        {"SourceFriendInviteBonus", [] { M::TrackEconomySourceFriendInviteBonus(1); }, {"economy", "source", "friend_invite_bonus", "1", "", ""}},
        {"SourceAppLikeBonus", [] { M::TrackEconomySourceAppLikeBonus(2); }, {"economy", "source", "app_like_bonus", "2", "", ""}},
        {"SourceAppShareBonus", [] { M::TrackEconomySourceAppShareBonus(3); }, {"economy", "source", "app_share_bonus", "3", "", ""}},
        {"SourceHelpFriendBonus", [] { M::TrackEconomySourceHelpFriendBonus(4); }, {"economy", "source", "help_friend", "4", "", ""}},
        {"SourceHourlyBonus", [] { M::TrackEconomySourceHourlyBonus(5); }, {"economy", "source", "hourly_bonus", "5", "", ""}},
        {"SourceBonusgameFree", [] { M::TrackEconomySourceBonusgameFree(6, "g"); }, {"economy", "source", "bonus_game_free", "6", "g", ""}},
        {"SourceWin", [] { M::TrackEconomySourceWin(7, "JOB"); }, {"economy", "source", "win", "7", "JOB", ""}},
        {"SourceLevelupBonus", [] { M::TrackEconomySourceLevelupBonus(8, "12"); }, {"economy", "source", "level_up_bonus", "8", "12", ""}},
        {"SourceOutOfCoinsReward", [] { M::TrackEconomySourceOutOfCoinsReward(9); }, {"economy", "source", "out_of_coins_reward", "9", "", ""}},
        {"SourcePurchase", [] { M::TrackEconomySourcePurchase(10); }, {"economy", "source", "purchase", "10", "", ""}},
        {"SourceAchievement", [] { M::TrackEconomySourceAchievement(11); }, {"economy", "source", "achievement", "11", "", ""}},
        {"SourceTournamentWinnings", [] { M::TrackEconomySourceTournamentWinnings(12); }, {"economy", "source", "tournament_winnings", "12", "", ""}},
        {"SourceDoNFree", [] { M::TrackEconomySourceDoNFree(100, "JW", 2); }, {"economy", "source", "don_free", "100", "JW", "2"}},
        {"SourceDoNPaid", [] { M::TrackEconomySourceDoNPaid(200, "JOB", 3); }, {"economy", "source", "don_paid", "200", "JOB", "3"}},
        {"SourceScratchersFree", [] { M::TrackEconomySourceScratchersFree(13); }, {"economy", "source", "scratchers_free", "13", "", ""}},
        {"SourceScratchersPaid", [] { M::TrackEconomySourceScratchersPaid(14); }, {"economy", "source", "scratchers_paid", "14", "", ""}},
        {"SinkWorldUnlock", [] { M::TrackEconomySinkWorldUnlock(15); }, {"economy", "sink", "world_unlock", "15", "", ""}},
        {"SinkSpin", [] { M::TrackEconomySinkSpin(16, "JOB"); }, {"economy", "sink", "spin", "16", "JOB", ""}},
        {"SinkDoNLost", [] { M::TrackEconomySinkDoNLost(17, "JW", 4); }, {"economy", "sink", "spin", "17", "JW", "4"}},
        {"DoNTriggered", [] { M::TrackDoNTriggered(18, "JOB"); }, {"game_action", "double_or_nothing", "don_triggered", "18", "JOB", ""}},
        {"DoNCompleted", [] { M::TrackDoNCompleted(19, 2); }, {"game_action", "double_or_nothing", "don_completed", "19", "2", ""}},
        {"ScratchersTriggered", [] { M::TrackScratchersTriggered(); }, {"game_action", "scratchers", "scratchers_triggered", "", "", ""}},
        {"ScratchersComplete", [] { M::TrackScratchersComplete(INT_MIN); }, {"game_action", "scratchers", "scratchers_completed", "-2147483648", "", ""}},
    };
    user()->setUserID("typed-user");
    OstreAnalyticsManager::Initialize();
    // Changed after the identity was stored: an event that called Initialize() would put this text
    // in place of "typed-user" in its record.
    user()->setUserID("not used: the family does not initialize");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ::testing::internal::CaptureStderr();
        row.call();
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");  // nothing is logged
        // Builds the twelve values in the order of kNames: three of identity, six from the row,
        // then coins, xp and other.
        std::vector<std::string> expected = {"vq-app", "typed-user", "Android"};
        expected.insert(expected.end(), row.fields.begin(), row.fields.end());
        // Coins and xp are SetUp's 12500 and 40, since no event here changes the player; "0" is
        // what the typed events write as "other".
        expected.insert(expected.end(), {coins, "40", "0"});
        // Only the newest record is read while the queue grows from row to row. Neighbouring rows
        // expect different fields, so an event that queued nothing would be compared with the
        // previous row's record and fail.
        EXPECT_EQ(lastValues(), expected);
    }
}
