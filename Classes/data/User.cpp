/*
 * Holds the player's coins, experience, segmentation values and the blob, the dictionary of
 * records kept on the server. A blob comes in through setToUserData or setFromLocal, both ending
 * in setToDefault, which migrates it, settles the coin balance, copies its values into the fields
 * and user defaults and, with a network, saves it. On the way out, getUserDataString writes the
 * present values into the same blob and returns it as typed JSON. The user defaults keep the
 * balance between runs, and their "syncedFrom" flag marks a local coin change that a blob's
 * balance must not replace.
 */
#include "data/User.h"

#include "DNMEngine/core/DNMJSONParser.h"
#include "DNMEngine/core/DNMNotificationCenter.h"
#include "DNMEngine/core/DNMString.h"
#include "DNMEngine/core/DNMUserDefaults.h"
#include "data/DynamoDBParser.h"
#include "data/OstreGameData.h"
#include "data/OstreUserDataManager.h"
#include "data/UserSegmentationVO.h"
#include "services/DNMFacebookAdapter.h"
#include "services/MiscAdapter.h"
#include "store/DNMIAPAdapter.h"

#include "platform/Array.h"
#include "platform/Log.h"
#include "platform/Settings.h"

#include <climits>
#include <cstdint>
#include <ctime>
#include <string>
#include <utility>

namespace ostrelune {

namespace {

using dunmere::DNMString;

dunmere::DNMUserDefaults* defaults() { return dunmere::DNMUserDefaults::standardUserDefaults(); }

dunmere::DNMNotificationCenter* center() { return dunmere::DNMNotificationCenter::sharedNotificationCenter(); }

// A null dictionary, a missing key and a nested container all come back as null, which the readers
// below turn into 0, false or an empty text.
const platform::String* scalar(const platform::Dictionary* d, const std::string& key) {
    return d ? dynamic_cast<const platform::String*>(d->objectForKey(key)) : nullptr;
}

int intOf(const platform::Dictionary* d, const std::string& key) {
    const platform::String* s = scalar(d, key);
    return s ? s->intValue() : 0;
}

float floatOf(const platform::Dictionary* d, const std::string& key) {
    const platform::String* s = scalar(d, key);
    return s ? s->floatValue() : 0.0f;
}

bool boolOf(const platform::Dictionary* d, const std::string& key) {
    const platform::String* s = scalar(d, key);
    return s && s->boolValue();
}

std::string textOf(const platform::Dictionary* d, const std::string& key) {
    const platform::String* s = scalar(d, key);
    return s ? s->getString() : std::string();
}

std::int64_t secondsNow() { return static_cast<std::int64_t>(std::time(nullptr)); }

// Seconds since 1970 as a double-tagged string ("%lf").
DNMString* secondsNowValue() { return DNMString::createWithDouble(static_cast<double>(secondsNow())); }

// Milliseconds since 1970 (the seconds followed by three zeros).
std::int64_t millisecondsNow() { return secondsNow() * 1000; }

DNMString* millisecondsNowDouble() { return DNMString::createWithDouble(static_cast<double>(millisecondsNow())); }

DNMString* millisecondsNowText() { return DNMString::createWithString(std::to_string(millisecondsNow())); }

DNMString* intValue(int v) { return DNMString::createWithInt(v); }
DNMString* boolValue(bool v) { return DNMString::createWithBool(v); }
DNMString* floatZero() { return DNMString::createWithFloat(0.0f); }
DNMString* text(const std::string& v) { return DNMString::createWithString(v); }
platform::Dictionary* emptyDictionary() { return platform::Dictionary::create(); }
platform::Array* emptyArray() { return platform::Array::create(); }

// Callers add or subtract in 64 bits first, so the sum cannot wrap before it is clamped: 300 - 500
// gives 0, and INT_MAX + 5 stays INT_MAX.
int clampToInt(std::int64_t v) {
    if (v < 0) return 0;
    return v > INT_MAX ? INT_MAX : static_cast<int>(v);
}

// The rank of a best-hand record; 0 when it has none.
int rankOf(platform::Object* hand) { return intOf(dynamic_cast<platform::Dictionary*>(hand), "rank"); }

// The migration steps in the order they run; -1 is the step of a blob without a version.
constexpr int kSteps[] = {-1, 1, 2, 3, 5, 8, 9, 10, 11, 12, 13, 14, 16, 17, 18, 19, 20, 21, 22};

// The step a stored version enters at; 0 when no step runs.
int entryStep(int version) {
    // The result must be a member of kSteps, or migrate's loop never starts and the blob gets none
    // of the defaults. Versions 4, 6, 7 and 15 have no step of their own, so they enter at the
    // nearest earlier one: 7 enters at 5, then goes on with 8.
    if (version == -1) return -1;
    if (version <= 0 || version >= User::kBlobVersion) return 0;
    if (version == 4) return 3;
    if (version == 6 || version == 7) return 5;
    if (version == 15) return 14;
    return version;
}

// Sets blob keys for one step. The entry step of a stored version only adds
// what the blob lacks: that version's data already went through it.
class StepWriter {
public:
    StepWriter(platform::Dictionary* blob, bool onlyMissing) : blob_(blob), onlyMissing_(onlyMissing) {}
    void set(const std::string& key, platform::Object* value) const {
        if (onlyMissing_ && blob_->objectForKey(key)) return;
        blob_->setObject(value, key);
    }

private:
    platform::Dictionary* blob_;
    bool onlyMissing_;
};

// Same order as the values array in getUserDataString, which pairs the two by index; reordering
// one alone would store values under the wrong keys.
const char* const kSegmentKeys[] = {"monetization_factor", "monetization_count", "virality_factor",
                                     "virality_count",      "activity_factor",    "activity_count"};

} // namespace

User::User() {
    setUserID("");
    setUniqueGameID("");
    setUserName("Guest");
    dunmere::MiscAdapter* misc = dunmere::MiscAdapter::GetInstance();
    setDeviceID(misc->uniqueDeviceIdentifier());
    // Written only while it reads "EMPTY", so the first device id saved stays even if a later run
    // gets another.
    if (misc->GetString("oldGuestID", "EMPTY") == "EMPTY") misc->SaveString("oldGuestID", getDeviceID());
    setUserIDKontagent(misc->uniqueDeviceIdentifierInInt());
    setKontagentKey(platform::Settings::getString("kontagentKey"));
    // Uses setTotalCoins, not setCoins, so the balance is there before a blob loads, without a
    // write or a notification.
    setTotalCoins(defaults()->getInt("totalCoins"));
}

User::~User() {
    center()->removeObserver(this);
    setUserData(nullptr);
}

void User::setUserData(platform::Dictionary* v) {
    if (v == userData_) return;
    // The new blob is retained before the old one goes, in case the old one held its last
    // reference. Setting the blob already held returns early and leaves its count alone.
    if (v) v->retain();
    if (userData_) userData_->release();
    userData_ = v;
}

// ---- Coins

void User::addCoins(int coins) {
    if (coins < 0) {
        platform::logTag("User", "addCoins(%d) refused: a negative amount", coins);
        return;
    }
    int balance = clampToInt(static_cast<std::int64_t>(getTotalCoins()) + coins);
    setTotalCoins(balance);
    // The flag is set before setCoins because setCoins calls synchronize, which then covers both
    // the new balance and the mark that it changed locally. Without the mark, setToDefault would
    // take the blob's balance over this one.
    defaults()->setInt(1, "syncedFrom");
    setCoins(balance);
}

void User::subtractCoins(int coins) {
    if (coins < 0) {
        platform::logTag("User", "subtractCoins(%d) refused: a negative amount", coins);
        return;
    }
    setTotalCoins(clampToInt(static_cast<std::int64_t>(getTotalCoins()) - coins));
    defaults()->setInt(1, "syncedFrom");
    setCoins(getTotalCoins());
}

// The one method here that stores "totalCoins". It leaves "syncedFrom" alone, so a balance taken
// from a blob is not marked as a local change. The notification comes last, so an observer that
// reads the balance finds the new one.
void User::setCoins(int coins) {
    if (coins < 0) {
        platform::logTag("User", "setCoins(%d): a balance below 0 is 0", coins);
        coins = 0;
    }
    setTotalCoins(coins);
    defaults()->setInt(coins, "totalCoins");
    defaults()->synchronize();
    center()->postNotification("RefreshGameDatas");
}

void User::SyncCoins() {
    // Without a network the call is dropped, not queued; the balance stays in the user defaults
    // for a later sync. With a write outstanding, the method registers itself to run again and
    // then starts over from this test.
    if (!dunmere::DNMIAPAdapter::HaveNetwork()) return;
    // Only what is on disk goes to the server.
    if (!defaults()->isWritten()) {
        defaults()->whenWritten([this] { SyncCoins(); }, "User.SyncCoins");
        return;
    }
    OstreUserDataManager::SaveUserDataToServer();
    OstreUserDataManager::AddCoinsAndXpToServer();
}

// ---- Segmentation

void User::addUserSegment(std::string action) {
    UserSegmentationVO* row = OstreGameData::getInstance()->getUserSegmentationFactorVO(action);
    if (!row) return;
    float activity = row->getActivity_factor();
    setActivity_factor(getActivity_factor() + activity);
    // A factor of 0 or below is still added but does not raise the count, so the count tells how
    // many actions had a positive weight.
    if (activity > 0) setActivity_count(getActivity_count() + 1);
    float virality = row->getVirality_factor();
    setVirality_factor(getVirality_factor() + virality);
    if (virality > 0) setVirality_count(getVirality_count() + 1);
}

// The row's factor is multiplied by the amount, so a factor of 0.5 with an amount of 4 adds 2.
// Unlike the overload above, a call with a known action raises the count even when the weight is
// 0.
void User::addUserSegment(std::string action, float amount) {
    UserSegmentationVO* row = OstreGameData::getInstance()->getUserSegmentationFactorVO(action);
    if (!row) return;
    float weighted = row->getMonetization_factor() * amount;
    setMonetization_factor(getMonetization_factor() + weighted);
    setMonetization_count(getMonetization_count() + 1);
}

// Runs for a new player on the "RefreshUserData" notification that setToDefault subscribed to, and
// drops the subscription first so that it does not run again. SyncedCoins was set to 0 there,
// which makes the whole starting balance the difference to send.
void User::addFreshUserData(platform::Object*) {
    center()->removeObserver(this, "RefreshUserData");
    SyncCoins();
    setCanSyncData(true);
}

// ---- Blob

void User::migrate(platform::Dictionary* blob, int version, bool& newPlayer) {
    // Runs the entry step and then each later one, editing the blob in place. A blob at version 15
    // enters at 14, where only missing keys are filled, then takes 16 to 22, which overwrite.
    // Version 0, or one at or above kBlobVersion, leaves the blob untouched.
    int entry = entryStep(version);
    if (entry == 0) return;
    bool started = false;
    for (int step : kSteps) {
        if (step == entry) started = true;
        if (!started) continue;
        StepWriter w(blob, step == entry && step != -1);
        switch (step) {
        case -1: {
            bool hadChips = blob->objectForKey("totalchips") != nullptr;
            int chips = hadChips ? intOf(blob, "totalchips") : 0;
            // The chips move into the coins, and the old key is zeroed so that they are not added
            // a second time: 200 chips and 300 coins give 500 coins.
            if (hadChips) blob->setObject(intValue(0), "totalchips");
            if (blob->objectForKey("coins")) {
                if (hadChips) blob->setObject(intValue(clampToInt(std::int64_t{chips} + intOf(blob, "coins"))), "coins");
            } else {
                int balance = chips;
                // Neither chips nor coins in the blob means a new player. The start is the welcome
                // bonus, unless the user defaults already hold a balance and no fresh user is
                // needed; then that balance carries on.
                if (!hadChips) {
                    newPlayer = true;
                    bool noLocal = !defaults()->haveInt("totalCoins");
                    balance = noLocal || getIsNeedToLoadFreshUser() ? OstreGameData::getInstance()->getWelcomeBonusCoins()
                                                                   : defaults()->getInt("totalCoins");
                }
                blob->setObject(intValue(balance), "coins");
                setIsWelcomeBonusGiven(true);
                blob->setObject(boolValue(getIsWelcomeBonusGiven()), "welcomePopupShown");
            }
            if (!getUserID().empty()) {
                dunmere::DNMFacebookAdapter* fb = dunmere::DNMFacebookAdapter::GetInstance();
                blob->setObject(text(getUserID()), "fbId");
                blob->setObject(text(fb->GetFirstName()), "firstName");
                blob->setObject(text(fb->GetFirstName()), "middleName");
                blob->setObject(text(fb->GetLastName()), "lastName");
                blob->setObject(text(fb->GetUserName()), "name");
                blob->setObject(text(fb->GetUserID()), "thirdPartyId");
                blob->setObject(text(fb->GetGender()), "gender");
            } else {
                blob->setObject(text(getUserName()), "firstName");
            }
            break;
        }
        case 1: {
            w.set("xp", intValue(0));
            w.set("lastLogin", secondsNowValue());
            w.set("avatar", intValue(0));
            w.set("lastWinningDate", secondsNowValue());
            w.set("bestHand", emptyDictionary());
            w.set("winningHands", emptyArray());
            w.set("lastTournamentUpdate", intValue(0));
            w.set("thisWeekWinning", intValue(0));
            w.set("lastWeekWinning", intValue(0));
            w.set("bestHandLastWeek", emptyDictionary());
            w.set("bestHandThisWeek", emptyDictionary());
            w.set("quests", emptyDictionary());
            w.set("totalRoundsPlayed", text(""));
            w.set("totalRoundsWon", intValue(0));
            platform::Array* positions = emptyArray();
            for (int i = 0; i < 3; ++i) positions->addObject(intValue(0));
            w.set("winningPositionCount", positions);
            w.set("tutorialFinished", boolValue(false));
            break;
        }
        case 2:
            w.set("sessionsToday", intValue(0));
            break;
        case 3:
            w.set("multiFriendsUserVO", emptyDictionary());
            w.set("completedTutorials", emptyArray());
            break;
        case 5:
            w.set("winningStreak", intValue(0));
            w.set("achievements", emptyDictionary());
            break;
        case 8:
            w.set("giftReceivers", emptyArray());
            break;
        case 9:
            w.set("congratulatedFriends", emptyArray());
            w.set("lastDailySpinDate", intValue(0));
            break;
        case 10:
            w.set("gotBailOutBonus", intValue(0));
            break;
        case 11: {
            platform::Dictionary* tutorials = emptyDictionary();
            tutorials->setObject(boolValue(false), "jacksorbetter");
            tutorials->setObject(boolValue(false), "jokerswild");
            w.set("tutorials", tutorials);
            break;
        }
        case 12:
            w.set("lifeTimeLoot", intValue(0));
            w.set("userBrannikMateys", intValue(0));
            break;
        case 13:
            w.set("sessions", intValue(0));
            break;
        case 14:
            w.set("publishDialogShownDate", secondsNowValue());
            w.set("likeDialogShownDate", secondsNowValue());
            break;
        case 16: {
            platform::Object* loot = blob->objectForKey("lifetimeloot");
            if (!loot) loot = blob->objectForKey("lifeTimeLoot");
            if (loot) w.set("correctedLifeTimeLoot", loot);
            break;
        }
        case 17:
            for (const char* key : {"monetization_factor", "virality_factor", "activity_factor", "monetization_count",
                                    "virality_count", "activity_count"})
                w.set(key, floatZero());
            w.set("welcomePopupShown", boolValue(false));
            break;
        case 18:
            w.set("firstTimeOutOfCoins", boolValue(true));
            w.set("helpReceivers", emptyArray());
            break;
        case 19:
            // This break leaves the switch, not the loop, so steps 20 to 22 still run. For a blob
            // that entered earlier, the writes below replace those of steps 1 and 14, turning
            // second stamps into milliseconds and the empty "totalRoundsPlayed" text into 0.
            if (!getUserID().empty()) break;  // a Facebook player keeps the records
            w.set("lastLogin", millisecondsNowDouble());
            w.set("lastWinningDate", millisecondsNowDouble());
            w.set("totalRoundsPlayed", intValue(0));
            w.set("bestHand", emptyDictionary());
            w.set("bestHandLastWeek", emptyDictionary());
            w.set("bestHandThisWeek", emptyDictionary());
            w.set("multiFriendsUserVO", emptyDictionary());
            w.set("publishDialogShownDate", millisecondsNowDouble());
            w.set("likeDialogShownDate", millisecondsNowDouble());
            break;
        case 20:
            w.set("friendInvited", boolValue(false));
            w.set("level1Started", boolValue(false));
            break;
        case 21:
            w.set("discountShownDate", intValue(0));
            w.set("CataboomUniqueUserID", text("guest"));
            w.set("KaelVaneCrossPromoShown", boolValue(false));
            break;
        case 22:
            w.set("joiningDate", millisecondsNowText());
            w.set("apnsKeys", text(""));
            break;
        default:
            break;
        }
    }
}

// Makes the blob the player's current one. The order matters: the version is read before the
// migration, the blob is held before setUserDatVariables reads it, and the save comes last so that
// it sends the merged values. A null blob changes nothing.
void User::setToDefault(platform::Dictionary* blob) {
    if (!blob) {
        platform::logTag("User", "setToDefault without a blob; nothing loaded");
        return;
    }
    int version = blob->objectForKey("blobVersion") ? intOf(blob, "blobVersion") : -1;
    bool newPlayer = false;
    migrate(blob, version, newPlayer);

    dunmere::DNMUserDefaults* d = defaults();
    if (version < kBlobVersion) {
        blob->setObject(intValue(kBlobVersion), "blobVersion");
        d->setInt(kBlobVersion, "blobVersion");
    }
    // From now on setFromLocal builds its blob from the stored balance and version instead of
    // starting with an empty one.
    d->setBool(true, "HaveLocalData");
    d->synchronize();
    setUserData(blob);
    if (newPlayer) {
        setSyncedCoins(0);
        center()->addObserver(this, VQ_SEL_OBJECT(User::addFreshUserData), "RefreshUserData", nullptr);
        setIsNewUser(true);
    } else {
        // Taken from the blob before the local balance may replace its coins below. With 1000 in
        // the blob and an unconfirmed local 1200, SyncedCoins is 1000 and the balance 1200, which
        // leaves 200 to send.
        setSyncedCoins(intOf(blob, "coins"));
        d->setBool(true, "isTutorialCompleted");
        setIsNewUser(false);
    }
    // A local change the server has not confirmed: the local balance wins and
    // SyncedCoins keeps the blob's, so the next sync sends the difference.
    if (d->getInt("syncedFrom") == 1) blob->setObject(intValue(d->getInt("totalCoins")), "coins");
    // Must follow the choice of balance above: its setCoins writes the blob's coins to
    // "totalCoins", so an earlier call would overwrite the local balance before it was read.
    setUserDatVariables();
    setCanSyncData(true);
    if (dunmere::DNMIAPAdapter::HaveNetwork()) OstreUserDataManager::getInstance()->saveUserDataToServer();
}

void User::setToUserData(platform::Dictionary* typed) {
    platform::Dictionary* plain = DynamoDBParser::decode(typed);
    setToDefault(plain);
    // Gives up the reference that decode handed over; setToDefault took its own through
    // setUserData, so the blob lives on.
    plain->release();
}

void User::setUserDatVariables() {
    platform::Dictionary* blob = getUserData();
    if (!blob) return;
    dunmere::DNMUserDefaults* d = defaults();
    setBlobVersion(intOf(blob, "blobVersion"));
    setCoins(intOf(blob, "coins"));
    setXp(intOf(blob, "xp"));
    setIsWelcomeBonusGiven(boolOf(blob, "welcomePopupShown"));
    // Only a blob that names an address replaces the local one.
    if (blob->objectForKey("CataboomUniqueUserID") && textOf(blob, "CataboomUniqueUserID") != "guest")
        d->setString(textOf(blob, "CataboomUniqueUserID"), "PrizeSDKUserEmailID");
    if (platform::Object* keys = blob->objectForKey("apnsKeys")) d->setObject(keys, "pushNotificationKeyArray");
    auto keepBetterHand = [&](const char* blobKey, const char* localKey) {
        platform::Object* theirs = blob->objectForKey(blobKey);
        if (!theirs) return;
        platform::Object* mine = d->getObject(localKey);
        // At equal rank the blob's hand wins, and a hand without a rank counts as 0. A local rank
        // of 7 stays against a blob's 5, and an empty hand from the migration does not displace a
        // ranked local one.
        if (!mine || rankOf(theirs) >= rankOf(mine)) d->setObject(theirs, localKey);
    };
    keepBetterHand("bestHand", "bestHandData");
    if (platform::Object* achievements = blob->objectForKey("achievements"))
        d->setObject(achievements, "achievementDictionary");
    keepBetterHand("bestHandThisWeek", "bestHandDataThisWeek");
    d->setInt(intOf(blob, "thisWeekWinning"), "weeklyLootValue");
    d->setInt(intOf(blob, "correctedLifeTimeLoot"), "LifeTimeLootValue");
    d->setInt(intOf(blob, "totalRoundsPlayed"), "totalRoundPlayed");
    d->setInt(intOf(blob, "totalRoundsWon"), "totalRoundWon");
    d->setBool(boolOf(blob, "KaelVaneCrossPromoShown"), "promoDisplayed");
    d->synchronize();

    struct Segment {
        const char* key;
        void (User::*set)(float);
    };
    const Segment segments[] = {
        {"monetization_factor", &User::setMonetization_factor}, {"monetization_count", &User::setMonetization_count},
        {"virality_factor", &User::setVirality_factor},         {"virality_count", &User::setVirality_count},
        {"activity_factor", &User::setActivity_factor},         {"activity_count", &User::setActivity_count},
    };
    for (const Segment& s : segments) {
        // Each value is compared on its own with the one getUserDataString last stored on this
        // device, and the larger goes into the field: 2.5 locally and 4 in the blob give 4.
        float mine = d->getFloat(s.key);
        float theirs = floatOf(blob, s.key);
        (this->*s.set)(theirs > mine ? theirs : mine);
    }
}

// More than a getter: it brings the blob up to date from the fields and user defaults, stamps
// "lastLogin" and stores the segmentation values locally before it encodes. With no blob held it
// returns an empty text and changes nothing.
std::string User::getUserDataString() {
    platform::Dictionary* blob = getUserData();
    if (!blob) return std::string();
    dunmere::DNMUserDefaults* d = defaults();
    if (d->getBool("SyncWithFB")) {
        dunmere::DNMFacebookAdapter* fb = dunmere::DNMFacebookAdapter::GetInstance();
        blob->setObject(text(fb->GetFirstName()), "firstName");
        blob->setObject(text(fb->GetFirstName()), "middleName");
        blob->setObject(text(fb->GetLastName()), "lastName");
        std::string email = fb->GetEmail();
        if (email != "__null__") blob->setObject(text(email), "email");
    }
    blob->setObject(intValue(d->getInt("weeklyLootValue")), "thisWeekWinning");
    blob->setObject(intValue(d->getInt("LifeTimeLootValue")), "correctedLifeTimeLoot");
    blob->setObject(boolValue(d->getBool("promoDisplayed")), "KaelVaneCrossPromoShown");
    blob->setObject(text(d->getString("PrizeSDKUserEmailID")), "CataboomUniqueUserID");
    blob->setObject(boolValue(getIsWelcomeBonusGiven()), "welcomePopupShown");
    blob->setObject(intValue(getTotalCoins()), "coins");
    blob->setObject(intValue(getXp()), "xp");
    auto* pushKeys = dynamic_cast<platform::Array*>(d->getObject("pushNotificationKeyArray"));
    // Migration step 22 starts "apnsKeys" as a text, which setUserDatVariables copies to the local
    // key. The cast gives null for a text, so only a non-empty array is written back.
    if (pushKeys && pushKeys->count() > 0) blob->setObject(pushKeys, "apnsKeys");
    blob->setObject(millisecondsNowText(), "lastLogin");
    blob->setObject(text(kBuildVersion), "buildVersion");
    const std::pair<const char*, const char*> mirrored[] = {
        {"bestHandData", "bestHand"}, {"achievementDictionary", "achievements"}, {"bestHandDataThisWeek", "bestHandThisWeek"}};
    for (const auto& [localKey, blobKey] : mirrored)
        if (platform::Object* local = d->getObject(localKey)) blob->setObject(local, blobKey);
    blob->setObject(intValue(d->getInt("totalRoundPlayed")), "totalRoundsPlayed");
    blob->setObject(intValue(d->getInt("totalRoundWon")), "totalRoundsWon");
    const float values[] = {getMonetization_factor(), getMonetization_count(), getVirality_factor(),
                            getVirality_count(),      getActivity_factor(),    getActivity_count()};
    for (std::size_t i = 0; i < 6; ++i) {
        blob->setObject(DNMString::createWithFloat(values[i]), kSegmentKeys[i]);
        d->setFloat(values[i], kSegmentKeys[i]);
    }
    d->synchronize();
    platform::Dictionary* typed = DynamoDBParser::encode(blob);
    std::string json = dunmere::DNMJSONParser::GetJsonString(typed);
    typed->release();
    return json;
}

// Starts the player from what this device holds. Without "HaveLocalData" the blob stays empty, so
// it has no version and goes through the migration from step -1; otherwise the stored version
// decides which steps run.
void User::setFromLocal() {
    platform::Dictionary* blob = platform::Dictionary::create();
    dunmere::DNMUserDefaults* d = defaults();
    if (d->getBool("HaveLocalData")) {
        int coins = d->getInt("totalCoins");
        int version = d->getInt("blobVersion");
        setCoins(coins);
        setBlobVersion(version);
        blob->setObject(intValue(coins), "coins");
        blob->setObject(intValue(version), "blobVersion");
    }
    setToDefault(blob);
}

} // namespace ostrelune
