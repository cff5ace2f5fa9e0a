#include "DNMEngine/jsonrpc/Mutex.h"
#include "DNMEngine/jsonrpc/Thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>

using namespace System;

namespace {

struct Worker {
    std::atomic<bool> release{false};
    std::atomic<bool> done{false};
    int value = 0;

    void* Run(void* arg) {
        while (!release.load()) msleep(1);
        value = *static_cast<int*>(arg);
        done = true;
        return &value;
    }
};

} // namespace

TEST(Thread, DetachedStartThenJoinReturnsAtOnce) {
    Worker w;
    int arg = 7;
    Thread t(new ThreadArgImpl<Worker>(&w, &Worker::Run, &arg));
    ASSERT_TRUE(t.Start(true));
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
    w.release = true;
    void* slot = nullptr;
    EXPECT_TRUE(t.Join(&slot));
    EXPECT_EQ(slot, &w.value);
    EXPECT_EQ(w.value, 42);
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
    EXPECT_EQ(c.n, 80000);
}
