/*
 * Runs downloads against a test HTTP server and checks the string told to the listener, the bytes
 * left on disk and, in some tests, the request that went out. A test registers a path on the
 * server, then starts a transfer, usually through download(), which drops its own reference and
 * blocks until the listener has been told. The outcome comes from another thread, so the listener
 * records it under a mutex and wakes the test through a condition variable. A file written before
 * the download plays the part of an interrupted one, which the downloader continues with a Range
 * request.
 */
#include "DNMEngine/network/RemoteDownloader.h"

#include "HttpTestServer.h"
#include "TempDir.h"
#include "platform/Settings.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

using ostrelune::RemoteDownloader;
using vqtest::FileOptions;
using vqtest::HttpReply;
using vqtest::HttpTestServer;

namespace {

// Hears the outcome on the download thread.
struct Listener : ostrelune::RemoteDownloaderResponse {
    // Guards calls, which the download thread appends to while the test thread reads. It is not
    // recursive, so a test that locks it directly must not call outcome() or count() while holding
    // it.
    std::mutex mutex;
    std::condition_variable told;
    std::vector<std::string> calls;

    void DownloadCompleted(const std::string& result) override { record("completed:" + result); }
    void DownloadFailed(const std::string& result) override { record("failed:" + result); }
    void record(std::string call) {
        std::lock_guard<std::mutex> lock(mutex);
        calls.push_back(std::move(call));
        told.notify_all();
    }
    // The one call a download ends in.
    std::string outcome() {
        std::unique_lock<std::mutex> lock(mutex);
        // The predicate is checked before the first wait, so a call recorded before the test got
        // here is still seen. After 30 seconds without one the result is "nothing", which matches
        // no expected outcome: a download that never reports fails its test instead of hanging the
        // run.
        if (!told.wait_for(lock, std::chrono::seconds(30), [&] { return !calls.empty(); })) return "nothing";
        // Reads the first call without removing it, so a listener reused for a second download
        // would return the first one's outcome again.
        return calls.front();
    }
    std::size_t count() {
        std::lock_guard<std::mutex> lock(mutex);
        return calls.size();
    }
};

// Bytes that reveal a misplaced piece: 7919 % 251 is 138, so the sequence starts 0, 138, 25 and
// repeats only after 251 bytes. A file joined one byte off, or with a part written twice, no
// longer compares equal.
std::string bundle(std::size_t size) {
    std::string s(size, '\0');
    for (std::size_t i = 0; i < size; ++i) s[i] = static_cast<char>((i * 7919) % 251);
    return s;
}

// Runs one download to its end; the caller's reference goes at once.
std::string download(const std::string& url, const std::string& path, Listener& listener) {
    // The listener is passed as a plain pointer and called from the download thread, so it has to
    // outlive the transfer; waiting for the outcome before returning sees to that for listeners
    // local to a test.
    auto* downloader = new RemoteDownloader(&listener);
    downloader->StartDownload(url.c_str(), path.c_str());
    downloader->release();
    return listener.outcome();
}

// The percentages the downloader printed, in order.
std::vector<double> progressLines(const std::string& out) {
    std::vector<double> values;
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line)) {
        char* end = nullptr;
        double v = std::strtod(line.c_str(), &end);
        // A line counts only if strtod consumed it to its end, so "st.st_size:[40000]" is passed
        // over. The empty line needs its own check: there strtod stops at once on the terminator
        // and would otherwise add a 0.
        if (!line.empty() && end && *end == '\0') values.push_back(v);
    }
    return values;
}

class RemoteDownloaderTest : public ::testing::Test {
protected:
    // Settings outlive the fixture, so a stall limit set by one test would also govern the next.
    // Unsetting it here works even when a test ends early on a failed assertion.
    void TearDown() override { platform::Settings::unset("downloadStallTimeout"); }
    HttpTestServer server;
    vqtest::TempDir dir;
    Listener listener;
    const std::string content = bundle(100000);
};

} // namespace

TEST_F(RemoteDownloaderTest, AFreshDownloadFetchesTheWholeFile) {
    server.serveFile("/assets/a.zip", content);
    const std::string path = dir.file("a.zip");
    ::testing::internal::CaptureStderr();
    std::string outcome = download(server.url("/assets/a.zip"), path, listener);
    std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(outcome, "completed:success");
    EXPECT_EQ(log.find("Connected to"), std::string::npos) << "libcurl's verbose trace is on: " << log;
    EXPECT_TRUE(vqtest::readFile(path) == content);
    // With no file on disk there is nothing to resume, so the request must not carry a Range
    // header.
    EXPECT_FALSE(server.requests().at(0).hasHeader("Range"));
    EXPECT_EQ(listener.count(), 1u);
}

TEST_F(RemoteDownloaderTest, AnInterruptedFileIsResumedAndProgressCountsWhatWasThere) {
    const std::string path = dir.file("a.zip");
    vqtest::writeFile(path, content.substr(0, 40000));
    // The rest goes out in two writes with a pause, so progress is seen between them.
    server.onPath("/assets/b.zip", [&](const vqtest::HttpRequest& r) {
        HttpReply reply;
        reply.status = 206;
        reply.headers.emplace_back("Content-Range", "bytes 40000-99999/100000");
        // 1000 bytes, then the remaining 59000.
        reply.parts = {content.substr(40000, 1000), content.substr(41000)};
        reply.partDelay = std::chrono::milliseconds(100);
        EXPECT_EQ(r.header("Range"), "bytes=40000-");
        return reply;
    });
    ::testing::internal::CaptureStdout();
    std::string outcome = download(server.url("/assets/b.zip"), path, listener);
    std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(outcome, "completed:success");
    EXPECT_TRUE(vqtest::readFile(path) == content);
    auto progress = progressLines(out);
    ASSERT_FALSE(progress.empty()) << out;
    // After the first part 40000 + 1000 of 100000 bytes are there, which is 41 percent. Counting
    // only this transfer would give 1000 of 60000, below 2 percent, and miss the window.
    EXPECT_GT(progress.front(), 40.0);
    EXPECT_LT(progress.front(), 42.0);
    EXPECT_DOUBLE_EQ(progress.back(), 100.0);
    EXPECT_NE(out.find("st.st_size:[40000]"), std::string::npos);
}

TEST_F(RemoteDownloaderTest, OnlyACompleteFileIsSuccess) {
    FileOptions ignoring;
    // The reply then holds the whole file although a range was asked for. Appending it to the
    // 25000 bytes present would leave 125000, so the downloader has to start the file over.
    ignoring.ignoreRange = true;
    server.serveFile("/full", content, ignoring);
    server.serveFile("/ranged", content);
    FileOptions cut;
    // The connection ends after 30000 of the 100000 bytes; those stay on disk so that a later
    // attempt can continue from them.
    cut.wire.cutAfter = 30000;
    server.serveFile("/cut", content, cut);
    server.onPath("/missing", HttpReply::text("<html>not here</html>", 404));
    server.onPath("/broken", HttpReply::text("<html>oops</html>", 500));

    const std::string prefix = content.substr(0, 25000);
    struct Case {
        const char* name;
        std::string path;
        std::string before;  // the file before the download ("" = no file)
        std::string outcome;
        std::string after;  // the file after it
        bool exists;
    } cases[] = {
        {"a server that ignores the range restarts the file", "/full", prefix, "completed:success", content, true},
        {"the rest of the file is appended", "/ranged", prefix, "completed:success", content, true},
        {"a cut transfer keeps what arrived", "/cut", "", "failed:fail", content.substr(0, 30000), true},
        {"a 404 leaves the file as it was", "/missing", prefix, "failed:fail", prefix, true},
        {"a 500 leaves the file as it was", "/broken", prefix, "failed:fail", prefix, true},
        {"a range past the end (416) deletes the file", "/ranged", content + "extra", "failed:fail", "", false},
    };
    // The 416 case starts with 100005 bytes on disk, five more than the server has, so no valid
    // range is left to ask for. Deleting the file lets a later attempt start from nothing instead
    // of hitting the same refusal again.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.file(std::string("case") + std::to_string(&c - cases));
        if (!c.before.empty()) vqtest::writeFile(path, c.before);
        // A new listener for each case, because outcome() returns the first call it ever recorded.
        Listener l;
        EXPECT_EQ(download(server.url(c.path), path, l), c.outcome);
        EXPECT_EQ(vqtest::fileExists(path), c.exists);
        if (c.exists) {
            EXPECT_TRUE(vqtest::readFile(path) == c.after);
        }
    }
}

// A 206 that is not the part asked for (the resume is from byte 40000) is a
// failure, and the 40000 bytes already there stay as they were.
TEST_F(RemoteDownloaderTest, APartialReplyFromAnotherOffsetFailsAndKeepsTheFile) {
    const std::string have = content.substr(0, 40000);
    // In the last three cases the body really is the missing part, so appending it would even give
    // the right file: the header alone must cause the failure. "400000" begins with "40000", which
    // a comparison of leading digits would accept.
    struct Case {
        const char* name;
        const char* range;  // the Content-Range sent; nullptr sends none
        std::size_t from;   // where the body sent starts
    } cases[] = {
        {"from the start", "bytes 0-99999/100000", 0},
        {"one byte early", "bytes 39999-99999/100000", 39999},
        {"an offset sharing the digits", "bytes 400000-459999/500000", 40000},
        {"no byte range", "bytes */100000", 40000},
        {"no Content-Range", nullptr, 40000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string target = "/range" + std::to_string(&c - cases);
        server.onPath(target, [&](const vqtest::HttpRequest&) {
            HttpReply reply;
            reply.status = 206;
            if (c.range) reply.headers.emplace_back("Content-Range", c.range);
            reply.body = content.substr(c.from);
            return reply;
        });
        const std::string path = dir.file("range" + std::to_string(&c - cases));
        vqtest::writeFile(path, have);
        Listener l;
        EXPECT_EQ(download(server.url(target), path, l), "failed:fail");
        // Compares the full content, so both an appended body and a truncated file are caught; the
        // size is printed because the bytes themselves would be unreadable.
        EXPECT_TRUE(vqtest::readFile(path) == have) << vqtest::readFile(path).size();
    }
}

// A pause asked for while nothing runs is no pause of the next transfer.
TEST_F(RemoteDownloaderTest, PauseWithoutATransferDoesNothing) {
    // A short stall limit, so that a transfer wrongly left paused is given up soon, not after the
    // listener's 30 seconds.
    platform::Settings::set("downloadStallTimeout", "2");
    server.serveFile("/a.zip", content);
    const std::string path = dir.file("a.zip");
    auto* downloader = new RemoteDownloader(&listener);
    downloader->PauseDownload();
    downloader->StartDownload(server.url("/a.zip").c_str(), path.c_str());
    downloader->release();
    EXPECT_EQ(listener.outcome(), "completed:success");
    EXPECT_TRUE(vqtest::readFile(path) == content);
}

// Both downloads use the same local path. The first leaves 30000 bytes, and the second must derive
// its Range from that file's size, even though it is a new downloader with a different URL.
TEST_F(RemoteDownloaderTest, ACutTransferIsFinishedByTheNextAttempt) {
    FileOptions cut;
    cut.wire.cutAfter = 30000;
    server.serveFile("/cut-once", content, cut);
    server.serveFile("/whole", content);
    const std::string path = dir.file("a.zip");
    {
        Listener first;
        EXPECT_EQ(download(server.url("/cut-once"), path, first), "failed:fail");
    }
    Listener second;
    EXPECT_EQ(download(server.url("/whole"), path, second), "completed:success");
    EXPECT_EQ(server.requests().back().header("Range"), "bytes=30000-");
    EXPECT_TRUE(vqtest::readFile(path) == content);
}

TEST_F(RemoteDownloaderTest, AStalledTransferIsAbandoned) {
    platform::Settings::set("downloadStallTimeout", "1");
    FileOptions stalled;
    // The server goes silent without closing the connection, so the stall limit is what ends this
    // transfer. The 500 bytes received before that are kept.
    stalled.wire.stallAfter = 500;  // and never the rest
    server.serveFile("/stalled", content, stalled);
    const std::string path = dir.file("a.zip");
    EXPECT_EQ(download(server.url("/stalled"), path, listener), "failed:fail");
    EXPECT_EQ(vqtest::readFile(path).size(), 500u);
}

TEST_F(RemoteDownloaderTest, EveryEarlyEndIsToldAsAFailure) {
    server.serveFile("/a.zip", content);
    // A folder that does not exist: the file cannot be opened.
    EXPECT_EQ(download(server.url("/a.zip"), dir.file("no/such/folder/a.zip"), listener), "failed:fail");
    // The file is opened before the server is contacted: a path that cannot be opened costs no
    // request.
    EXPECT_EQ(server.requestCount(), 0u);
    Listener refused;
    EXPECT_EQ(download("http://127.0.0.1:" + std::to_string(vqtest::refusedPort()) + "/a.zip", dir.file("b.zip"),
                       refused),
              "failed:fail");
    // Only http and https: a local file is not copied.
    vqtest::writeFile(dir.file("local.zip"), content);
    Listener local;
    ::testing::internal::CaptureStdout();
    const std::string outcome = download("file://" + dir.file("local.zip"), dir.file("c.zip"), local);
    ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(outcome, "failed:fail");
    EXPECT_EQ(vqtest::readFile(dir.file("c.zip")), "");
}

// A small body stays in the C library's buffer until the file is closed: a
// close that cannot write it (a full disk) is a failure too.
TEST_F(RemoteDownloaderTest, AFileThatCannotBeWrittenToItsEndIsAFailure) {
    if (!vqtest::fileExists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    // Through a link, so that nothing here can remove the device itself.
    const std::string path = dir.file("full.zip");
    ASSERT_EQ(::symlink("/dev/full", path.c_str()), 0);
    // 100 bytes are few enough to sit in the buffer, so the transfer itself looks fine and the
    // error shows up on closing.
    server.serveFile("/small.zip", bundle(100));
    EXPECT_EQ(download(server.url("/small.zip"), path, listener), "failed:fail");
    EXPECT_EQ(listener.count(), 1u);
}

TEST_F(RemoteDownloaderTest, ASecondStartIsRefused) {
    FileOptions slow;
    // The delay keeps the first transfer running while the second start is made; without it the
    // first could already be over.
    slow.wire.delay = std::chrono::milliseconds(100);
    server.serveFile("/a.zip", content, slow);
    auto* downloader = new RemoteDownloader(&listener);
    const std::string path = dir.file("a.zip");
    downloader->StartDownload(server.url("/a.zip").c_str(), path.c_str());
    downloader->StartDownload(server.url("/a.zip").c_str(), path.c_str());
    EXPECT_EQ(listener.outcome(), "failed:fail");  // the refused start, at once
    downloader->release();
    // Waits by hand because outcome() would return the refusal again. The lock is held from here
    // to the end of the test, so calls[1] is read under it, and the refused start must not have
    // disturbed the running transfer.
    std::unique_lock<std::mutex> lock(listener.mutex);
    ASSERT_TRUE(listener.told.wait_for(lock, std::chrono::seconds(30), [&] { return listener.calls.size() == 2; }));
    EXPECT_EQ(listener.calls[1], "completed:success");
}
