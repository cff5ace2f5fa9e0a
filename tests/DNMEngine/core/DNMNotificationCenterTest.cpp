/*
 * Checks that notifications posted to the shared center are queued, then delivered by
 * ProcessFiredNotifications to the observers registered under their name. Listeners record what
 * reaches them, and a hook lets a test post, add or remove observers in the middle of a delivery.
 * All tests use the same center, so each one has its own notification names and the fixture
 * empties the queue afterwards. Two tests add threads, one for removal during a call and one for
 * posting during delivery.
 */
#include "DNMEngine/core/DNMNotificationCenter.h"
#include "DNMEngine/core/DNMString.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <thread>

using dunmere::DNMNotificationCenter;
using dunmere::DNMString;
using platform::Object;

namespace {

DNMNotificationCenter* center() {
    return DNMNotificationCenter::sharedNotificationCenter();
}

// Records what reaches it; removes itself when destroyed.
struct Listener : Object {
    std::vector<std::string> log;
    std::vector<Object*> received;
    // Optional hook that runs inside the delivery, with the listener itself and the data it
    // received.
    std::function<void(Listener*, Object*)> onEvent;
    std::string tag;

    explicit Listener(std::string t = "") : tag(std::move(t)) {}
    // Without this a listener on the stack would stay registered after its test and be called
    // through a dangling pointer.
    ~Listener() override { center()->removeObserver(this); }

    void handle(Object* data) {
        received.push_back(data);
        // Data that is null or not a string fails the cast and is logged as "<obj>", so tests that
        // post no text look at received instead.
        auto* s = dynamic_cast<platform::String*>(data);
        log.push_back(s ? s->getString() : "<obj>");
        // Runs last, so the event is already recorded when the hook changes registrations or posts
        // again.
        if (onEvent) onEvent(this, data);
    }
    // A second method with the same signature, used to tell which of two registrations took
    // effect.
    void other(Object*) { log.push_back("other"); }
};

// Counts its own destruction.
struct Probe : Object {
    explicit Probe(int* deaths) : deaths_(deaths) {}
    ~Probe() override { ++*deaths_; }
    // Points at a counter in the test, which must outlive the probe.
    int* deaths_;
};

class NotificationCenterTest : public ::testing::Test {
protected:
    // Posts left in the queue would otherwise carry over into the next test. The pool is a member,
    // so it is still alive while this runs.
    void TearDown() override { center()->ProcessFiredNotifications(); }
    platform::ScopedAutoreleasePool pool_;
};

// The registered object is what the observer receives when a post carries no data.
void listen(Listener& l, const std::string& name, Object* registered = nullptr) {
    center()->addObserver(&l, VQ_SEL_OBJECT(Listener::handle), name, registered);
}

} // namespace

TEST_F(NotificationCenterTest, PostingOnlyQueuesUntilTheNextDelivery) {
    Listener l;
    listen(l, "t.queue");
    center()->postNotification("t.queue", DNMString::createWithString("a"));
    EXPECT_TRUE(l.log.empty());
    center()->ProcessFiredNotifications();
    EXPECT_EQ(l.log, std::vector<std::string>{"a"});
}

TEST_F(NotificationCenterTest, PostsDuringDeliveryWaitForTheNextFrame) {
    Listener l;
    // The cast is unchecked, which holds because only strings are posted under this name. Posting
    // only on "first" keeps the chain from going on forever.
    l.onEvent = [](Listener*, Object* data) {
        if (static_cast<platform::String*>(data)->getString() == "first")
            center()->postNotification("t.chain", DNMString::createWithString("second"));
    };
    listen(l, "t.chain");
    center()->postNotification("t.chain", DNMString::createWithString("first"));
    center()->ProcessFiredNotifications();
    // The pass takes only what was queued when it began. If it also took posts made meanwhile, an
    // observer that posts to its own name could keep a frame from ending.
    EXPECT_EQ(l.log, std::vector<std::string>{"first"});
    center()->ProcessFiredNotifications();
    EXPECT_EQ(l.log, (std::vector<std::string>{"first", "second"}));
}

TEST_F(NotificationCenterTest, OrderIsPostingOrderAndEachNotificationReachesAllFirst) {
    std::vector<std::string> trace;
    Listener a("a"), b("b");
    for (Listener* l : {&a, &b}) {
        // Both listeners write to one shared trace, since their separate logs could not show how
        // the calls interleave.
        l->onEvent = [&trace](Listener* self, Object* data) {
            trace.push_back(self->tag + ":" + static_cast<platform::String*>(data)->getString());
        };
        listen(*l, "t.order");
    }
    center()->postNotification("t.order", DNMString::createWithString("1"));
    center()->postNotification("t.order", DNMString::createWithString("2"));
    center()->ProcessFiredNotifications();
    EXPECT_EQ(trace, (std::vector<std::string>{"a:1", "b:1", "a:2", "b:2"}));
}

TEST_F(NotificationCenterTest, NullDataGivesEachObserverItsRegisteredObject) {
    Listener a, b;
    Object marker;
    listen(a, "t.registered", &marker);
    listen(b, "t.registered");
    // With no data in the post, a receives its marker and b, registered without an object,
    // receives null.
    center()->postNotification("t.registered");
    DNMString* payload = DNMString::createWithString("p");
    // Data in the post takes precedence over the registered object, so both observers get the
    // payload here.
    center()->postNotification("t.registered", payload);
    center()->ProcessFiredNotifications();
    EXPECT_EQ(a.received, (std::vector<Object*>{&marker, payload}));
    EXPECT_EQ(b.received, (std::vector<Object*>{nullptr, payload}));
}

TEST_F(NotificationCenterTest, SecondRegistrationOfATargetIsIgnored) {
    Listener l;
    listen(l, "t.twice");
    // Target and name decide whether a registration is a duplicate, not the method: a different
    // selector is ignored as well, and "other" never shows up in the log.
    center()->addObserver(&l, VQ_SEL_OBJECT(Listener::other), "t.twice", nullptr);
    center()->postNotification("t.twice", DNMString::createWithString("x"));
    center()->ProcessFiredNotifications();
    EXPECT_EQ(l.log, std::vector<std::string>{"x"});
}

TEST_F(NotificationCenterTest, UnobservedNotificationIsDroppedAndItsDataReleased) {
    int deaths = 0;
    auto* data = new Probe(&deaths);
    center()->postNotification("t.nobody", data);
    // Gives up the test's own reference. The one taken by posting keeps the probe alive until the
    // delivery drops it, even though nobody observes the name.
    data->release();
    EXPECT_EQ(deaths, 0);  // the queue holds it
    center()->ProcessFiredNotifications();
    EXPECT_EQ(deaths, 1);
}

TEST_F(NotificationCenterTest, RemovalInsideCallbacksSkipsRemovedObservers) {
    Listener a("a"), b("b"), c("c");
    // Runs during the first delivery, before b has had its turn. b must be skipped for that same
    // notification, while c still gets both.
    a.onEvent = [&b](Listener* self, Object*) {
        center()->removeObserver(self, "t.remove");
        center()->removeObserver(&b, "t.remove");
    };
    // Registration order is call order; a has to come first for the removal of b to matter.
    for (Listener* l : {&a, &b, &c}) listen(*l, "t.remove");
    center()->postNotification("t.remove", DNMString::createWithString("1"));
    center()->postNotification("t.remove", DNMString::createWithString("2"));
    center()->ProcessFiredNotifications();
    EXPECT_EQ(a.log, std::vector<std::string>{"1"});
    EXPECT_TRUE(b.log.empty());
    EXPECT_EQ(c.log, (std::vector<std::string>{"1", "2"}));
}

TEST_F(NotificationCenterTest, ObserverAddedDuringDeliveryGetsOnlyTheNextNotification) {
    Listener a, late;
    // This runs again for "2" and tries to register late a second time; as a duplicate it is
    // ignored, so late gets that notification once.
    a.onEvent = [&late](Listener*, Object*) { listen(late, "t.late"); };
    listen(a, "t.late");
    center()->postNotification("t.late", DNMString::createWithString("1"));
    center()->ProcessFiredNotifications();
    EXPECT_TRUE(late.log.empty());
    center()->postNotification("t.late", DNMString::createWithString("2"));
    center()->ProcessFiredNotifications();
    EXPECT_EQ(late.log, std::vector<std::string>{"2"});
}

TEST_F(NotificationCenterTest, DestroyedObserverIsNeverCalled) {
    {
        Listener l;
        listen(l, "t.gone.1");
        listen(l, "t.gone.2");
        EXPECT_TRUE(center()->hasObserver(&l, "t.gone.1"));
    }  // removes itself from every name
    center()->postNotification("t.gone.1", DNMString::createWithString("x"));
    center()->postNotification("t.gone.2", DNMString::createWithString("x"));
    center()->ProcessFiredNotifications();  // would touch freed memory under ASan otherwise
}

// The timer pool is torn down on its worker while the GL thread may be
// calling it: once a removal on another thread returns, the target may go.
TEST_F(NotificationCenterTest, RemovalOnAnotherThreadWaitsForTheCallUnderWay) {
    std::mutex mutex;
    std::vector<std::string> order;
    // Called from both threads, so the shared order vector needs the lock.
    auto note = [&](const char* what) {
        std::lock_guard<std::mutex> lock(mutex);
        order.push_back(what);
    };
    // A handshake: called tells the remover that the callback has started, and removing tells the
    // callback that the removal is about to begin.
    std::atomic<bool> called{false}, removing{false};
    auto* busy = new Listener();  // removes itself when destroyed
    busy->onEvent = [&](Listener* self, Object*) {
        called = true;
        while (!removing) std::this_thread::yield();
        // Time for a removal that does not wait to return and free the listener.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        // Writes to the listener's own memory, which would already be freed if the removal had
        // returned early.
        self->log.push_back("still alive");
        note("call ended");
    };
    listen(*busy, "t.busy");
    center()->postNotification("t.busy");
    std::thread remover([&] {
        while (!called) std::this_thread::yield();
        // Must be set before the delete. The delete waits for the callback and the callback waits
        // for this flag, so the other order would deadlock.
        removing = true;
        // The destructor calls removeObserver, which blocks until the call under way has returned.
        delete busy;
        note("removed and freed");
    });
    center()->ProcessFiredNotifications();
    remover.join();
    EXPECT_EQ(order, (std::vector<std::string>{"call ended", "removed and freed"}));
}

TEST_F(NotificationCenterTest, RemovingTheLastObserverRemovesTheName) {
    Listener l;
    listen(l, "t.name");
    center()->removeObserver(&l, "t.name");
    EXPECT_FALSE(center()->hasObserver(&l, "t.name"));
    center()->removeObserver(&l, "t.name");  // not registered: nothing
    // The name must work again after its last observer has gone.
    listen(l, "t.name");
    center()->postNotification("t.name", DNMString::createWithString("again"));
    center()->ProcessFiredNotifications();
    EXPECT_EQ(l.log, std::vector<std::string>{"again"});
}

TEST_F(NotificationCenterTest, PostsFromManyThreadsAreAllDeliveredInPerThreadOrder) {
    // Thread and position are packed into one number, t * 2000 + i. A received 4007 came from
    // thread 2 as its post number 7.
    constexpr int kThreads = 8, kPerThread = 2000;
    std::vector<std::vector<int>> seen(kThreads);
    struct Counter : Object {
        std::vector<std::vector<int>>* seen;
        // Needs no lock on seen, because only the test's thread delivers.
        void handle(Object* data) {
            int v = static_cast<platform::String*>(data)->intValue();
            (*seen)[v / kPerThread].push_back(v % kPerThread);
        }
    } counter;
    counter.seen = &seen;
    center()->addObserver(&counter, VQ_SEL_OBJECT(Counter::handle), "t.threads", nullptr);

    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t] {
            // The pool may drain while strings are still queued; the reference held by the queue
            // keeps them alive.
            platform::ScopedAutoreleasePool pool;
            for (int i = 0; i < kPerThread; ++i)
                center()->postNotification("t.threads", DNMString::createWithInt(t * kPerThread + i));
        });
    // Deliver while the workers post, as the frame loop does; registration
    // from another thread at the same time is safe too.
    Listener bystander;
    // Uses a name nobody posts to, so it changes the registrations during delivery without
    // affecting the counts.
    std::thread registrar([&bystander] {
        for (int i = 0; i < 200; ++i) {
            listen(bystander, "t.threads.other");
            center()->removeObserver(&bystander, "t.threads.other");
        }
    });
    for (int i = 0; i < 50; ++i) center()->ProcessFiredNotifications();
    for (auto& th : threads) th.join();
    registrar.join();
    // The 50 passes may finish before the workers do. This pass, after every join, collects
    // whatever is left.
    center()->ProcessFiredNotifications();
    // Counter, unlike Listener, does not remove itself, so this must happen before it goes out of
    // scope.
    center()->removeObserver(&counter);

    for (int t = 0; t < kThreads; ++t) {
        // The size is asserted first so that the loop below cannot read past the end of a short
        // list.
        ASSERT_EQ(seen[t].size(), static_cast<std::size_t>(kPerThread)) << t;
        for (int i = 0; i < kPerThread; ++i) ASSERT_EQ(seen[t][i], i);
    }
}
