// The local tracker: what it stores, what it refuses, over real HTTP on 127.0.0.1.
#include "TrackerEndpoint.h"
#include "TrackerTestServer.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <string>
#include <thread>
#include <vector>

using vqhost::TrackerEndpoint;
using vqhost::TrackerRecord;

namespace {

// Posts form bodies to a local tracker and compares both the reply text and the stored records.
// recordJson and record build the same twelve values in two shapes, the JSON object sent and the
// row expected back, so they must change together. The tests that go over HTTP send through post,
// each to a server of its own; the last one calls receive directly, because it has to open the
// same database file twice.
std::string recordJson(const std::string& label) {
    return "{\"app_id\":\"a\",\"user_id\":\"u\",\"platform\":\"Android\",\"category\":\"c\",\"action\":\"x\","
           "\"opt_label\":\"" + label + "\",\"opt_value1\":\"1\",\"opt_value2\":\"\",\"opt_value3\":\"\","
           "\"coins\":\"10\",\"xp\":\"2\",\"other\":\"Android\"}";
}

// The values stand in the order of recordJson's keys, which puts the label at index 5.
TrackerRecord record(const std::string& label) {
    return {"a", "u", "Android", "c", "x", label, "1", "", "", "10", "2", "Android"};
}

// One POST of a form body; the reply's body, or "<no reply>".
std::string post(const vqtest::TrackerTestServer& server, const std::string& body) {
    httplib::Client client("127.0.0.1", server.port());
    auto reply = client.Post(TrackerEndpoint::kPath, body, "application/x-www-form-urlencoded");
    // The marker keeps a failed request apart from an empty reply, which is a valid scripted
    // answer below.
    return reply ? reply->body : "<no reply>";
}

} // namespace

TEST(Tracker, AnArrayOfRecordsIsStoredInOrderAndAnswered1) {
    vqtest::TrackerTestServer server;
    EXPECT_EQ(post(server, "OstreAnalyticsTracker=[" + recordJson("one") + "," + recordJson("two") + "]"), "1");
    // An empty array is accepted but adds no record: the list checked below goes straight from
    // "two" to "three".
    EXPECT_EQ(post(server, "OstreAnalyticsTracker=[]"), "1");
    EXPECT_EQ(post(server, "other=1&OstreAnalyticsTracker=[" + recordJson("three") + "]&more=2"), "1");
    EXPECT_EQ(server.tracker().records(), (std::vector<TrackerRecord>{record("one"), record("two"), record("three")}));
}

TEST(Tracker, TheFieldIsFormDecoded) {
    vqtest::TrackerTestServer server;
    // %26 %2B %25 %3D give back & + % =; a bare + is a space.
    EXPECT_EQ(post(server, "OstreAnalyticsTracker=[" + recordJson("a%26b%2Bc%25d%3De+f") + "]"), "1");
    ASSERT_EQ(server.tracker().records().size(), 1u);
    EXPECT_EQ(server.tracker().records()[0][5], "a&b+c%d=e f");
}

TEST(Tracker, ABodyThatIsNoArrayOfRecordsGets0AndStoresNothing) {
    vqtest::TrackerTestServer server;
    std::string eleven = recordJson("x");
    eleven.replace(eleven.find(",\"other\":\"Android\""), std::string(",\"other\":\"Android\"").size(), "");
    std::string thirteen = recordJson("x");
    // Index 1 is just after the opening brace, so the extra member comes first.
    thirteen.insert(1, "\"extra\":\"1\",");
    std::string number = recordJson("x");
    // The four characters replaced are 10 with its quotes, leaving a bare number where a string is
    // required.
    number.replace(number.find("\"10\""), 4, "10");
    std::string renamed = recordJson("x");
    renamed.replace(renamed.find("\"xp\""), 4, "\"XP\"");
    std::string duplicate = recordJson("x");
    // A second "xp" goes in and "other" goes out: the text still has twelve members but only
    // eleven different keys, so counting members alone would let it through.
    duplicate.insert(1, "\"xp\":\"3\",");
    duplicate.replace(duplicate.find(",\"other\":\"Android\""), std::string(",\"other\":\"Android\"").size(), "");
    const std::vector<std::string> bodies = {
        "",
        "OstreAnalyticsTracker=",
        "OstreAnalyticsTracker=[" + recordJson("ok") + ",1]",  // one bad element refuses the whole batch
        "OstreAnalyticsTracker=" + recordJson("x"),
        "OstreAnalyticsTracker=[" + recordJson("x") + "]trailing",
        "OstreAnalyticsTracker=[" + eleven + "]",
        "OstreAnalyticsTracker=[" + thirteen + "]",
        "OstreAnalyticsTracker=[" + number + "]",
        "OstreAnalyticsTracker=[" + renamed + "]",
        "OstreAnalyticsTracker=[" + duplicate + "]",
        "OstreAnalyticsTracker=[\"" + recordJson("x") + "\"]",
        "OstreAnalyticsTracker=" + std::string(5000, '[') + std::string(5000, ']'),
        "OstreAnalyticsTrackerX=[" + recordJson("x") + "]",
        "OstreAnalyticsTracker=[" + recordJson("a&b") + "]",  // an unencoded & cuts the field
    };
    for (const std::string& body : bodies) {
        // Cut short because the nested-array body is 10000 brackets long.
        SCOPED_TRACE(body.substr(0, 120));
        EXPECT_EQ(post(server, body), "0");
    }
    EXPECT_TRUE(server.tracker().records().empty());
}

TEST(Tracker, ScriptedRepliesAndHeldRequestsStoreNothing) {
    vqtest::TrackerTestServer server;
    const std::string body = "OstreAnalyticsTracker=[" + recordJson("x") + "]";
    for (const std::string reply : {"0", "", " 1", "OK", "100"}) {
        server.tracker().scriptReply(reply);
        EXPECT_EQ(post(server, body), reply);
    }
    // Ends the scripting, so the held request gets the tracker's own "1".
    server.tracker().scriptReply(std::nullopt);
    server.tracker().holdRequests();
    std::string heldReply;
    // post blocks until the reply comes, so the held request needs its own thread; releasing only
    // once heldCount reaches 1 makes sure there is a request to release.
    std::thread held([&] { heldReply = post(server, body); });
    while (server.tracker().heldCount() < 1) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    server.tracker().releaseHeld();
    held.join();
    EXPECT_EQ(heldReply, "1");
    EXPECT_TRUE(server.tracker().records().empty());
    // Five scripted replies plus the held request: posts counts requests that stored nothing too.
    EXPECT_EQ(server.tracker().posts().size(), 6u);
    EXPECT_EQ(post(server, body), "1");
    EXPECT_EQ(server.tracker().records().size(), 1u);
}

TEST(Tracker, RecordsSurviveTheEndpointOnTheSameDatabase) {
    vqtest::TempDir folder;
    {
        // The inner scope closes the first endpoint before the second opens the file.
        TrackerEndpoint tracker(folder.file("t.sqlite"));
        // receive takes the bare array, without field name or form encoding.
        EXPECT_EQ(tracker.receive("[" + recordJson("kept") + "]"), "1");
    }
    TrackerEndpoint again(folder.file("t.sqlite"));
    EXPECT_EQ(again.records(), std::vector<TrackerRecord>{record("kept")});
}
