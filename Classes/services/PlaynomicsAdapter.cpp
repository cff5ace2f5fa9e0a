/*
 * Accepts user, invitation, milestone and purchase events and discards them; the empty bodies let
 * callers stay unchanged while nothing is recorded.
 */
#include "services/PlaynomicsAdapter.h"

namespace dunmere {

void PlaynomicsAdapter::setUserInfo() {}
void PlaynomicsAdapter::trackInvitationAcceptance(long long, std::string) {}
void PlaynomicsAdapter::trackInvitationSending(long long, std::string) {}
void PlaynomicsAdapter::trackMilestone(long long, std::string) {}
void PlaynomicsAdapter::trackPurchaseItemsWithRealCurrency(long long, std::string, double, double) {}

} // namespace dunmere
