#pragma once

#include <string>

namespace dunmere {

// The game's entry into the in-house analytics queue. Static only, no state:
// Initialize refreshes the queue's identity (user id, tracker URL, app id,
// platform) from the user defaults, the user model and the global game state;
// TrackInhouse queues one record with the player's coins and experience as
// they stand. The typed event functions below fix a record's category, action
// and label and write their arguments into its values ("%d" for ints, "%f"
// for the float amount, "other" the text "0"); they do not call Initialize.
// GL thread.
class OstreAnalyticsManager {
public:
    static std::string GetCoinsAsString();
    static std::string GetXpAsString();
    static std::string GetTotalSpinsAsString();  // always "0"
    static std::string GetCurrentPlatform();     // always "Android"

    // User id: a non-empty "UniqueUserId" user default, else the user's id, else its unique game id.
    static void Initialize();
    // Queues category, action, label and value with the coins, experience and "Android" as "other".
    static void TrackInhouse(std::string category, std::string action, std::string label, std::string value);

    static void TrackPurchaseSuccess(std::string item, std::string currency, float amount);
    static void TrackPurchaseFailure(std::string item, std::string currency, float amount);
    static void TrackPurchaseCancel(std::string item, float amount);
    static void TrackOOCPopUpOpened(int coins);
    static void TrackOOCPopUpClosed(int coins);
    static void TrackFreeSpinAchieved(int spins);
    static void TrackFreeSpinCompletion(int spins, int winnings);
    static void TrackBonusGameAchieved(int game);
    static void TrackBonusGameCompleted(int game, int winnings, int rounds);
    static void TrackBigWinAchieved(int amount, int bet);
    static void TrackLevelUp(int level, int bonus);
    static void TrackHourlyBonusCollection(int amount);
    static void TrackMachineUnlockByLevel(std::string machine, int level);
    static void TrackMachineUnlockByPurchase(std::string machine, int price);
    // Writes the coin text into "opt_value2" and the text argument into "opt_value3".
    static void TrackStartSession(int session, std::string source);
    static void TrackFBLogin(std::string userId, std::string gender, int friends);
    static void TrackFriendInvites(int count);
    static void TrackFBShares(std::string story);
    static void TrackOfferwallOpened();
    static void TrackOfferwallClosed();
    static void TrackOfferCompletionReward(int amount);
    static void TrackUpdateSession();
    // The length is written as a whole number (90.7 gives 90).
    static void TrackEndSession(double length, int hands);
    static void TrackEconomySourceWelcomeBonus(int amount);
    static void TrackEconomySourceFriendInviteBonus(int amount);
    static void TrackEconomySourceAppLikeBonus(int amount);
    static void TrackEconomySourceAppShareBonus(int amount);
    static void TrackEconomySourceHelpFriendBonus(int amount);
    static void TrackEconomySourceHourlyBonus(int amount);
    static void TrackEconomySourceBonusgameFree(int amount, std::string game);
    static void TrackEconomySourceWin(int amount, std::string game);
    static void TrackEconomySourceLevelupBonus(int amount, std::string level);
    static void TrackEconomySourceOutOfCoinsReward(int amount);
    static void TrackEconomySourcePurchase(int amount);
    static void TrackEconomySourceAchievement(int amount);
    static void TrackEconomySourceTournamentWinnings(int amount);
    static void TrackEconomySourceDoNFree(int amount, std::string game, int round);
    static void TrackEconomySourceDoNPaid(int amount, std::string game, int round);
    static void TrackEconomySourceScratchersFree(int amount);
    static void TrackEconomySourceScratchersPaid(int amount);
    static void TrackEconomySinkWorldUnlock(int amount);
    static void TrackEconomySinkSpin(int amount, std::string game);
    // Labelled "spin", like TrackEconomySinkSpin.
    static void TrackEconomySinkDoNLost(int amount, std::string game, int round);
    static void TrackDoNTriggered(int stake, std::string game);
    static void TrackDoNCompleted(int stake, int rounds);
    static void TrackScratchersTriggered();
    static void TrackScratchersComplete(int amount);

private:
    // One typed record: the three values, the coins, the experience and "0".
    static void track(const char* category, const char* action, const char* label, std::string value1,
                      std::string value2, std::string value3);
};

} // namespace dunmere
