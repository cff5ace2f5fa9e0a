/*
 * Drives HttpClient against local HTTP and TLS servers that replay prepared replies. Send performs
 * the whole exchange and returns 0 or a failure code, while the reply body waits in the client as
 * a list of chunks that Recv takes out one at a time. The tests check both ends: what the server
 * recorded, and what the client queued. Connections outlive the client objects, and settings are
 * global to the process, so some tests look for state leaking from one client or test to the next.
 */
#include "DNMEngine/jsonrpc/HttpClient.h"

#include "HttpTestServer.h"
#include "TempDir.h"
#include "TlsTestServer.h"
#include "platform/Settings.h"

#include <curl/curl.h>
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

using Json::Rpc::HttpClient;
using vqtest::HttpReply;
using vqtest::HttpTestServer;

namespace {

// Empties the client's queue and keeps the chunk boundaries. Recv gives a positive value while
// there is a chunk and 0 once the queue is empty, which ends the loop.
std::vector<std::string> drain(HttpClient& client) {
    std::vector<std::string> chunks;
    std::string chunk;
    while (client.Recv(chunk) > 0) chunks.push_back(chunk);
    return chunks;
}

// For tests that care about the bytes but not how they were split. It consumes the queue, so a
// second call without a new Send gives an empty string.
std::string joined(HttpClient& client) {
    std::string all;
    for (const auto& c : drain(client)) all += c;
    return all;
}

// A reply whose body arrives as these chunks of the chunked encoding.
HttpReply inChunks(std::vector<std::string> parts) {
    HttpReply r;
    r.parts = std::move(parts);
    r.chunked = true;
    // The pause gives the client time to take one part before the next is sent, which the tests
    // comparing chunk boundaries and order rely on.
    r.partDelay = std::chrono::milliseconds(20);
    return r;
}

} // namespace

// First in this file, so that libcurl is not yet initialised when it runs.
TEST(HttpClient, NetworkStartUpRunsOnceWhateverTheThreads) {
    // Eight threads race to initialise the network, and each must see success and complete a
    // request. The counter is atomic because the threads share it, and it is read after the joins,
    // when no thread can still change it.
    HttpTestServer server;
    server.onPath("/rpc/", HttpReply::text("ok"));
    std::vector<std::thread> threads;
    std::atomic<int> sent{0};
    for (int i = 0; i < 8; ++i) {
        threads.emplace_back([&] {
            EXPECT_TRUE(networking::init());
            HttpClient client(server.url("/rpc/"));
            if (client.Send("x") == 0) sent.fetch_add(1);
        });
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(sent.load(), 8);
}

TEST(HttpClient, PostsTheTextWithJsonRpcHeaders) {
    HttpTestServer server;
    server.onPath("/rpc/", HttpReply::json("{\"result\":1}"));
    HttpClient client(server.url("/rpc/"));
    // Ends in a newline, as the handler's serializer writes it; the server must receive the body
    // byte for byte, newline included.
    const std::string body = "{\"id\":1,\"jsonrpc\":\"2.0\",\"method\":\"A.b\",\"params\":[0]}\n";
    ASSERT_EQ(client.Send(body), 0);
    EXPECT_EQ(joined(client), "{\"result\":1}");
    // An ASSERT, because the next line indexes the first request and would read past the end of an
    // empty list.
    ASSERT_EQ(server.requestCount(), 1u);
    auto r = server.requests()[0];
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.path, "/rpc/");
    EXPECT_EQ(r.body, body);
    EXPECT_EQ(r.header("Content-Type"), "application/json-rpc");
    EXPECT_EQ(r.header("Accept"), "application/json-rpc");
}

// The -1 marks a send that was not attempted, and it cannot be confused with libcurl's codes,
// which are not negative.
TEST(HttpClient, EmptyAddressSendsNothing) {
    HttpClient client;
    EXPECT_EQ(client.Send("x"), -1);
    std::string out;
    EXPECT_EQ(client.Recv(out), 0);
}

TEST(HttpClient, TheAddressDecidesThePortUnlessOneIsGiven) {
    HttpTestServer server;
    server.onPath("/rpc/", HttpReply::text("ok"));
    {
        HttpClient client(server.url("/rpc/"));  // the address's own port, not 80
        ASSERT_EQ(client.Send("a"), 0);
        EXPECT_EQ(joined(client), "ok");
    }
    {
        // The address names a port that refuses connections, so the exchange can succeed only if
        // the port argument takes precedence over it.
        HttpClient client("http://127.0.0.1:" + std::to_string(vqtest::refusedPort()) + "/rpc/", server.port());
        ASSERT_EQ(client.Send("b"), 0);
        EXPECT_EQ(joined(client), "ok");
    }
    EXPECT_EQ(server.requestCount(), 2u);
}

// Each client is destroyed before the next is built, yet the server counts three requests on one
// connection: the open connection is kept outside the client object.
TEST(HttpClient, ALaterTransportReusesTheConnection) {
    HttpTestServer server;
    server.onPath("/rpc/", HttpReply::text("ok"));
    for (int i = 0; i < 3; ++i) {
        HttpClient client(server.url("/rpc/"));
        ASSERT_EQ(client.Send("x"), 0);
        EXPECT_EQ(joined(client), "ok");
    }
    EXPECT_EQ(server.requestCount(), 3u);
    EXPECT_EQ(server.connectionCount(), 1u);
}

// Handles are kept and reused: a transport gets none of the port, time-out,
// reply limit or receiver of the one before it on the same handle.
TEST(HttpClient, AReusedHandleKeepsNothingOfItsLastTransport) {
    HttpTestServer own;
    HttpTestServer other;
    HttpReply slow = HttpReply::text("slow");
    slow.delay = std::chrono::milliseconds(300);
    own.onPath("/rpc/", slow);
    other.onPath("/rpc/", HttpReply::text("other"));
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        {
            HttpClient first(own.url("/rpc/"), other.port());
            // The address belongs to one server but the port argument leads to the other, whose
            // five-byte reply breaks the limit of 3, so the handle is given back after a failure.
            first.SetTimeout(100);
            first.SetReplyLimit(3);
            ASSERT_NE(first.Send("a"), 0);  // "other" passes the limit of 3
        }
        // Any leftover would show here. The old port would bring "other", the 100 ms time-out
        // would expire before the 300 ms delay ends, and the limit of 3 would reject the four
        // bytes of "slow".
        HttpClient next(own.url("/rpc/"));  // its own port, no time-out, the default limit
        ASSERT_EQ(next.Send("b"), 0);
        EXPECT_EQ(joined(next), "slow");
    }
    // Three rounds, three requests: the first client of each round went to the other server.
    EXPECT_EQ(own.requestCount(), 3u);
}

TEST(HttpClient, ChunksAreKeptInArrivalOrderNulBytesIncluded) {
    HttpTestServer server;
    // The explicit length keeps all three bytes; built from the literal alone, the string would
    // end at the NUL.
    const std::string withNul("b\0b", 3);
    server.onPath("/rpc/", inChunks({"aaa", withNul, "ccc"}));
    HttpClient client(server.url("/rpc/"));
    ASSERT_EQ(client.Send("x"), 0);
    EXPECT_EQ(drain(client), (std::vector<std::string>{"aaa", withNul, "ccc"}));
    std::string out;
    EXPECT_EQ(client.Recv(out), 0);
}

// With room for two chunks, the arrival of "three" pushes out "one", so a reader gets the tail of
// the reply without its beginning. A negative size is normalised: -7 reads back as -1.
TEST(HttpClient, ListLimitDropsTheOldestChunks) {
    HttpTestServer server;
    server.onPath("/rpc/", inChunks({"one", "two", "three"}));
    HttpClient client(server.url("/rpc/"));
    client.SetRecvListSize(2);
    ASSERT_EQ(client.Send("x"), 0);
    EXPECT_EQ(drain(client), (std::vector<std::string>{"two", "three"}));
    client.SetRecvListSize(-7);
    EXPECT_EQ(client.GetRecvListSize(), -1);
}

// The return value speaks of the transport alone. A 500 still counts as a completed exchange, so
// callers have to judge the body themselves.
TEST(HttpClient, AnErrorStatusStillDeliversItsBody) {
    HttpTestServer server;
    server.onPath("/rpc/", HttpReply::text("<html>oops</html>", 500));
    HttpClient client(server.url("/rpc/"));
    EXPECT_EQ(client.Send("x"), 0);
    EXPECT_EQ(joined(client), "<html>oops</html>");
}

TEST(HttpClient, AHugeReplyArrivesWhole) {
    HttpTestServer server;
    // 8 MiB, half the default reply limit of 16 MiB, so it must pass without any setting.
    std::string big(8 << 20, 'z');
    // Puts a changing letter at every 4093rd byte, 'a' at 0 and 'l' at 4093 (remainder 11), so
    // that lost or swapped pieces are noticed. Among identical bytes a swap would go unseen.
    for (std::size_t i = 0; i < big.size(); i += 4093) big[i] = static_cast<char>('a' + i % 26);
    server.onPath("/rpc/", HttpReply::text(big));
    HttpClient client(server.url("/rpc/"));
    ASSERT_EQ(client.Send("x"), 0);
    // Compared inside EXPECT_TRUE, since EXPECT_EQ would print both huge strings on a mismatch.
    EXPECT_TRUE(joined(client) == big);
}

// A reply past the limit ends the exchange, whether its length was announced
// or it keeps coming in chunks; one of exactly the limit arrives whole.
TEST(HttpClient, AReplyPastTheLimitEndsTheExchange) {
    HttpTestServer server;
    const std::string exact(1000, 'e');
    server.onPath("/exact", HttpReply::text(exact));
    server.onPath("/long", HttpReply::text(exact + "!"));
    // 600 bytes, then 401: the first chunk fits and the second takes the total to 1001, one past
    // the limit.
    HttpReply chunked = inChunks({exact.substr(0, 600), exact.substr(600) + "!"});
    server.onPath("/chunked", chunked);
    HttpReply endless;
    endless.chunked = true;
    // The second chunk already brings the count to 1024, so the client has to stop long before the
    // 2000 chunks are through.
    endless.parts.assign(2000, std::string(512, 'n'));  // 1 MB, in half-kilobyte chunks
    server.onPath("/endless", endless);
    struct Case {
        const char* path;
        bool tooLong;
    } cases[] = {{"/exact", false}, {"/long", true}, {"/chunked", true}, {"/endless", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        HttpClient client(server.url(c.path));
        client.SetReplyLimit(1000);
        client.SetTimeout(20000);
        ::testing::internal::CaptureStderr();
        const int rc = client.Send("x");
        const std::string log = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(client.ReplyTooLong(), c.tooLong);
        EXPECT_EQ(rc != 0, c.tooLong);
        // Part of an overlong reply may remain queued, but not more than the limit.
        EXPECT_LE(joined(client).size(), 1000u);
        EXPECT_EQ(log.find("reply longer than 1000 bytes") != std::string::npos, c.tooLong) << log;
    }
    // The same client again: the count starts afresh.
    HttpClient again(server.url("/exact"));
    again.SetReplyLimit(1000);
    ASSERT_EQ(again.Send("x"), 0);
    ASSERT_EQ(again.Send("x"), 0);
    // Both replies are queued, since Send does not discard unread chunks. Together they exceed
    // 1000 bytes, so the limit applies to one reply and not to the queue.
    EXPECT_EQ(joined(again), exact + exact);
}

// Zero, negative and non-numeric values fall back to 16 MiB, so the setting cannot switch the
// limit off. The value is set before the client is constructed, and nothing is sent.
TEST(HttpClient, TheReplyLimitComesFromTheSettings) {
    struct Case {
        const char* value;  // nullptr: unset
        long long limit;
    } cases[] = {
        {nullptr, 16LL << 20}, {"4096", 4096}, {"0", 16LL << 20}, {"-5", 16LL << 20}, {"abc", 16LL << 20},
        {"1", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "unset");
        if (c.value) platform::Settings::set("maxReplyBytes", c.value);
        else platform::Settings::unset("maxReplyBytes");
        ::testing::internal::CaptureStderr();
        HttpClient client("http://127.0.0.1/");
        ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(client.GetReplyLimit(), c.limit);
    }
    // Settings are shared by the whole process; left in place, the last value of 1 would apply to
    // clients built by later tests.
    platform::Settings::unset("maxReplyBytes");
}

// libcurl speaks nothing but http and https for the transport.
TEST(HttpClient, OnlyHttpAndHttpsAreSpoken) {
    vqtest::TempDir dir;
    vqtest::writeFile(dir.file("local.txt"), "local secret");
    HttpTestServer server;
    const std::string port = std::to_string(server.port());
    // The file exists, so a client that did speak the file protocol would return its text. The
    // upper-case scheme checks that the refusal does not depend on letter case.
    for (const std::string& url : {"file://" + dir.file("local.txt"), "ftp://127.0.0.1:" + port + "/",
                                   "gopher://127.0.0.1:" + port + "/", "dict://127.0.0.1:" + port + "/d:x",
                                   "telnet://127.0.0.1:" + port + "/", "FILE://" + dir.file("local.txt")}) {
        SCOPED_TRACE(url);
        HttpClient client(url);
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(client.Send("x"), CURLE_UNSUPPORTED_PROTOCOL);
        ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(joined(client), "");
    }
    // The network schemes point at a live server, so zero connections means they were refused
    // before anything was opened.
    EXPECT_EQ(server.connectionCount(), 0u);
}

TEST(HttpClient, TransportFailuresReturnLibcurlsCode) {
    HttpTestServer server;
    HttpReply cut = HttpReply::text(std::string(1000, 'q'));
    // The reply announces 1000 bytes and the connection closes after 100, which is what libcurl
    // reports as a partial file.
    cut.cutAfter = 100;
    server.onPath("/cut", cut);
    HttpReply dropped;
    dropped.dropBeforeReply = true;
    server.onPath("/drop", dropped);
    HttpReply never;
    // Nothing in this test opens the gate, so the 300 ms time-out is what ends that exchange.
    never.gate = std::make_shared<vqtest::ReplyGate>();
    server.onPath("/slow", never);

    struct Case {
        const char* name;
        std::string url;
        long timeoutMs;
        int code;
    } cases[] = {
        {"refused", "http://127.0.0.1:" + std::to_string(vqtest::refusedPort()) + "/rpc/", 0, CURLE_COULDNT_CONNECT},
        {"closed mid-reply", server.url("/cut"), 0, CURLE_PARTIAL_FILE},
        {"closed without reply", server.url("/drop"), 0, CURLE_GOT_NOTHING},
        {"timed out", server.url("/slow"), 300, CURLE_OPERATION_TIMEDOUT},
        {"https spoken to a plain server", "https://127.0.0.1:" + std::to_string(server.port()) + "/rpc/", 10000,
         CURLE_SSL_CONNECT_ERROR},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HttpClient client(c.url);
        client.SetTimeout(c.timeoutMs);
        EXPECT_EQ(client.Send("x"), c.code);
        // Without a connection no byte can have been queued. The reply cut off halfway gives no
        // such certainty, so the check is limited to this case.
        if (c.code == CURLE_COULDNT_CONNECT) {
            std::string out;
            EXPECT_EQ(client.Recv(out), 0);
        }
    }
}

TEST(HttpClient, HttpsChecksTheServersCertificate) {
    vqtest::TlsTestServer tls;  // self-signed: no trusted authority vouches for it
    HttpClient client(tls.url("/rpc/"));
    client.SetTimeout(10000);
    EXPECT_EQ(client.Send("x"), CURLE_PEER_FAILED_VERIFICATION);
    // One handshake shows that the client did reach the server and failed over the certificate,
    // and that it did not try again.
    EXPECT_EQ(tls.handshakes(), 1);
}

TEST(HttpClient, NetstringFormatFramesTheText) {
    HttpTestServer server;
    server.onPath("/rpc/", HttpReply::text("r"));
    HttpClient client(server.url("/rpc/"));
    client.SetEncapsulatedFormat(Json::Rpc::NETSTRING);
    ASSERT_EQ(client.Send("hello"), 0);
    // The 5 counts the bytes of the text, without the colon and comma around it.
    EXPECT_EQ(server.requests().at(0).body, "5:hello,");
}

// Nothing was sent, so nothing can arrive. Returning 0 also clears the output string, so a caller
// does not mistake old text for a message.
TEST(HttpClient, WaitRecvGivesUpAfterItsTime) {
    HttpClient client;
    std::string out = "stale";
    EXPECT_EQ(client.WaitRecv(out, 1), 0);
    EXPECT_TRUE(out.empty());
}
