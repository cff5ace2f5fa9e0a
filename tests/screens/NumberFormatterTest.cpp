// The game's number formats, and the global state's fields that the
// achievement download writes from its worker thread.
#include "screens/GlobalsUtils.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>

using vqr::GlobalsUtils;

// Below 100,000 the whole number is written out with separators. From 100,000 on it is scaled to
// K, M or B with one decimal, which is cut and not rounded: 100099 is 100.099 thousand and stays
// "100.0K", and 999999 stays "999.9K" instead of rolling over to "1000.0K". Negative input gives
// an empty text.
TEST(NumberFormats, ShortDisplayTextTruncatesToOneDecimal) {
    const std::pair<int, const char*> cases[] = {
        {0, "0"},           {7, "7"},           {99999, "99,999"},     {100000, "100.0K"},
        {100099, "100.0K"}, {100100, "100.1K"}, {123456, "123.4K"},    {999999, "999.9K"},
        {1000000, "1.0M"},  {1234567, "1.2M"},  {1999999, "1.9M"},     {999999999, "999.9M"},
        {1000000000, "1.0B"}, {2147483647, "2.1B"}, {-1, ""},          {-100000, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(GlobalsUtils::NumberFormatter(c.first), c.second) << c.first;
}

// Groups after the first are filled to three digits, so 1005 is "1,005" and not "1,5", while the
// first group gets no zeros. 5000000000 does not fit in 32 bits, so the 64-bit argument is needed.
TEST(NumberFormats, ThousandsSeparatorsPadInnerGroupsOnly) {
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "0"},
        {5, "5"},
        {999, "999"},
        {1000, "1,000"},
        {1005, "1,005"},
        {1050, "1,050"},
        {99999, "99,999"},
        {1000000, "1,000,000"},
        {1002003, "1,002,003"},
        {1234567, "1,234,567"},
        {5000000000LL, "5,000,000,000"},
        {-1234, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(GlobalsUtils::AddCommasInNumber(c.first), c.second) << c.first;
}

TEST(GlobalState, AchievementDownloadFieldsCrossThreads) {
    GlobalsUtils* g = GlobalsUtils::getInstance();
    g->setAchievementAssetsCount(0);
    std::atomic<bool> seen{false};
    std::thread worker([g] {
        for (int i = 0; i < 1000; ++i) {
            // Reading and then writing back is two steps, so no increment gets lost only because
            // this thread is the sole writer until the join.
            g->setAchievementAssetsCount(g->getAchievementAssetsCount() + 1);
            g->setIsNeedToDownloadAchievementItems(i % 2 == 0);
            g->setAchievementAssetsDownloadInProgress(i % 3 == 0);
        }
    });
    // Until the worker's flags have been seen here; its last write (i = 999)
    // leaves one on, so the wait ends unless the flags never cross.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while ((g->getAchievementAssetsCount() < 1000 || !seen) && std::chrono::steady_clock::now() < deadline) {
        if (g->getAchievementAssetsDownloadInProgress() || g->getIsNeedToDownloadAchievementItems()) seen = true;
        std::this_thread::yield();
    }
    // The count reaches 1000 before the flags for i = 999 are written, so the loop above can end
    // too early for them. Joining first makes the exact checks below see the final values.
    worker.join();
    EXPECT_EQ(g->getAchievementAssetsCount(), 1000);
    EXPECT_TRUE(seen) << "no flag the worker set was ever read on this thread";
    EXPECT_FALSE(g->getIsNeedToDownloadAchievementItems()) << "the worker's last write, 999 % 2 == 0";
    EXPECT_TRUE(g->getAchievementAssetsDownloadInProgress()) << "the worker's last write, 999 % 3 == 0";
    g->setAchievementAssetsDownloadInProgress(false);
}
