/*
 * Checks the JSON-RPC layer from the text of a request to the selector that is finally called. A
 * call builds the envelope, sends it through DataConnection, and later receives either the decoded
 * result on the success selector or a text on the failure selector. Replies come back under the
 * method name, so calls to one method must still be told apart, and several tests aim at that. The
 * server address is set on the class and not per object, which is why the fixture sets it before
 * each test. Selectors are called only while the test pumps frames.
 */
#include "DNMEngine/network/JSONRPCClient.h"

#include "DNMEngine/core/DNMNotificationCenter.h"
#include "DNMEngine/core/DNMString.h"
#include "DNMEngine/network/DataConnection.h"
#include "DNMEngine/network/DataConnectionHolder.h"
#include "GlThreadPump.h"
#include "HttpTestServer.h"
#include "platform/Dictionary.h"
#include "platform/Settings.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <string>
#include <vector>

using dunmere::DataConnection;
using dunmere::DataConnectionHolder;
using dunmere::DNMNotificationCenter;
using dunmere::JSONRPCClient;
using vqtest::HttpReply;
using vqtest::HttpTestServer;
using vqtest::pumpUntil;

namespace {

// A caller: records which selector was called and with what, as text.
struct Caller : platform::Object {
    std::vector<std::string> calls;  // "ok:<what>" or "fail:<text>"
    std::vector<Caller*>* order = nullptr;  // callers in the order they were answered

    void onSuccess(platform::Object* result) {
        calls.push_back("ok:" + describe(result));
        // Only successes are recorded here, and only where a test has supplied the list.
        if (order) order->push_back(this);
    }
    void onFailure(platform::Object* data) {
        // The failure selector receives a text: a result code from the transport, or the server's
        // reply exactly as it came. Null or another type shows up as "<not a string>" and fails
        // the comparison.
        auto* text = dynamic_cast<platform::String*>(data);
        calls.push_back("fail:" + (text ? text->getString() : std::string("<not a string>")));
    }

    // Flattens a decoded result into text so that tests can compare it as a string. It calls
    // itself for nested values: {"status":1} becomes {status=1;} and [1,"x"] becomes [1;x;].
    static std::string describe(platform::Object* o) {
        // Reached when the reply has neither a result nor an error, which still counts as success.
        if (!o) return "null";
        if (auto* d = dynamic_cast<platform::Dictionary*>(o)) {
            std::string out = "{";
            for (const auto& [k, v] : *d) out += k + "=" + describe(v) + ";";
            return out + "}";
        }
        if (auto* a = dynamic_cast<platform::Array*>(o)) {
            std::string out = "[";
            for (platform::Object* v : *a) out += describe(v) + ";";
            return out + "]";
        }
        // Numbers arrive as this string type too, which is why a result of 5 is expected as the
        // text "5".
        if (auto* s = dynamic_cast<dunmere::DNMString*>(o)) return s->getString();
        return "<other>";
    }

    // The caller is the target of both selectors. The parameters are forwarded as given, so
    // literals and std::string can be mixed, and the end marker may be left out.
    template <class... Params>
    void call(const std::string& method, const Params&... params) {
        JSONRPCClient::CallServerMethodWithParams(this, VQ_SEL_OBJECT(Caller::onSuccess), this,
                                                  VQ_SEL_OBJECT(Caller::onFailure), method, params...);
    }
};

class JSONRPCClientTest : public ::testing::Test {
protected:
    // Each test has a server of its own, so the address left by the test before would be of no
    // use.
    void SetUp() override { JSONRPCClient::SetURL(server.url("/rpc/")); }
    void TearDown() override {
        EXPECT_TRUE(pumpUntil([] { return DataConnection::liveCount() == 0; }));
        // A worker may end with its outcome still queued. This frame delivers it, so that it does
        // not turn up in the next test.
        vqtest::pumpOnce();
        platform::Settings::unset("serverRootUrl");
    }
    HttpTestServer server;
};

} // namespace

TEST_F(JSONRPCClientTest, TheEnvelopeIsExact) {
    using P = std::vector<std::string>;
    // The keys stand in alphabetical order, the number 0 follows the parameters even when there
    // are none, and a newline ends the text. Parameters stay strings, so "1.6" keeps its quotes.
    struct Case {
        std::string method;
        P params;
        std::string text;
    } cases[] = {
        {"GameData.getGameConfig", {"1.6", "android"},
         "{\"id\":1,\"jsonrpc\":\"2.0\",\"method\":\"GameData.getGameConfig\",\"params\":[\"1.6\",\"android\",0]}\n"},
        {"User.getData", {}, "{\"id\":1,\"jsonrpc\":\"2.0\",\"method\":\"User.getData\",\"params\":[0]}\n"},
        {"A.b", {"say \"hi\"\\", "tab\tnl\n"},
         "{\"id\":1,\"jsonrpc\":\"2.0\",\"method\":\"A.b\",\"params\":[\"say \\\"hi\\\"\\\\\",\"tab\\tnl\\n\",0]}\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(JSONRPCClient::BuildRequest(c.method, c.params), c.text);

    // Awkward texts come out as JsonCpp's own compact writer puts them.
    const P awkward[] = {
        {"caf\xc3\xa9", "\xf0\x9f\x82\xa1"}, {"\x01\x1f\x7f", "</script>"}, {"42", "-0", "1e5", "007"},
        {"", "\\u0041"}, {"\xff\xfe"}, {"__null"},
    };
    Json::StreamWriterBuilder writer;
    // An empty indentation makes JsonCpp write everything on one line without spaces, the form the
    // client has to match.
    writer["indentation"] = "";
    for (const P& params : awkward) {
        // The order of assignment does not matter, because Json::Value keeps object members sorted
        // by key and writes id, jsonrpc, method, params.
        Json::Value request(Json::objectValue);
        request["jsonrpc"] = "2.0";
        request["id"] = 1;
        request["method"] = "M.\xc3\xa9";
        // A reference into request, so the appends below fill the list in place.
        Json::Value& list = request["params"] = Json::Value(Json::arrayValue);
        for (const auto& p : params) list.append(p);
        list.append(0);
        // writeString ends without a newline, so the one that closes the envelope is added by
        // hand.
        EXPECT_EQ(JSONRPCClient::BuildRequest("M.\xc3\xa9", params), Json::writeString(writer, request) + "\n");
    }
}

TEST_F(JSONRPCClientTest, TheEndMarkerEndsTheParameters) {
    server.onRpc("Rpc.params", HttpReply::json("{\"result\":1}"));
    Caller caller;
    // The marker ends the list and is not sent itself: "a" and "b" go out, and the text after it
    // is dropped.
    caller.call("Rpc.params", "a", std::string("b"), "__null__", "never sent");
    ASSERT_TRUE(pumpUntil([&] { return !caller.calls.empty(); }));
    EXPECT_EQ(server.requests().at(0).body,
              "{\"id\":1,\"jsonrpc\":\"2.0\",\"method\":\"Rpc.params\",\"params\":[\"a\",\"b\",0]}\n");
    EXPECT_EQ(caller.calls, (std::vector<std::string>{"ok:1"}));
}

TEST_F(JSONRPCClientTest, RepliesAreJudgedByTheirContent) {
    // An error counts only if it holds something: null, {} and "" leave the call a success, while
    // {"code":-1}, "bad" and [1] fail it. A failed call gets the whole reply text, not just its
    // error member. The page with status 502 fails because it is not a JSON object.
    struct Case {
        const char* name;
        HttpReply reply;
        std::string expected;
    } cases[] = {
        {"a result object", HttpReply::json("{\"id\":1,\"jsonrpc\":\"2.0\",\"result\":{\"status\":1},\"error\":null}"),
         "ok:{status=1;}"},
        {"a scalar result", HttpReply::json("{\"id\":1,\"jsonrpc\":\"2.0\",\"result\":5}"), "ok:5"},
        {"an array result", HttpReply::json("{\"result\":[1,\"x\"]}"), "ok:[1;x;]"},
        {"no result, no error", HttpReply::json("{\"id\":1}"), "ok:null"},
        {"an empty error object", HttpReply::json("{\"result\":2,\"error\":{}}"), "ok:2"},
        {"an empty error text", HttpReply::json("{\"result\":3,\"error\":\"\"}"), "ok:3"},
        {"an error object", HttpReply::json("{\"id\":1,\"error\":{\"code\":-1}}"), "fail:{\"id\":1,\"error\":{\"code\":-1}}"},
        {"an error text", HttpReply::json("{\"error\":\"bad\"}"), "fail:{\"error\":\"bad\"}"},
        {"an error array", HttpReply::json("{\"error\":[1]}"), "fail:{\"error\":[1]}"},
        {"an HTML error page", HttpReply::text("<html>502</html>", 502), "fail:<html>502</html>"},
        {"JSON that is not an object", HttpReply::json("[1,2]"), "fail:[1,2]"},
        {"an empty reply", HttpReply::json(""), "fail:DC_RESPONSE_ERROR"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Replaces the reply of the previous round, as all cases use one method name.
        server.onRpc("Rpc.judge", c.reply);
        Caller caller;
        ::testing::internal::CaptureStderr();
        caller.call("Rpc.judge", "__null__");
        bool done = pumpUntil([&] { return !caller.calls.empty(); });
        std::string log = ::testing::internal::GetCapturedStderr();
        ASSERT_TRUE(done);
        EXPECT_EQ(caller.calls, (std::vector<std::string>{c.expected}));
        // Works out from the case whether the parser should have complained: true for the HTML
        // page and for [1,2]. It is false for error objects, which parse well, and for the empty
        // reply, which is already a result code from the transport.
        bool notAnObject = c.expected.rfind("fail:", 0) == 0 && c.reply.body.find('{') != 0 && !c.reply.body.empty();
        EXPECT_EQ(log.find("DNMJSONParser no Data") != std::string::npos, notAnObject) << log;
    }
}

TEST_F(JSONRPCClientTest, AHugeReplyArrivesWhole) {
    // 2 << 20 is 2,097,152 bytes. No limit is set in this test, so the default must let a reply of
    // this size through.
    const std::string big(2 << 20, 'k');
    server.onRpc("Rpc.huge", HttpReply::json("{\"result\":{\"blob\":\"" + big + "\"}}"));
    Caller caller;
    caller.call("Rpc.huge");
    ASSERT_TRUE(pumpUntil([&] { return !caller.calls.empty(); }));
    ASSERT_EQ(caller.calls.size(), 1u);
    // EXPECT_TRUE keeps two megabytes of text out of the message if the comparison fails.
    EXPECT_TRUE(caller.calls[0] == "ok:{blob=" + big + ";}");
}

TEST_F(JSONRPCClientTest, TransportFailuresReachTheFailureSelector) {
    HttpReply cut = HttpReply::json(std::string(5000, ' ') + "{}");
    // The part that arrives is nothing but spaces. The expected "DC_SEND_ERROR" shows that the
    // broken transfer is reported, not a parsing failure.
    cut.cutAfter = 100;
    server.onRpc("Rpc.cut", cut);
    Caller caller;
    caller.call("Rpc.cut");
    // This form takes the address with the call, so the request goes to the refusing port while
    // the one above uses the address from SetUp.
    JSONRPCClient::CallServerURLWithParams("http://127.0.0.1:" + std::to_string(vqtest::refusedPort()) + "/rpc/",
                                           &caller, VQ_SEL_OBJECT(Caller::onSuccess), &caller,
                                           VQ_SEL_OBJECT(Caller::onFailure), "Rpc.refused", "__null__");
    ASSERT_TRUE(pumpUntil([&] { return caller.calls.size() == 2; }));
    // The two methods may finish in either order, but both entries are the same text, so the
    // comparison does not depend on it.
    EXPECT_EQ(caller.calls, (std::vector<std::string>{"fail:DC_SEND_ERROR", "fail:DC_SEND_ERROR"}));
}

TEST_F(JSONRPCClientTest, TwoCallsOfOneRequestShareItsOutcomeInCallOrder) {
    auto gate = std::make_shared<vqtest::ReplyGate>();
    HttpReply reply = HttpReply::json("{\"result\":{\"bonus\":50}}");
    // Holds the reply until both calls are made, so that the second is sure to find the first in
    // flight.
    reply.gate = gate;
    server.onRpc("User.getDailyBonus", reply);
    Caller first, second;
    std::vector<Caller*> order;
    // Both callers append to one list, which gives the order in which they were answered.
    first.order = second.order = &order;
    first.call("User.getDailyBonus", "u1", "__null__");
    second.call("User.getDailyBonus", "u1", "__null__");
    ASSERT_TRUE(gate->waitForArrivals(1));
    // Next frame: the second call's "DC_SKIP" arrives; nothing is called.
    vqtest::pumpOnce();
    EXPECT_TRUE(first.calls.empty());
    EXPECT_TRUE(second.calls.empty());
    gate->open();
    ASSERT_TRUE(pumpUntil([&] { return !first.calls.empty() && !second.calls.empty(); }));
    EXPECT_EQ(first.calls, (std::vector<std::string>{"ok:{bonus=50;}"}));
    // The second caller gets the full result although its own call was not sent. The skip notice
    // is no outcome, and it must go on waiting after it.
    EXPECT_EQ(second.calls, first.calls);
    // Call order matters: whoever asked first is answered first from the shared reply.
    EXPECT_EQ(order, (std::vector<Caller*>{&first, &second}));
    EXPECT_EQ(server.rpcCount("User.getDailyBonus"), 1u);
}

TEST_F(JSONRPCClientTest, ACallWithOtherParametersGetsItsOwnReply) {
    auto gate = std::make_shared<vqtest::ReplyGate>();
    server.onRpc("User.setData", [gate](const vqtest::HttpRequest& r) {
        bool first = r.body.find("\"v1\"") != std::string::npos;
        HttpReply reply = HttpReply::json(first ? "{\"result\":\"saved v1\"}" : "{\"result\":\"saved v2\"}");
        // Only the first reply is held. If the second call were sent at once, its ungated reply
        // would overtake and could land with the wrong caller.
        if (first) reply.gate = gate;
        return reply;
    });
    Caller a, b;
    a.call("User.setData", "v1");
    b.call("User.setData", "v2");
    ASSERT_TRUE(gate->waitForArrivals(1));
    gate->open();
    ASSERT_TRUE(pumpUntil([&] { return !a.calls.empty() && !b.calls.empty(); }));
    EXPECT_EQ(a.calls, (std::vector<std::string>{"ok:saved v1"}));
    // Both replies are announced under "User.setData" while b is listening, so b must pass over
    // the one for "v1" and wait for its own.
    EXPECT_EQ(b.calls, (std::vector<std::string>{"ok:saved v2"}));
    // Different parameters make different requests, so neither call may be joined to the other.
    EXPECT_EQ(server.rpcCount("User.setData"), 2u);
}

TEST_F(JSONRPCClientTest, ACallMadeBeforeAnEarlierReplyIsDeliveredWaitsForItsOwn) {
    server.onRpc("Rpc.late", [](const vqtest::HttpRequest& r) {
        // The reply names the parameter it was sent for, so a mix-up between the two callers is
        // visible in the text.
        bool first = r.body.find("\"one\"") != std::string::npos;
        return HttpReply::json(first ? "{\"result\":\"one\"}" : "{\"result\":\"two\"}");
    });
    Caller a, b;
    a.call("Rpc.late", "one");
    // The first reply is posted but not yet delivered when the second call is made.
    ASSERT_TRUE(vqtest::waitWithoutDelivery([] { return DataConnection::liveCount() == 0; }));
    // From here on b listens to a name that still has the reply to "one" in the queue. The next
    // frame delivers that reply with b present, and b must not take it for its own.
    b.call("Rpc.late", "two");
    ASSERT_TRUE(pumpUntil([&] { return !a.calls.empty() && !b.calls.empty(); }));
    EXPECT_EQ(a.calls, (std::vector<std::string>{"ok:one"}));
    EXPECT_EQ(b.calls, (std::vector<std::string>{"ok:two"}));
}

TEST_F(JSONRPCClientTest, MethodsAreIndependentAndAHandledHolderHearsNoMore) {
    server.onRpc("Rpc.a", HttpReply::json("{\"result\":\"a\"}"));
    server.onRpc("Rpc.b", HttpReply::json("{\"result\":\"b\"}"));
    Caller a, b;
    // The two methods share nothing but the transport, so each caller must get only the reply sent
    // under its own method name.
    a.call("Rpc.a");
    b.call("Rpc.b");
    ASSERT_TRUE(pumpUntil([&] { return !a.calls.empty() && !b.calls.empty(); }));
    EXPECT_EQ(a.calls, (std::vector<std::string>{"ok:a"}));
    EXPECT_EQ(b.calls, (std::vector<std::string>{"ok:b"}));
    // A later notification of the method reaches nobody.
    auto* late = new platform::String("{\"result\":\"again\"}");
    // Posted by hand, with no request behind it. A holder still registered after its call was
    // answered would pass this on to the caller a second time.
    DNMNotificationCenter::sharedNotificationCenter()->postNotification("Rpc.a", late);
    late->release();
    // Gives a queued delivery its chance; checking the count without a frame in between would
    // prove nothing.
    vqtest::pumpOnce();
    EXPECT_EQ(a.calls.size(), 1u);
}

TEST_F(JSONRPCClientTest, ATimeOutFailsTheCall) {
    // Set before the call, since the limit is taken when the request is made.
    platform::Settings::set("requestTimeout", "1");
    HttpReply never = HttpReply::json("{}");
    // Nothing opens this gate, so the call can end only by the time limit of one second.
    never.gate = std::make_shared<vqtest::ReplyGate>();
    server.onRpc("Rpc.never", never);
    Caller caller;
    caller.call("Rpc.never");
    ASSERT_TRUE(pumpUntil([&] { return !caller.calls.empty(); }));
    // The transport's result code reaches the caller unchanged as the failure text.
    EXPECT_EQ(caller.calls, (std::vector<std::string>{"fail:DC_RESPONSE_TIMEOUT"}));
    platform::Settings::unset("requestTimeout");
}

TEST_F(JSONRPCClientTest, ManyMethodsInFlightAtOnce) {
    server.setFallback([](const vqtest::HttpRequest& r) {
        HttpReply reply = HttpReply::json("{\"result\":\"" + r.rpcMethod() + "\"}");
        // Keeps each request open for a while so that many overlap. The test does not measure
        // time; it checks only that the replies are not mixed up.
        reply.delay = std::chrono::milliseconds(20);
        return reply;
    });
    constexpr int kMethods = 40;
    // Sized once and not changed afterwards, because the calls hold the addresses of these
    // elements and a reallocation would move them.
    std::vector<Caller> callers(kMethods);
    for (int i = 0; i < kMethods; ++i) callers[static_cast<std::size_t>(i)].call("Rpc.many" + std::to_string(i));
    ASSERT_TRUE(pumpUntil([&] {
        // Holds only when every caller has been answered, so one lost reply makes the wait fail.
        for (const auto& c : callers)
            if (c.calls.empty()) return false;
        return true;
    }));
    // Each reply carries its method's name, so caller 7 must end with exactly "ok:Rpc.many7" and
    // nothing more.
    for (int i = 0; i < kMethods; ++i)
        EXPECT_EQ(callers[static_cast<std::size_t>(i)].calls,
                  (std::vector<std::string>{"ok:Rpc.many" + std::to_string(i)}));
}

TEST_F(JSONRPCClientTest, ThePromoAddressIsTheWebRoot) {
    // Takes precedence over the JSON-RPC address, which SetUp has already pointed at the test
    // server, and is returned as it stands.
    platform::Settings::set("serverRootUrl", "https://cdn.example.invalid/");
    EXPECT_EQ(JSONRPCClient::GetPromoURL(), "https://cdn.example.invalid/");
    // Without the setting: the JSON-RPC address less its "rpc/".
    platform::Settings::set("serverRootUrl", "");
    // This replaces the address from SetUp for the whole class. The next test is not affected, as
    // its own SetUp sets it again.
    JSONRPCClient::SetURL("http://game.example.invalid/rpc/");
    EXPECT_EQ(JSONRPCClient::GetPromoURL(), "http://game.example.invalid/");
}
