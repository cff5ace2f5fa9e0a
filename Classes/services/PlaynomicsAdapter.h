#pragma once

#include <string>

namespace dunmere {

// The milestone analytics service's adapter: every operation returns at once
// and sends nothing (the service is not used).
class PlaynomicsAdapter {
public:
    static void setUserInfo();
    static void trackInvitationAcceptance(long long invitationId, std::string source);
    static void trackInvitationSending(long long invitationId, std::string source);
    static void trackMilestone(long long milestoneId, std::string name);
    static void trackPurchaseItemsWithRealCurrency(long long itemId, std::string currency, double quantity,
                                                   double price);
};

} // namespace dunmere
