// The in-house analytics queue against the local tracker: records, the queue
// file, batches and the tracker's replies, restarts and kills.
#include "services/DNMInHouseAnalytics.h"

#include "DNMEngine/core/DNMJSONParser.h"
#include "DNMEngine/core/DNMString.h"
#include "platform/Array.h"
#include "platform/Dictionary.h"

#include "DNMEngine/core/DNMTimer.h"
#include "DNMEngine/network/DNMHTTPClient.h"
#include "platform/Settings.h"
#include "platform/String.h"

#include "ChildTest.h"
#include "GlThreadPump.h"
#include "HttpTestServer.h"
#include "TempDir.h"
#include "TestJvm.h"
#include "TrackerTestServer.h"

#include <gtest/gtest.h>
#include <json/reader.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>
#include <vector>

using dunmere::DNMInHouseAnalytics;
using vqhost::TrackerRecord;

namespace {

// The restart tests set these two variables for their child process; without the first one the
// child's test skips itself.
const char* const kChildMode = "VQ_INHOUSE_CHILD";
const char* const kChildUrl = "VQ_INHOUSE_URL";

// Nine track arguments, numbered so that each record is told apart.
struct Event {
    // All nine are text, the numbers too. In a record they follow the app, the user and the
    // platform at places 3 to 11, which is why the tests read the label at [5] and the first value
    // at [6].
    std::string category, action, label, v1, v2, v3, coins, xp, other;
};

// Only the label differs between events, so a test can recognise a record by it alone.
Event event(const std::string& tag) {
    return {"economy", "source", tag, "1500", "", "", "12500", "40", "Android"};
}

void track(const Event& e) {
    DNMInHouseAnalytics::TrackInhouseAnalytics(e.category, e.action, e.label, e.v1, e.v2, e.v3, e.coins, e.xp,
                                               e.other);
}

// The app, user and platform are not arguments of a track call; they come from initialize, so
// "Android" here must match what the fixture and the child pass to it.
TrackerRecord recordOf(const std::string& app, const std::string& user, const Event& e) {
    return {app, user, "Android", e.category, e.action, e.label, e.v1, e.v2, e.v3, e.coins, e.xp, e.other};
}

// The record's own text, member for member in order.
std::string recordText(const TrackerRecord& r) {
    // The order of these names is the order of the record's places, and the comparisons of whole
    // texts depend on it.
    static const char* names[] = {"app_id",     "user_id",    "platform",   "category", "action", "opt_label",
                                  "opt_value1", "opt_value2", "opt_value3", "coins",    "xp",     "other"};
    std::string text = "{";
    // Values are put in without escaping, so this matches the queue's text only for values free of
    // quotes, backslashes and control characters. Tests with such values compare parsed records
    // instead.
    for (std::size_t i = 0; i < r.size(); ++i)
        text += std::string(i ? "," : "") + "\"" + names[i] + "\":\"" + r[i] + "\"";
    return text + "}";
}

// The queue file's strings; fails the test when it is not a JSON array of strings.
std::vector<std::string> queueFileItems(const std::string& path) {
    Json::Value root;
    Json::Reader reader;
    std::string text = vqtest::readFile(path);
    // EXPECT is used because an ASSERT cannot return from a function that has a result. The
    // message is cut to 200 characters, as a queue file may be very long.
    EXPECT_TRUE(reader.parse(text, root, false)) << text.substr(0, 200);
    EXPECT_TRUE(root.isArray()) << text.substr(0, 200);
    std::vector<std::string> items;
    for (const Json::Value& v : root) {
        EXPECT_TRUE(v.isString());
        items.push_back(v.asString());
    }
    return items;
}

// The queue file's path once the last save is on disk.
std::string queueFile() {
    EXPECT_TRUE(DNMInHouseAnalytics::GetInStance()->FlushQueueFile());
    return vqtest::documentsDir() + "/" + DNMInHouseAnalytics::kQueueFileName;
}

// The queue object is one for the process while each test has its own tracker, so every test has
// to empty the queue and point it at the new address.
class InHouseQueue : public ::testing::Test {
protected:
    void SetUp() override {
        vqtest::jvm();
        dunmere::DNMTimer::PauseTimer();  // ticks come from the test
        q = DNMInHouseAnalytics::GetInStance();
        // Comes before the clearing: the reply to a batch still in flight changes the queue and
        // would otherwise touch this test's records.
        settle();
        // Clearing the array changes memory only; the save after it makes the file agree.
        q->getQueueData()->removeAllObjects();
        q->SaveQueuedData();
        q->initialize("app-7", "player-1234", "Android", server.url());
    }
    // The server is a member and is destroyed after TearDown, so a request still open is finished
    // while the server can answer.
    void TearDown() override { settle(); }

    // Until no batch is in flight.
    void settle() { ASSERT_TRUE(vqtest::pumpUntil([&] { return !q->getPostDataConnection(); })); }
    // One tick and its reply.
    void tick() {
        q->ProcessQueue();
        settle();
    }
    std::vector<std::string> queueTexts() {
        std::vector<std::string> texts;
        // The cast is unchecked: it relies on the queue holding string objects, each a record's
        // text or a refused batch joined into one text.
        for (platform::Object* item : *q->getQueueData())
            texts.push_back(static_cast<platform::String*>(item)->getString());
        return texts;
    }

    vqtest::TrackerTestServer server;
    DNMInHouseAnalytics* q = nullptr;
};

} // namespace

TEST_F(InHouseQueue, ARecordIsTwelveStringsInOrderAndTheFileHoldsItsText) {
    // Awkward values: text like a number, the form's own characters, quotes,
    // backslashes, control characters and a four-byte character.
    const std::vector<std::string> values = {"007", "1e5", "a&b=c+d%20", "say \"hi\"", "back\\slash",
                                             "line\nfeed\ttab", "\xF0\x9F\x82\xA1 card", ""};
    for (const std::string& value : values) {
        SCOPED_TRACE(value);
        // Each value starts from an empty queue, so the size and the index 0 below refer to its
        // own record.
        q->getQueueData()->removeAllObjects();
        Event e = event(value);
        track(e);
        // The record's text, as the engine's writer escapes it.
        Json::Value parsed;
        ASSERT_EQ(queueTexts().size(), 1u);
        ASSERT_TRUE(Json::Reader().parse(queueTexts()[0], parsed, false));
        EXPECT_EQ(parsed["opt_label"].asString(), value);
        EXPECT_EQ(parsed.size(), 12u);
        // Texts that look like numbers, "007" and "1e5", must stay JSON strings, or their exact
        // spelling would be lost.
        for (const auto& name : parsed.getMemberNames()) EXPECT_TRUE(parsed[name].isString()) << name;
        // A one-element array whose string is the record's text.
        EXPECT_EQ(queueFileItems(queueFile()), queueTexts());
    }
    q->getQueueData()->removeAllObjects();
    track(event("Hourly_bonus"));
    TrackerRecord r = recordOf("app-7", "player-1234", event("Hourly_bonus"));
    EXPECT_EQ(queueTexts()[0], recordText(r));
    // Plain records are stored byte for byte as JsonCpp quotes them.
    std::string quoted = recordText(r);
    std::string escaped;
    // A record is stored as a string inside a JSON array, so its own quotes are escaped once more:
    // {"app_id":"app-7"... is on disk as ["{\"app_id\":\"app-7\"...
    for (char c : quoted) escaped += c == '"' ? std::string("\\\"") : std::string(1, c);
    EXPECT_EQ(vqtest::readFile(queueFile()), "[\"" + escaped + "\"]");
}

TEST_F(InHouseQueue, OnePeriodsEventsGoInOnePlainFormPostWithTheHostAgent) {
    track(event("first"));
    track(event("second"));
    tick();
    auto posts = server.tracker().posts();
    ASSERT_EQ(posts.size(), 1u);
    std::string a = recordText(recordOf("app-7", "player-1234", event("first")));
    std::string b = recordText(recordOf("app-7", "player-1234", event("second")));
    // The stored texts go out as they are, joined by a comma within one pair of brackets, so no
    // item is parsed or written anew on the way.
    EXPECT_EQ(posts[0].body, "OstreAnalyticsTracker=[" + a + "," + b + "]");
    EXPECT_EQ(posts[0].contentType, "application/x-www-form-urlencoded");
    EXPECT_EQ(posts[0].userAgent, "Velqora/1.0 (Linux; host)");
    EXPECT_EQ(server.tracker().records(),
              (std::vector<TrackerRecord>{recordOf("app-7", "player-1234", event("first")),
                                          recordOf("app-7", "player-1234", event("second"))}));
    // After acceptance both copies must be empty; a file left behind would send the records again
    // after a restart.
    EXPECT_TRUE(q->getQueueData()->empty());
    EXPECT_EQ(vqtest::readFile(queueFile()), "[]");
}

TEST_F(InHouseQueue, TheFormsOwnCharactersArriveExactly) {
    const std::vector<std::string> values = {"a&b", "1+1=2", "100%", "%26", "q\"uote\\", "new\nline",
                                             "\xF0\x9F\x82\xA1", "  spaced  "};
    std::vector<TrackerRecord> expected;
    for (const std::string& v : values) {
        Event e = event(v);
        // The value stands in two fields, and all eight events share one body, so a character
        // taken for form syntax would damage the fields or records after it as well.
        e.v1 = v;
        track(e);
        expected.push_back(recordOf("app-7", "player-1234", e));
    }
    tick();
    EXPECT_EQ(server.tracker().records(), expected);
    EXPECT_EQ(server.tracker().posts().size(), 1u);
}

// Only the first character counts: "100" accepts, while " 1" with its leading space refuses, as
// does an empty reply.
TEST_F(InHouseQueue, OnlyAReplyBeginningWithOneAcceptsTheBatch) {
    struct Case {
        std::string reply;
        bool accepts;
    } cases[] = {{"1", true}, {"100", true}, {"", false}, {"0", false}, {" 1", false}, {"OK", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("reply '" + c.reply + "'");
        q->getQueueData()->removeAllObjects();
        // The scripted reply holds until it is replaced; std::nullopt further down brings back the
        // tracker's usual accepting answer.
        server.tracker().scriptReply(c.reply);
        track(event("a"));
        track(event("b"));
        tick();
        // A refused batch returns to the queue as one item, "{a},{b}". That text is not a JSON
        // document by itself, but it still fits between the brackets of the next body.
        std::string batch = recordText(recordOf("app-7", "player-1234", event("a"))) + "," +
                            recordText(recordOf("app-7", "player-1234", event("b")));
        if (c.accepts) {
            EXPECT_TRUE(queueTexts().empty());
            EXPECT_EQ(vqtest::readFile(queueFile()), "[]");
            continue;
        }
        EXPECT_EQ(queueTexts(), std::vector<std::string>{batch});
        // The next tick sends the batch again with what came since, in one body.
        track(event("c"));
        EXPECT_EQ(queueFileItems(queueFile()), queueTexts());  // the joined batch, then "c"
        server.tracker().scriptReply(std::nullopt);
        // The server is shared by all six replies and keeps its records, so the new ones are
        // counted from here.
        std::size_t before = server.tracker().records().size();
        tick();
        auto records = server.tracker().records();
        ASSERT_EQ(records.size(), before + 3);
        EXPECT_EQ(records[before + 0][5], "a");
        EXPECT_EQ(records[before + 1][5], "b");
        EXPECT_EQ(records[before + 2][5], "c");
        EXPECT_TRUE(queueTexts().empty());
    }
}

TEST_F(InHouseQueue, AFailedExchangeRefusesAndNothingIsLost) {
    // Nothing listens on this port, so the exchange ends without any reply, unlike the refusals
    // above.
    q->setURL("http://127.0.0.1:" + std::to_string(vqtest::refusedPort()) + "/tracker");
    track(event("kept"));
    tick();
    EXPECT_EQ(queueTexts().size(), 1u);
    // No batch is in flight at this point, so a failure reported now must neither drop the kept
    // item nor add a second one.
    q->Response(nullptr);  // a failure as the client posts it
    EXPECT_EQ(queueTexts().size(), 1u);
    q->setURL(server.url());
    tick();
    ASSERT_EQ(server.tracker().records().size(), 1u);
    EXPECT_EQ(server.tracker().records()[0][5], "kept");
}

TEST_F(InHouseQueue, NoTickSendsWhileABatchIsInFlightOrTheQueueIsEmpty) {
    q->ProcessQueue();
    EXPECT_EQ(q->getPostDataConnection(), nullptr);  // empty queue
    server.tracker().holdRequests();
    track(event("held"));
    q->ProcessQueue();
    // The connection object marks a batch in flight; while it is set, further ticks must leave the
    // queue alone.
    ASSERT_NE(q->getPostDataConnection(), nullptr);
    while (server.tracker().heldCount() < 1) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    track(event("meanwhile"));
    q->ProcessQueue();
    q->ProcessQueue();
    std::string held = recordText(recordOf("app-7", "player-1234", event("held")));
    std::string meanwhile = recordText(recordOf("app-7", "player-1234", event("meanwhile")));
    // The record being sent stays at the head of the queue and in the file until the tracker
    // accepts it, so a kill during the upload does not lose it. The later record is a separate
    // item, not part of the running batch.
    EXPECT_EQ(queueTexts(), (std::vector<std::string>{held, meanwhile}));
    EXPECT_EQ(queueFileItems(queueFile()), (std::vector<std::string>{held, meanwhile}));
    server.tracker().releaseHeld();  // answers "1": the held batch goes, the later record stays
    settle();
    EXPECT_EQ(queueTexts(), std::vector<std::string>{meanwhile});
    EXPECT_EQ(server.tracker().posts().size(), 1u);
    tick();
    ASSERT_EQ(server.tracker().posts().size(), 2u);
    EXPECT_EQ(server.tracker().posts()[1].body, "OstreAnalyticsTracker=[" + meanwhile + "]");
}

TEST_F(InHouseQueue, AHungTrackerTimesOutAndTheBatchArrivesOnceLater) {
    // Shortened before the upload starts and restored only once it has ended, so that later tests
    // run with the usual limit.
    platform::Settings::set("requestTimeout", "1");
    server.tracker().holdRequests();
    track(event("patient"));
    q->ProcessQueue();
    settle();  // the upload ends at the time-out: refused
    platform::Settings::unset("requestTimeout");
    EXPECT_EQ(queueTexts().size(), 1u);
    server.tracker().releaseHeld();
    tick();
    auto records = server.tracker().records();
    // The held request and the later one carried the same batch, yet one record is expected in
    // all.
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0][5], "patient");
}

TEST_F(InHouseQueue, ABatchOfAnySizeIsSavedAndSentWhole) {
    std::string big(200000, 'x');
    // A quote and a backslash far into the text make the escaping work over the whole length, both
    // in the file and in the posted body.
    big[1000] = '"';
    big[150000] = '\\';
    Event e = event("big");
    e.v1 = big;
    track(e);
    Json::Value saved;
    ASSERT_TRUE(Json::Reader().parse(queueFileItems(queueFile()).at(0), saved, false));
    EXPECT_EQ(saved["opt_value1"].asString(), big);
    tick();
    auto records = server.tracker().records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0][6], big);
}

TEST_F(InHouseQueue, TheFiveSecondTimerSendsOnePeriodInOnePost) {
    track(event("t1"));
    track(event("t2"));
    dunmere::DNMTimer::ResumeTimer();
    // Records are polled every 5 ms, and the limit of 20 s leaves ample room for one 5 s period.
    bool sent = vqtest::pumpUntil([&] { return server.tracker().records().size() == 2; }, std::chrono::seconds(20),
                                  std::chrono::milliseconds(5));
    // Paused before the result is asserted, so a failed wait does not leave the timer ticking into
    // later tests.
    dunmere::DNMTimer::PauseTimer();
    ASSERT_TRUE(sent);
    EXPECT_EQ(server.tracker().posts().size(), 1u);
}

// The child's side of the restart tests. Modes: "track" tracks one record
// while the tracker refuses and waits to be killed; "send" sends what it
// loaded and exits; "loop" tracks records until killed, reporting each (the
// first once it is on disk).
TEST(InHouseQueueChild, Run) {
    const char* mode = std::getenv(kChildMode);
    if (!mode) GTEST_SKIP() << "runs only as a restart test's child";
    vqtest::jvm();
    dunmere::DNMTimer::PauseTimer();
    DNMInHouseAnalytics* q = DNMInHouseAnalytics::GetInStance();
    // The fixture is deliberately not used: it would empty the queue that the child is meant to
    // load from its documents folder.
    q->initialize("app-7", "player-1234", "Android", std::getenv(kChildUrl));
    std::string m = mode;
    if (m == "track") {
        Event e = event("before the kill");
        e.v1 = "q\"b\\c\n\x01";
        track(e);
        q->ProcessQueue();
        // Waits for the tracker's refusal, so that the file saved next holds the batch as it was
        // put back after a reply.
        vqtest::pumpUntil([&] { return !q->getPostDataConnection(); });
        // Aborting before the report leaves the parent without its line, so the failure shows
        // there.
        if (!q->FlushQueueFile()) std::abort();
        vqtest::ChildTest::report("tracked");
        for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
    }
    if (m == "send") {
        // Counted before anything is tracked, so the number is that of the items read from the
        // file. A joined batch counts as one.
        vqtest::ChildTest::report("loaded " + std::to_string(q->getQueueData()->count()));
        track(event("after the restart"));
        q->ProcessQueue();
        vqtest::pumpUntil([&] { return !q->getPostDataConnection(); });
        if (!q->FlushQueueFile()) std::abort();
        vqtest::ChildTest::report("sent");
        return;
    }
    for (int i = 0;; ++i) {
        // The loop never returns to a caller that could empty the pool, so each round has its own.
        platform::ScopedAutoreleasePool pool;
        Event e = event("loop " + std::to_string(i));
        // The length runs from 0 to 49 * 40 = 1960 characters and starts over at every fiftieth
        // record, so the kills meet saves of differing sizes.
        e.v1 = std::string(static_cast<std::size_t>(i % 50) * 40, 'v');
        track(e);
        if (i == 0 && !q->FlushQueueFile()) std::abort();  // the first is on disk before any kill
        // Reported after tracking but, from the second record on, without waiting for the disk, so
        // a reported record may still be missing from the file.
        vqtest::ChildTest::report(std::to_string(i));
    }
}

namespace {

// The documents variable gives the child the test's own folder. That folder outlives each child,
// which is how one run finds the file of the last.
std::vector<std::pair<std::string, std::string>> childEnv(const std::string& mode, const vqtest::TempDir& docs,
                                                          const std::string& url) {
    return {{kChildMode, mode}, {kChildUrl, url}, {"VELQORA_TEST_DOCUMENTS", docs.path()}};
}

// A next run on the documents: what it reported, once it exited cleanly.
std::vector<std::string> runSendingChild(const vqtest::TempDir& docs, const std::string& url) {
    vqtest::ChildTest child("InHouseQueueChild.Run", childEnv("send", docs, url));
    std::vector<std::string> lines;
    // Reading ends when the child has no more output; only then is its exit status collected, and
    // it must be 0.
    for (std::string line; child.readLine(line);) lines.push_back(line);
    EXPECT_EQ(child.wait(), 0);
    return lines;
}

} // namespace

TEST(InHouseQueueRestart, ARecordKeptAtAKillIsSentFirstByTheNextRunExactly) {
    vqtest::TrackerTestServer server;
    vqtest::TempDir docs;
    // The refusal keeps the record in the queue; an accepted one would leave the next run nothing
    // to load.
    server.tracker().scriptReply("0");
    {
        vqtest::ChildTest child("InHouseQueueChild.Run", childEnv("track", docs, server.url()));
        std::string line;
        ASSERT_TRUE(child.readLine(line));
        ASSERT_EQ(line, "tracked");
        // The wait after the kill makes sure the process is gone before another one opens the same
        // file.
        child.kill();
        child.wait();
    }
    server.tracker().scriptReply(std::nullopt);
    // One item was loaded, so the refused record was neither lost nor stored twice.
    EXPECT_EQ(runSendingChild(docs, server.url()), (std::vector<std::string>{"loaded 1", "sent"}));
    auto records = server.tracker().records();
    ASSERT_EQ(records.size(), 2u);
    Event before = event("before the kill");
    before.v1 = "q\"b\\c\n\x01";
    // The kept record precedes the one tracked after the restart, with its quote, backslash,
    // newline and control character intact.
    EXPECT_EQ(records[0], recordOf("app-7", "player-1234", before));
    EXPECT_EQ(records[1], recordOf("app-7", "player-1234", event("after the restart")));
    EXPECT_EQ(vqtest::readFile(docs.file(DNMInHouseAnalytics::kQueueFileName)), "[]");
}

TEST(InHouseQueueRestart, KillsAtRandomMomentsLeaveAParseableFileThatOnlyGrows) {
    vqtest::TempDir docs;
    // The fixed seed repeats the same delays on each run, though where a kill lands still depends
    // on the machine's timing.
    std::mt19937 random(2468);
    std::size_t before = 0, tracked = 0;
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // This mode never processes the queue and has its timer paused, so nothing is posted to
        // the address.
        vqtest::ChildTest child("InHouseQueueChild.Run", childEnv("loop", docs, "http://127.0.0.1:9/tracker"));
        std::string line;
        // The first report means one new record is on disk, and this is what the lower bound below
        // relies on.
        ASSERT_TRUE(child.readLine(line));
        // The delay lies between 0 and 39,999 microseconds after the first report.
        auto killAt = std::chrono::steady_clock::now() + std::chrono::microseconds(random() % 40000);
        std::vector<std::string> lines{line};
        while (std::chrono::steady_clock::now() < killAt)
            for (const auto& l : child.drain()) lines.push_back(l);
        child.kill();
        child.wait();
        for (const auto& l : child.drain()) lines.push_back(l);
        // The numbers start at 0, so a last line of "11" means 12 records were tracked. With 5
        // items already in the file, that makes 17.
        tracked += static_cast<std::size_t>(std::atol(lines.back().c_str())) + 1;
        // A whole queue, old or new: what was on disk stays, nothing beyond what was tracked.
        auto items = queueFileItems(docs.file(DNMInHouseAnalytics::kQueueFileName));
        // With 5 items before and 17 counted, 6 to 18 are allowed: at least the flushed first
        // record was added, and one more may have been saved by a child killed just before it
        // could report it.
        ASSERT_GE(items.size(), before + 1);
        ASSERT_LE(items.size(), tracked + 1);
        for (const std::string& item : items) {
            Json::Value record;
            ASSERT_TRUE(Json::Reader().parse(item, record, false)) << item.substr(0, 100);
            ASSERT_EQ(record.size(), 12u);
        }
        before = items.size();
        // Records that never reached the disk are gone with the child, so the next round counts
        // from what the file really holds.
        tracked = items.size();
    }
}

TEST(InHouseQueueRestart, StoredItemsComeBackAsWrittenWhateverTheirSizeAndCharacters) {
    vqtest::jvm();
    vqtest::TrackerTestServer server;
    vqtest::TempDir docs;
    // A joined batch of 400 records past 200,000 bytes, then a record whose
    // values hold quotes, backslashes and control characters.
    std::vector<TrackerRecord> expected;
    std::string batch;
    for (int i = 0; i < 400; ++i) {
        Event e = event("batch " + std::to_string(i));
        // Each record has 500 copies of one letter, from a to z in turn, so 400 of them pass
        // 200,000 bytes and need no escaping by recordText.
        e.v1 = std::string(500, static_cast<char>('a' + i % 26));
        expected.push_back(recordOf("app-7", "player-1234", e));
        batch += (i ? "," : "") + recordText(expected.back());
    }
    ASSERT_GT(batch.size(), 200000u);
    platform::ScopedAutoreleasePool pool;
    platform::Dictionary* odd = platform::Dictionary::create();
    const TrackerRecord oddDecoded = {"app-7",          "player-1234",     "Android", "economy",
                                      "source",         "tab\t \\ \"",     "\"quoted\"", "back\\slash",
                                      "line\nfeed\x01", "1\\u0031",        "2",       "3"};
    static const char* names[] = {"app_id",     "user_id",    "platform",   "category", "action", "opt_label",
                                  "opt_value1", "opt_value2", "opt_value3", "coins",    "xp",     "other"};
    for (std::size_t i = 0; i < 12; ++i)
        odd->setObject(dunmere::DNMString::createWithString(oddDecoded[i]), names[i]);
    platform::Array* items = platform::Array::create();
    items->addObject(dunmere::DNMString::createWithString(batch));
    // This record needs real escaping, so the engine's writer makes its text.
    items->addObject(dunmere::DNMString::createWithString(dunmere::DNMJSONParser::GetJsonString(odd)));
    vqtest::writeFile(docs.file(DNMInHouseAnalytics::kQueueFileName), DNMInHouseAnalytics::queueFileText(items));

    // Two items are loaded although they hold 401 records, because a joined batch stays one
    // string.
    EXPECT_EQ(runSendingChild(docs, server.url()), (std::vector<std::string>{"loaded 2", "sent"}));
    expected.push_back(oddDecoded);
    expected.push_back(recordOf("app-7", "player-1234", event("after the restart")));
    // All 402 records are compared in order: the batch, the odd record, then the one the child
    // tracked itself.
    EXPECT_EQ(server.tracker().records(), expected);
    EXPECT_EQ(server.tracker().posts().size(), 1u);
}
