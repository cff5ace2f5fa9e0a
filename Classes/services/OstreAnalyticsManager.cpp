/*
 * Turns game events into text records and passes them to DNMInHouseAnalytics. A typed function
 * formats its arguments with d, f or whole and calls track, which adds the coins, experience and
 * spin text; TrackInhouse takes ready-made text and goes to the queue without track. Coins and
 * experience are read from the user object while the record is being made, so a caller that wants
 * the balance after a change must apply the change first. Initialize is separate: it settles the
 * user id and hands the identity over.
 */
#include "services/OstreAnalyticsManager.h"

#include "DNMEngine/core/DNMUserDefaults.h"
#include "data/OstreUserDataManager.h"
#include "data/User.h"
#include "screens/GlobalsUtils.h"
#include "services/DNMInHouseAnalytics.h"

#include "platform/Log.h"

#include <cmath>
#include <cstdio>

namespace dunmere {

namespace {

std::string d(int value) {
    return std::to_string(value);
}

// Gives six decimals whatever the amount, so 4.99 becomes "4.990000". The longest finite float
// needs 39 digits, a point, six decimals and a sign, which fits the 64 bytes.
std::string f(float value) {
    char text[64];
    std::snprintf(text, sizeof text, "%f", static_cast<double>(value));
    return text;
}

// The whole part in decimal, without the float-to-int conversion's overflow.
std::string whole(double value) {
    // The largest double has 309 digits before the point, so 400 bytes hold any finite value with
    // its sign and terminator.
    char text[400];
    // trunc comes first because "%.0f" alone would round 90.7 to 91. Adding 0.0 turns a negative
    // zero into a plain one: -0.5 truncates to -0.0 and would otherwise print as "-0".
    std::snprintf(text, sizeof text, "%.0f", std::trunc(value) + 0.0);
    return text;
}

// Looked up afresh on every use rather than kept, so the figures come from the user object current
// at that moment.
ostrelune::User* user() {
    return ostrelune::OstreUserDataManager::getInstance()->getUserObject();
}

const std::string kEmpty;

} // namespace

std::string OstreAnalyticsManager::GetCoinsAsString() {
    return d(user()->getTotalCoins());
}

std::string OstreAnalyticsManager::GetXpAsString() {
    return d(user()->getXp());
}

// A fixed text that track sends as the last field of every typed record.
std::string OstreAnalyticsManager::GetTotalSpinsAsString() {
    return "0";
}

std::string OstreAnalyticsManager::GetCurrentPlatform() {
    return "Android";
}

void OstreAnalyticsManager::Initialize() {
    std::string userID;
    DNMUserDefaults* defaults = DNMUserDefaults::standardUserDefaults();
    // The three sources are tried in order, and each later one is used only while the id is still
    // empty. A stored but empty default therefore falls through just like a missing one. If the
    // game id is empty too, the empty id is passed on.
    if (defaults->haveString("UniqueUserId")) userID = defaults->getString("UniqueUserId");
    if (userID.empty()) userID = user()->getUserID();
    if (userID.empty()) userID = user()->getUniqueGameID();
    const std::string platform = GetCurrentPlatform();
    vqr::GlobalsUtils* globals = vqr::GlobalsUtils::getInstance();
    const std::string url = globals->getInHouseLiveURL();
    const std::string appID = globals->getInHouseAppID();
    platform::log("In House URL  : %s", url.c_str());
    DNMInHouseAnalytics::Initialize(appID, userID, platform, url);
}

void OstreAnalyticsManager::TrackInhouse(std::string category, std::string action, std::string label,
                                         std::string value) {
    // Read here, before the queue call, so the record carries the balance and experience of this
    // moment.
    const std::string coins = GetCoinsAsString();
    const std::string xp = GetXpAsString();
    const std::string platform = GetCurrentPlatform();
    // The two kEmpty arguments fill the second and third value slots, since this entry takes a
    // single value. The last argument is the platform, where track passes the spin text.
    DNMInHouseAnalytics::TrackInhouseAnalytics(std::move(category), std::move(action), std::move(label),
                                               std::move(value), kEmpty, kEmpty, coins, xp, platform);
    platform::log("In House Logged......");
}

// The common path of the typed functions. Value slots keep their position: an event with fewer
// than three values passes empty text for the rest, so what a slot means depends on the category,
// action and label.
void OstreAnalyticsManager::track(const char* category, const char* action, const char* label, std::string value1,
                                  std::string value2, std::string value3) {
    DNMInHouseAnalytics::TrackInhouseAnalytics(category, action, label, std::move(value1), std::move(value2),
                                               std::move(value3), GetCoinsAsString(), GetXpAsString(),
                                               GetTotalSpinsAsString());
}

// clang-format off
void OstreAnalyticsManager::TrackPurchaseSuccess(std::string a1, std::string a2, float a3) { track("economy", "purchase", "success", a1, a2, f(a3)); }
void OstreAnalyticsManager::TrackPurchaseFailure(std::string a1, std::string a2, float a3) { track("economy", "purchase", "fail", a1, a2, f(a3)); }
// There is no currency here, so the amount sits in the second slot, not the third as for success
// and failure.
void OstreAnalyticsManager::TrackPurchaseCancel(std::string a1, float a2) { track("economy", "purchase", "cancel", a1, "", f(a2)); }
void OstreAnalyticsManager::TrackOOCPopUpOpened(int a1) { track("gui", "ooc", "popup_shown", d(a1), "", ""); }
void OstreAnalyticsManager::TrackOOCPopUpClosed(int a1) { track("gui", "ooc", "popup_closed", d(a1), "", ""); }
void OstreAnalyticsManager::TrackFreeSpinAchieved(int a1) { track("game_action", "free_spin", "free_spin_landed", d(a1), "", ""); }
void OstreAnalyticsManager::TrackFreeSpinCompletion(int a1, int a2) { track("game_action", "free_spin", "free_spin_completed", d(a1), d(a2), ""); }
void OstreAnalyticsManager::TrackBonusGameAchieved(int a1) { track("game_action", "bonus_game", "bonus_game_triggered", d(a1), "", ""); }
void OstreAnalyticsManager::TrackBonusGameCompleted(int a1, int a2, int a3) { track("game_action", "bonus_game", "bonus_game_completed", d(a1), d(a2), d(a3)); }
void OstreAnalyticsManager::TrackBigWinAchieved(int a1, int a2) { track("game_action", "big_win", "big_win_achieved", d(a1), d(a2), ""); }
// Events whose action says everything leave the label empty; to tell them apart, go by category
// and action.
void OstreAnalyticsManager::TrackLevelUp(int a1, int a2) { track("game_action", "level_up", "", d(a1), d(a2), ""); }
void OstreAnalyticsManager::TrackHourlyBonusCollection(int a1) { track("player_action", "hourly_bonus_collection", "", d(a1), "", ""); }
void OstreAnalyticsManager::TrackMachineUnlockByLevel(std::string a1, int a2) { track("player_action", "machine_unlock_by_level", "", a1, d(a2), ""); }
void OstreAnalyticsManager::TrackMachineUnlockByPurchase(std::string a1, int a2) { track("player_action", "machine_unlock_by_purchase", "", a1, d(a2), ""); }
// The coins appear twice in this record: as the second value, and again in the coin field that
// track adds.
void OstreAnalyticsManager::TrackStartSession(int a1, std::string a2) { track("player_action", "start_session", "", d(a1), GetCoinsAsString(), a2); }
void OstreAnalyticsManager::TrackFBLogin(std::string a1, std::string a2, int a3) { track("player_action", "fb_login", "", a1, a2, d(a3)); }
void OstreAnalyticsManager::TrackFriendInvites(int a1) { track("virality", "Friends_Invited", "", d(a1), "", ""); }
void OstreAnalyticsManager::TrackFBShares(std::string a1) { track("virality", "publish_feed", "", a1, "", ""); }
void OstreAnalyticsManager::TrackOfferwallOpened() { track("trial_pay", "offerwall_opened", "", "", "", ""); }
void OstreAnalyticsManager::TrackOfferwallClosed() { track("trial_pay", "offerwall_closed", "", "", "", ""); }
void OstreAnalyticsManager::TrackOfferCompletionReward(int a1) { track("trial_pay", "offerwall_rewarded", "", d(a1), "", ""); }
void OstreAnalyticsManager::TrackUpdateSession() { track("background_action", "update_session", "", "", "", ""); }
// The length is a double and goes through whole, so a very long session prints in full where a
// cast to int would overflow.
void OstreAnalyticsManager::TrackEndSession(double a1, int a2) { track("background_action", "end_session", "", whole(a1), d(a2), ""); }
// Coins gained share the category "economy" and the action "source"; the label names the reason
// and the first value is the amount. Spent coins use "sink" in the same layout.
void OstreAnalyticsManager::TrackEconomySourceWelcomeBonus(int a1) { track("economy", "source", "welcome_bonus", d(a1), "", ""); }
void OstreAnalyticsManager::TrackEconomySourceFriendInviteBonus(int a1) { track("economy", "source", "friend_invite_bonus", d(a1), "", ""); }
void OstreAnalyticsManager::TrackEconomySourceAppLikeBonus(int a1) { track("economy", "source", "app_like_bonus", d(a1), "", ""); }
void OstreAnalyticsManager::TrackEconomySourceAppShareBonus(int a1) { track("economy", "source", "app_share_bonus", d(a1), "", ""); }
void OstreAnalyticsManager::TrackEconomySourceHelpFriendBonus(int a1) { track("economy", "source", "help_friend", d(a1), "", ""); }
void OstreAnalyticsManager::TrackEconomySourceHourlyBonus(int a1) { track("economy", "source", "hourly_bonus", d(a1), "", ""); }
// Here the second value is text that says where the amount came from, passed on unchanged.
void OstreAnalyticsManager::TrackEconomySourceBonusgameFree(int a1, std::string a2) { track("economy", "source", "bonus_game_free", d(a1), a2, ""); }
void OstreAnalyticsManager::TrackEconomySourceWin(int a1, std::string a2) { track("economy", "source", "win", d(a1), a2, ""); }
void OstreAnalyticsManager::TrackEconomySourceLevelupBonus(int a1, std::string a2) { track("economy", "source", "level_up_bonus", d(a1), a2, ""); }
void OstreAnalyticsManager::TrackEconomySourceOutOfCoinsReward(int a1) { track("economy", "source", "out_of_coins_reward", d(a1), "", ""); }
void OstreAnalyticsManager::TrackEconomySourcePurchase(int a1) { track("economy", "source", "purchase", d(a1), "", ""); }
void OstreAnalyticsManager::TrackEconomySourceAchievement(int a1) { track("economy", "source", "achievement", d(a1), "", ""); }
void OstreAnalyticsManager::TrackEconomySourceTournamentWinnings(int a1) { track("economy", "source", "tournament_winnings", d(a1), "", ""); }
// The free and paid variants differ in the label alone; amount, text and number keep the same
// slots in both.
void OstreAnalyticsManager::TrackEconomySourceDoNFree(int a1, std::string a2, int a3) { track("economy", "source", "don_free", d(a1), a2, d(a3)); }
void OstreAnalyticsManager::TrackEconomySourceDoNPaid(int a1, std::string a2, int a3) { track("economy", "source", "don_paid", d(a1), a2, d(a3)); }
void OstreAnalyticsManager::TrackEconomySourceScratchersFree(int a1) { track("economy", "source", "scratchers_free", d(a1), "", ""); }
void OstreAnalyticsManager::TrackEconomySourceScratchersPaid(int a1) { track("economy", "source", "scratchers_paid", d(a1), "", ""); }
void OstreAnalyticsManager::TrackEconomySinkWorldUnlock(int a1) { track("economy", "sink", "world_unlock", d(a1), "", ""); }
void OstreAnalyticsManager::TrackEconomySinkSpin(int a1, std::string a2) { track("economy", "sink", "spin", d(a1), a2, ""); }
void OstreAnalyticsManager::TrackEconomySinkDoNLost(int a1, std::string a2, int a3) { track("economy", "sink", "spin", d(a1), a2, d(a3)); }
// The triggered and completed events share an action and differ by label. The second value is text
// in the first and a number in the other, so read it together with the label.
void OstreAnalyticsManager::TrackDoNTriggered(int a1, std::string a2) { track("game_action", "double_or_nothing", "don_triggered", d(a1), a2, ""); }
void OstreAnalyticsManager::TrackDoNCompleted(int a1, int a2) { track("game_action", "double_or_nothing", "don_completed", d(a1), d(a2), ""); }
void OstreAnalyticsManager::TrackScratchersTriggered() { track("game_action", "scratchers", "scratchers_triggered", "", "", ""); }
void OstreAnalyticsManager::TrackScratchersComplete(int a1) { track("game_action", "scratchers", "scratchers_completed", d(a1), "", ""); }
// clang-format on

} // namespace dunmere
