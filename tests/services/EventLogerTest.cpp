// The custom events of the packaged table, revenue, the analytics bridge and
// install tracking, as the host's Java classes receive them.
#include "services/EventLoger.h"

#include "data/EventVo.h"
#include "DNMEngine/core/DNMString.h"
#include "platform/Dictionary.h"
#include "screens/GlobalsUtils.h"
#include "services/GoogleAnalyticsAdapter.h"
#include "services/HasoffersAdapter.h"

#include "TestJvm.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using vqr::EventLoger;
using vqtest::JavaCall;

namespace {

// Method names as the test JVM records them, class and method joined by a dot; expected calls are
// built from these.
const char* const kLogEvent = "GoogleAnalyticsManager.LogEvent";
const char* const kRevenue = "GoogleAnalyticsManager.RevenueTracking";

// Each test fires events and compares what reached Java with an expected list, by way of
// bridgeCalls. The expected arguments come from entry, which reads the same packaged table, so
// these tests check which row is sent and in what shape, not the wording of the rows.
class Analytics : public ::testing::Test {
protected:
    void SetUp() override {
        vqtest::jvm();
        vqr::GlobalsUtils::getInstance();
        // Last on purpose: any Java call made while the JVM and the singleton come up is dropped,
        // so a test sees only its own.
        vqtest::clearJavaCalls();
    }
    // The calls of the analytics and install-tracking classes, in order.
    static std::vector<JavaCall> bridgeCalls() {
        std::vector<JavaCall> calls;
        // rfind with position 0 can match only at the start of the name, so this is a prefix test.
        // Calls of other classes are left out, and the order of the rest is kept because the tests
        // compare whole vectors.
        for (const JavaCall& c : vqtest::javaCalls())
            if (c.method.rfind("GoogleAnalyticsManager.", 0) == 0 || c.method.rfind("HasOffersManager.", 0) == 0)
                calls.push_back(c);
        return calls;
    }
    // The six fields of a packaged entry, as LogEvent receives them.
    static std::vector<std::string> entry(const std::string& key) {
        // A key that is absent or whose value is not a dictionary both end as null here. The
        // checks are EXPECT rather than ASSERT because gtest's fatal assertions need a function
        // returning void.
        auto* row = dynamic_cast<platform::Dictionary*>(vqr::GlobalsUtils::getInstance()->getCustomEvents()->objectForKey(key));
        EXPECT_NE(row, nullptr) << key;
        std::vector<std::string> fields;
        // The order is that of LogEvent's arguments, and tests index into it: "value" is element
        // 4.
        for (const char* m : {"eventName", "subEvent1", "subEvent2", "subEvent3", "value", "level"}) {
            auto* s = row ? dynamic_cast<platform::String*>(row->objectForKey(m)) : nullptr;
            EXPECT_NE(s, nullptr) << key << " " << m;
            // A missing member still takes its place as an empty string, so the result has six
            // elements even after a failure.
            fields.push_back(s ? s->getString() : "");
        }
        return fields;
    }
};

} // namespace

namespace vqtest {

// Comparing vectors of JavaCall finds this operator through the namespace of its argument, so it
// has to stand in vqtest and not in the unnamed namespace above.
bool operator==(const JavaCall& a, const JavaCall& b) {
    return a.method == b.method && a.args == b.args;
}

// gtest finds this by the same lookup and uses it in failure messages. The quotes keep empty
// arguments visible: "a" and "" print as 'a' '' inside the brackets.
void PrintTo(const JavaCall& c, std::ostream* os) {
    *os << c.method << "(";
    for (const auto& a : c.args) *os << "'" << a << "' ";
    *os << ")";
}

} // namespace vqtest

TEST_F(Analytics, TheVariantPrefixesTheKeyAndAnyOtherSendsNothing) {
    struct Case {
        int variant;
        std::string sentKey;  // "" for nothing
    } cases[] = {{0, "jacks_or_better_bet_max"}, {1, "jokers_wild_bet_max"}, {2, ""}, {-1, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variant);
        vqtest::clearJavaCalls();
        EventLoger::logCustomEvent("bet_max", c.variant);
        if (c.sentKey.empty()) {
            EXPECT_TRUE(bridgeCalls().empty());
            continue;
        }
        // For variant 0, "bet_max" must arrive as the row of "jacks_or_better_bet_max", and
        // exactly once.
        EXPECT_EQ(bridgeCalls(), (std::vector<JavaCall>{{kLogEvent, entry(c.sentKey)}}));
    }
}

TEST_F(Analytics, RevenueGoesFirstThenTheProductsOwnEvent) {
    struct Row {
        std::string productId, key;
    } rows[] = {
        {"coinpack1", "mini_coin_pack"}, {"coinpack2", "small_coin_pack"}, {"coinpack3", "average_coin_pack"},
        {"coinpack4", "big_coin_pack"}, {"coinpack5", "compact_coin_pack"}, {"bonuspack1", "mini_coin_bonus_pack"},
        {"bonuspack2", "small_coin_bonus_pack"}, {"bonuspack3", "average_coin_bonus_pack"},
        {"bonuspack4", "big_coin_bonus_pack"}, {"bonuspack5", "compact_coin_bonus_pack"},
        {"scratcherspack_1", "scratchers_pack_bonus_pack"}, {"donpack_01", "doubleOrNothingPack_01"},
        {"donpack_02", "doubleOrNothingPack_02"}, {"donpack_03", "doubleOrNothingPack_03"},
        {"donpack_04", "doubleOrNothingPack_04"}, {"donpack_05", "doubleOrNothingPack_05"},
        {"donpack_06", "doubleOrNothingPack_06"}, {"donpack_07", "doubleOrNothingPack_07"},
        {"donpack_08", "doubleOrNothingPack_08"}, {"donpack_09", "doubleOrNothingPack_09"},
        {"donpack_10", "doubleOrNothingPack_10"}, {"donpack_11", "doubleOrNothingPack_11"},
        {"donpack_12", "doubleOrNothingPack_12"},
        // Outside the table: the revenue alone.
        {"com.ostrelune.coinpack1", ""}, {"coinpack10", ""}, {"COINPACK1", ""}, {"donpack_1", ""}, {"", ""},
    };
    // The last five rows show that the product id is matched whole and by case: "coinpack10" must
    // not pass for "coinpack1", nor "donpack_1" for "donpack_01".
    for (const Row& row : rows) {
        SCOPED_TRACE(row.productId);
        vqtest::clearJavaCalls();
        // The quotes in the product's name must reach Java unchanged, and the price 9.99 as the
        // double "9.99".
        EventLoger::logRevenue(row.productId, "Pile of \"coins\"", 9.99, "txn-0001");
        std::vector<JavaCall> expected = {{kRevenue, {row.productId, "Pile of \"coins\"", "9.99", "txn-0001"}}};
        if (!row.key.empty()) expected.push_back({kLogEvent, entry(row.key)});
        EXPECT_EQ(bridgeCalls(), expected);
    }
}

TEST_F(Analytics, AReplacedValueKeepsTheOtherFiveFields) {
    std::vector<std::string> fields = entry("settings_tap");
    // The fields are copies, so the table keeps its own value. The leading zeros show that the
    // value travels as text; as a number it would arrive as "42".
    fields[4] = "0042";
    ::testing::internal::CaptureStdout();
    EventLoger::logCustomEventWithEventValue("settings_tap", "0042");
    std::string printed = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(bridgeCalls(), (std::vector<JavaCall>{{kLogEvent, fields}}));
    std::string lines;
    for (const auto& f : fields) lines += f + "\n";
    EXPECT_EQ(printed, lines);  // the six fields, one a line, in order
}

TEST_F(Analytics, AMissingKeyOrMemberSendsNothingAndIsLoggedOnce) {
    platform::Dictionary* table = vqr::GlobalsUtils::getInstance()->getCustomEvents();
    // Five of the six members, with "level" left out: one gap is enough for nothing to be sent.
    platform::Dictionary* partial = platform::Dictionary::create();
    for (const char* m : {"eventName", "subEvent1", "subEvent2", "subEvent3", "value"})
        partial->setObject(dunmere::DNMString::createWithString(m), m);
    table->setObject(partial, "partial_entry");
    // "settings_ta" is "settings_tap" short of a letter, so a lookup by prefix would wrongly send
    // something.
    for (const std::string key : {"no_such_key", "partial_entry", "settings_ta"}) {
        SCOPED_TRACE(key);
        ::testing::internal::CaptureStderr();
        EventLoger::logCustomEvent(key);
        EventLoger::logCustomEvent(key);
        std::string log = ::testing::internal::GetCapturedStderr();
        EXPECT_TRUE(bridgeCalls().empty());
        std::size_t first = log.find(key);
        ASSERT_NE(first, std::string::npos) << log;
        // The search resumes just past the first hit, so a second mention from either of the two
        // calls fails the test.
        EXPECT_EQ(log.find(key, first + key.size()), std::string::npos) << log;
    }
    // The table belongs to the shared singleton, so the added row would otherwise stay for later
    // tests.
    table->removeObjectForKey("partial_entry");
}

TEST_F(Analytics, ThePackagedTableHasEveryKeyTheGameLogs) {
    // Spellings such as "striaght" and "coin_pack2_purchase_fail" must stay as they are: keys are
    // matched exactly, and a tidied one would not be found.
    std::vector<std::string> keys = {"more_games_tap", "friends_invite_tap", "buy_coins_tap", "fconnect_tap",
                                     "settings_tap", "auto_sharing_tap", "email_support_tap", "howtoplay_tap",
                                     "push_notifications_tap", "sound_on_off_tap", "coin_pack_1_purchase_fail",
                                     "coin_pack2_purchase_fail", "coin_pack_3_purchase_fail",
                                     "coin_pack_4_purchase_fail", "coin_pack_5_purchase_fail",
                                     "scratchers_pack_purchase_fail", "0_500_remain", "501_5000_remain",
                                     "5001_10000_remain", "10001_20000_remain", "20001_30000_remain",
                                     "30001_50000_remain", "50001_100000_remain", "100001_500000_remain",
                                     "500001_1000000_remain", "1000001_10000000_remain",
                                     "10000000_or_greater_remain"};
    for (int i = 1; i <= 5; ++i) keys.push_back("bonus_pack_" + std::to_string(i) + "_purchase_fail");
    const std::vector<std::string> jacks = {"NO_HAND", "one_pair_less_than_jacks", "one_pair", "two_pair",
                                            "three_of_a_kind", "striaght", "flush", "full_house",
                                            "four_of_a_kind", "straight_flush", "royal_flush"};
    // Unlike the list above, this one has no "one_pair" or "two_pair", and adds "five_of_a_kind",
    // "wild_royal_flush" and "four_jokers".
    const std::vector<std::string> jokers = {"NO_HAND", "one_pair_less_than_jacks", "three_of_a_kind", "striaght",
                                             "flush", "full_house", "four_of_a_kind", "straight_flush",
                                             "five_of_a_kind", "wild_royal_flush", "four_jokers", "royal_flush"};
    for (const auto& [prefix, hands] : {std::pair{"jacks_or_better_", jacks}, std::pair{"jokers_wild_", jokers}}) {
        // The loop variable is a std::string because prefix is a plain char pointer, and two of
        // those cannot be joined with +.
        for (const std::string key : {"bet_max", "bet_one", "new_hand", "new_hand_500", "new_hand_1000",
                                      "new_hand_1500", "new_hand_2000", "new_hand_2500", "new_hand_3000",
                                      "new_hand_4000", "new_hand_5000"})
            keys.push_back(prefix + key);
        for (const std::string& hand : hands) keys.push_back(prefix + hand);
    }
    for (const std::string& key : keys) {
        SCOPED_TRACE(key);
        vqtest::clearJavaCalls();
        EventLoger::logCustomEvent(key);
        // Fatal, so that the next line never indexes an empty vector.
        ASSERT_EQ(bridgeCalls().size(), 1u);
        EXPECT_EQ(bridgeCalls()[0].args.size(), 6u);
    }
}

TEST_F(Analytics, PlainEventsCarryTheirDouble) {
    dunmere::GoogleAnalyticsAdapter::logGAEvent("economy", "source", "Hourly_bonus", 1500);
    dunmere::GoogleAnalyticsAdapter::logGAEvent("DoN_JW", "DON_cash", "DON_cash", 0.1);
    // Expected to make no analytics call of its own: the list below holds just the two events.
    dunmere::GoogleAnalyticsAdapter::setGAId();
    EXPECT_EQ(bridgeCalls(), (std::vector<JavaCall>{
                                 {"GoogleAnalyticsManager.LogGAEvent", {"economy", "source", "Hourly_bonus", "1500.0"}},
                                 {"GoogleAnalyticsManager.LogGAEvent", {"DoN_JW", "DON_cash", "DON_cash", "0.1"}}}));
}

TEST_F(Analytics, InstallTrackingReportsTheInstallAndTheWidenedAmount) {
    ::testing::internal::CaptureStderr();
    vqr::HasoffersAdapter* adapter = vqr::HasoffersAdapter::GetInstance();
    EXPECT_EQ(vqr::HasoffersAdapter::GetInstance(), adapter);
    adapter->TrackInstalls();
    // 1.99 has no exact float; widened to double, the nearest one reads 1.9900000095367432, which
    // is the text expected below. Revenue travels as a "Purchase" action in "USD", and a zero
    // amount is still sent.
    adapter->TrackRevenue(1.99f);
    adapter->TrackRevenue(0.0f);
    adapter->TrackAction("level_up", true);
    // The flag makes no difference to the Java call: both come out as "level_up" alone.
    adapter->TrackAction("level_up", false);
    std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(bridgeCalls(), (std::vector<JavaCall>{{"HasOffersManager.TrackInstall", {}},
                                                    {"HasOffersManager.TrackAction", {"Purchase", "1.9900000095367432", "USD"}},
                                                    {"HasOffersManager.TrackAction", {"Purchase", "0.0", "USD"}},
                                                    {"HasOffersManager.TrackAction", {"level_up"}},
                                                    {"HasOffersManager.TrackAction", {"level_up"}}}));
    auto count = [&](const std::string& line) {
        std::size_t n = 0;
        for (std::size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(count("MAT : GetInstance"), 2u);  // on every call
    EXPECT_EQ(count("MAT : TrackInstalls"), 1u);
    // Two, from the direct calls only: TrackRevenue also ends in the Java TrackAction but does not
    // write this line.
    EXPECT_EQ(count("MAT : TrackAction"), 2u);
}
