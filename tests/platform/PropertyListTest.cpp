// The property-list reader: the tree it builds, what it refuses, and many
// threads reading at once.
#include "platform/Array.h"
#include "platform/Dictionary.h"
#include "platform/PropertyList.h"
#include "platform/String.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

using platform::Dictionary;
using platform::PropertyList;

namespace {

// The caller owns the returned dictionary and must release it; null means the text was refused.
Dictionary* read(const std::string& xml) { return PropertyList::dictionaryWithContentsOfData(xml.data(), xml.size()); }

std::string plist(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" + body + "</dict></plist>";
}

// Gives "(none)" both for a missing key and for a value that is not a String, such as a nested
// dictionary.
std::string text(const Dictionary* d, const std::string& key) {
    auto* s = dynamic_cast<platform::String*>(d->objectForKey(key));
    return s ? s->getString() : "(none)";
}

} // namespace

TEST(PropertyList, LeafValuesBecomeEngineStringsOfTheirText) {
    struct Case {
        const char* element;
        const char* expected;
    } cases[] = {
        {"<string>CoinFallAnimation</string>", "CoinFallAnimation"},
        {"<real>-10</real>", "-10"},
        {"<integer>99999999999</integer>", "99999999999"},  // text kept, whatever the reading
        {"<string>007</string>", "007"},                    // text that looks like a number stays text
        {"<string>a &amp; b</string>", "a & b"},
        {"<string></string>", ""},
        {"<true/>", "1"},
        {"<false/>", "0"},
        {"<date>2026-12-29T06:00:00Z</date>", "2026-12-29T06:00:00Z"},
    };
    // The element's type is not kept: every leaf arrives as a String, with true and false as "1"
    // and "0".
    for (const Case& c : cases) {
        Dictionary* d = read(plist(std::string("<key>k</key>") + c.element));
        ASSERT_NE(d, nullptr) << c.element;
        EXPECT_EQ(text(d, "k"), c.expected) << c.element;
        // One reference, held by the caller and by no pool, so the release below frees the tree.
        EXPECT_EQ(d->retainCount(), 1u);
        d->release();
    }
}

TEST(PropertyList, NestsDictsAndArraysAndKeepsEveryKey) {
    Dictionary* d = read(plist("<key>maxParticles</key><integer>60</integer>"
                               "<key>maxParticlesX</key><real>1.5</real>"
                               "<key>inner</key><dict><key>a</key><string>x</string></dict>"
                               "<key>list</key><array><string>1</string><dict/><real>2</real></array>"
                               "<key>maxParticles</key><integer>70</integer>"));  // a repeated key: the last wins
    ASSERT_NE(d, nullptr);
    // Five keys are written but maxParticles appears twice, which leaves four. maxParticlesX must
    // stay separate although it begins with the same letters.
    EXPECT_EQ(d->count(), 4u);
    EXPECT_EQ(text(d, "maxParticles"), "70");
    EXPECT_EQ(text(d, "maxParticlesX"), "1.5");
    // Borrowed from the tree: inner and list are not released here and are not to be used after d
    // is.
    auto* inner = dynamic_cast<Dictionary*>(d->objectForKey("inner"));
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(text(inner, "a"), "x");
    auto* list = dynamic_cast<platform::Array*>(d->objectForKey("list"));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 3u);
    // The empty dict still takes its slot, so the real that follows it is at index 2.
    EXPECT_NE(dynamic_cast<Dictionary*>(list->objectAtIndex(1)), nullptr);
    EXPECT_EQ(static_cast<platform::String*>(list->objectAtIndex(2))->getString(), "2");
    d->release();
}

TEST(PropertyList, ValuesWithoutKeysAreSkipped) {
    // "orphan" comes before any key. The key "a" is used up by "1", so "second" has no key left
    // and is dropped instead of overwriting it.
    Dictionary* d = read(plist("<string>orphan</string><key>a</key><string>1</string><string>second</string>"));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->count(), 1u);
    EXPECT_EQ(text(d, "a"), "1");
    d->release();
}

TEST(PropertyList, RefusesWhatIsNoPropertyList) {
    const char* cases[] = {
        "",
        "<plist><dict><key>a</key><string>1</string></plist>",  // not well-formed
        "<plist><array><string>1</string></array></plist>",     // no dict at the root
        "<plist/>",
        "not xml at all",
    };
    for (const char* c : cases) {
        Dictionary* d = read(c);
        EXPECT_EQ(d, nullptr) << c;
        // Does nothing for the expected null, and frees the tree if a case is accepted by mistake.
        platform::safeRelease(d);
    }
    EXPECT_EQ(PropertyList::dictionaryWithContentsOfFile("/nonexistent/folder/x.plist"), nullptr);
}

TEST(PropertyList, ReadsAFileAndThePackage) {
    vqtest::TempDir dir;
    vqtest::writeFile(dir.file("p.plist"), plist("<key>speed</key><real>30</real>"));
    Dictionary* d = PropertyList::dictionaryWithContentsOfFile(dir.file("p.plist"));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(text(d, "speed"), "30");
    d->release();
    // A bare file name, unlike the full path above, is looked up in the package. The 60 below
    // comes from that asset, so editing the asset can break this test.
    Dictionary* coins = PropertyList::dictionaryWithContentsOfFile("CoinRain.plist");
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(text(coins, "maxParticles"), "60");
    coins->release();
}

TEST(PropertyList, ManyThreadsReadAtOnce) {
    vqtest::TempDir dir;
    std::string body;
    // Keys k0 to k199, each with its own number as value; the workers check the count and the last
    // key to see that the whole file was read.
    for (int i = 0; i < 200; ++i) body += "<key>k" + std::to_string(i) + "</key><real>" + std::to_string(i) + "</real>";
    vqtest::writeFile(dir.file("big.plist"), plist(body));
    std::atomic<int> good{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            // The threads use what this function owns by reference, which holds because they are
            // joined before it returns.
            for (int i = 0; i < 20; ++i) {
                // A pool for each round, so that anything autoreleased while reading is freed
                // before the next.
                platform::ScopedAutoreleasePool pool;
                Dictionary* d = PropertyList::dictionaryWithContentsOfFile(dir.file("big.plist"));
                // Workers count successes instead of asserting. The null test comes first because
                // a failed read has no count to ask for.
                if (d && d->count() == 200 && text(d, "k199") == "199") ++good;
                platform::safeRelease(d);
            }
        });
    for (std::thread& t : threads) t.join();
    // 4 threads with 20 reads each.
    EXPECT_EQ(good.load(), 80);
}
