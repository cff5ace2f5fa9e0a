/*
 * Checks Thread, Mutex and msleep by running small objects whose Run method is bound through
 * ThreadArgImpl. Start(true) runs the work detached, on a thread that may be kept for later work,
 * and Start(false) makes it joinable. Atomic flags hold a work in place until the test releases
 * it, so the test can look at threads known to be running. The bound objects must outlive their
 * works, which is why tests wait for the work to end before leaving.
 */
#include "DNMEngine/jsonrpc/Mutex.h"
#include "DNMEngine/jsonrpc/Thread.h"

#include <gtest/gtest.h>

#include <pthread.h>

#include <functional>

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <vector>

using namespace System;

namespace {

struct Worker {
    std::atomic<bool> release{false};
    std::atomic<bool> done{false};
    // Not atomic: it is written before `done` is set, so a thread that sees `done` also sees the
    // value.
    int value = 0;

    void* Run(void* arg) {
        while (!release.load()) msleep(1);
        value = *static_cast<int*>(arg);
        done = true;
        // Hands out the address of a member, so the Worker must outlive whoever uses the result.
        return &value;
    }
};

} // namespace

TEST(Thread, DetachedStartThenJoinReturnsAtOnce) {
    Worker w;
    int arg = 7;
    Thread t(new ThreadArgImpl<Worker>(&w, &Worker::Run, &arg));
    ASSERT_TRUE(t.Start(true));
    // A marker that is compared but never dereferenced: a refused Join must leave the caller's
    // slot as it was.
    void* slot = reinterpret_cast<void*>(0x1);
    EXPECT_FALSE(t.Join(&slot));
    EXPECT_EQ(slot, reinterpret_cast<void*>(0x1));
    EXPECT_FALSE(w.done.load());  // still running
    w.release = true;
    while (!w.done.load()) msleep(1);
    // The worker is past its work; give it a moment to leave the entry point
    // before the Thread object (and the binding) goes.
    msleep(20);
}

TEST(Thread, JoinableStartThenJoinWaitsAndStoresTheResult) {
    Worker w;
    int arg = 42;
    Thread t(new ThreadArgImpl<Worker>(&w, &Worker::Run, &arg));
    ASSERT_TRUE(t.Start(false));
    // Must come before Join, which would otherwise wait forever for a work that is still being
    // held.
    w.release = true;
    void* slot = nullptr;
    EXPECT_TRUE(t.Join(&slot));
    EXPECT_EQ(slot, &w.value);
    EXPECT_EQ(w.value, 42);
}

namespace {

// Records the thread each work runs on, and holds every work until let go.
struct Recorder {
    std::mutex mutex;
    std::vector<pthread_t> threads;
    std::atomic<int> running{0};
    std::atomic<int> finished{0};
    // Starts true so that works run straight through; the second half of the test sets it to false
    // to pile them up.
    std::atomic<bool> letGo{true};
    void* Run(void*) {
        {
            std::lock_guard<std::mutex> lock(mutex);
            threads.push_back(pthread_self());
        }
        running.fetch_add(1);
        while (!letGo.load()) msleep(1);
        running.fetch_sub(1);
        // Counted last, so once `finished` reaches a number, that many thread ids are already
        // recorded and the test can read the vector without the lock.
        finished.fetch_add(1);
        return nullptr;
    }
};

// Polls for about 20 seconds at least before giving up, and asks once more at the end so that a
// success during the last sleep still counts.
bool waitFor(const std::function<bool()>& done) {
    for (int i = 0; i < 20000 && !done(); ++i) msleep(1);
    return done();
}

} // namespace

// Detached works one after another reuse a kept thread; works at the same
// time each have a thread of their own, more of them than are ever kept.
TEST(Thread, DetachedWorksReuseKeptThreadsButNeverShareOne) {
    Recorder r;
    for (int i = 0; i < 5; ++i) {
        Thread t(new ThreadArgImpl<Recorder>(&r, &Recorder::Run, nullptr));
        ASSERT_TRUE(t.Start(true));
        ASSERT_TRUE(waitFor([&] { return r.finished.load() == i + 1; }));
        msleep(5);  // the thread leaves the work and waits for the next
    }
    std::set<pthread_t> sequential(r.threads.begin(), r.threads.end());
    // One reuse is enough. Demanding a single thread would fail whenever a thread had not yet gone
    // back to waiting when the next work started.
    EXPECT_LT(sequential.size(), 5u) << "no thread was kept";

    r.threads.clear();
    r.letGo = false;
    const int at_once = Thread::kKeptThreads + 8;
    std::vector<Thread*> works;
    for (int i = 0; i < at_once; ++i) {
        works.push_back(new Thread(new ThreadArgImpl<Recorder>(&r, &Recorder::Run, nullptr)));
        ASSERT_TRUE(works.back()->Start(true));
    }
    // Each work stays in Run until letGo, so this count is reached only if none is queued behind
    // another.
    EXPECT_TRUE(waitFor([&] { return r.running.load() == at_once; })) << r.running.load() << " ran at once";
    r.letGo = true;
    // The counter was not reset, so the five earlier works are included.
    ASSERT_TRUE(waitFor([&] { return r.finished.load() == 5 + at_once; }));
    std::set<pthread_t> concurrent(r.threads.begin(), r.threads.end());
    EXPECT_EQ(concurrent.size(), static_cast<std::size_t>(at_once));
    msleep(5);
    for (Thread* t : works) delete t;
}

TEST(Thread, StartWithoutBindingCreatesNothing) {
    Thread t(nullptr);
    EXPECT_FALSE(t.Start(true));
    EXPECT_FALSE(t.Join(nullptr));
    EXPECT_TRUE(t.Stop());
}

TEST(Thread, MsleepSleepsAtLeastTheTime) {
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(msleep(30), 0);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(30));
}

TEST(Mutex, GuardsSharedCounter) {
    struct Counter {
        Mutex m;
        long n = 0;
        void* Run(void*) {
            for (int i = 0; i < 20000; ++i) {
                ScopedLock lock(m);
                ++n;
            }
            return nullptr;
        }
    } c;
    std::vector<std::unique_ptr<Thread>> threads;
    for (int i = 0; i < 4; ++i) {
        threads.push_back(std::make_unique<Thread>(new ThreadArgImpl<Counter>(&c, &Counter::Run, nullptr)));
        ASSERT_TRUE(threads.back()->Start(false));
    }
    for (auto& t : threads) EXPECT_TRUE(t->Join(nullptr));
    // Four threads add 20,000 each; unguarded increments could be lost. After the joins the
    // counter can be read without the lock.
    EXPECT_EQ(c.n, 80000);
}
