/*
 * Runs JSON-RPC servers and clients against each other over loopback sockets, in raw and netstring
 * framing. Most tests start a server on its own thread, send text built by call(), and compare the
 * reply byte for byte with answer(). The library's clients cover ordinary traffic, while RawPeer
 * writes exact bytes so that messages can be split, joined, broken or abandoned. The
 * TcpServerClients tests on dropping and waiting have no server thread and drive WaitMessage
 * themselves, so they can look at the client list between waits. Tests that change a platform
 * setting do so before their server is made and unset it at the end.
 */
#include "DNMEngine/jsonrpc/Netstring.h"
#include "DNMEngine/jsonrpc/Networking.h"
#include "DNMEngine/jsonrpc/TcpClient.h"
#include "DNMEngine/jsonrpc/TcpServer.h"
#include "DNMEngine/jsonrpc/UdpClient.h"
#include "DNMEngine/jsonrpc/UdpServer.h"
#include "RpcTestServer.h"

#include "platform/Settings.h"

#include <gtest/gtest.h>

#include <fcntl.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

using Json::Rpc::NETSTRING;
using Json::Rpc::RAW;
using Json::Rpc::TcpClient;
using Json::Rpc::TcpServer;
using Json::Rpc::UdpClient;
using Json::Rpc::UdpServer;
using vqtest::loopbackServer;
using vqtest::RpcTestService;
using vqtest::ServerThread;

namespace {

// Both params and the id are pasted in as JSON text, so a string argument must bring its own
// quotes: call("echo", "7", 9) gives {"jsonrpc":"2.0","method":"echo","params":7,"id":9}.
std::string call(const std::string& method, const std::string& params, int id) {
    return "{\"jsonrpc\":\"2.0\",\"method\":\"" + method + "\",\"params\":" + params + ",\"id\":" + std::to_string(id) + "}";
}

// Replies are compared as whole strings, so the key order and the final newline here are part of
// what the tests demand. Since echo returns its params, the same text can be passed to call() and
// to this.
std::string answer(const std::string& result, int id) {
    return "{\"id\":" + std::to_string(id) + ",\"jsonrpc\":\"2.0\",\"result\":" + result + "}\n";
}

// Port and framing are taken from the server, so the two ends agree in whichever format a test
// loops over. A failed connect is recorded with EXPECT, as ASSERT cannot be used in a function
// that returns a value, and the client is handed back all the same.
template <class C>
std::unique_ptr<C> connected(const Json::Rpc::Server& server) {
    auto client = std::make_unique<C>("127.0.0.1", server.GetPort());
    client->SetEncapsulatedFormat(server.GetEncapsulatedFormat());
    EXPECT_TRUE(client->Connect());
    // With receives bounded, an answer that does not come fails the test instead of hanging it.
    vqtest::boundReceives(client->GetSocket());
    return client;
}

// The answer's text; the newline after a raw TCP answer is white space
// between messages, which the client's framing skips.
template <class C>
std::string roundTrip(C& client, const std::string& request) {
    EXPECT_GT(client.Send(request), 0);
    std::string reply;
    EXPECT_GT(client.Recv(reply), 0);
    // Putting the newline back lets the same answer() text serve all four pairs of transport and
    // format. A netstring counts the newline in its payload and a datagram carries it, so raw TCP
    // alone needs this.
    if (std::is_same_v<C, TcpClient> && client.GetEncapsulatedFormat() == RAW) reply += "\n";
    return reply;
}

// Raw bytes on a connection of its own, to split and join messages at will.
struct RawPeer {
    explicit RawPeer(std::uint16_t port) : fd(networking::connect(networking::TCP, "127.0.0.1", port)) {
        vqtest::boundReceives(fd);
    }
    // Owns the descriptor, so leaving the scope hangs up. Several tests use that as the very step
    // they examine; a failed connect left -1, which is not closed.
    ~RawPeer() {
        if (fd != -1) ::close(fd);
    }
    // A failed ASSERT returns from write() alone, so the calling test is marked as failed but runs
    // on.
    void write(const std::string& bytes) const { ASSERT_EQ(networking::sendAll(fd, bytes), static_cast<long>(bytes.size())); }
    // Everything that arrives until `size` bytes are in, the peer closes or ten seconds pass.
    std::string read(std::size_t size) const {
        // The result can be longer than `size`, because a chunk is kept whole: surplus bytes that
        // arrive with the wanted ones make the comparison fail. A close, an error or a timeout
        // shows up as a short result.
        std::string got;
        char chunk[4096];
        while (got.size() < size) {
            ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
            if (n <= 0) break;
            got.append(chunk, static_cast<std::size_t>(n));
        }
        return got;
    }
    // The server closed the connection (a reset when it left bytes unread),
    // after nothing or its -32700 answer.
    bool closedByServer() const {
        std::string said;
        char chunk[4096];
        for (;;) {
            ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
            if (n > 0 && said.size() < 4096) said.append(chunk, static_cast<std::size_t>(n));
            if (n > 0) continue;
            // A receive that times out also returns -1, but with a different errno, so a
            // connection the server left open yields false.
            bool closed = n == 0 || errno == ECONNRESET;
            EXPECT_TRUE(said.empty() || said.find("-32700") != std::string::npos) << said;
            return closed;
        }
    }
    int fd;
};

struct Format {
    const char* name;
    Json::Rpc::EncapsulatedFormat format;
};
const Format kFormats[] = {{"raw", RAW}, {"netstring", NETSTRING}};

// For raw the text goes out as it is; as a netstring "hello" becomes "5:hello,".
std::string framed(Json::Rpc::EncapsulatedFormat format, const std::string& text) {
    return format == NETSTRING ? netstring::encode(text) : text;
}

} // namespace

// One service stands behind both servers, and its methods are added before the serving threads
// start, so the first request cannot arrive ahead of them.
TEST(SocketRoundTrip, TcpAndUdpInBothFormats) {
    for (const Format& f : kFormats) {
        SCOPED_TRACE(f.name);
        RpcTestService service;
        auto tcp = loopbackServer<TcpServer>(f.format);
        auto udp = loopbackServer<UdpServer>(f.format);
        service.addTo(*tcp);
        service.addTo(*udp);
        // Declared after the servers, the threads are destroyed before them, so no thread object
        // outlives the server it refers to.
        ServerThread tcpThread(*tcp), udpThread(*udp);
        auto tcpClient = connected<TcpClient>(*tcp);
        auto udpClient = connected<UdpClient>(*udp);
        // Echo must keep types and text: "12" has to stay a string beside the number 0, and the
        // comma and colon, which are netstring's own delimiters, must pass through as payload.
        const std::string params = "[\"12\",0,\"a,b:c\"]";
        for (int id = 1; id <= 3; ++id) {
            EXPECT_EQ(roundTrip(*tcpClient, call("echo", params, id)), answer(params, id));
            EXPECT_EQ(roundTrip(*udpClient, call("echo", params, id)), answer(params, id));
        }
        // A notification gets nothing; the next call is answered as before.
        EXPECT_GT(tcpClient->Send("{\"jsonrpc\":\"2.0\",\"method\":\"notify\"}"), 0);
        // Had the notification been answered, that reply would be read here in place of the one
        // for id 9.
        EXPECT_EQ(roundTrip(*tcpClient, call("echo", "7", 9)), answer("7", 9));
        EXPECT_GT(udpClient->Send("{\"jsonrpc\":\"2.0\",\"method\":\"notify\"}"), 0);
        EXPECT_EQ(roundTrip(*udpClient, call("echo", "7", 9)), answer("7", 9));
        // The braces balance, so framing sees a complete message and the failure comes from the
        // JSON parser. No id could be read, hence the null.
        EXPECT_EQ(roundTrip(*tcpClient, "{\"jsonrpc\"}"),
                  "{\"error\":{\"code\":-32700,\"message\":\"Parse error.\"},\"id\":null,\"jsonrpc\":\"2.0\"}\n");
    }
}

TEST(TcpFraming, MessagesSplitJoinedAndLongAreEachAnsweredWholeInOrder) {
    for (const Format& f : kFormats) {
        SCOPED_TRACE(f.name);
        vqtest::ServedOnLoopback<TcpServer> served(f.format);
        auto& server = served.server;
        auto& service = served.service;
        RawPeer peer(server->GetPort());

        // One byte a write.
        const std::string one = framed(f.format, call("echo", "[1,\"}\"]", 1));
        // The brace inside the string parameter must not be taken for the end of the object,
        // wherever a read happens to stop. The short pause makes it likely that the server sees
        // the message in many pieces.
        for (char c : one) {
            peer.write(std::string(1, c));
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        std::string expected = framed(f.format, answer("[1,\"}\"]", 1));
        EXPECT_EQ(peer.read(expected.size()), expected);

        // Two in one write, and a third begun in it.
        const std::string third = framed(f.format, call("echo", "3", 3));
        // The ten bytes of the third message are {"jsonrpc" in raw form and 51:{"jsonr as a
        // netstring, so the server is left holding an unfinished message while it answers the
        // first two.
        peer.write(framed(f.format, call("echo", "1", 1)) + framed(f.format, call("echo", "2", 2)) +
                   third.substr(0, 10));
        expected = framed(f.format, answer("1", 1)) + framed(f.format, answer("2", 2));
        EXPECT_EQ(peer.read(expected.size()), expected);
        peer.write(third.substr(10));
        expected = framed(f.format, answer("3", 3));
        EXPECT_EQ(peer.read(expected.size()), expected);

        // 64 KiB each way, through the library's own client.
        auto client = connected<TcpClient>(*server);
        // The parameter is 65,540 bytes long, 65,536 of them x, so neither request nor reply fits
        // in one small read.
        const std::string big = "[\"" + std::string(64 * 1024, 'x') + "\"]";
        EXPECT_EQ(roundTrip(*client, call("echo", big, 5)), answer(big, 5));
        EXPECT_EQ(roundTrip(*client, call("bytes", "[100000]", 6)), answer("\"" + std::string(100000, 'b') + "\"", 6));
        // One message sent byte by byte, two joined, one split and two through the client make
        // six. A higher count would mean that some message ran twice.
        EXPECT_EQ(service.calls.load(), 6);
    }
}

// Both requests go out before the first Recv, so both answers may already be waiting. The client
// must hold on to what it read beyond the first netstring, or the second Recv would wait for bytes
// that were already taken.
TEST(TcpFraming, AClientGetsTwoAnswersThatArriveInOneReadOneAtATime) {
    vqtest::ServedOnLoopback<TcpServer> served(NETSTRING);
    auto& server = served.server;
    auto client = connected<TcpClient>(*server);
    ASSERT_GT(client->Send(call("echo", "1", 1)), 0);
    ASSERT_GT(client->Send(call("echo", "2", 2)), 0);
    std::string reply;
    EXPECT_GT(client->Recv(reply), 0);
    EXPECT_EQ(reply, answer("1", 1));
    EXPECT_GT(client->Recv(reply), 0);
    EXPECT_EQ(reply, answer("2", 2));
}

TEST(TcpPeers, APeerThatMisbehavesLosesOnlyItsOwnConnection) {
    // The cases below are sized against this limit: 70,000 x's overrun it without completing a
    // message, and 65537 announces a single byte too many.
    platform::Settings::set("rpcMaxMessageBytes", "65536");
    struct Misdeed {
        const char* name;
        Json::Rpc::EncapsulatedFormat format;
        std::string bytes;
        // True when the peer itself hangs up after its bytes; false when it stays connected and
        // the server has to end the connection.
        bool thenClose;
    };
    // The 40-byte netstring delivers 10 bytes before it ends. The overlong length is 10,000 times
    // 2^64, which wraps to exactly 0 in 64-bit arithmetic, so a parser that merely multiplied and
    // added would take it for an empty message. The last case has a semicolon where the closing
    // comma belongs.
    const std::vector<Misdeed> misdeeds = {
        {"closes mid-message (raw)", RAW, call("echo", "1", 1).substr(0, 20), true},
        {"closes mid-message (netstring)", NETSTRING, "40:{\"jsonrpc\"", true},
        {"never completes a raw message", RAW, "{\"a\":\"" + std::string(70000, 'x'), false},
        {"announces more than the limit", NETSTRING, "65537:", false},
        {"sends a length too long to hold", NETSTRING, "184467440737095516160000:", false},
        {"breaks the framing", NETSTRING, "5:hello;", false},
    };
    for (const Misdeed& m : misdeeds) {
        SCOPED_TRACE(m.name);
        vqtest::ServedOnLoopback<TcpServer> served(m.format);
        auto& server = served.server;
        // This client is connected and has been answered before the misdeed, so the calls after it
        // show that an existing connection survives; `later` shows that new ones are still
        // accepted.
        auto good = connected<TcpClient>(*server);
        EXPECT_EQ(roundTrip(*good, call("echo", "1", 1)), answer("1", 1));
        {
            // The inner scope ends the bad connection before the good client goes on, and for the
            // thenClose cases that is the misdeed itself.
            RawPeer bad(server->GetPort());
            bad.write(m.bytes);
            if (!m.thenClose) {
                EXPECT_TRUE(bad.closedByServer());
            }
        }
        for (int id = 2; id < 5; ++id) EXPECT_EQ(roundTrip(*good, call("echo", "1", id)), answer("1", id));
        auto later = connected<TcpClient>(*server);
        EXPECT_EQ(roundTrip(*later, call("echo", "2", 5)), answer("2", 5));
    }
    // The setting would otherwise carry over into later tests. The checks above do not return from
    // the test when they fail, so this line is still reached.
    platform::Settings::unset("rpcMaxMessageBytes");
}

TEST(TcpPeers, APeerGoneBeforeItsAnswerDoesNotStopTheServer) {
    vqtest::ServedOnLoopback<TcpServer> served(RAW);
    auto& server = served.server;
    auto& service = served.service;
    for (int i = 0; i < 3; ++i) {
        RawPeer gone(server->GetPort());
        // Unread bytes make the close a reset: the 4 MiB answer meets a dead socket.
        gone.write(call("bytes", "[4000000]", 1) + call("bytes", "[4000000]", 2));
        // Gives the server time to take up the first request before the peer goes out of scope and
        // closes.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // Each connection goes at its first failed send.
    for (int i = 0; i < 2000 && service.calls.load() < 3; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // At least one call per connection is required, and up to six are possible, since the second
    // request on a connection may also run before the loss is noticed. The wait above gives up
    // after about ten seconds.
    EXPECT_GE(service.calls.load(), 3);
    auto client = connected<TcpClient>(*server);
    EXPECT_EQ(roundTrip(*client, call("echo", "1", 1)), answer("1", 1));
}

TEST(TcpPeers, ThirtyTwoClientsAtOnce) {
    vqtest::ServedOnLoopback<TcpServer> served(NETSTRING);
    auto& server = served.server;
    std::vector<std::thread> clients;
    std::atomic<int> right{0};
    for (int c = 0; c < 32; ++c) {
        // The client number is captured by value because the loop changes c while the threads run.
        // A thread that fails just returns, and its missing rounds show in the final count.
        clients.emplace_back([&, c] {
            TcpClient client("127.0.0.1", server->GetPort());
            client.SetEncapsulatedFormat(NETSTRING);
            if (!client.Connect()) return;
            vqtest::boundReceives(client.GetSocket());
            for (int i = 0; i < 20; ++i) {
                // Client and round are both in the parameters, for example [3,4], so an answer
                // delivered to the wrong connection cannot match.
                const std::string params = "[" + std::to_string(c) + "," + std::to_string(i) + "]";
                std::string reply;
                if (client.Send(call("echo", params, i)) <= 0 || client.Recv(reply) <= 0) return;
                if (reply == answer(params, i)) ++right;
            }
        });
    }
    for (auto& t : clients) t.join();
    EXPECT_EQ(right.load(), 32 * 20);
}

TEST(TcpServerClients, AClosedClientIsDroppedAtTheEndOfTheWaitThatReadsItsEnd) {
    auto server = loopbackServer<TcpServer>(RAW);
    auto a = std::make_unique<RawPeer>(server->GetPort());
    RawPeer b(server->GetPort());
    // One wait need not accept both connections, so it is repeated, for at most 100 waits of 100
    // ms.
    for (int i = 0; i < 100 && server->GetClients().size() < 2; ++i) server->WaitMessage(100);
    ASSERT_EQ(server->GetClients().size(), 2u);
    const int first = server->GetClients().front();
    a.reset();
    for (int i = 0; i < 100 && server->GetClients().size() == 2; ++i) server->WaitMessage(100);
    // Comparing the list with one made of its own last entry holds when exactly one client is
    // left; the next check shows that it is not the one that hung up.
    EXPECT_EQ(server->GetClients(), std::list<int>{server->GetClients().back()});
    EXPECT_NE(server->GetClients().front(), first);
    EXPECT_EQ(::fcntl(first, F_GETFD), -1);  // its descriptor is closed
    server->Close();
    EXPECT_TRUE(server->GetClients().empty());
    EXPECT_TRUE(b.closedByServer());
    EXPECT_NE(server->GetSocket(), -1);  // still listening
}

TEST(TcpServerClients, AWaitWithNothingToDoLastsItsTimeOut) {
    auto server = loopbackServer<TcpServer>(RAW);
    auto start = std::chrono::steady_clock::now();
    // The time has a whole second and a fraction, so losing either part would end the wait too
    // early. No upper bound is checked, as a busy machine may take longer.
    server->WaitMessage(1500);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1500));
}

TEST(UdpDatagrams, OneDatagramIsOneMessageWhateverItsSize) {
    for (const Format& f : kFormats) {
        SCOPED_TRACE(f.name);
        vqtest::ServedOnLoopback<UdpServer> served(f.format);
        auto& server = served.server;
        auto client = connected<UdpClient>(*server);
        const std::string big = "[\"" + std::string(8000, 'u') + "\"]";
        EXPECT_EQ(roundTrip(*client, call("echo", big, 1)), answer(big, 1));
        // Two requests in one datagram are one text: JSON's reader takes the first.
        EXPECT_EQ(roundTrip(*client, call("echo", "1", 1) + call("echo", "2", 2)), answer("1", 1));
    }
}

TEST(UdpDatagrams, AMalformedNetstringIsDroppedAndTheServerGoesOn) {
    vqtest::ServedOnLoopback<UdpServer> served(NETSTRING);
    auto& server = served.server;
    auto& service = served.service;
    auto client = connected<UdpClient>(*server);
    client->SetEncapsulatedFormat(RAW);
    // Sent in raw format so that the client adds no frame of its own. The request is 51 bytes long
    // but 9 are announced, so a quote stands where the comma should be.
    EXPECT_GT(client->Send("9:" + call("echo", "1", 1) + ","), 0);
    client->SetEncapsulatedFormat(NETSTRING);
    EXPECT_EQ(roundTrip(*client, call("echo", "2", 2)), answer("2", 2));
    // The dropped datagram must not have reached the service, so just the well-formed call is
    // counted.
    EXPECT_EQ(service.calls.load(), 1);
}

TEST(Networking, RefusesWhatCannotBeAnAddress) {
    struct Case {
        networking::TransportProtocol protocol;
        std::string address;
        std::uint16_t port;
    };
    const Case cases[] = {
        {networking::TCP, "127.0.0.1", 0},
        {networking::UDP, "127.0.0.1", 0},
        {networking::TCP, "", 8080},
        {networking::TCP, "no.such.host.invalid", 8080},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address + ":" + std::to_string(c.port));
        EXPECT_EQ(networking::connect(c.protocol, c.address, c.port), -1);
        // Port 0 would normally let the system choose a port on bind; here it is refused like an
        // unusable address. The .invalid domain is reserved, so that name does not resolve.
        EXPECT_EQ(networking::bind(c.protocol, c.address, c.port), -1);
    }
    // Nothing listens there: TCP cannot connect; UDP has nothing to connect.
    std::uint16_t port = vqtest::freeLoopbackPort(SOCK_STREAM);
    EXPECT_EQ(networking::connect(networking::TCP, "127.0.0.1", port), -1);
    sockaddr_storage peer{};
    socklen_t length = 0;
    int udp = networking::connect(networking::UDP, "127.0.0.1", port, &peer, &length);
    EXPECT_NE(udp, -1);
    EXPECT_EQ(length, sizeof(sockaddr_in));
    // The port is stored in network byte order and has to be converted before it is compared.
    EXPECT_EQ(ntohs(reinterpret_cast<sockaddr_in*>(&peer)->sin_port), port);
    ::close(udp);
}

TEST(Networking, TwoServersMayNotShareAPortButALaterOneMayTakeItAgain) {
    auto first = loopbackServer<TcpServer>(RAW);
    TcpServer second("127.0.0.1", first->GetPort());
    EXPECT_FALSE(second.Bind());
    RawPeer peer(first->GetPort());
    // Accepts the peer, so that the server has a connection of its own to close. The peer stays
    // open meanwhile, which makes the server the side that closes first and leaves the lingering
    // state on its port, where a bind without address reuse would be refused.
    first->WaitMessage(1000);
    first.reset();  // leaves a connection in TIME_WAIT
    TcpServer again("127.0.0.1", second.GetPort());
    EXPECT_TRUE(again.Bind());
    EXPECT_TRUE(again.Listen());
}

TEST(TcpPeers, APeerThatStopsReadingHoldsNoOneElseBackAndLosesItsConnection) {
    platform::Settings::set("rpcSendTimeout", "1");
    {
        vqtest::ServedOnLoopback<TcpServer> served(RAW);
        auto& server = served.server;
        RawPeer stuck(server->GetPort());
        // Three answers of 4 MB each that it never reads.
        stuck.write(call("bytes", "[4000000]", 1) + call("bytes", "[4000000]", 2) + call("bytes", "[4000000]", 3));
        // Lets the unread answers fill the socket buffers, so that the good client arrives while
        // the server is already held up on this one.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        auto start = std::chrono::steady_clock::now();
        auto good = connected<TcpClient>(*server);
        for (int id = 1; id < 4; ++id) EXPECT_EQ(roundTrip(*good, call("echo", "1", id)), answer("1", id));
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
        // Outlasts the send timeout set above. If the peer began to read earlier, it would free
        // buffer space and the send could go on.
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        // Dropped: what it reads now ends well before all three answers.
        EXPECT_LT(stuck.read(12'000'100).size(), 12'000'000u);
    }
    platform::Settings::unset("rpcSendTimeout");
}

TEST(TcpFraming, AMalformedRawMessageIsAnsweredAndTheStreamGoesOn) {
    vqtest::ServedOnLoopback<TcpServer> served(RAW);
    RawPeer peer(served.server->GetPort());
    const std::string parseError = "{\"error\":{\"code\":-32700,\"message\":\"Parse error.\"},\"id\":null,\"jsonrpc\":\"2.0\"}\n";
    struct Case {
        const char* name;
        std::string bad;
    };
    const Case cases[] = {
        {"an object never closed", "{\"jsonrpc\":\"2.0\",\"method\":\"echo\" "},
        {"an array never closed", "[1, 2 "},
        {"a bare word", "coins "},
        {"a stray bracket", "] "},
    };
    int id = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Bad and good text go out in one write, so the server itself must find where the broken
        // message stops. After "echo" and a space, for instance, an opening brace cannot continue
        // the object.
        peer.write(c.bad + call("echo", "1", id));
        // Exactly one error per broken text is allowed before the answer; a second would shift the
        // bytes and fail the comparison. The changing id keeps an answer from an earlier case from
        // matching.
        const std::string expected = parseError + answer("1", id);
        EXPECT_EQ(peer.read(expected.size()), expected);
        ++id;
    }
}

TEST(TcpServerClients, ABurstOfConnectsIsServedWithoutWaitingForRetries) {
    vqtest::ServedOnLoopback<TcpServer> served(RAW);
    std::vector<std::unique_ptr<RawPeer>> peers;
    auto start = std::chrono::steady_clock::now();
    // All 64 connects are made before anything is written, so many may be waiting to be accepted
    // at the same time.
    for (int i = 0; i < 64; ++i) peers.push_back(std::make_unique<RawPeer>(served.server->GetPort()));
    for (int i = 0; i < 64; ++i) peers[i]->write(call("echo", "1", i));
    for (int i = 0; i < 64; ++i) EXPECT_EQ(peers[i]->read(answer("1", i).size()), answer("1", i));
    // A dropped connect is tried again after a second.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(900));
}
