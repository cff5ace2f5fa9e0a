// The store's lock, without a Java side (so writes fail and report it).
#include "DNMEngine/core/DNMUserDefaults.h"

#include "platform/Dictionary.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using dunmere::DNMUserDefaults;

TEST(UserDefaultsThreads, ConcurrentSetsGetsAndWritesStayConsistent) {
    testing::internal::CaptureStderr();  // every failed write is logged
    auto* d = new DNMUserDefaults();
    EXPECT_TRUE(d->synchronize());  // handed to the writer,
    EXPECT_FALSE(d->flush());       // but nobody saves the file
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([d, t] {
            platform::ScopedAutoreleasePool pool;
            for (int i = 0; i < 500; ++i) {
                std::string key = "t" + std::to_string(t) + "k" + std::to_string(i % 10);
                d->setInt(i, key);
                d->setString("text " + std::to_string(i), "shared");
                EXPECT_EQ(d->getInt(key), i);
                d->getString("shared");
                if (i % 50 == 0) d->synchronize();
            }
        });
    }
    for (auto& th : threads) th.join();
    for (int t = 0; t < 4; ++t) EXPECT_EQ(d->getInt("t" + std::to_string(t) + "k9"), 499);
    d->release();
    testing::internal::GetCapturedStderr();
}

namespace {

// A stored record that tells when it is freed.
struct Watched : platform::Dictionary {
    explicit Watched(bool* gone) : gone_(gone) {}
    ~Watched() override { *gone_ = true; }
    bool* gone_;
};

} // namespace

TEST(UserDefaultsThreads, AGotObjectOutlivesItsReplacementOnAnotherThread) {
    testing::internal::CaptureStderr();
    auto* d = new DNMUserDefaults();
    bool gone = false;
    auto* record = new Watched(&gone);
    d->setObject(record, "record");
    record->release();
    {
        platform::ScopedAutoreleasePool pool;
        EXPECT_EQ(d->getObject("record"), record);
        std::thread([d] { d->setInt(1, "record"); }).join();
        EXPECT_FALSE(gone);  // the caller may still read it
        EXPECT_EQ(record->count(), 0u);
    }
    EXPECT_TRUE(gone);
    EXPECT_TRUE(d->haveInt("record"));
    d->release();
    testing::internal::GetCapturedStderr();
}
