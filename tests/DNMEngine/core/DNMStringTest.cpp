/*
 * Tests DNMString, a string object that remembers which kind of value it was made from, and its
 * static helpers for text, paths, replacing and splitting. Most tests are tables of inputs and
 * expected texts run through one loop, and many rows fix behavior at the edges, such as empty
 * input or a missing separator. The factories return autoreleased objects, so every test runs
 * inside the fixture's pool.
 */
#include "DNMEngine/core/DNMString.h"

#include <gtest/gtest.h>

#include <cstdio>

using dunmere::DNMString;
using platform::String;

namespace {

struct Tags {
    bool b, i, f, d, u, s;
    bool operator==(const Tags& o) const {
        return b == o.b && i == o.i && f == o.f && d == o.d && u == o.u && s == o.s;
    }
};

// Fills Tags by position, so the order of these calls must match the order of its fields.
Tags tagsOf(const DNMString* v) {
    return {v->isBool(), v->isInt(), v->isFloat(), v->isDouble(), v->isUInt(), v->isString()};
}

// The cast is unchecked; pass only objects known to be strings.
std::string text(platform::Object* o) {
    return static_cast<String*>(o)->getString();
}

class DNMStringTest : public ::testing::Test {
    platform::ScopedAutoreleasePool pool_;
};

} // namespace

TEST_F(DNMStringTest, TypedFactoriesSetTextAndExactlyOneTag) {
    struct Case {
        DNMString* value;
        const char* text;
        Tags tags;
    };
    // Reals are written with six decimals, so 1e-7 becomes "0.000000" and its value is lost. The
    // formatted string in the last row carries no tag at all, not even the string one.
    const Case cases[] = {
        {DNMString::createWithBool(true), "1", {true, false, false, false, false, false}},
        {DNMString::createWithBool(false), "0", {true, false, false, false, false, false}},
        {DNMString::createWithInt(-5), "-5", {false, true, false, false, false, false}},
        {DNMString::createWithUInt(3000000000u), "3000000000", {false, false, false, false, true, false}},
        {DNMString::createWithFloat(0.5f), "0.500000", {false, false, true, false, false, false}},
        {DNMString::createWithDouble(2), "2.000000", {false, false, false, true, false, false}},
        {DNMString::createWithDouble(1e-7), "0.000000", {false, false, false, true, false, false}},
        {DNMString::createWithString("hi"), "hi", {false, false, false, false, false, true}},
        {DNMString::createWithFormat("%s-%d", "a", 7), "a-7", {false, false, false, false, false, false}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.value->getString(), c.text);
        EXPECT_TRUE(tagsOf(c.value) == c.tags) << c.text;
        EXPECT_EQ(c.value->retainCount(), 1u) << "autoreleased with one reference";
    }
}

// The numbers travel through their text, so only values that six decimals can hold come back the
// same; 0.1f is stored as "0.100000".
TEST_F(DNMStringTest, ReadingsRoundTrip) {
    EXPECT_TRUE(DNMString::createWithBool(true)->boolValue());
    EXPECT_FALSE(DNMString::createWithBool(false)->boolValue());
    EXPECT_EQ(DNMString::createWithInt(-123)->intValue(), -123);
    EXPECT_FLOAT_EQ(DNMString::createWithFloat(0.1f)->floatValue(), 0.1f);
    EXPECT_DOUBLE_EQ(DNMString::createWithDouble(0.25)->doubleValue(), 0.25);
}

TEST_F(DNMStringTest, StringsKeepTheirWholeText) {
    std::string big(250000, 'x');
    big += "end";
    EXPECT_EQ(DNMString::createWithString(big)->getString(), big);
    EXPECT_EQ(DNMString::createWithFormat("%s", big.c_str())->getString(), big);
    // Around the length that one formatting pass serves, and a real with a longer text.
    for (std::size_t n = 250; n <= 260; ++n) {
        std::string around(n, 'y');
        EXPECT_EQ(DNMString::createWithFormat("%s", around.c_str())->getString(), around) << n;
    }
    char huge[400];
    // 1e300 takes 301 digits, a point and six decimals, 308 characters in all, which fits the
    // buffer.
    std::snprintf(huge, sizeof huge, "%lf", 1e300);
    EXPECT_EQ(DNMString::createWithDouble(1e300)->getString(), huge);
    // The explicit length matters: without it the constructor would stop at the NUL and the test
    // would check only "a".
    std::string withNul("a\0b", 3);
    EXPECT_EQ(DNMString::createWithString(withNul)->getString(), withNul);
}

TEST_F(DNMStringTest, CopyIsAPlainEngineStringWithEqualText) {
    DNMString* v = DNMString::createWithInt(4);
    platform::Object* c = v->copy();
    // The copy is not a DNMString, so the type tags do not survive copying; only the text does.
    EXPECT_EQ(dynamic_cast<DNMString*>(c), nullptr);
    EXPECT_TRUE(c->isEqual(v));
    // copy hands its reference to the caller, so the pool does not free this object.
    c->release();
}

TEST_F(DNMStringTest, StringHelpers) {
    EXPECT_EQ(DNMString::stringByAppendingString("ab", "cd"), "abcd");
    EXPECT_EQ(DNMString::stringByRemovingLastIndex("abc"), "ab");
    // Removing a character from an empty string gives an empty string instead of an error.
    EXPECT_EQ(DNMString::stringByRemovingLastIndex(""), "");
    EXPECT_EQ(DNMString::stringByRemovingFirstIndex("abc"), "bc");
    EXPECT_EQ(DNMString::stringByRemovingFirstIndex(""), "");
    EXPECT_TRUE(DNMString::isEqualToString("a", "a"));
    EXPECT_FALSE(DNMString::isEqualToString("a", "A"));
    EXPECT_TRUE(DNMString::caseInsensitiveCompare("Jack", "jACK"));
    EXPECT_FALSE(DNMString::caseInsensitiveCompare("Jack", "Jacks"));
    // Only ASCII letters change case; the two bytes of the accented letter must come through
    // untouched or the UTF-8 would break.
    EXPECT_EQ(DNMString::toUpper("ab1\xc3\xa9"), "AB1\xc3\xa9");
    EXPECT_EQ(DNMString::toLower("AbC"), "abc");
    EXPECT_FALSE(DNMString::hasPrefix("ab", "abc"));
    EXPECT_TRUE(DNMString::hasPrefix("ab", ""));
    EXPECT_TRUE(DNMString::hasPrefix("abc", "ab"));
    EXPECT_TRUE(DNMString::hasSuffix("file.png", ".png"));
    // A suffix longer than the text must be refused before any position is computed, since the
    // size difference would wrap around.
    EXPECT_FALSE(DNMString::hasSuffix("png", "a.png"));
}

TEST_F(DNMStringTest, PathHelpers) {
    struct Case {
        const char* path;
        const char* last;
        const char* removedLast;
        const char* noExtension;
        const char* extension;
    };
    // Both slash and backslash separate components. Without a separator, removing the last
    // component returns the whole path. The dot is looked for in the whole path, not just the last
    // component, so "atlas.hd/x" splits into "atlas" and "hd/x". Without a dot both extension
    // helpers return the path unchanged.
    const Case cases[] = {
        {"a/b\\c.png", "c.png", "a/b", "a/b\\c", "png"},
        {"c.png", "c.png", "c.png", "c", "png"},
        {"a/b/", "", "a/b", "a/b/", "a/b/"},
        {"a/b/c", "c", "a/b", "a/b/c", "a/b/c"},
        {"atlas.hd/x", "x", "atlas.hd", "atlas", "hd/x"},
        {"x", "x", "x", "x", "x"},
        {"", "", "", "", ""},
    };
    for (const auto& c : cases) {
        String p(c.path);
        EXPECT_EQ(DNMString::GetLastPathComponent(&p)->getString(), c.last) << c.path;
        EXPECT_EQ(DNMString::GetStringByRemovingLastPathComponent(&p)->getString(), c.removedLast) << c.path;
        EXPECT_EQ(DNMString::GetStringByDeletingPathExtension(&p)->getString(), c.noExtension) << c.path;
        EXPECT_EQ(DNMString::GetFileExtensionFromPath(&p)->getString(), c.extension) << c.path;
    }
}

TEST_F(DNMStringTest, ReplacingCascadesFromTheStart) {
    struct Case {
        const char* text;
        const char* from;
        const char* to;
        const char* result;
    };
    // After each replacement the search starts over at the front: "aaaa" shrinks to "aaa", "aa"
    // and then "a". In "--hdhd" cutting out the middle "-hd" leaves another "-hd", which goes too.
    // When the replacement contains the search text this would never end, so that case makes a
    // single pass.
    const Case cases[] = {
        {"aaaa", "aa", "a", "a"},
        {"img\\icon.png", "\\", "/", "img/icon.png"},
        {"Button-hd", "-hd", "", "Button"},
        {"FourSixs", "Sixs", "Sixes", "FourSixes"},
        {"--hdhd", "-hd", "", ""},          // the first replacement makes a new occurrence
        {"abc", "", "x", "abc"},             // empty search: unchanged
        {"a-a", "a", "aa", "aa-aa"},         // replacement holds the search: one pass
        {"none", "zz", "y", "none"},
    };
    for (const auto& c : cases) {
        String t(c.text), f(c.from), r(c.to);
        EXPECT_EQ(DNMString::GetStringByReplacingOccuranceOfString(&t, &f, &r)->getString(), c.result) << c.text;
    }
}

TEST_F(DNMStringTest, SplittingKeepsEmptyParts) {
    struct Case {
        const char* text;
        const char* sep;
        std::vector<std::string> parts;
    };
    // A text with n separators gives n + 1 parts, so a trailing separator adds an empty one and an
    // empty text gives one empty part. An empty separator leaves the text whole.
    const Case cases[] = {
        {"a,,b", ",", {"a", "", "b"}},
        {"a/b/", "/", {"a", "b", ""}},
        {"", ",", {""}},
        {"a::b", "::", {"a", "b"}},
        {"abc", "", {"abc"}},
    };
    for (const auto& c : cases) {
        String t(c.text), s(c.sep);
        platform::Array* parts = DNMString::componentsSeparatedByString(&t, &s);
        std::vector<std::string> got;
        for (platform::Object* o : *parts) got.push_back(text(o));
        EXPECT_EQ(got, c.parts) << c.text;
    }
}
