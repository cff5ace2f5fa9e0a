// The engine pieces that are called from any thread: the audio engine and
// the engine's notification centre.
#include "platform/AudioEngine.h"
#include "platform/NotificationCenter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>
#include <vector>

using namespace platform;
using State = AudioEngine::State;

namespace {

struct AudioFixture : ::testing::Test {
    // Both members refer to one process-wide engine, so whatever one test leaves playing or
    // recorded would reach the next.
    AudioEngine& audio = AudioEngine::shared();
    void SetUp() override {
        audio.end();
        // Cleared after end(), so the record starts empty whatever end() itself may add; the tests
        // below count and index calls from zero.
        audio.clearCalls();
    }
};

} // namespace

TEST_F(AudioFixture, MusicAndEffectsMoveThroughTheirStates) {
    audio.playBackgroundMusic("theme.mp3", true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.pauseBackgroundMusic();
    EXPECT_EQ(audio.musicState(), State::Paused);
    audio.resumeBackgroundMusic();
    EXPECT_EQ(audio.musicState(), State::Playing);
    audio.stopBackgroundMusic();
    audio.resumeBackgroundMusic();  // a stopped tune does not resume
    EXPECT_EQ(audio.musicState(), State::Stopped);
    // Stopping keeps the path, so the last tune can still be asked for.
    EXPECT_EQ(audio.musicPath(), "theme.mp3");

    unsigned a = audio.playEffect("a.mp3");
    unsigned b = audio.playEffect("b.mp3", true);
    // Zero is never a valid id here, and a second effect gets its own id even while the first is
    // still known to the engine.
    EXPECT_NE(a, 0u);
    EXPECT_NE(a, b);
    audio.pauseAllEffects();
    EXPECT_EQ(audio.effectState(a), State::Paused);
    // Resuming one effect after pausing all of them must touch only that id.
    audio.resumeEffect(b);
    EXPECT_EQ(audio.effectState(b), State::Playing);
    audio.stopEffect(a);
    audio.resumeAllEffects();  // stopped stays stopped
    EXPECT_EQ(audio.effectState(a), State::Stopped);
    audio.stopAllEffects();
    EXPECT_EQ(audio.effectState(b), State::Stopped);
    // An id the engine does not know gives None, which is distinct from Stopped: a stopped effect
    // is still remembered.
    EXPECT_EQ(audio.effectState(9999), State::None);
}

TEST_F(AudioFixture, VolumesClampAndEveryCallIsRecordedInOrder) {
    audio.setBackgroundMusicVolume(0.8f);
    audio.setEffectsVolume(1.5f);
    EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 0.8f);
    EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 1.0f);
    audio.setEffectsVolume(-1);
    // Clamping works at both ends: 1.5 was held to 1 and -1 is raised to 0.
    EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 0.0f);
    unsigned id = audio.playEffect("button.mp3");
    audio.stopEffect(id);

    auto calls = audio.calls();
    // Three volume changes, one play and one stop make five entries; the getters called in between
    // leave none. The indexes below rest on this count, so it is an ASSERT.
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[0].op, "setBackgroundMusicVolume");
    EXPECT_FLOAT_EQ(calls[0].value, 0.8f);
    EXPECT_FLOAT_EQ(calls[1].value, 1.5f);  // as asked, before clamping
    EXPECT_EQ(calls[3].op, "playEffect");
    EXPECT_EQ(calls[3].path, "button.mp3");
    EXPECT_EQ(calls[3].id, id);
    EXPECT_EQ(calls[4].op, "stopEffect");
    EXPECT_EQ(calls[4].id, id);
    // Given a name, calls() returns only the entries with that op.
    EXPECT_EQ(audio.calls("playEffect").size(), 1u);
}

TEST_F(AudioFixture, TheRecordKeepsTheMostRecentCalls) {
    // Five calls too many: e0 to e4 are pushed out, e5 becomes the oldest, and the newest is
    // numbered kMaxRecorded + 4 because counting starts at 0.
    for (std::size_t i = 0; i < AudioEngine::kMaxRecorded + 5; ++i) audio.playEffect("e" + std::to_string(i));
    auto calls = audio.calls();
    ASSERT_EQ(calls.size(), AudioEngine::kMaxRecorded);
    EXPECT_EQ(calls.front().path, "e5");
    EXPECT_EQ(calls.back().path, "e" + std::to_string(AudioEngine::kMaxRecorded + 4));
}

TEST_F(AudioFixture, ConcurrentCallersGetDistinctIds) {
    constexpr int kThreads = 8, kEach = 200;
    // Sized before the threads start, so each thread appends only to its own inner vector and the
    // test needs no lock of its own.
    std::vector<std::vector<unsigned>> ids(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i) {
                // The ids are gathered while other threads change volume and pause or resume
                // everything, so handing out an id competes with the calls that walk over all
                // effects.
                ids[t].push_back(audio.playEffect("x.mp3"));
                audio.setEffectsVolume(0.5f);
                audio.pauseAllEffects();
                audio.resumeAllEffects();
            }
        });
    for (auto& th : threads) th.join();
    std::set<unsigned> all;
    for (auto& v : ids) all.insert(v.begin(), v.end());
    // A set drops duplicates, so 8 * 200 = 1600 entries remain only if no id was given out twice.
    EXPECT_EQ(all.size(), std::size_t(kThreads * kEach));
    // This needs a record long enough to keep all 1600 plays among the other calls of the loop.
    // Check kMaxRecorded before raising kThreads or kEach.
    EXPECT_EQ(audio.calls("playEffect").size(), std::size_t(kThreads * kEach));
}

namespace {

struct Observer : Object {
    // The counter and both flags are atomic because callbacks run on the posting threads while
    // another thread waits on the count and sets the flag.
    std::atomic<int> calls{0};
    std::atomic<bool> removed{false};
    std::atomic<bool> calledAfterRemoval{false};
    Object* last = nullptr;
    void onEvent(Object* o) {
        // The flag is tested first, so a late delivery is noted for good and the test can look at
        // it after all threads have ended.
        if (removed) calledAfterRemoval = true;
        last = o;
        ++calls;
    }
};

// Removes another observer from within its own callback.
struct Remover : Object {
    Object* victim = nullptr;
    int calls = 0;
    void onEvent(Object*) {
        ++calls;
        // Runs while postNotification is still delivering, so the centre has to accept a removal
        // from inside a callback without deadlocking or losing its place.
        NotificationCenter::shared().removeObserver(victim, "tick");
    }
};

} // namespace

TEST(EngineNotifications, DeliveryFollowsNameAndRegisteredObject) {
    auto& nc = NotificationCenter::shared();
    // These live on the stack but are registered with a shared centre, so they must be removed
    // before the test returns.
    Observer any, onlyA;
    Object a, b;
    nc.addObserver(&any, VQ_SEL_OBJECT(Observer::onEvent), kEventComeToForeground, nullptr);
    nc.addObserver(&any, VQ_SEL_OBJECT(Observer::onEvent), kEventComeToForeground, nullptr);  // once only
    nc.addObserver(&onlyA, VQ_SEL_OBJECT(Observer::onEvent), kEventComeToForeground, &a);

    nc.postNotification(kEventComeToForeground);
    EXPECT_EQ(any.calls, 1);
    EXPECT_EQ(onlyA.calls, 1);  // no object posted: every observer of the name
    nc.postNotification(kEventComeToForeground, &b);
    // The observer registered with a null object hears posts for every object, while the one
    // registered for a stays at 1 when b is posted.
    EXPECT_EQ(any.calls, 2);
    EXPECT_EQ(any.last, &b);
    EXPECT_EQ(onlyA.calls, 1);  // another object
    nc.postNotification("event_other");
    EXPECT_EQ(any.calls, 2);

    nc.removeAllObservers(&any);
    // Removal by name alone also takes out a registration that was made for a particular object.
    nc.removeObserver(&onlyA, kEventComeToForeground);
    nc.postNotification(kEventComeToForeground);
    // The last post reaches nobody, so the sum stays at 2 + 1 = 3.
    EXPECT_EQ(any.calls + onlyA.calls, 3);
    EXPECT_EQ(nc.observerCount(), 0u);
}

TEST(EngineNotifications, AnObserverRemovedDuringDeliveryIsNotCalled) {
    auto& nc = NotificationCenter::shared();
    Remover remover;
    Observer victim;
    remover.victim = &victim;
    // The order matters: the remover is registered first and so is called first, while the victim
    // is still due in the same delivery.
    nc.addObserver(&remover, VQ_SEL_OBJECT(Remover::onEvent), "tick", nullptr);
    nc.addObserver(&victim, VQ_SEL_OBJECT(Observer::onEvent), "tick", nullptr);
    nc.postNotification("tick");
    EXPECT_EQ(remover.calls, 1);
    EXPECT_EQ(victim.calls, 0);
    // The victim has already been taken out by the callback, so only the remover is left to clean
    // up.
    nc.removeAllObservers(&remover);
}

TEST(EngineNotifications, ConcurrentPostsAndRemovalsAreSafe) {
    auto& nc = NotificationCenter::shared();
    constexpr int kObservers = 16;
    // Built at its final size and never grown: the centre is given the addresses of the elements,
    // and atomics cannot be moved.
    std::vector<Observer> observers(kObservers);
    for (auto& o : observers) nc.addObserver(&o, VQ_SEL_OBJECT(Observer::onEvent), "busy", nullptr);
    std::atomic<bool> stop{false};
    std::vector<std::thread> posters;
    for (int t = 0; t < 4; ++t)
        posters.emplace_back([&] {
            while (!stop) nc.postNotification("busy");
        });
    std::thread remover([&] {
        // Waits until each observer has been called at least once, so every removal happens while
        // the posters are really delivering.
        for (auto& o : observers) {
            while (o.calls == 0) std::this_thread::yield();
            nc.removeAllObservers(&o);
            // Set only once removeAllObservers has returned. The test thus demands that no
            // callback begins after that return, even from a post already under way on another
            // thread.
            o.removed = true;  // from here on it must never be called
        }
    });
    // The remover is joined before stop is set, since it waits for deliveries that only running
    // posters can make. Stopping first could leave it waiting for ever.
    remover.join();
    stop = true;
    for (auto& th : posters) th.join();
    for (auto& o : observers) EXPECT_FALSE(o.calledAfterRemoval);
    EXPECT_EQ(nc.observerCount(), 0u);
}
