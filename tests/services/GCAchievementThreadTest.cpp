// Failure reports for the same and for different achievements from two
// threads at once: each achievement is asked again exactly three times.
#include "services/GCAchievement.h"

#include "AchievementServiceRecord.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

using AmazonGames::GCAchievement;
using AmazonGames::UpdateProgressResponse;

TEST(AchievementServiceThreads, ReportsFromTwoThreadsAreCountedTogether) {
    vqhost::clearAchievementRequests();
    auto report = [](const char* own) {
        const UpdateProgressResponse mine{own}, shared{"a_shared"};
        for (int i = 0; i < 4; ++i) {
            GCAchievement::GetInstance()->onUpdateProgressCb(5, &mine, 0);
            GCAchievement::GetInstance()->onUpdateProgressCb(5, &shared, 0);
        }
    };
    std::thread a(report, "a_1"), b(report, "a_10");
    a.join();
    b.join();
    std::vector<std::string> got = vqhost::achievementRequests();
    for (const char* id : {"a_1", "a_10"})
        EXPECT_EQ(std::count(got.begin(), got.end(), std::string(id) + " 100.0"), 3) << id;
    // Eight reports for the shared one: three retries, a give-up, then the same again.
    EXPECT_EQ(std::count(got.begin(), got.end(), "a_shared 100.0"), 6);
    EXPECT_EQ(got.size(), 12u);

    // A report without a response, or with no id, is not asked again.
    vqhost::clearAchievementRequests();
    GCAchievement::GetInstance()->onUpdateProgressCb(5, nullptr, 0);
    const UpdateProgressResponse none{nullptr};
    GCAchievement::GetInstance()->onUpdateProgressCb(5, &none, 0);
    EXPECT_TRUE(vqhost::achievementRequests().empty());
}
