/*
 * Loads, migrates and sends a player's blob, then compares the results as tagged text, so that an
 * int 5 and a text "5" count as different. A test hands a blob to setToDefault, or starts from the
 * server's typed form through setToUserData or from the stored defaults through setFromLocal. It
 * then reads up to three places that must agree: the blob, the user's getters and the user
 * defaults. The load changes the blob it is given in place, so the tests keep their pointer and
 * inspect it afterwards. Because the user defaults outlive a single user, several loops reset them
 * and create a new user for each case. The sending tests go the other way and parse the produced
 * text back before comparing.
 */
#include "UserTestSupport.h"

#include "data/DynamoDBParser.h"
#include "DNMEngine/core/DNMString.h"
#include "DNMEngine/network/JSONRPCClient.h"

#include "HttpTestServer.h"
#include "Tree.h"

#include <cstdint>
#include <ctime>
#include <map>
#include <set>
#include <string>
#include <vector>

using dunmere::DNMString;
using ostrelune::User;
using vqtest::defaults;
using vqtest::FreshUser;
using vqtest::describe;
using vqtest::dict;

namespace {


// Returns a sorted set, so comparing two results reveals a missing key and an unexpected one
// alike, whatever order the dictionary iterates in.
std::set<std::string> keysOf(platform::Dictionary* d) {
    std::set<std::string> out;
    for (const auto& [k, v] : *d) out.insert(k);
    return out;
}

// An absent key gives the text "null" through describe, so a comparison against a missing value
// fails with a readable message and needs no null check here.
std::string at(platform::Dictionary* d, const std::string& key) { return describe(d->objectForKey(key)); }

// Whether the value is a date of now: whole seconds (or milliseconds) since
// 1970 between the two clock readings, as a double-tagged or a text string.
::testing::AssertionResult isDate(platform::Object* o, std::int64_t from, std::int64_t to, bool millis, bool asText) {
    auto* s = dynamic_cast<DNMString*>(o);
    if (!s) return ::testing::AssertionFailure() << "not a typed string: " << describe(o);
    // The tag is checked before the text, because the same digits under another tag would
    // otherwise pass. A text date must be tagged as a string and a numeric one as a double.
    if (asText ? !s->isString() : !s->isDouble()) return ::testing::AssertionFailure() << "wrong tag: " << describe(o);
    std::int64_t scale = millis ? 1000 : 1;
    std::string t = s->getString();
    // A double's text carries six decimals, so "1700000000000.000000" gives the whole part
    // "1700000000000". Without a dot, find returns npos and the whole text is taken; the remainder
    // is then empty and the next check refuses it.
    std::string whole = asText ? t : t.substr(0, t.find('.'));
    if (!asText && t.substr(whole.size()) != ".000000") return ::testing::AssertionFailure() << "not whole: " << t;
    std::int64_t v = std::stoll(whole);
    // Both bounds are inclusive, as the clock may not advance between the readings. With from
    // 1700000000 and to 1700000001 in milliseconds, 1700000001000 passes, while 1700000000123
    // fails because it is not a whole second. The bounds also catch a wrong unit: 1700000000000
    // checked as seconds lies far above to.
    if (v < from * scale || v > to * scale || v % scale != 0) return ::testing::AssertionFailure() << "not now: " << t;
    return ::testing::AssertionSuccess();
}

// The keys a new guest's blob holds, with their values; dates are checked apart.
const std::map<std::string, std::string>& newGuestBlob() {
    // Built once, on the first call, and returned by reference. An entry with an empty expected
    // text asks only for the key to exist, since a date cannot be written down in advance. A key
    // added to the default blob has to be added here too, or the key comparison of the new-guest
    // test fails.
    static const std::map<std::string, std::string> blob = {
        {"coins", R"(i"50000")"}, {"welcomePopupShown", R"(b"0")"}, {"firstName", R"(s"Guest")"},
        {"xp", R"(i"0")"}, {"avatar", R"(i"0")"}, {"bestHand", "{}"}, {"winningHands", "[]"},
        {"lastTournamentUpdate", R"(i"0")"}, {"thisWeekWinning", R"(i"0")"}, {"lastWeekWinning", R"(i"0")"},
        {"bestHandLastWeek", "{}"}, {"bestHandThisWeek", "{}"}, {"quests", "{}"}, {"totalRoundsPlayed", R"(i"0")"},
        {"totalRoundsWon", R"(i"0")"}, {"winningPositionCount", R"([i"0",i"0",i"0",])"},
        {"tutorialFinished", R"(b"0")"}, {"sessionsToday", R"(i"0")"}, {"multiFriendsUserVO", "{}"},
        {"completedTutorials", "[]"}, {"winningStreak", R"(i"0")"}, {"achievements", "{}"},
        {"giftReceivers", "[]"}, {"congratulatedFriends", "[]"}, {"lastDailySpinDate", R"(i"0")"},
        {"gotBailOutBonus", R"(i"0")"}, {"tutorials", R"({jacksorbetter:b"0",jokerswild:b"0",})"},
        {"lifeTimeLoot", R"(i"0")"}, {"userBrannikMateys", R"(i"0")"}, {"sessions", R"(i"0")"},
        {"correctedLifeTimeLoot", R"(i"0")"}, {"monetization_factor", R"(f"0.000000")"},
        {"virality_factor", R"(f"0.000000")"}, {"activity_factor", R"(f"0.000000")"},
        {"monetization_count", R"(f"0.000000")"}, {"virality_count", R"(f"0.000000")"},
        {"activity_count", R"(f"0.000000")"}, {"firstTimeOutOfCoins", R"(b"1")"}, {"helpReceivers", "[]"},
        {"friendInvited", R"(b"0")"}, {"level1Started", R"(b"0")"}, {"discountShownDate", R"(i"0")"},
        {"CataboomUniqueUserID", R"(s"guest")"}, {"KaelVaneCrossPromoShown", R"(b"0")"}, {"apnsKeys", R"(s"")"},
        {"blobVersion", R"(i"23")"},
        // dates
        {"lastLogin", ""}, {"lastWinningDate", ""}, {"publishDialogShownDate", ""}, {"likeDialogShownDate", ""},
        {"joiningDate", ""},
    };
    return blob;
}

// Adds nothing to the shared fixture; it gives these tests a suite name of their own.
class UserBlob : public vqtest::UserFixture {};

} // namespace

TEST_F(UserBlob, ANewGuestGetsTheWholeBlob) {
    FreshUser user;
    platform::Dictionary* blob = platform::Dictionary::create();
    // The clock is read directly before and after the load, so that a date taken during it must
    // lie between the two readings.
    std::int64_t from = std::time(nullptr);
    user->setToDefault(blob);
    std::int64_t to = std::time(nullptr);
    std::set<std::string> expectedKeys;
    for (const auto& [k, v] : newGuestBlob()) {
        expectedKeys.insert(k);
        // An entry without an expected text has already added its key above; its value is left to
        // the date checks below.
        if (!v.empty()) {
            EXPECT_EQ(at(blob, k), v) << k;
        }
    }
    // Equality of the two sets, not inclusion, so a key the load adds beyond the expected ones
    // fails as well.
    EXPECT_EQ(keysOf(blob), expectedKeys);
    for (const char* k : {"lastLogin", "lastWinningDate", "publishDialogShownDate", "likeDialogShownDate"})
        EXPECT_TRUE(isDate(blob->objectForKey(k), from, to, true, false)) << k;  // a guest's step 19
    // The joining date is a text string, unlike the four dates above, which are doubles; both
    // kinds count milliseconds.
    EXPECT_TRUE(isDate(blob->objectForKey("joiningDate"), from, to, true, true));
    // Compares pointers: the user must hold the very dictionary it was given, so later changes
    // through the user show up in this blob.
    EXPECT_EQ(user->getUserData(), blob);
    EXPECT_FALSE(user->getIsWelcomeBonusGiven());
    EXPECT_TRUE(user->getIsNewUser());
    // Nothing is known to the server yet, so the whole starting balance is still to be sent: 50000
    // in total minus 0 synced leaves a change of 50000.
    EXPECT_EQ(user->getSyncedCoins(), 0);
    EXPECT_EQ(user->getTotalCoins(), 50000);
    EXPECT_EQ(user->getBlobVersion(), 23);
    EXPECT_TRUE(user->getCanSyncData());
    EXPECT_TRUE(dunmere::DNMNotificationCenter::sharedNotificationCenter()->hasObserver(user.u, "RefreshUserData"));
    EXPECT_EQ(defaults()->getInt("blobVersion"), 23);
    EXPECT_TRUE(defaults()->getBool("HaveLocalData"));
    // Asks whether the key exists at all, which is stricter than reading false: a new player must
    // leave the flag unwritten.
    EXPECT_FALSE(defaults()->haveInt("isTutorialCompleted"));
    EXPECT_EQ(defaults()->getInt("totalCoins"), 50000);
}

TEST_F(UserBlob, AFacebookPlayersBlobCarriesTheFacebookDetails) {
    // The Java answers are set before the load because the blob's Facebook fields are filled from
    // them while it runs.
    for (auto [method, value] : std::vector<std::pair<const char*, const char*>>{
             {"GetUserID", "fb-77"}, {"GetUserName", "Ada L."}, {"GetFirstName", "Ada"},
             {"GetLastName", "Lovelace"}, {"GetGender", "female"}})
        vqtest::setJavaAnswer(std::string("DNMFacebookManager.") + method, value);
    FreshUser user;
    // The user id is what separates a Facebook player from a guest here; it has to be set before
    // the blob is loaded.
    user->setUserID("12345");
    platform::Dictionary* blob = platform::Dictionary::create();
    user->setToDefault(blob);
    EXPECT_EQ(at(blob, "fbId"), R"(s"12345")");
    EXPECT_EQ(at(blob, "firstName"), R"(s"Ada")");
    // The middle name is expected to repeat the first name, as the answers above hold no middle
    // name of their own.
    EXPECT_EQ(at(blob, "middleName"), R"(s"Ada")");
    EXPECT_EQ(at(blob, "lastName"), R"(s"Lovelace")");
    EXPECT_EQ(at(blob, "name"), R"(s"Ada L.")");
    EXPECT_EQ(at(blob, "thirdPartyId"), R"(s"fb-77")");
    EXPECT_EQ(at(blob, "gender"), R"(s"female")");
    // step 19 leaves a Facebook player's dates in seconds
    EXPECT_EQ(describe(blob->objectForKey("lastLogin")).substr(0, 2), "d\"");
    EXPECT_EQ(describe(blob->objectForKey("lastLogin")).find("000.000000"), std::string::npos);
    // The six keys beyond a guest's are fbId, middleName, lastName, name, thirdPartyId and gender.
    // The key firstName is not counted, since a guest's blob has it too.
    EXPECT_EQ(keysOf(blob).size(), newGuestBlob().size() + 6);
}

// The stored version decides where migration enters, and the later steps follow from there. A
// guest at version 18 passes step 19 and loses a best hand of rank 9, while the same blob at
// version 19 enters after that step and keeps it. A blob without a version is rebuilt, so its xp
// of 9 becomes 0. Versions 23 and 40 are left alone, which shows in the tag: a text "23" stays
// s"23", whereas a migrated blob gets i"23".
TEST_F(UserBlob, MigrationByStoredVersion) {
    struct Case {
        const char* name;
        const char* blob;
        // Empty for a guest; a value makes the same blob that of a Facebook player, whose records
        // step 19 must not reset.
        const char* userId;
        // A "*" asks for the key to be present with whatever value it has.
        std::map<std::string, std::string> values;  // "" : absent
        // Whether the load stores "blobVersion" in the user defaults. It is false just for the
        // rows at version 23 and above, where there is nothing to migrate.
        bool writesVersion;
    } cases[] = {
        {"no version", R"({"xp":9})", "", {{"xp", R"(i"0")"}, {"coins", R"(i"50000")"}, {"blobVersion", R"(i"23")"}}, true},
        {"version 0", R"({"blobVersion":"0","coins":"10"})", "",
         {{"coins", R"(s"10")"}, {"blobVersion", R"(i"23")"}, {"xp", ""}, {"apnsKeys", ""}}, true},
        {"version 1 keeps its own step's keys", R"({"blobVersion":1,"xp":7,"bestHand":{"rank":5},"coins":3})", "",
         {{"xp", R"(i"7")"}, {"sessionsToday", R"(i"0")"}, {"bestHand", "{}"}, {"joiningDate", "*"}, {"coins", R"(i"3")"}},
         true},
        {"version 6 keeps its achievements", R"({"blobVersion":6,"achievements":{"a_1":1},"winningStreak":4})", "",
         {{"achievements", R"({a_1:i"1",})"}, {"winningStreak", R"(i"4")"}, {"giftReceivers", "[]"},
          {"sessionsToday", ""}, {"xp", ""}, {"tutorials", "*"}},
         true},
        {"version 18 guest is reset by step 19",
         R"({"blobVersion":18,"bestHand":{"rank":9},"totalRoundsPlayed":"40","firstTimeOutOfCoins":false})", "",
         {{"bestHand", "{}"}, {"totalRoundsPlayed", R"(i"0")"}, {"firstTimeOutOfCoins", R"(b"0")"},
          {"helpReceivers", "[]"}, {"friendInvited", R"(b"0")"}},
         true},
        {"version 18 Facebook player keeps its records",
         R"({"blobVersion":18,"bestHand":{"rank":9},"totalRoundsPlayed":"40"})", "12345",
         {{"bestHand", R"({rank:i"9",})"}, {"totalRoundsPlayed", R"(s"40")"}, {"firstTimeOutOfCoins", R"(b"1")"}},
         true},
        {"version 19 guest keeps its records", R"({"blobVersion":19,"bestHand":{"rank":9},"totalRoundsPlayed":"40"})", "",
         {{"bestHand", R"({rank:i"9",})"}, {"totalRoundsPlayed", R"(s"40")"}, {"friendInvited", R"(b"0")"},
          {"helpReceivers", ""}},
         true},
        {"version 21 keeps its sweepstakes id", R"({"blobVersion":21,"CataboomUniqueUserID":"abc"})", "",
         {{"CataboomUniqueUserID", R"(s"abc")"}, {"discountShownDate", R"(i"0")"}, {"KaelVaneCrossPromoShown", R"(b"0")"},
          {"joiningDate", "*"}},
         true},
        {"version 22", R"({"blobVersion":22,"joiningDate":"123","apnsKeys":["k1"]})", "",
         {{"joiningDate", R"(s"123")"}, {"apnsKeys", R"([s"k1",])"}, {"blobVersion", R"(i"23")"}, {"friendInvited", ""}},
         true},
        {"version 23", R"({"blobVersion":"23","coins":"10"})", "",
         {{"blobVersion", R"(s"23")"}, {"coins", R"(s"10")"}, {"xp", ""}}, false},
        {"version 40", R"({"blobVersion":"40"})", "", {{"blobVersion", R"(s"40")"}, {"coins", ""}}, false},
        {"version x", R"({"blobVersion":"x","coins":5})", "",
         {{"blobVersion", R"(i"23")"}, {"coins", R"(i"5")"}, {"xp", ""}}, true},
        {"version below -1", R"({"blobVersion":-5})", "", {{"blobVersion", R"(i"23")"}, {"xp", ""}}, true},
    };
    for (const Case& c : cases) {
        // Without the reset, the version written by an earlier case would still be there and the
        // haveInt check below would report on the wrong load.
        dunmere::DNMUserDefaults::resetStandardUserDefaults();
        FreshUser user;
        // Has to precede the load, since step 19 treats guests and Facebook players differently.
        user->setUserID(c.userId);
        platform::Dictionary* blob = dict(c.blob);
        user->setToDefault(blob);
        for (const auto& [key, value] : c.values) {
            if (value.empty()) {
                EXPECT_EQ(blob->objectForKey(key), nullptr) << c.name << ": " << key;
            } else if (value == "*") {
                EXPECT_NE(blob->objectForKey(key), nullptr) << c.name << ": " << key;
            } else {
                // The tag is part of the comparison, so a row also fixes whether a value was kept
                // as stored or rewritten. In the "version 0" row the coins stay the text "10" and
                // do not become an int.
                EXPECT_EQ(at(blob, key), value) << c.name << ": " << key;
            }
        }
        // Checks existence, not the value, in order to tell a load that migrated from one that
        // left the version alone.
        EXPECT_EQ(defaults()->haveInt("blobVersion"), c.writesVersion) << c.name;
        EXPECT_TRUE(defaults()->getBool("HaveLocalData")) << c.name;
        EXPECT_TRUE(user->getCanSyncData()) << c.name;
    }
}

TEST_F(UserBlob, AMigratedBlobKeepsItsPlayersData) {
    // Only the entry step adds and keeps: every key a stored version-21 blob
    // had is still there, with its value.
    FreshUser user;
    // The values differ from the defaults that migration would fill in: 99 against 0 for the date
    // and true against false for the promo flag. An overwrite would therefore be visible.
    platform::Dictionary* blob = dict(R"({"blobVersion":21,"CataboomUniqueUserID":"abc","discountShownDate":99,
        "KaelVaneCrossPromoShown":true,"winningStreak":12})");
    std::string before = describe(blob);
    user->setToDefault(blob);
    EXPECT_EQ(at(blob, "discountShownDate"), R"(i"99")");
    EXPECT_EQ(at(blob, "KaelVaneCrossPromoShown"), R"(b"1")");
    EXPECT_EQ(at(blob, "winningStreak"), R"(i"12")");
    // The load also copies these two fields into the user defaults under other names: the
    // sweepstakes id here, and the promo flag in the next check.
    EXPECT_EQ(defaults()->getString("PrizeSDKUserEmailID"), "abc");
    EXPECT_TRUE(defaults()->getBool("promoDisplayed"));
}

// Follows one balance through its three figures: the blob's coins, the part the server is known to
// have, and the total the player sees. With 500 in the blob and an unsent local 700, the blob and
// the total become 700 while the synced figure stays 500, which leaves 200 to send. Legacy chips
// are added to the coins, so 300 and 200 give 500, and the chips are then set to 0, leaving
// nothing to add a second time.
TEST_F(UserBlob, CoinsOfTheBlob) {
    struct Case {
        const char* name;
        const char* blob;
        int localCoins;  // -1: none stored
        // 1 marks a local change the server has not confirmed, so the local balance wins; 2 marks
        // a confirmed one, so the blob's balance wins.
        int syncedFrom;  // 0: none stored
        // Asks for a fresh user: the local 1200 is then ignored and the starting 50000 is used.
        bool fresh;
        int coins;
        // The balance taken as known to the server. It stays 0 for a new guest, even when local
        // coins are taken over.
        int synced;
        int total;
        bool newPlayer;
        bool welcome;
    } cases[] = {
        {"new guest, no local coins", "{}", -1, 0, false, 50000, 0, 50000, true, false},
        {"new guest, local coins", "{}", 1200, 0, false, 1200, 0, 1200, true, false},
        {"new guest to be loaded fresh", "{}", 1200, 0, true, 50000, 0, 50000, true, false},
        {"legacy chips", R"({"totalchips":"300"})", -1, 0, false, 300, 300, 300, false, false},
        {"legacy chips and coins", R"({"totalchips":"300","coins":"200"})", -1, 0, false, 500, 500, 500, false, false},
        {"a local change wins", R"({"blobVersion":23,"coins":500})", 700, 1, false, 700, 500, 700, false, false},
        {"a confirmed balance loses", R"({"blobVersion":23,"coins":500})", 700, 2, false, 500, 500, 500, false, false},
        {"current blob with a welcome shown", R"({"blobVersion":23,"coins":5,"welcomePopupShown":true})", -1, 0, false,
         5, 5, 5, false, true},
    };
    for (const Case& c : cases) {
        dunmere::DNMUserDefaults::resetStandardUserDefaults();
        // A value is stored only when the case has one, because an absent key and a stored number
        // lead to different balances.
        if (c.localCoins >= 0) defaults()->setInt(c.localCoins, "totalCoins");
        if (c.syncedFrom) defaults()->setInt(c.syncedFrom, "syncedFrom");
        FreshUser user;
        user->setIsNeedToLoadFreshUser(c.fresh);
        platform::Dictionary* blob = dict(c.blob);
        user->setToDefault(blob);
        // Read through intValue, which leaves the tag out of it: coins may be stored as text or as
        // an int depending on the case.
        EXPECT_EQ(dynamic_cast<platform::String*>(blob->objectForKey("coins"))->intValue(), c.coins) << c.name;
        EXPECT_EQ(user->getSyncedCoins(), c.synced) << c.name;
        EXPECT_EQ(user->getTotalCoins(), c.total) << c.name;
        EXPECT_EQ(defaults()->getInt("totalCoins"), c.total) << c.name;
        EXPECT_EQ(user->getIsNewUser(), c.newPlayer) << c.name;
        EXPECT_EQ(user->getIsWelcomeBonusGiven(), c.welcome) << c.name;
        // The flag follows from the kind of player: a returning one counts as having finished the
        // tutorial, a new one does not.
        EXPECT_EQ(defaults()->getBool("isTutorialCompleted"), !c.newPlayer) << c.name;
        if (std::string(c.blob).find("totalchips") != std::string::npos) {
            EXPECT_EQ(at(blob, "totalchips"), R"(i"0")");
        }
    }
}

// The higher rank is the better hand, and a tie goes to the blob: 5 against 5 stores the blob's
// hand, while 6 against 5 keeps the local one. When no local hand exists, even a blob hand of rank
// 0 is stored.
TEST_F(UserBlob, TheMirrorTakesTheBetterBestHandAndTheLargerTotals) {
    struct Case {
        // -1 stores no local hand at all, which is a different case from a hand of rank 0.
        int localRank;
        int blobRank;
        bool blobWins;
    } cases[] = {{5, 5, true}, {6, 5, false}, {4, 5, true}, {-1, 0, true}};
    for (const Case& c : cases) {
        dunmere::DNMUserDefaults::resetStandardUserDefaults();
        platform::Dictionary* local = nullptr;
        if (c.localRank >= 0) {
            // The extra name makes the local hand differ from the blob's even when the ranks are
            // equal.
            local = dict("{\"rank\":" + std::to_string(c.localRank) + ",\"name\":\"mine\"}");
            defaults()->setObject(local, "bestHandData");
        }
        FreshUser user;
        platform::Dictionary* blob = dict("{\"blobVersion\":23,\"bestHand\":{\"rank\":" + std::to_string(c.blobRank) +
                                          "},\"bestHandThisWeek\":{\"name\":\"no rank\"}}");
        user->setToDefault(blob);
        // Compares object pointers, so the check tells which of two equally ranked hands was kept.
        EXPECT_EQ(defaults()->getObject("bestHandData"), c.blobWins ? blob->objectForKey("bestHand") : local)
            << c.localRank << " vs " << c.blobRank;
        // A weekly hand without a rank is still taken over when there is no local one to compare
        // it with.
        EXPECT_EQ(defaults()->getObject("bestHandDataThisWeek"), blob->objectForKey("bestHandThisWeek"));
    }

    // The larger of the local and the blob's figure is kept. The last row has a negative local
    // value, so that 0 from the blob must win over -1.
    struct Factor {
        float local;
        float blob;
        float kept;
    } factors[] = {{1.5f, 2.0f, 2.0f}, {3.0f, 2.0f, 3.0f}, {-1.0f, 0.0f, 0.0f}};
    for (const Factor& f : factors) {
        dunmere::DNMUserDefaults::resetStandardUserDefaults();
        defaults()->setFloat(f.local, "activity_factor");
        defaults()->setFloat(f.local, "virality_count");
        FreshUser user;
        user->setToDefault(dict("{\"blobVersion\":23,\"activity_factor\":" + std::to_string(f.blob) +
                                ",\"virality_count\":" + std::to_string(f.blob) + "}"));
        EXPECT_FLOAT_EQ(user->getActivity_factor(), f.kept);
        EXPECT_FLOAT_EQ(user->getVirality_count(), f.kept);
        // Loading raises the user's own figure and leaves the stored one alone; the defaults
        // receive it when the text for the server is built, which the sending test checks.
        EXPECT_FLOAT_EQ(defaults()->getFloat("activity_factor"), f.local) << "not written by the load";
    }
}

// Unlike the activity factors, these statistics are replaced and not compared: a stored weekly
// loot of 77 gives way to the blob's smaller 5.
TEST_F(UserBlob, TheMirrorReplacesTheLocalStatistics) {
    defaults()->setInt(77, "weeklyLootValue");
    defaults()->setString("me@example.invalid", "PrizeSDKUserEmailID");
    auto* mine = platform::Dictionary::create();
    // A local achievement the blob knows nothing of, so that losing it during the load would be
    // noticed.
    mine->setObject(DNMString::createWithInt(1), "a_9");
    defaults()->setObject(mine, "achievementDictionary");
    FreshUser user;
    platform::Dictionary* blob = dict(R"({"blobVersion":23,"thisWeekWinning":5,"correctedLifeTimeLoot":"6",
        "totalRoundsPlayed":"","totalRoundsWon":8,"KaelVaneCrossPromoShown":true,"xp":41,
        "CataboomUniqueUserID":"guest","apnsKeys":["k1","k2"]})");
    user->setToDefault(blob);
    EXPECT_EQ(defaults()->getInt("weeklyLootValue"), 5);
    // The blob holds this figure as text, and it must arrive in the defaults as a number.
    EXPECT_EQ(defaults()->getInt("LifeTimeLootValue"), 6);
    EXPECT_EQ(defaults()->getInt("totalRoundPlayed"), 0);
    EXPECT_EQ(defaults()->getInt("totalRoundWon"), 8);
    EXPECT_TRUE(defaults()->getBool("promoDisplayed"));
    EXPECT_EQ(user->getXp(), 41);
    EXPECT_EQ(defaults()->getString("PrizeSDKUserEmailID"), "me@example.invalid") << "\"guest\" replaces nothing";
    EXPECT_EQ(defaults()->getObject("achievementDictionary"), mine) << "a blob without achievements keeps the local ones";
    // The stored key list must be the blob's own array object, as the comparison is by pointer.
    EXPECT_EQ(defaults()->getObject("pushNotificationKeyArray"), blob->objectForKey("apnsKeys"));
}

TEST_F(UserBlob, TheTextSentToTheServer) {
    FreshUser user;
    platform::Dictionary* blob = dict(R"({"blobVersion":23,"firstName":"Kept","middleName":"M","lastName":"L",
        "apnsKeys":"","coins":1})");
    user->setToDefault(blob);
    user->setXp(12);
    user->setActivity_factor(2.5f);
    // The statistics are set after the load on purpose: the load copies the blob's figures into
    // these same defaults and would overwrite earlier values.
    defaults()->setInt(300, "weeklyLootValue");
    defaults()->setInt(4000, "LifeTimeLootValue");
    defaults()->setInt(15, "totalRoundPlayed");
    defaults()->setInt(6, "totalRoundWon");
    defaults()->setObject(platform::Array::create(), "pushNotificationKeyArray");
    // The blob starts with 1 coin, so the 99 added here make the 100 expected in the text.
    user->addCoins(99);
    std::int64_t from = std::time(nullptr);
    std::string text = user->getUserDataString();
    std::int64_t to = std::time(nullptr);
    // Parsing the text back shows what a reader of it gets. The wire form has a single kind of
    // number, so an int or a float comes back untagged as ?, while texts and bools keep their
    // tags.
    platform::Dictionary* plain = vqtest::sentBlob(text);
    EXPECT_EQ(at(plain, "coins"), R"(?"100")");
    EXPECT_EQ(at(plain, "xp"), R"(?"12")");
    EXPECT_EQ(at(plain, "buildVersion"), R"(s"1.6")");
    // The sent date is text in milliseconds, although a freshly built blob holds it as a double.
    EXPECT_TRUE(isDate(plain->objectForKey("lastLogin"), from, to, true, true));
    EXPECT_EQ(at(plain, "firstName"), R"(s"Kept")") << "not a Facebook player: the names stay";
    EXPECT_EQ(at(plain, "middleName"), R"(s"M")");
    EXPECT_EQ(at(plain, "apnsKeys"), R"(s"")") << "an empty local key list leaves the blob's";
    EXPECT_EQ(at(plain, "thisWeekWinning"), R"(?"300")");
    EXPECT_EQ(at(plain, "correctedLifeTimeLoot"), R"(?"4000")");
    EXPECT_EQ(at(plain, "totalRoundsPlayed"), R"(?"15")");
    EXPECT_EQ(at(plain, "totalRoundsWon"), R"(?"6")");
    EXPECT_EQ(at(plain, "activity_factor"), R"(?"2.500000")");
    EXPECT_EQ(at(plain, "welcomePopupShown"), R"(b"0")");
    EXPECT_EQ(at(plain, "CataboomUniqueUserID"), R"(s"")");
    EXPECT_EQ(plain->objectForKey("email"), nullptr);
    // Building the text also stores the factor locally, which the load does not do.
    EXPECT_FLOAT_EQ(defaults()->getFloat("activity_factor"), 2.5f);
    // the wire keeps the typed form: numbers under "N", bools under key + "_"
    EXPECT_NE(text.find(R"("coins":{"Value":{"N":"100"}})"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("welcomePopupShown_":{"Value":{"S":"false"}})"), std::string::npos) << text;
}

TEST_F(UserBlob, AFacebookPlayersTextCarriesTheNamesAndTheAddress) {
    struct Case {
        const char* email;
        const char* sent;  // "" : no "email"
    } cases[] = {{"ada@example.invalid", R"(s"ada@example.invalid")"}, {"__null__", ""}};
    for (const Case& c : cases) {
        vqtest::setJavaAnswer("DNMFacebookManager.GetFirstName", "Ada");
        // A quote, a backslash and a four-byte UTF-8 sequence have to survive being escaped into
        // the text and parsed out again.
        vqtest::setJavaAnswer("DNMFacebookManager.GetLastName", "O\"Neil \\ \xF0\x9F\x82\xA1");
        vqtest::setJavaAnswer("DNMFacebookManager.GetEmail", c.email);
        // No user id is set in this test. The flag, together with the Java answers, is what makes
        // the stored name "Old" give way to "Ada".
        defaults()->setBool(true, "SyncWithFB");
        auto* push = platform::Array::create();
        push->addObject(DNMString::createWithString("token-1"));
        defaults()->setObject(push, "pushNotificationKeyArray");
        FreshUser user;
        user->setToDefault(dict(R"({"blobVersion":23,"firstName":"Old"})"));
        platform::Dictionary* plain = vqtest::sentBlob(user->getUserDataString());
        EXPECT_EQ(at(plain, "firstName"), R"(s"Ada")");
        EXPECT_EQ(at(plain, "middleName"), R"(s"Ada")");
        // Written without JSON escapes because describe puts the raw text between its quotes.
        EXPECT_EQ(at(plain, "lastName"), "s\"O\"Neil \\ \xF0\x9F\x82\xA1\"");
        EXPECT_EQ(at(plain, "apnsKeys"), R"([s"token-1",])");
        if (*c.sent) {
            EXPECT_EQ(at(plain, "email"), c.sent);
        } else {
            // The answer "__null__" means there is no address. The key must then be left out
            // altogether, not sent with that word as its value.
            EXPECT_EQ(plain->objectForKey("email"), nullptr);
        }
    }
}

// With local data, the blob is made of the stored version and coins and nothing else. Without it,
// a full default blob is built, yet the stored 900 coins are still taken over, as for a new guest
// with local coins.
TEST_F(UserBlob, FromLocalData) {
    struct Case {
        bool haveLocal;
        int coins;
        int version;
        const char* blob;
        bool newPlayer;
    } cases[] = {
        {true, 900, 23, R"({blobVersion:i"23",coins:i"900",})", false},
        {false, 900, 23, nullptr, true},
    };
    for (const Case& c : cases) {
        dunmere::DNMUserDefaults::resetStandardUserDefaults();
        defaults()->setBool(c.haveLocal, "HaveLocalData");
        defaults()->setInt(c.coins, "totalCoins");
        defaults()->setInt(c.version, "blobVersion");
        FreshUser user;
        user->setFromLocal();
        if (c.blob) {
            EXPECT_EQ(describe(user->getUserData()), c.blob);
        } else {
            // A new guest's blob has 51 keys, so a count above 40 tells the full blob from the
            // two-key one without repeating its contents.
            EXPECT_GT(user->getUserData()->count(), 40u);
        }
        EXPECT_EQ(user->getIsNewUser(), c.newPlayer);
        EXPECT_EQ(user->getTotalCoins(), 900);
    }
}

// Follows a blob in both directions: the typed reply is turned into plain values, and the text
// sent back must restore the typed form. A trailing "_" on a key marks a bool or a nested value
// carried as text; it is removed on loading and put back on sending.
TEST_F(UserBlob, TheServersTypedBlobLoadsAndIsSentBack) {
    vqtest::HttpTestServer server;
    server.onRpc("User.setData", vqtest::HttpReply::json(R"({"jsonrpc":"2.0","id":1,"result":{}})"));
    dunmere::JSONRPCClient::SetURL(server.url("/rpc/"));
    vqtest::setJavaAnswer("MiscManager.IsConnectedToNetwork", "true");
    User* user = managed();
    user->setUniqueGameID("g-1");
    // as "User.getData" returns it: no "Value" level
    platform::Dictionary* typed = dict(R"({"blobVersion":{"N":"23"},"coins":{"N":"1234"},
        "tutorials_":{"S":"{\"jacksorbetter\":true,\"jokerswild\":false}"},"welcomePopupShown_":{"S":"true"},
        "firstName":{"S":"Zo\u00eb \"Z\""},"unknownServerKey":{"S":"kept"},"odd":{"SS":"dropped"}})");
    user->setToUserData(typed);
    platform::Dictionary* blob = user->getUserData();
    // The value arrived as JSON inside a string, so the nested text had to be parsed too for its
    // bools to get their own tags.
    EXPECT_EQ(at(blob, "tutorials"), R"({jacksorbetter:b"1",jokerswild:b"0",})");
    EXPECT_TRUE(user->getIsWelcomeBonusGiven());
    EXPECT_EQ(user->getTotalCoins(), 1234);
    // The request goes out while the loop is pumped, not inside setToUserData. The assertion ends
    // the test if none comes, as taking the front of an empty list below would be undefined.
    ASSERT_TRUE(vqtest::pumpUntil([&] { return server.rpcCount("User.setData") >= 1; }));
    vqtest::HttpRequest request = server.requests().front();
    auto* params = dynamic_cast<platform::Array*>(dict(request.body)->objectForKey("params"));
    EXPECT_EQ(static_cast<platform::String*>(params->objectAtIndex(0))->getString(), "g-1");
    // Parsing the request body removes one level of escaping, so the expected fragments below
    // contain just the escapes of the inner text.
    std::string text = static_cast<platform::String*>(params->objectAtIndex(1))->getString();
    EXPECT_NE(text.find(R"("tutorials_":{"Value":{"S":"{\"jacksorbetter\":true,\"jokerswild\":false}"}})"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("welcomePopupShown_":{"Value":{"S":"true"}})"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("firstName":{"Value":{"S":"Zoë \"Z\""}})"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("unknownServerKey":{"Value":{"S":"kept"}})"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("coins":{"Value":{"N":"1234"}})"), std::string::npos) << text;
    // Searches for the bare name, so neither the key nor a suffixed form of it may appear: a value
    // of the "SS" kind is dropped on loading.
    EXPECT_EQ(text.find("odd"), std::string::npos);
    // Lets the reply be delivered while the local server still exists; it is destroyed when the
    // test body ends.
    settle();
}
