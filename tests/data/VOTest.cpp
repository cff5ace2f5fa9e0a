/*
 * Checks how the value objects read and keep their parameters. Each object holds a dictionary of
 * typed strings, and its getters convert the string found under a fixed key each time they are
 * called. Most tests build a source dictionary with the small helpers below, hand it to fromObj
 * and then read the getters; others go through JSON text, setValue or the dictionary itself. The
 * objects are made with a bare new and not released, because an autorelease pool must be open
 * around them and lets them go when it drains. The last test counts destructions to hold that
 * ownership rule.
 */
#include "data/CoinPackageVO.h"
#include "data/GameCategoryVO.h"
#include "data/PayTableVO.h"
#include "data/UserSegmentationVO.h"
#include "DNMEngine/core/DNMString.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

using dunmere::DNMString;
using namespace ostrelune;

namespace {

// A row as the JSON converter makes it: typed strings under text keys.
platform::Dictionary* row(std::initializer_list<std::pair<const char*, DNMString*>> entries) {
    // Entries go in as written, and the dictionary keeps that order: the merge test below compares
    // allKeys() with the order of its rows.
    auto* d = platform::Dictionary::create();
    for (const auto& [key, value] : entries) d->setObject(value, key);
    return d;
}

// The type matters as well as the text: real(4.99) holds "4.990000", while integer(1000) holds
// "1000", so a getter may meet a number in another form than its own.
DNMString* text(const char* s) { return DNMString::createWithString(s); }
DNMString* integer(int n) { return DNMString::createWithInt(n); }
DNMString* real(double d) { return DNMString::createWithDouble(d); }
DNMString* flag(bool b) { return DNMString::createWithBool(b); }

// Counts its destruction.
struct ProbeVO : VO {
    // The counter belongs to the test and must outlive the probe, since the destructor writes
    // through this pointer.
    explicit ProbeVO(int* deaths) : deaths_(deaths) {}
    ~ProbeVO() override { ++*deaths_; }
    int* deaths_;
};

class VOTest : public ::testing::Test {
protected:
    // Lives as long as the fixture, so objects made in a test body stay valid to its end and are
    // let go afterwards.
    platform::ScopedAutoreleasePool pool_;
};

} // namespace

TEST_F(VOTest, CoinPackageGetters) {
    auto* pack = new CoinPackageVO();
    pack->fromObj(row({{"id", text("coinpack1")}, {"value", integer(1000)}, {"dollarValue", real(4.99)},
                       {"title", text("Pile of Coins")}, {"bonus", integer(20)}}));
    EXPECT_EQ(pack->getId(), "coinpack1");
    EXPECT_EQ(pack->getValue(), 1000);
    // The text comes from a double and is read as a float, hence the comparison within rounding.
    EXPECT_FLOAT_EQ(pack->getDollarValue(), 4.99f);
    EXPECT_EQ(pack->getTitle(), "Pile of Coins");
    EXPECT_EQ(pack->getBonusValue(), 20);
}

TEST_F(VOTest, ConversionsOfTheText) {
    auto* pack = new CoinPackageVO();
    pack->fromObj(row({{"value", real(4.99)}, {"bonus", flag(true)}, {"dollarValue", integer(3)}}));
    EXPECT_EQ(pack->getValue(), 4);  // the leading integer of "4.990000"
    EXPECT_EQ(pack->getBonusValue(), 1);
    EXPECT_FLOAT_EQ(pack->getDollarValue(), 3.0f);
    // Replaces two values and adds the title; empty text reads as 0 for a number and as "" for a
    // string.
    pack->fromObj(row({{"bonus", flag(false)}, {"value", text("")}, {"title", text("")}}));
    EXPECT_EQ(pack->getBonusValue(), 0);
    EXPECT_EQ(pack->getValue(), 0);
    EXPECT_EQ(pack->getTitle(), "");
}

TEST_F(VOTest, AbsentKeysAndNonScalarsReadAsNothing) {
    auto* pack = new CoinPackageVO();
    // Puts a dictionary where a string is expected: the getter must check the type and answer 0.
    pack->getParams()->setObject(platform::Dictionary::create(), "value");
    EXPECT_EQ(pack->getValue(), 0);
    EXPECT_EQ(pack->getId(), "");
    EXPECT_FLOAT_EQ(pack->getDollarValue(), 0.0f);
}

TEST_F(VOTest, FromObjMergesAndSharesTheValues) {
    auto* category = new GameCategoryVO();
    DNMString* id = text("jacksorbetter");
    category->fromObj(row({{"id", id}, {"roomPrefix", text("jb_")}, {"anteAmount", integer(10)}}));
    EXPECT_EQ(category->getParams()->objectForKey("id"), id);  // shared, not copied
    // anteAmount goes from 10 to 25 but keeps its third place among the keys, and id and
    // roomPrefix, absent from this row, stay.
    category->fromObj(row({{"anteAmount", integer(25)}, {"xpAwardedPerRound", integer(3)}}));
    EXPECT_EQ(category->getId(), "jacksorbetter");
    EXPECT_EQ(category->getRoomPrefix(), "jb_");
    EXPECT_EQ(category->getAnteAmount(), 25);
    EXPECT_EQ(category->getXpAwardedPerRound(), 3);
    EXPECT_EQ(category->getParams()->allKeys(),
              (std::vector<std::string>{"id", "roomPrefix", "anteAmount", "xpAwardedPerRound"}));
    // No source, or one that is no dictionary, changes nothing.
    category->fromObj(nullptr);
    // The object's own dictionary as the source: merging it into itself must neither lose nor add
    // a key.
    category->fromObj(category->getParams());
    EXPECT_EQ(category->getParams()->count(), 4u);
    // Getters read the dictionary each time.
    category->getParams()->setObject(text("jokerswild"), "id");
    EXPECT_EQ(category->getId(), "jokerswild");
}

TEST_F(VOTest, FromObjReadsJsonText) {
    auto* pack = new CoinPackageVO();
    pack->fromObj(text("{\"id\":\"coinpack1\",\"value\":1000,\"dollarValue\":4.99,\"bonus\":true}"));
    EXPECT_EQ(pack->getId(), "coinpack1");
    EXPECT_EQ(pack->getValue(), 1000);
    EXPECT_FLOAT_EQ(pack->getDollarValue(), 4.99f);
    EXPECT_EQ(pack->getBonusValue(), 1);
    // The text of a second row merges like a dictionary would.
    pack->fromObj(platform::String::create("{\"value\":2500,\"title\":\"Sack\"}"));  // a plain engine string
    EXPECT_EQ(pack->getValue(), 2500);
    EXPECT_EQ(pack->getId(), "coinpack1");
    EXPECT_EQ(pack->getTitle(), "Sack");
    // Text that is no JSON object leaves the parameters as they were.
    for (const char* bad : {"", "not json", "[1,2]", "\"coinpack2\"", "{\"id\":"}) {
        // At this point the five keys are id, value, dollarValue, bonus and title. A text that
        // breaks off halfway must not have replaced id either.
        pack->fromObj(text(bad));
        EXPECT_EQ(pack->getParams()->count(), 5u) << bad;
    }
    EXPECT_EQ(pack->getId(), "coinpack1");
}

TEST_F(VOTest, SetValueStoresAnIntegerString) {
    auto* pack = new CoinPackageVO();
    pack->setValue(2500);
    EXPECT_EQ(pack->getValue(), 2500);
    // The cast gives null for another type, and the ASSERT below then ends the test before the
    // pointer is used.
    auto* stored = dynamic_cast<DNMString*>(pack->getParams()->objectForKey("value"));
    ASSERT_NE(stored, nullptr);
    EXPECT_TRUE(stored->isInt());
    EXPECT_EQ(stored->getString(), "2500");
    pack->setValue(-7);
    EXPECT_EQ(pack->getValue(), -7);
}

TEST_F(VOTest, PayTableAndSegmentationGetters) {
    auto* pay = new PayTableVO();
    // The five amounts all differ, so a getter that read its neighbour's key would fail.
    pay->fromObj(row({{"name", text("Royal Flush")}, {"one", integer(250)}, {"two", integer(500)},
                      {"three", integer(750)}, {"four", integer(1000)}, {"five", integer(4000)},
                      {"anteAmount", integer(10)}}));
    EXPECT_EQ(pay->getName(), "Royal Flush");
    EXPECT_EQ(pay->getOne(), 250);
    EXPECT_EQ(pay->getTwo(), 500);
    EXPECT_EQ(pay->getThree(), 750);
    EXPECT_EQ(pay->getFour(), 1000);
    EXPECT_EQ(pay->getFive(), 4000);

    auto* seg = new UserSegmentationVO();
    seg->fromObj(row({{"userAction", text("play_session")}, {"activity_factor", real(0.5)},
                      {"monetization_factor", real(1.25)}, {"virality_factor", integer(2)}}));
    EXPECT_FLOAT_EQ(seg->getActivity_factor(), 0.5f);
    EXPECT_FLOAT_EQ(seg->getMonetization_factor(), 1.25f);
    EXPECT_FLOAT_EQ(seg->getVirality_factor(), 2.0f);
}

TEST_F(VOTest, ParseJsonHasNoEffect) {
    auto* pack = new CoinPackageVO();
    pack->setValue(5);
    // Neither the 9 may replace the 5 nor the id be added, so the count stays at one.
    pack->parseJSON("{\"value\":9,\"id\":\"x\"}");
    EXPECT_EQ(pack->getValue(), 5);
    EXPECT_EQ(pack->getParams()->count(), 1u);
}

// Opens its own pool instead of using the fixture's, because the counts must be read after the
// pool has drained but before the test ends.
TEST(VOLifetime, GoneWhenThePoolDrainsUnlessRetained) {
    int deaths = 0;
    VO* kept;
    DNMString* value = new DNMString("v");
    {
        platform::ScopedAutoreleasePool pool;
        auto* dropped = new ProbeVO(&deaths);
        dropped->getParams()->setObject(value, "k");
        kept = new ProbeVO(&deaths);
        kept->retain();
        // One reference from new and one from the parameters of the dropped object.
        EXPECT_EQ(value->retainCount(), 2u);
    }
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(value->retainCount(), 1u);  // released with the dropped object's parameters
    // The pool took back its own reference and left the one from retain(), so this release is the
    // last and raises the count to 2.
    kept->release();
    EXPECT_EQ(deaths, 2);
    value->release();
}
