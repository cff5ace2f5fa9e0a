/*
 * Checks reference counting and the containers built on it. Probe objects count their own
 * destruction, so a test can tell when the last reference went, whether that was through release,
 * an autorelease pool, an Array or a Dictionary. New objects start with one reference owned by
 * their creator; containers add their own, and a pool gives back the one handed to it when it
 * drains. The dictionary is also compared with a plain vector of keys while it grows and shrinks.
 */
#include "platform/Array.h"
#include "platform/Dictionary.h"
#include "platform/Number.h"
#include "platform/String.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <thread>

using namespace platform;

namespace {

// Counts its own destruction.
struct Probe : Object {
    // The counter is borrowed and must outlive the object, which is why the tests declare it
    // before any pool or container.
    explicit Probe(int* deaths) : deaths_(deaths) {}
    ~Probe() override { ++*deaths_; }
    int* deaths_;
};

} // namespace

TEST(ObjectModel, ReleaseAtZeroDeletes) {
    int deaths = 0;
    auto* p = new Probe(&deaths);
    p->retain();
    EXPECT_EQ(p->retainCount(), 2u);
    p->release();
    EXPECT_EQ(deaths, 0);
    p->release();
    EXPECT_EQ(deaths, 1);
}

TEST(ObjectModel, ScopedPoolReleasesAtScopeEnd) {
    int deaths = 0;
    {
        ScopedAutoreleasePool pool;
        (new Probe(&deaths))->autorelease();
        auto* kept = new Probe(&deaths);
        kept->autorelease();
        // The count is now 2: the creation reference, which the pool will give back, and this one.
        kept->retain();
        EXPECT_EQ(deaths, 0);
        // leaves scope: the pool releases both; `kept` survives with our retain
        {
            // While it is open this is the current pool, so the next probe lands here and dies at
            // the inner brace, ahead of the two in the outer pool.
            ScopedAutoreleasePool inner;
            (new Probe(&deaths))->autorelease();
        }
        EXPECT_EQ(deaths, 1);  // the inner pool's object
        kept->release();       // still in the outer pool: count 1 after this
        EXPECT_EQ(deaths, 1);
    }
    EXPECT_EQ(deaths, 3);
}

TEST(ObjectModel, ThreadPoolIsDrainedOnDemandAndAtThreadEnd) {
    int deaths = 0;
    // Clears whatever earlier code left on this thread, so that the size of 1 below is exact.
    AutoreleasePool::threadPool().drain();
    (new Probe(&deaths))->autorelease();
    EXPECT_EQ(AutoreleasePool::current().size(), 1u);
    AutoreleasePool::threadPool().drain();
    EXPECT_EQ(deaths, 1);

    int workerDeaths = 0;
    // The worker never drains anything itself; the end of its thread does, and join makes the
    // count visible here.
    std::thread([&] { (new Probe(&workerDeaths))->autorelease(); }).join();
    EXPECT_EQ(workerDeaths, 1);
}

TEST(ObjectModel, DrainReleasesObjectsAutoreleasedByDestructors) {
    struct Chain : Object {
        explicit Chain(int* d) : d_(d) {}
        ~Chain() override {
            ++*d_;
            (new Probe(d_))->autorelease();
        }
        int* d_;
    };
    int deaths = 0;
    {
        ScopedAutoreleasePool pool;
        (new Chain(&deaths))->autorelease();
    }
    EXPECT_EQ(deaths, 2);
}

// A destructor that drains the pool it is drained from (and adds to it, so
// that the pool's storage grows under the drain) releases nothing twice.
TEST(ObjectModel, DrainFromADestructorReleasesEachObjectOnce) {
    struct Drainer : Object {
        explicit Drainer(int* d) : d_(d) {}
        ~Drainer() override {
            ++*d_;
            for (int i = 0; i < 3; ++i) (new Probe(d_))->autorelease();
            // Starts a second drain while the outer one is still inside this object's release. An
            // entry that stayed in the pool during its own release would be released again here.
            AutoreleasePool::current().drain();
        }
        int* d_;
    };
    int deaths = 0;
    {
        ScopedAutoreleasePool pool;
        for (int i = 0; i < 500; ++i) (new Drainer(&deaths))->autorelease();
        AutoreleasePool::current().drain();
        // Each Drainer counts itself and its three probes: 500 * 4 = 2000.
        EXPECT_EQ(deaths, 2000);
        EXPECT_EQ(AutoreleasePool::current().size(), 0u);
        (new Drainer(&deaths))->autorelease();  // the pool works on after it
    }
    // One more Drainer with its three probes, released when the scope ends.
    EXPECT_EQ(deaths, 2004);
}

TEST(StringObject, Readings) {
    struct Case {
        const char* text;
        int i;
        double d;
        bool b;
    };
    // Numbers are read from the front as far as they go, so "12abc" gives 12 and "true" gives 0.
    // The boolean follows the text, not the number: empty, "0" and "false" are false, yet "0.0" is
    // true although its value is 0.
    const Case cases[] = {
        {"", 0, 0, false},         {"0", 0, 0, false},      {"false", 0, 0, false},
        {"1", 1, 1, true},         {"-5", -5, -5, true},    {"12abc", 12, 12, true},
        {"2.500000", 2, 2.5, true}, {"true", 0, 0, true},   {"0.0", 0, 0, true},
        {" 7", 7, 7, true},
    };
    for (const auto& c : cases) {
        String s(c.text);
        EXPECT_EQ(s.intValue(), c.i) << c.text;
        EXPECT_DOUBLE_EQ(s.doubleValue(), c.d) << c.text;
        EXPECT_FLOAT_EQ(s.floatValue(), static_cast<float>(c.d)) << c.text;
        EXPECT_EQ(s.boolValue(), c.b) << c.text;
    }
    // unsigned reading goes through atoi as well
    EXPECT_EQ(String("42").uintValue(), 42u);
}

TEST(StringObject, EqualityAndCopy) {
    // These live on the stack, so they must never be released down to zero, which would delete
    // them.
    String a("x"), b("x"), c("y");
    EXPECT_TRUE(a.isEqual(&b));
    EXPECT_FALSE(a.isEqual(&c));
    Number n(1);
    EXPECT_FALSE(a.isEqual(&n));
    Object* copy = a.copy();
    EXPECT_TRUE(copy->isEqual(&a));
    EXPECT_EQ(copy->retainCount(), 1u);
    copy->release();
}

TEST(ArrayObject, RetainsWhatItHolds) {
    int deaths = 0;
    auto* p = new Probe(&deaths);
    {
        Array a;
        a.addObject(p);
        a.addObject(p);
        // One reference from the creator and two from the array, which keeps duplicates as
        // separate entries.
        EXPECT_EQ(p->retainCount(), 3u);
        a.removeObject(p);  // the first only
        EXPECT_EQ(a.count(), 1u);
        EXPECT_EQ(p->retainCount(), 2u);
    }
    EXPECT_EQ(p->retainCount(), 1u);
    p->release();
    EXPECT_EQ(deaths, 1);
}

TEST(ArrayObject, InsertRemoveAndBounds) {
    ScopedAutoreleasePool pool;
    Array a;
    auto* x = String::create("x");
    auto* y = String::create("y");
    auto* z = String::create("z");
    a.addObject(x);
    a.insertObject(y, 0);
    // The array goes from x to y, x and then y, x, z; index 99 is not an error.
    a.insertObject(z, 99);  // past the end appends
    ASSERT_EQ(a.count(), 3u);
    EXPECT_EQ(a.objectAtIndex(0), y);
    EXPECT_EQ(a.objectAtIndex(1), x);
    EXPECT_EQ(a.objectAtIndex(2), z);
    EXPECT_EQ(a.objectAtIndex(3), nullptr);
    EXPECT_EQ(a.indexOfObject(z), 2);
    EXPECT_EQ(a.indexOfObject(nullptr), -1);
    a.removeObjectAtIndex(7);  // out of range: nothing
    a.removeObjectAtIndex(1);
    EXPECT_FALSE(a.containsObject(x));
    // The array gave up its reference to x above, but the pool still holds one, so x is alive to
    // be put back. The array goes from y, z to x, z.
    a.replaceObjectAtIndex(0, x);
    EXPECT_EQ(a.objectAtIndex(0), x);
    a.addObject(nullptr);  // refused
    EXPECT_EQ(a.count(), 2u);
}

TEST(DictionaryObject, IterationIsInsertionOrder) {
    ScopedAutoreleasePool pool;
    Dictionary d;
    d.setObject(String::create("1"), "b");
    d.setObject(String::create("2"), "a");
    d.setObject(String::create("3"), "c");
    d.setObject(String::create("4"), "a");  // replaced in place
    // Leaves a, c. Setting "b" again therefore appends it, whereas the second "a" kept its old
    // place.
    d.removeObjectForKey("b");
    d.setObject(String::create("5"), "b");  // goes to the end
    std::vector<std::string> keys, values;
    for (const auto& [k, v] : d) {
        keys.push_back(k);
        values.push_back(static_cast<String*>(v)->getString());
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"a", "c", "b"}));
    EXPECT_EQ(values, (std::vector<std::string>{"4", "3", "5"}));
    EXPECT_EQ(d.allKeys(), keys);
    EXPECT_EQ(static_cast<String*>(d.objectForKey("c"))->getString(), "3");
    EXPECT_EQ(d.objectForKey("zz"), nullptr);
}

// Lookups agree with a plain model whatever the size: small dictionaries are
// searched in order, larger ones through an index made and dropped on the way.
TEST(DictionaryObject, LookupsHoldAcrossEverySize) {
    ScopedAutoreleasePool pool;
    Dictionary d;
    // Far below the 40 keys to come, so growth past the reserved size is covered too.
    d.reserve(3);
    std::vector<std::string> model;  // keys in order
    auto check = [&](const char* step) {
        // ASSERT leaves the lambda, not the test, so later steps still run after a mismatch.
        ASSERT_EQ(d.allKeys(), model) << step;
        for (std::size_t i = 0; i < model.size(); ++i) {
            // A missing key and a value of another type both end up null here.
            auto* v = dynamic_cast<String*>(d.objectForKey(model[i]));
            ASSERT_NE(v, nullptr) << step << " " << model[i];
            EXPECT_EQ(v->getString(), "v" + model[i]) << step;
        }
        EXPECT_EQ(d.objectForKey("k"), nullptr) << step;  // a prefix of every key
        EXPECT_EQ(d.objectForKey("k1x"), nullptr) << step;
    };
    for (int i = 0; i < 40; ++i) {
        std::string key = "k" + std::to_string(i);
        d.setObject(String::create("v" + key), key);
        model.push_back(key);
        check("grow");
    }
    // Removes 39, 36 and so on down to 0, which is 14 keys and leaves 26.
    for (int i = 39; i >= 0; i -= 3) {  // shrinks through the index's threshold
        std::string key = "k" + std::to_string(i);
        d.removeObjectForKey(key);
        model.erase(std::find(model.begin(), model.end(), key));
        check("shrink");
    }
    // Ten of these keys, 0 to 27 in steps of 3, were removed and go to the end; the other twenty
    // are replaced where they stand.
    for (int i = 0; i < 30; ++i) {
        std::string key = "k" + std::to_string(i);
        d.setObject(String::create("v" + key), key);  // replaced in place or appended
        if (std::find(model.begin(), model.end(), key) == model.end()) model.push_back(key);
        check("refill");
    }
    while (!model.empty()) {
        // The dictionary goes first, because erase destroys the string that front() refers to.
        // Taking the front key moves every remaining one up a place.
        d.removeObjectForKey(model.front());
        model.erase(model.begin());
        check("empty");
    }
}

TEST(DictionaryObject, ReleasesReplacedAndRemovedValues) {
    int deaths = 0;
    {
        Dictionary d;
        auto* p = new Probe(&deaths);
        d.setObject(p, "k");
        p->release();
        // The dictionary holds the sole reference. Releasing the old value before retaining the
        // new one would destroy the object being stored.
        d.setObject(p, "k");  // same object again: still alive
        EXPECT_EQ(deaths, 0);
        auto* q = new Probe(&deaths);
        d.setObject(q, "k");
        q->release();
        EXPECT_EQ(deaths, 1);
        d.setObject(nullptr, "k");  // null removes
        EXPECT_EQ(deaths, 2);
        EXPECT_TRUE(d.empty());
        d.setObject(new Probe(&deaths), "owned");
        // Gives back the creation reference, so the third death comes from the dictionary's
        // destructor.
        d.objectForKey("owned")->release();  // the dictionary's reference is now the only one
    }
    EXPECT_EQ(deaths, 3);
}

TEST(ObjectModel, RetainReleaseAcrossThreads) {
    auto* s = new String("shared");
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([s] {
            // Retains and releases are balanced and the creation reference is still held, so the
            // count cannot reach zero here. Updates that were not atomic could get lost and leave
            // a final count other than 1.
            for (int i = 0; i < 10000; ++i) {
                s->retain();
                s->release();
            }
        });
    for (auto& t : threads) t.join();
    EXPECT_EQ(s->retainCount(), 1u);
    s->release();
}
