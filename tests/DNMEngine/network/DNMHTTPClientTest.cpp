/*
 * Sends real HTTP requests to a local test server and checks what the client hands back through
 * the notification center. A test sets up a reply for a path, registers an observer under a
 * notification name, sends with that same name, and pumps frames until the observer has been
 * called. The observer must be in place before the send, because the reply comes back only as a
 * notification. A text means the transfer completed, whatever its status code, and null means it
 * did not. Settings are read from shared state, so a test that changes one sets it before sending.
 */
#include "DNMEngine/network/DNMHTTPClient.h"

#include "DNMEngine/core/DNMNotificationCenter.h"
#include "GlThreadPump.h"
#include "HttpTestServer.h"
#include "platform/Selector.h"
#include "platform/Settings.h"
#include "platform/String.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using dunmere::DNMHTTPClient;
using dunmere::DNMNotificationCenter;
using vqtest::HttpReply;
using vqtest::HttpTestServer;
using vqtest::pumpUntil;

namespace {

// What the observer of the client's notification received: a text, or
// nullopt for the failure (a null selector argument).
struct Receiver : platform::Object {
    // Keeps nullopt and "" apart, since a failed transfer and an empty reply are different
    // outcomes. The size also shows whether a request was answered more than once.
    std::vector<std::optional<std::string>> received;
    explicit Receiver(const std::string& name) {
        DNMNotificationCenter::sharedNotificationCenter()->addObserver(this, VQ_SEL_OBJECT(Receiver::onReply), name,
                                                                       nullptr);
    }
    // Takes the observer out before the object goes, since the loops below register a new Receiver
    // under the same name for each case.
    ~Receiver() override { DNMNotificationCenter::sharedNotificationCenter()->removeObserver(this); }
    void onReply(platform::Object* data) {
        if (!data) {
            received.emplace_back(std::nullopt);
            return;
        }
        // A failed ASSERT in a void member leaves only this member, not the test. Nothing is
        // recorded then, so the waiting test sees it as a missing delivery.
        auto* text = dynamic_cast<platform::String*>(data);
        ASSERT_NE(text, nullptr);
        received.emplace_back(text->getString());
    }
};

// Sends and drops the caller's reference at once: the worker keeps the client.
void send(const std::string& url, const std::string& body, const char* name) {
    DNMHTTPClient::SendDataToServer(url, "Velqora/1.0 test", body, name)->release();
}

} // namespace

TEST(DNMHTTPClient, PostsTheFormBodyAndDeliversTheReply) {
    HttpTestServer server;
    server.onPath("/track", HttpReply::text("1"));
    Receiver receiver("Http.reply");
    send(server.url("/track"), "OstreAnalyticsTracker=[{\"e\":1}]", "Http.reply");
    ASSERT_TRUE(pumpUntil([&] { return !receiver.received.empty(); }));
    // Comparing the whole vector also checks that there was exactly one delivery.
    EXPECT_EQ(receiver.received, (std::vector<std::optional<std::string>>{"1"}));
    auto request = server.requests().at(0);
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.body, "OstreAnalyticsTracker=[{\"e\":1}]");
    EXPECT_EQ(request.header("User-Agent"), "Velqora/1.0 test");
    EXPECT_EQ(request.header("Content-Type"), "application/x-www-form-urlencoded");
}

TEST(DNMHTTPClient, FailureIsNullAndAnEmptyReplyIsAnEmptyText) {
    HttpTestServer server;
    HttpReply twoChunks;
    // The two pieces arrive 10 ms apart and have to be joined, so "ab" and "cd" must come out as
    // the single text "abcd".
    twoChunks.parts = {"ab", "cd"};
    twoChunks.chunked = true;
    twoChunks.partDelay = std::chrono::milliseconds(10);
    server.onPath("/chunks", twoChunks);
    server.onPath("/empty", HttpReply::text(""));
    server.onPath("/error", HttpReply::text("down", 500));
    HttpReply cut = HttpReply::text(std::string(2000, 'x'));
    // Only 10 of the 2000 bytes go out. The expected nullopt means a partial body is reported as a
    // failure and not passed on as a shorter text.
    cut.cutAfter = 10;
    server.onPath("/cut", cut);
    struct Case {
        std::string url;
        std::optional<std::string> expected;
    } cases[] = {
        {server.url("/chunks"), "abcd"},
        {server.url("/empty"), ""},
        {server.url("/error"), "down"},  // any status: the body
        {server.url("/cut"), std::nullopt},
        {"http://127.0.0.1:" + std::to_string(vqtest::refusedPort()) + "/track", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        // Made anew for each case, so that exactly one entry is expected and it belongs to this
        // case.
        Receiver receiver("Http.cases");
        ::testing::internal::CaptureStderr();
        send(c.url, "a=1", "Http.cases");
        bool delivered = pumpUntil([&] { return !receiver.received.empty(); });
        // Fetched before the ASSERT below, because fetching is what ends the capture. Leaving the
        // loop with the capture still running would break the next CaptureStderr, as GoogleTest
        // allows one at a time.
        std::string log = ::testing::internal::GetCapturedStderr();
        ASSERT_TRUE(delivered);
        ASSERT_EQ(receiver.received.size(), 1u);
        EXPECT_EQ(receiver.received[0], c.expected);
        // Compares two booleans: the message must be in the log when a failure is expected and
        // must be absent otherwise. The reply with status 500 belongs to the second kind.
        EXPECT_EQ(log.find("curl_easy_perform() failed") != std::string::npos, !c.expected.has_value()) << log;
        EXPECT_NE(log.find("Thread started\n"), std::string::npos) << log;  // a line of its own, no "/n"
        EXPECT_EQ(log.find("started/n"), std::string::npos) << log;
    }
}

// The same reply limit as the JSON-RPC transport, and only http and https.
TEST(DNMHTTPClient, ALongReplyOrAnotherProtocolIsAFailure) {
    // The limit is inclusive: a body of 100 bytes passes and one of 101 fails.
    platform::Settings::set("maxReplyBytes", "100");
    HttpTestServer server;
    const std::string exact(100, 'x');
    server.onPath("/exact", HttpReply::text(exact));
    server.onPath("/long", HttpReply::text(exact + "y"));
    HttpReply endless;
    endless.chunked = true;
    // Offers 64,000 bytes in chunks, so no total length is announced up front. The limit has to be
    // noticed while receiving, and the second part already passes it with 128 bytes.
    endless.parts.assign(1000, std::string(64, 'n'));
    server.onPath("/endless", endless);
    struct Case {
        std::string url;
        std::optional<std::string> expected;
        // Null where no log line is required; the check below is then skipped.
        const char* log;
    } cases[] = {
        {server.url("/exact"), exact, nullptr},
        {server.url("/long"), std::nullopt, "reply longer than 100 bytes"},
        {server.url("/endless"), std::nullopt, "reply longer than 100 bytes"},
        {"file:///etc/hostname", std::nullopt, "failed"},
        {"ftp://127.0.0.1:" + std::to_string(server.port()) + "/", std::nullopt, "failed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        Receiver receiver("Http.cap");
        ::testing::internal::CaptureStderr();
        send(c.url, "a=1", "Http.cap");
        bool delivered = pumpUntil([&] { return !receiver.received.empty(); });
        std::string log = ::testing::internal::GetCapturedStderr();
        ASSERT_TRUE(delivered);
        EXPECT_EQ(receiver.received.at(0), c.expected);
        if (c.log) {
            EXPECT_NE(log.find(c.log), std::string::npos) << log;
        }
    }
    // Only the three http cases may show up here. The ftp address points at this same server's
    // port, so an attempt to speak to it would have a place to land.
    EXPECT_EQ(server.requestCount(), 3u);
    platform::Settings::unset("maxReplyBytes");
}

TEST(DNMHTTPClient, TheBodyGoesUpToItsFirstNulByte) {
    HttpTestServer server;
    server.onPath("/track", HttpReply::text("ok"));
    Receiver receiver("Http.nul");
    // The explicit length 7 keeps the NUL and "b=2" in the string. Without it the literal would be
    // read only up to the NUL, and the test would send "a=1" without proving anything.
    send(server.url("/track"), std::string("a=1\0b=2", 7), "Http.nul");
    ASSERT_TRUE(pumpUntil([&] { return !receiver.received.empty(); }));
    EXPECT_EQ(server.requests().at(0).body, "a=1");
}

TEST(DNMHTTPClient, TwoClientsSendAtOnceAndBothAreAnswered) {
    HttpTestServer server;
    auto gate = std::make_shared<vqtest::ReplyGate>();
    HttpReply held = HttpReply::text("r");
    // The server holds the reply until the gate opens. The gate is shared because both the reply
    // and the test need it.
    held.gate = gate;
    server.onPath("/track", held);
    Receiver receiver("Http.two");
    send(server.url("/track"), "a=1", "Http.two");
    send(server.url("/track"), "a=2", "Http.two");
    ASSERT_TRUE(gate->waitForArrivals(2));  // both on the wire before either is answered
    gate->open();
    // Both requests use one name, so the single receiver counts both replies. If the second
    // request waited for the first to be answered, the wait for two arrivals above could not
    // succeed.
    ASSERT_TRUE(pumpUntil([&] { return receiver.received.size() == 2; }));
}

TEST(DNMHTTPClient, AReplyThatNeverComesFailsAtTheTimeOut) {
    platform::Settings::set("requestTimeout", "1");
    HttpTestServer server;
    HttpReply never = HttpReply::text("late");
    // No other pointer to this gate is kept, so nothing opens it and only the limit of one second
    // can end the request.
    never.gate = std::make_shared<vqtest::ReplyGate>();
    server.onPath("/track", never);
    Receiver receiver("Http.slow");
    send(server.url("/track"), "a=1", "Http.slow");
    ASSERT_TRUE(pumpUntil([&] { return !receiver.received.empty(); }));
    EXPECT_EQ(receiver.received[0], std::nullopt);
    platform::Settings::unset("requestTimeout");
}
