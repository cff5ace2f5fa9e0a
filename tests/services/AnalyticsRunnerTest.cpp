// A game run's in-house events reach the local tracker once each, in order,
// field for field, in one POST of the upload period; the first launch reports
// the install.
#include "Command.h"
#include "TempDir.h"
#include "TrackerTestServer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using vqhost::TrackerRecord;

TEST(AnalyticsInTheRunner, TheRunsEventsArriveOnceEachFieldForField) {
    vqtest::TrackerTestServer server;
    vqtest::TempDir dir;
    // 900 paced frames last over 9 s: the first upload period ends inside the run.
    const std::string command = "VQ_TRACKER_URL=" + server.url() + " " + VQ_RUNNER +
                                " --headless --frames 900 --documents " + dir.file("docs") + " --plugin " + VQ_PLUGIN;
    const vqtest::CommandOutcome r = vqtest::runCommand(command);
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("TEST: tracked"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("velqora: clean run"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("MAT : TrackInstalls"), std::string::npos) << r.out;  // a first launch
    EXPECT_NE(r.out.find("In House URL  : " + server.url()), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("user id 1234"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("game-00071234"), std::string::npos) << r.out;  // the whole id never

    const std::vector<TrackerRecord> expected = {
        {"vq-runner", "game-00071234", "Android", "economy", "source", "Hourly_bonus", "1500", "", "", "2500", "12",
         "Android"},
        {"vq-runner", "game-00071234", "Android", "gameplay_jacks_or_better", "won",
         "a&b+c%d=e \"q\" \\ \n \xF0\x9F\x82\xA1", "7", "", "", "2500", "12", "Android"},
    };
    EXPECT_EQ(server.tracker().records(), expected);
    auto posts = server.tracker().posts();
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].contentType, "application/x-www-form-urlencoded");
    EXPECT_EQ(posts[0].userAgent, "Velqora/1.0 (Linux; host)");
}
