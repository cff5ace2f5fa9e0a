/*
 * Exercises DataConnection from the call to the delivered outcome, against local HTTP and TLS
 * servers. SendDataToServer returns a ticket, a worker does the transfer, and the outcome is
 * posted under the method name with that ticket. The shared container keeps one line per method:
 * an equal request joins the one already there and is told "DC_SKIP", a different one waits its
 * turn, and other methods run alongside. Nothing reaches a listener until the test thread pumps a
 * frame, which lets the tests look at the state between posting and delivery. The fixture waits
 * for all workers to end before the next test starts.
 */
#include "DNMEngine/network/DataConnection.h"

#include "DNMEngine/core/DNMNotificationCenter.h"
#include "GlThreadPump.h"
#include "HttpTestServer.h"
#include "TlsTestServer.h"
#include "platform/Selector.h"
#include "platform/Settings.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <set>
#include <string>
#include <thread>
#include <vector>

using dunmere::DataConnection;
using dunmere::DataConnectionContainer;
using dunmere::DataConnectionOutcome;
using dunmere::DNMNotificationCenter;
using vqtest::HttpReply;
using vqtest::HttpTestServer;
using vqtest::pumpUntil;
using vqtest::ReplyGate;

namespace {

// Records every notification of the names it listens to, on the test thread.
struct Listener : platform::Object {
    struct Note {
        std::string name;
        std::string text;
        // The number SendDataToServer returned for the request. It ties an outcome to its call
        // when several requests share a method name.
        unsigned long ticket;
    };
    std::vector<Note> notes;
    std::string current;

    void listen(const std::string& name) {
        DNMNotificationCenter::sharedNotificationCenter()->addObserver(this, VQ_SEL_OBJECT(Listener::onNote), name,
                                                                       nullptr);
    }
    ~Listener() override { DNMNotificationCenter::sharedNotificationCenter()->removeObserver(this); }
    void onNote(platform::Object* data) {
        auto* outcome = dynamic_cast<DataConnectionOutcome*>(data);
        ASSERT_NE(outcome, nullptr);
        // Text and ticket are copied out of the outcome, so a note does not depend on the
        // delivered object living on.
        notes.push_back({"", outcome->getString(), outcome->getTicket()});
    }
    // Outcomes other than "DC_SKIP".
    std::vector<Note> outcomes() const {
        // Tests with repeated calls count these and not the raw notes, because each call that
        // joins another adds a "DC_SKIP" note of its own.
        std::vector<Note> out;
        for (const auto& n : notes)
            if (n.text != dunmere::kDCSkip) out.push_back(n);
        return out;
    }
};

// Builds the request text by hand, as an expected value independent of the client's own builder.
// With no param the list is [0], and with "u1" it is ["u1",0]. The param goes in without escaping,
// so it must hold no quotes or backslashes. Equal arguments give equal texts, which the sharing
// tests rely on.
std::string envelope(const std::string& method, const std::string& param = "") {
    std::string params = param.empty() ? "[0]" : "[\"" + param + "\",0]";
    return "{\"id\":1,\"jsonrpc\":\"2.0\",\"method\":\"" + method + "\",\"params\":" + params + "}\n";
}

// TearDown runs while the server and listener still exist, so workers that are still busy can
// finish against a live server.
class DataConnectionTest : public ::testing::Test {
protected:
    void TearDown() override {
        // Every worker ends; nothing is left in flight for the next test.
        EXPECT_TRUE(pumpUntil([] { return DataConnection::liveCount() == 0; }));
        // Cleared here and not at the end of each test, so that a setting is also removed when a
        // failed ASSERT leaves the test early.
        platform::Settings::unset("requestTimeout");
        platform::Settings::unset("logBodies");
        platform::Settings::unset("maxReplyBytes");
    }
    HttpTestServer server;
    Listener listener;
};

} // namespace

TEST_F(DataConnectionTest, PostsTheReplyUnderTheMethodName) {
    server.onRpc("Dc.one", HttpReply::json("{\"result\":7}"));
    // Done before sending, as the outcome is announced only by notification.
    listener.listen("Dc.one");
    unsigned long ticket = DataConnection::SendDataToServer(server.url("/rpc/"), envelope("Dc.one"), "Dc.one");
    ASSERT_TRUE(pumpUntil([&] { return !listener.notes.empty(); }));
    ASSERT_EQ(listener.notes.size(), 1u);
    EXPECT_EQ(listener.notes[0].text, "{\"result\":7}");
    EXPECT_EQ(listener.notes[0].ticket, ticket);
    // The body must arrive byte for byte, including the newline at its end.
    EXPECT_EQ(server.requests().at(0).body, envelope("Dc.one"));
    // By the time an outcome is delivered, its method has already left the table, so a listener
    // may ask again at once.
    EXPECT_FALSE(DataConnectionContainer::sharedDataConnections()->CheckCurrentDataConnections("Dc.one"));
}

TEST_F(DataConnectionTest, TheSameRequestInFlightIsSentOnceAndShared) {
    auto gate = std::make_shared<ReplyGate>();
    HttpReply reply = HttpReply::json("{\"result\":\"shared\"}");
    // Keeps the first request in flight until both calls are made. Without it the first could
    // finish early, and the second would rightly be sent anew.
    reply.gate = gate;
    server.onRpc("Dc.same", reply);
    listener.listen("Dc.same");
    const std::string body = envelope("Dc.same", "u1");
    unsigned long first = DataConnection::SendDataToServer(server.url("/rpc/"), body, "Dc.same");
    unsigned long second = DataConnection::SendDataToServer(server.url("/rpc/"), body, "Dc.same");
    EXPECT_EQ(first, second);
    EXPECT_TRUE(DataConnectionContainer::sharedDataConnections()->CheckCurrentDataConnections("Dc.same"));
    // The refusal is queued at once and delivered at the next frame.
    vqtest::pumpOnce();
    // One note for two calls: only the call that joined is told so, and the one being sent hears
    // nothing yet.
    ASSERT_EQ(listener.notes.size(), 1u);
    EXPECT_EQ(listener.notes[0].text, "DC_SKIP");
    gate->open();
    ASSERT_TRUE(pumpUntil([&] { return listener.outcomes().size() == 1; }));
    EXPECT_EQ(listener.outcomes()[0].text, "{\"result\":\"shared\"}");
    // The server saw the method once, so the second call caused no traffic.
    EXPECT_EQ(server.rpcCount("Dc.same"), 1u);
}

// The worker held where its request ends, after the line moved on and before
// the outcome is posted: the same request asked again now is sent anew, not
// joined to one whose outcome is already out, and each gets its own outcome.
namespace {
// Atomic because the hook runs on the worker while the test thread reads and sets them.
std::atomic<bool> heldAtTheEnd{false}, letGo{false};
// Runs on the worker for every request that ends while it is installed, but holds only the first
// one of "Dc.held".
void holdTheFirstEnding(const std::string& method) {
    // exchange returns the old value, so the first ending finds false, sets the flag and goes on
    // to wait, while the second finds true and returns. Other methods return before the exchange
    // and leave the flag alone.
    if (method != "Dc.held" || heldAtTheEnd.exchange(true)) return;
    // The bound lets the worker go after 20 seconds even if the test has already ended on a failed
    // check and no one sets letGo.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!letGo && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}
} // namespace

TEST_F(DataConnectionTest, ARequestAskedAgainWhileTheWorkerEndsIsSentAnew) {
    server.onRpc("Dc.held", HttpReply::json("{\"result\":\"held\"}"));
    listener.listen("Dc.held");
    // Both flags outlive the test, so they are reset before the hook is installed; otherwise a
    // repeated run would find them already set and hold nothing.
    heldAtTheEnd = false;
    letGo = false;
    DataConnection::setEndingHook(holdTheFirstEnding);
    const std::string body = envelope("Dc.held", "again");
    const unsigned long first = DataConnection::SendDataToServer(server.url("/rpc/"), body, "Dc.held");
    // Sleeps without pumping, so that an outcome posted too early would still be in the queue for
    // the check below.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!heldAtTheEnd && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(heldAtTheEnd);
    EXPECT_FALSE(DataConnectionContainer::sharedDataConnections()->CheckCurrentDataConnections("Dc.held"))
        << "the line moves on first";
    // This frame would deliver an outcome posted before the hook ran, so an empty list proves the
    // order: first the line moves on, then the outcome is posted.
    vqtest::pumpOnce();
    EXPECT_TRUE(listener.notes.empty()) << "no outcome before the line moved on";
    const unsigned long second = DataConnection::SendDataToServer(server.url("/rpc/"), body, "Dc.held");
    EXPECT_NE(second, first) << "joined to a request that has ended";
    letGo = true;
    // An EXPECT, so that a failed wait still reaches the next line and the hook is taken out.
    EXPECT_TRUE(pumpUntil([&] { return listener.outcomes().size() >= 2; }));
    DataConnection::setEndingHook(nullptr);
    // A set, because the second request may finish before the held one. Only the pair of tickets
    // is fixed, not their order.
    std::set<unsigned long> answered;
    for (const auto& n : listener.outcomes()) {
        EXPECT_EQ(n.text, "{\"result\":\"held\"}");
        answered.insert(n.ticket);
    }
    EXPECT_EQ(answered, (std::set<unsigned long>{first, second}));
    EXPECT_EQ(server.rpcCount("Dc.held"), 2u);
}

TEST_F(DataConnectionTest, ADifferentRequestWaitsForTheOneInFlightAndGetsItsOwnOutcome) {
    auto gate = std::make_shared<ReplyGate>();
    server.onRpc("Dc.line", [gate](const vqtest::HttpRequest& r) {
        // Both requests name the same method, so the handler tells them apart by the first
        // parameter in the body.
        bool a = r.body.find("[\"a\"") != std::string::npos;
        HttpReply reply = HttpReply::json(a ? "{\"result\":\"for a\"}" : "{\"result\":\"for b\"}");
        // Both replies share the gate. It is opened once, and b's reply, asked for only later,
        // passes through it as well.
        reply.gate = gate;
        return reply;
    });
    listener.listen("Dc.line");
    unsigned long a = DataConnection::SendDataToServer(server.url("/rpc/"), envelope("Dc.line", "a"), "Dc.line");
    unsigned long b = DataConnection::SendDataToServer(server.url("/rpc/"), envelope("Dc.line", "b"), "Dc.line");
    unsigned long b2 = DataConnection::SendDataToServer(server.url("/rpc/"), envelope("Dc.line", "b"), "Dc.line");
    EXPECT_NE(a, b);
    EXPECT_EQ(b, b2);  // a call like one waiting shares it too
    ASSERT_TRUE(gate->waitForArrivals(1));
    // Only the first is on the wire while it is in flight.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // The pause gives a wrongly sent second request time to arrive. Without it the count could be
    // 1 merely because the check came too soon.
    EXPECT_EQ(server.requestCount(), 1u);
    gate->open();
    ASSERT_TRUE(pumpUntil([&] { return listener.outcomes().size() == 2; }));
    auto outcomes = listener.outcomes();
    // The order is fixed here, unlike between methods, since b is not sent until a has ended.
    EXPECT_EQ(outcomes[0].ticket, a);
    EXPECT_EQ(outcomes[0].text, "{\"result\":\"for a\"}");
    EXPECT_EQ(outcomes[1].ticket, b);
    EXPECT_EQ(outcomes[1].text, "{\"result\":\"for b\"}");
    // Three calls make two requests, as b2 joined b while b was still waiting.
    EXPECT_EQ(server.rpcCount("Dc.line"), 2u);
}

TEST_F(DataConnectionTest, DifferentMethodsRunAtOnce) {
    auto gate = std::make_shared<ReplyGate>();
    const std::vector<std::string> methods = {"Dc.m1", "Dc.m2", "Dc.m3"};
    for (const auto& m : methods) {
        HttpReply reply = HttpReply::json("{\"result\":\"" + m + "\"}");
        // One gate for all three replies: if methods waited for each other, only one request would
        // arrive and the wait for three would fail.
        reply.gate = gate;
        server.onRpc(m, reply);
        listener.listen(m);
        DataConnection::SendDataToServer(server.url("/rpc/"), envelope(m), m.c_str());
    }
    // All three are on the wire before any is answered.
    ASSERT_TRUE(gate->waitForArrivals(3));
    gate->open();
    ASSERT_TRUE(pumpUntil([&] { return listener.notes.size() == 3; }));
    std::vector<std::string> texts;
    for (const auto& n : listener.notes) texts.push_back(n.text);
    // The workers finish in no fixed order, so the texts are sorted before comparing.
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(texts, (std::vector<std::string>{"{\"result\":\"Dc.m1\"}", "{\"result\":\"Dc.m2\"}",
                                               "{\"result\":\"Dc.m3\"}"}));
}

TEST_F(DataConnectionTest, FailuresEndInResultCodesAndLeaveTheTable) {
    HttpReply empty = HttpReply::json("");
    // The status 503 does not make this a failure. The body is delivered as it is, and judging it
    // is left to the receiver.
    HttpReply html = HttpReply::text("<html>busy</html>", 503);
    HttpReply cut = HttpReply::json(std::string(4000, 'x'));
    // Only 1000 of 4000 bytes arrive. The expected "DC_SEND_ERROR" means the partial text must not
    // be delivered as a reply.
    cut.cutAfter = 1000;
    HttpReply dropped;
    dropped.dropBeforeReply = true;
    HttpReply chunks;
    // Split inside the key, so that no piece is usable alone; joined they read {"result":1}.
    chunks.parts = {"{\"res", "ult\":", "1}"};
    chunks.chunked = true;
    chunks.partDelay = std::chrono::milliseconds(10);
    server.onPath("/empty", empty);
    server.onPath("/html", html);
    server.onPath("/cut", cut);
    server.onPath("/drop", dropped);
    server.onPath("/chunks", chunks);
    const std::string refused = "http://127.0.0.1:" + std::to_string(vqtest::refusedPort()) + "/rpc/";
    vqtest::TlsTestServer untrusted;
    // An exchange that breaks or never starts ends in "DC_SEND_ERROR", and one that completes
    // without a body in "DC_RESPONSE_ERROR". Any other complete reply is passed on as text.
    struct Case {
        std::string url;
        std::string expected;
    } cases[] = {
        {refused, "DC_SEND_ERROR"},
        {untrusted.url("/rpc/"), "DC_SEND_ERROR"},  // https, and its certificate is checked
        {"", "DC_SEND_ERROR"},
        {server.url("/cut"), "DC_SEND_ERROR"},
        {server.url("/drop"), "DC_SEND_ERROR"},
        {server.url("/empty"), "DC_RESPONSE_ERROR"},
        {server.url("/html"), "<html>busy</html>"},
        {server.url("/chunks"), "{\"result\":1}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url + " -> " + c.expected);
        // A new listener for each case, so that notes[0] cannot be left over from the case before.
        Listener l;
        l.listen("Dc.fail");
        DataConnection::SendDataToServer(c.url, envelope("Dc.fail"), "Dc.fail");
        ASSERT_TRUE(pumpUntil([&] { return !l.notes.empty(); }));
        EXPECT_EQ(l.notes[0].text, c.expected);
        // Every case uses this one method name, so an entry left behind by a failure would stand
        // in the way of the next case.
        EXPECT_FALSE(DataConnectionContainer::sharedDataConnections()->CheckCurrentDataConnections("Dc.fail"));
    }
}

TEST_F(DataConnectionTest, AReplyPastTheLimitIsAResponseError) {
    platform::Settings::set("maxReplyBytes", "2000");
    // The frame around the text takes 13 bytes, 11 before it and 2 after, which leaves 1987
    // letters for a total of exactly 2000.
    const std::string exact = "{\"result\":\"" + std::string(2000 - 13, 'r') + "\"}";
    ASSERT_EQ(exact.size(), 2000u);
    HttpReply endless;
    endless.chunked = true;
    // About a million bytes are on offer. Seven parts make 1792 bytes and the eighth makes 2048,
    // so the transfer should be refused early on.
    endless.parts.assign(4000, std::string(256, 'n'));
    server.onPath("/exact", HttpReply::json(exact));
    // The added space makes 2001 bytes but leaves the JSON valid, so length is the only ground for
    // refusing it.
    server.onPath("/long", HttpReply::json(exact + " "));
    server.onPath("/endless", endless);
    struct Case {
        const char* path;
        std::string expected;
    } cases[] = {{"/exact", exact}, {"/long", "DC_RESPONSE_ERROR"}, {"/endless", "DC_RESPONSE_ERROR"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        Listener l;
        l.listen("Dc.cap");
        ::testing::internal::CaptureStderr();
        DataConnection::SendDataToServer(server.url(c.path), envelope("Dc.cap"), "Dc.cap");
        bool done = pumpUntil([&] { return !l.notes.empty(); });
        std::string log = ::testing::internal::GetCapturedStderr();
        ASSERT_TRUE(done);
        // Written as EXPECT_TRUE so that a mismatch prints the length and not two texts of 2000
        // bytes.
        EXPECT_TRUE(l.notes[0].text == c.expected) << l.notes[0].text.size();
        const bool refused = c.expected == "DC_RESPONSE_ERROR";
        // The result code alone does not say why: an empty reply ends in the same one. The log
        // line must therefore appear for the two refused replies and stay away for the exact one.
        EXPECT_EQ(log.find("Dc.cap: the reply is longer than 2000 bytes") != std::string::npos, refused) << log;
    }
}

// An empty address ends in the same code as a refused connection, so the log has to name the
// cause.
TEST_F(DataConnectionTest, AnEmptyServerAddressSaysSo) {
    listener.listen("Dc.nowhere");
    ::testing::internal::CaptureStderr();
    DataConnection::SendDataToServer("", envelope("Dc.nowhere"), "Dc.nowhere");
    bool done = pumpUntil([&] { return !listener.notes.empty(); });
    std::string log = ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(done);
    EXPECT_EQ(listener.notes[0].text, "DC_SEND_ERROR");
    EXPECT_NE(log.find("Error: Dc.nowhere: the server address is empty (setting \"serverUrl\")"), std::string::npos)
        << log;
}

// Accepts whole numbers from 1 to 3600 and falls back to 90 for the rest. The value 4294967298 is
// 2 to the power 32 plus 2, so cutting it to 32 bits would give 2 and wrongly pass the range
// check.
TEST_F(DataConnectionTest, TheTimeOutIsWholeSecondsInRange) {
    struct Case {
        const char* value;
        int seconds;
    } cases[] = {{"1", 1},    {"3600", 3600}, {"4294967298", 90}, {"3601", 90}, {"0", 90},
                 {"-1", 90},  {"2.5", 90},    {"abc", 90},        {"", 90}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        platform::Settings::set("requestTimeout", c.value);
        ::testing::internal::CaptureStderr();
        // Only constructed, not sent: the setting is read and any complaint logged by the
        // constructor, so the capture surrounds just this line.
        auto* connection = new DataConnection(server.url("/rpc/"));
        std::string log = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(connection->getTimeOut(), c.seconds);
        // A complaint is due when a value was given and refused. For the empty text *c.value is 0,
        // so the default applies without a message.
        EXPECT_EQ(log.find("\"requestTimeout\"") != std::string::npos, c.seconds == 90 && *c.value) << log;
        connection->release();
    }
}

TEST_F(DataConnectionTest, ARequestWithoutACompleteReplyInTimeFailsAndTheNextIsSent) {
    // Must come before the send, because the time limit is read when the connection is made.
    platform::Settings::set("requestTimeout", "1");
    auto stalled = std::make_shared<ReplyGate>();  // never opened
    HttpReply slow = HttpReply::json("{\"result\":1}");
    slow.stallAfter = 3;  // part of the reply, then nothing
    slow.stallGate = stalled;
    server.onRpc("Dc.slow", slow);
    listener.listen("Dc.slow");
    DataConnection::SendDataToServer(server.url("/rpc/"), envelope("Dc.slow"), "Dc.slow");
    ASSERT_TRUE(pumpUntil([&] { return !listener.notes.empty(); }));
    // A time-out has a code of its own, and the three bytes that did arrive are not passed on.
    EXPECT_EQ(listener.notes[0].text, "DC_RESPONSE_TIMEOUT");
    EXPECT_FALSE(DataConnectionContainer::sharedDataConnections()->CheckCurrentDataConnections("Dc.slow"));

    // Replaces the stalled reply. The request sent next has the same text as the failed one, so it
    // also shows that a timed-out request is no longer there to be joined.
    server.onRpc("Dc.slow", HttpReply::json("{\"result\":2}"));
    DataConnection::SendDataToServer(server.url("/rpc/"), envelope("Dc.slow"), "Dc.slow");
    ASSERT_TRUE(pumpUntil([&] { return listener.notes.size() == 2; }));
    EXPECT_EQ(listener.notes[1].text, "{\"result\":2}");
}

TEST_F(DataConnectionTest, BodiesReachTheLogOnlyWhenAsked) {
    server.onRpc("Dc.log", HttpReply::json("{\"result\":\"secret-reply\"}"));
    listener.listen("Dc.log");
    for (bool logBodies : {false, true}) {
        SCOPED_TRACE(logBodies);
        platform::Settings::set("logBodies", logBodies ? "true" : "false");
        // The listener serves both rounds, so the first round's note has to go or the wait below
        // would succeed at once.
        listener.notes.clear();
        ::testing::internal::CaptureStderr();
        DataConnection::SendDataToServer(server.url("/rpc/"), envelope("Dc.log", "secret-param"), "Dc.log");
        // Waits for the worker's end as well as the outcome, so that everything it writes is
        // inside the capture.
        bool done = pumpUntil([&] { return !listener.notes.empty(); }) &&
                    pumpUntil([] { return DataConnection::liveCount() == 0; });
        std::string log = ::testing::internal::GetCapturedStderr();
        ASSERT_TRUE(done);
        EXPECT_NE(log.find("Thread started\n"), std::string::npos) << log;
        EXPECT_EQ(log.find("started/n"), std::string::npos) << log;
        // Expected in both rounds: the method name is logged regardless of the setting, and only
        // the bodies depend on it.
        EXPECT_NE(log.find("Firing from DataConnection : Dc.log"), std::string::npos);
        EXPECT_EQ(log.find("secret-param") != std::string::npos, logBodies) << log;
        EXPECT_EQ(log.find("secret-reply") != std::string::npos, logBodies) << log;
    }
}

TEST_F(DataConnectionTest, ManyMethodsFromSeveralThreads) {
    constexpr int kThreads = 6;
    constexpr int kMethods = 8;
    constexpr int kCallsEach = 3;  // the same request again: shared or sent anew
    // Answers any method with its own name, which lets the checks below tell whose reply arrived.
    server.setFallback([](const vqtest::HttpRequest& r) { return HttpReply::json("{\"result\":\"" + r.rpcMethod() + "\"}"); });
    std::vector<std::string> names;
    for (int t = 0; t < kThreads; ++t)
        for (int m = 0; m < kMethods; ++m) names.push_back("Dc.t" + std::to_string(t) + "m" + std::to_string(m));
    // All observers are added before any thread starts, and the names are only read from then on.
    for (const auto& n : names) listener.listen(n);

    // Counts finished calls, 6 * 8 * 3 = 144 in all, so the test thread knows when to stop pumping
    // and join.
    std::atomic<int> started{0};
    std::vector<std::thread> callers;
    for (int t = 0; t < kThreads; ++t) {
        // t is copied because the loop changes it while the thread runs. The rest is taken by
        // reference and outlives the threads, which are joined below.
        callers.emplace_back([&, t] {
            for (int c = 0; c < kCallsEach; ++c)
                for (int m = 0; m < kMethods; ++m) {
                    // Each thread has its own block of eight names: thread 2 with m = 3 takes
                    // index 19, "Dc.t2m3". No method is called from two threads, so what they
                    // contend for is the shared table.
                    const std::string& n = names[static_cast<std::size_t>(t * kMethods + m)];
                    DataConnection::SendDataToServer(server.url("/rpc/"), envelope(n), n.c_str());
                    started.fetch_add(1);
                }
        });
    }
    // Deliveries go on while the callers call.
    ASSERT_TRUE(pumpUntil([&] { return started.load() == kThreads * kMethods * kCallsEach; }));
    for (auto& c : callers) c.join();
    ASSERT_TRUE(pumpUntil([&] { return DataConnection::liveCount() == 0; }));
    // The count of live workers can reach zero with outcomes still queued, so one more frame
    // delivers the last of them.
    vqtest::pumpOnce();
    // Every method got a reply of its own for every request that was sent.
    std::map<unsigned long, int> perTicket;
    for (const auto& n : listener.outcomes()) {
        // The method name starts at index 11, right after {"result":" and so a result code or a
        // damaged reply fails here.
        EXPECT_EQ(n.text.find("Dc.t"), 11u) << n.text;
        ++perTicket[n.ticket];
    }
    for (const auto& [ticket, count] : perTicket) EXPECT_EQ(count, 1) << ticket;
    // How many calls were joined depends on timing, so the number lies between 48 and 144.
    // Whatever it is, each request sent must have produced one outcome with its own ticket.
    EXPECT_EQ(perTicket.size(), server.requestCount());
    for (const auto& n : names) EXPECT_GE(server.rpcCount(n), 1u) << n;
}
