// Achievement reports through the host's service stand-in: a success, a
// lasting failure (three retries, then one log line), a success after two
// failures, and the retry count cleared by a success.
#include "services/GCAchievement.h"

#include "AchievementServiceRecord.h"

#include "GlThreadPump.h"
#include "TestJvm.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

using AmazonGames::GCAchievement;

namespace {

std::vector<std::string> repeated(const std::string& request, std::size_t n) {
    return std::vector<std::string>(n, request);
}

// Waits until the service has answered `n` requests: a retry is asked for
// inside the answer before it, so no later one can follow.
std::vector<std::string> requestsAfter(std::size_t n) {
    vqtest::waitWithoutDelivery([&] { return vqtest::javaCalls("AchievementService.answered").size() >= n; });
    return vqhost::achievementRequests();
}

} // namespace

TEST(AchievementService, RetriesAreBoundedAndClearedByASuccess) {
    vqtest::jvm();
    struct Case {
        const char* what;
        const char* codes;
        std::size_t requests;
        bool gaveUp;
    };
    const std::vector<Case> cases = {
        {"success", "0", 1, false},
        {"lasting failure", "7", 4, true},
        {"success after two", "7,-1,0", 3, false},
        {"a success clears the count", "7,7,7,0,7", 8, true},
    };
    for (const Case& c : cases) {
        vqtest::setJavaAnswer("AchievementService.errorCodes", c.codes);
        vqhost::clearAchievementRequests();
        vqtest::clearJavaCalls();
        testing::internal::CaptureStderr();
        GCAchievement::GetInstance()->UpdateAchievement("a_21");
        if (std::string(c.what) == "a success clears the count") {
            requestsAfter(4);
            GCAchievement::GetInstance()->UpdateAchievement("a_21");
        }
        std::vector<std::string> got = requestsAfter(c.requests);
        std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(got, repeated("a_21 100.0", c.requests)) << c.what;
        std::size_t lines = 0;
        for (std::size_t at = log.find("given up after 3 retries"); at != std::string::npos;
             at = log.find("given up after 3 retries", at + 1))
            ++lines;
        EXPECT_EQ(lines, c.gaveUp ? 1u : 0u) << c.what << log;
        auto calls = vqtest::javaCalls("AchievementService.updateProgress");
        ASSERT_EQ(calls.size(), c.requests) << c.what;
        EXPECT_EQ(calls[0].args, (std::vector<std::string>{"a_21", "100.0", "0"}));
    }
    vqtest::clearJavaAnswers();
}
