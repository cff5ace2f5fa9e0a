/*
 * Checks JSON conversion in both directions: text parsed into a tree of dictionaries, arrays and
 * DNMString scalars, and such a tree written back as compact text. A scalar's tag, and not just
 * its text, separates a string from a number or boolean, so many tests look at both. Later tests
 * join the two directions: written text must parse again and keep its meaning. A tree that can't
 * be written gives the empty text, and a separate check must foresee that. The fixture's pool
 * holds the trees, so the tests release nothing themselves.
 */
#include "DNMEngine/core/DNMJSONParser.h"

#include "platform/Number.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>

using dunmere::DNMJSONParser;
using dunmere::DNMString;
using platform::Array;
using platform::Dictionary;

namespace {

enum Tag { BOOL, INT, UINT, FLOAT, DOUBLE, STRING, NONE };

// Returns the first tag whose predicate holds. NONE is left for scalars that carry no tag, such as
// those from createWithFormat.
Tag tagOf(const DNMString* s) {
    if (s->isBool()) return BOOL;
    if (s->isInt()) return INT;
    if (s->isUInt()) return UINT;
    if (s->isFloat()) return FLOAT;
    if (s->isDouble()) return DOUBLE;
    if (s->isString()) return STRING;
    return NONE;
}

// A wrong type is recorded as a failure and null is still returned. ASSERT_NE can't be used here,
// since it needs a function that returns void.
DNMString* scalar(platform::Object* o) {
    auto* s = dynamic_cast<DNMString*>(o);
    EXPECT_NE(s, nullptr);
    return s;
}

// The first element of a parsed one-element array.
DNMString* parseScalar(const std::string& json) {
    auto* a = dynamic_cast<Array*>(DNMJSONParser::ParseData("[" + json + "]"));
    EXPECT_NE(a, nullptr) << json;
    return a ? scalar(a->objectAtIndex(0)) : nullptr;
}

// The value inside this many arrays, or dictionaries under "a".
platform::Object* nestedIn(int depth, platform::Object* inner, bool dictionaries) {
    // Works from the inside out: each turn wraps the previous result, so depth 2 around 1 gives
    // [[1]] or {"a":{"a":1}}, and depth 0 returns inner itself.
    for (int i = 0; i < depth; ++i) {
        if (dictionaries) {
            Dictionary* d = Dictionary::create();
            d->setObject(inner, "a");
            inner = d;
        } else {
            Array* a = Array::create();
            a->addObject(inner);
            inner = a;
        }
    }
    return inner;
}

// The pool lives as long as the fixture, so objects made in a test body stay valid until that test
// has ended.
class DNMJSONParserTest : public ::testing::Test {
    platform::ScopedAutoreleasePool pool_;
};

} // namespace

TEST_F(DNMJSONParserTest, ScalarsGetTheirTagAndText) {
    // A number without fraction or exponent is INT when negative or at most 2147483647, and UINT
    // above that. With either it is DOUBLE and its text is reprinted with six decimals, so 1e3
    // becomes 1000.000000. Null arrives as an empty string tagged STRING, so it can't be told from
    // "" afterwards.
    const struct {
        const char* json;
        Tag tag;
        std::string text;
    } cases[] = {
        {"5", INT, "5"},
        {"-7", INT, "-7"},
        {"1.5", DOUBLE, "1.500000"},
        {"1e3", DOUBLE, "1000.000000"},
        {"true", BOOL, "1"},
        {"false", BOOL, "0"},
        {"\"hi\"", STRING, "hi"},
        {"null", STRING, ""},
        {"2147483647", INT, "2147483647"},
        {"-2147483648", INT, "-2147483648"},
        {"3000000000", UINT, "3000000000"},
        {"4294967295", UINT, "4294967295"},
        // Beyond 32 bits the digits are kept as they were.
        {"4294967296", UINT, "4294967296"},
        {"-3000000000", INT, "-3000000000"},
        {"18446744073709551615", UINT, "18446744073709551615"},
    };
    for (const auto& c : cases) {
        DNMString* s = parseScalar(c.json);
        ASSERT_NE(s, nullptr) << c.json;
        EXPECT_EQ(tagOf(s), c.tag) << c.json;
        EXPECT_EQ(s->getString(), c.text) << c.json;
    }
}

TEST_F(DNMJSONParserTest, StringsHoldTheirRealText) {
    // The raw literal leaves the backslashes for the parser to decode. The surrogate pair at the
    // end is the single character U+1F0CF, which takes four bytes in UTF-8.
    DNMString* s = parseScalar(R"("say \"hi\" \\ \/ tab\t nl\n Jos\u00e9 \ud83c\udccf")");
    EXPECT_EQ(s->getString(), "say \"hi\" \\ / tab\t nl\n Jos\xc3\xa9 \xf0\x9f\x83\x8f");
    DNMString* nul = parseScalar(R"("a\u0000b")");
    // The length 3 is passed because construction from the literal alone would stop at the zero
    // byte and compare against just "a".
    EXPECT_EQ(nul->getString(), std::string("a\0b", 3));
    EXPECT_EQ(DNMJSONParser::GetJsonString(nul), R"("a\u0000b")");
}

TEST_F(DNMJSONParserTest, TopLevelKindsAndRejectedText) {
    EXPECT_NE(dynamic_cast<Dictionary*>(DNMJSONParser::ParseData(R"({"a":1})")), nullptr);
    EXPECT_NE(dynamic_cast<Array*>(DNMJSONParser::ParseData("[]")), nullptr);
    auto* top = dynamic_cast<DNMString*>(DNMJSONParser::ParseData(R"("x")"));
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->getString(), "x");
    // The last text nests far past the reader's depth limit. It has to come back as null like the
    // others, not as an escaping exception or an exhausted stack.
    const std::string bad[] = {"", "{", "{\"a\":}", "not json", "[1,", std::string(100000, '[')};
    for (const auto& text : bad) EXPECT_EQ(DNMJSONParser::ParseData(text), nullptr) << text.substr(0, 20);
}

TEST_F(DNMJSONParserTest, ParsedDictionariesIterateInSortedKeyOrder) {
    auto* d = dynamic_cast<Dictionary*>(DNMJSONParser::ParseData(R"({"b":1,"a":{"z":[],"y":2},"B":true})"));
    ASSERT_NE(d, nullptr);
    // Keys sort by byte value, which puts "B" (0x42) ahead of "a" (0x61). The writer follows the
    // same order, so the output doesn't depend on the order in the source text.
    EXPECT_EQ(d->allKeys(), (std::vector<std::string>{"B", "a", "b"}));
    EXPECT_EQ(DNMJSONParser::GetJsonString(d), R"({"B":true,"a":{"y":2,"z":[]},"b":1})");
}

TEST_F(DNMJSONParserTest, WritesCompactTextByTag) {
    Dictionary* d = Dictionary::create();
    d->setObject(DNMString::createWithInt(1), "a");
    d->setObject(DNMString::createWithString("x"), "b");
    Array* c = Array::create();
    c->addObject(DNMString::createWithBool(false));
    d->setObject(c, "c");
    EXPECT_EQ(DNMJSONParser::GetJsonString(d), R"({"a":1,"b":"x","c":[false]})");

    EXPECT_EQ(DNMJSONParser::GetJsonString(Dictionary::create()), "{}");
    Array* pair = Array::create();
    pair->addObject(DNMString::createWithInt(1));
    pair->addObject(DNMString::createWithInt(2));
    EXPECT_EQ(DNMJSONParser::GetJsonString(pair), "[1,2]");

    // Puts the boolean tag on text that needn't be 0 or 1, so the writer has to judge the text:
    // "false" and the empty text give false, "yes" gives true.
    auto boolText = [](const char* text) {
        auto* s = DNMString::createWithFormat("%s", text);
        s->setAsBool();
        return DNMJSONParser::GetJsonString(s);
    };
    EXPECT_EQ(boolText("false"), "false");
    EXPECT_EQ(boolText(""), "false");
    EXPECT_EQ(boolText("yes"), "true");
    // This scalar has no tag; it is written bare because its text reads as a number.
    EXPECT_EQ(DNMJSONParser::GetJsonString(DNMString::createWithFormat("%d", 42)), "42");
    EXPECT_EQ(DNMJSONParser::GetJsonString(DNMString::createWithUInt(3000000000u)), "3000000000");
    EXPECT_EQ(DNMJSONParser::GetJsonString(DNMString::createWithDouble(2)), "2.000000");
}

// Keys and strings are escaped byte by byte, however long the text and
// wherever it falls in the writer's buffering; what precedes it stays.
TEST_F(DNMJSONParserTest, EscapedTextIsExactAtAnyLength) {
    const std::string longText(40000, 'z');
    // One newline in the middle of a long run: 50000 bytes are copied before it, its two-byte
    // escape follows, and then the remaining 49999.
    std::string escapedMiddle(100000, 'a');
    escapedMiddle[50000] = '\n';
    const struct {
        std::string text;
        std::string written;
    } cases[] = {
        {"plain", "\"plain\""},
        {"", "\"\""},
        {"say \"hi\"", R"("say \"hi\"")"},
        {"a\\b", R"("a\\b")"},
        {"\b\f\n\r\t", R"("\b\f\n\r\t")"},
        {std::string("\x01\x1f\x00z", 4), R"("\u0001\u001f\u0000z")"},
        {"\x1f", R"("\u001f")"},
        {std::string(1, '\0'), R"("\u0000")"},
        {"\x7f caf\xc3\xa9", "\"\x7f caf\xc3\xa9\""},
        {longText, "\"" + longText + "\""},
        {escapedMiddle, "\"" + escapedMiddle.substr(0, 50000) + "\\n" + escapedMiddle.substr(50001) + "\""},
    };
    for (const auto& c : cases) {
        const std::string what = c.text.substr(0, 12);
        // Each text is written in three places: alone, after text that is already there, and as a
        // dictionary key. All three must escape it alike.
        EXPECT_EQ(DNMJSONParser::GetJsonString(DNMString::createWithString(c.text)), c.written) << what;
        EXPECT_EQ(DNMJSONParser::CreateJsonTextFromDNMString(DNMString::createWithString(c.text), "so far,"),
                  "so far," + c.written)
            << what;
        Dictionary* d = Dictionary::create();
        d->setObject(DNMString::createWithInt(1), c.text);
        EXPECT_EQ(DNMJSONParser::GetJsonString(d), "{" + c.written + ":1}") << what;
    }
    // Many short pieces across the buffer's end: each in its place.
    Array* many = Array::create();
    std::string expected = "[";
    for (int i = 0; i < 20000; ++i) {
        many->addObject(DNMString::createWithString("v\"" + std::to_string(i)));
        // Element 12 holds v"12 and is written as "v\"12", so every short piece has an escape
        // inside it and a misplaced flush would show up in the comparison.
        expected += (i ? ",\"v\\\"" : "\"v\\\"") + std::to_string(i) + "\"";
    }
    expected += "]";
    EXPECT_EQ(DNMJSONParser::GetJsonString(many), expected);
    // The text passed in stays ahead of the array's own bracket, hence two brackets at the start.
    EXPECT_EQ(DNMJSONParser::CreateJsonTextFromArray(many, "["), "[" + expected);
}

TEST_F(DNMJSONParserTest, TextThatIsNotANumberIsNeverWrittenBare) {
    // Apart from booleans, a scalar without the STRING tag is written bare only when its text is a
    // JSON number within the range of a double; otherwise it is quoted. 01 fails for its leading
    // zero and 1. for the missing digits after the point. DBL_MAX is about 1.7977e308, so three
    // digits round it up to 1.8e+308, which is out of range.
    const struct {
        DNMString* value;
        std::string json;
    } cases[] = {
        {DNMString::createWithFormat("hello"), R"("hello")"},
        {DNMString::createWithFormat("true"), R"("true")"},
        {DNMString::createWithFormat("01"), R"("01")"},
        {DNMString::createWithFormat("1."), R"("1.")"},
        {DNMString::createWithFloat(NAN), R"("nan")"},
        {DNMString::createWithDouble(-INFINITY), R"("-inf")"},
        {DNMString::createWithFormat("-0.5e-3"), "-0.5e-3"},
        // Beyond the range of a double JsonCpp refuses the number, and with it the whole text.
        {DNMString::createWithFormat("%.3g", DBL_MAX), R"("1.8e+308")"},
        {DNMString::createWithFormat("-1e400"), R"("-1e400")"},
        {DNMString::createWithFormat("%s", (std::string(400, '9')).c_str()), "\"" + std::string(400, '9') + "\""},
        {DNMString::createWithFormat("0.2e310"), R"("0.2e310")"},
        {DNMString::createWithFormat("0.00001e313"), "0.00001e313"},  // 1e308
        {DNMString::createWithFormat("0.0e999"), "0.0e999"},          // 0
        {DNMString::createWithFormat("1.7976931348623157e308"), "1.7976931348623157e308"},
        {DNMString::createWithFormat("%s", (std::string(308, '9')).c_str()), std::string(308, '9')},
        {DNMString::createWithFormat("1e-400"), "1e-400"},  // reads back as 0: finite
        {DNMString::createWithFormat("-0"), "-0"},
    };
    // Range goes by the value, not by the exponent or the length alone: 0.2e310 is 2e309 and gets
    // quoted, while 0.0e999 is zero and stays bare. 308 nines lie just under 1e308 and fit; 400
    // nines don't.
    for (const auto& c : cases) {
        std::string json = DNMJSONParser::GetJsonString(c.value);
        EXPECT_EQ(json, c.json);
        DNMString* back = parseScalar(json);
        ASSERT_NE(back, nullptr) << json;
        // Quoted results must return as strings with the same text. Bare ones need only parse,
        // because the reader reprints fractions with six decimals and their text may change.
        if (json[0] == '"') {
            EXPECT_EQ(back->getString(), c.value->getString());
            EXPECT_TRUE(back->isString()) << json;
        }
    }
}

TEST_F(DNMJSONParserTest, TextThatLooksLikeANumberStaysAString) {
    // The reverse of the untagged cases above: with the STRING tag even a valid number such as 42
    // must be quoted, or it would come back as INT.
    const std::string texts[] = {"42", "1e5", "-0", "007", "0x1F", "1.8e+308", "-1", " 7", "+1", "true", "null", ""};
    for (const auto& text : texts) {
        Dictionary* d = Dictionary::create();
        d->setObject(DNMString::createWithString(text), text);
        std::string json = DNMJSONParser::GetJsonString(d);
        // None of these texts contains a character that needs escaping, so joining them with plain
        // quotes gives the exact output.
        EXPECT_EQ(json, "{\"" + text + "\":\"" + text + "\"}");
        auto* back = dynamic_cast<Dictionary*>(DNMJSONParser::ParseData(json));
        ASSERT_NE(back, nullptr) << json;
        DNMString* s = scalar(back->objectForKey(text));
        ASSERT_NE(s, nullptr) << json;
        EXPECT_EQ(tagOf(s), STRING) << json;
        EXPECT_EQ(s->getString(), text);
    }
}

// The writer stops well before the reader's nesting limit, so whatever it
// writes reads back.
TEST_F(DNMJSONParserTest, TheDeepestWritableTreeReadsBack) {
    const int limit = DNMJSONParser::kMaxWriteDepth;
    ASSERT_LT(limit, 999);
    auto nested = [](int depth, bool dictionaries) {
        return nestedIn(depth, DNMString::createWithInt(1), dictionaries);
    };
    // The scalar inside doesn't count as a level: exactly limit containers around it still write,
    // and one more gives the empty text. Arrays and dictionaries are tried separately so that both
    // paths keep the same count.
    for (bool dictionaries : {false, true}) {
        std::string json = DNMJSONParser::GetJsonString(nested(limit, dictionaries));
        ASSERT_FALSE(json.empty());
        platform::Object* back = DNMJSONParser::ParseData(json);
        ASSERT_NE(back, nullptr) << "dictionaries " << dictionaries;
        EXPECT_EQ(DNMJSONParser::GetJsonString(back), json);
        EXPECT_EQ(DNMJSONParser::GetJsonString(nested(limit + 1, dictionaries)), "");
    }
}

TEST_F(DNMJSONParserTest, ValuesRoundTripThroughText) {
    // The tag and text are what comes back, which can differ from what went in: the float 0.5 is
    // written as 0.500000, and JSON doesn't record its width, so it returns as DOUBLE.
    const struct {
        DNMString* value;
        Tag tag;
        std::string text;
    } cases[] = {
        {DNMString::createWithBool(true), BOOL, "1"},
        {DNMString::createWithBool(false), BOOL, "0"},
        {DNMString::createWithInt(-5), INT, "-5"},
        {DNMString::createWithUInt(3000000000u), UINT, "3000000000"},
        {DNMString::createWithFloat(0.5f), DOUBLE, "0.500000"},
        {DNMString::createWithDouble(2), DOUBLE, "2.000000"},
        {DNMString::createWithString("quote \" backslash \\ ctrl \x01\x1f\x7f nl \n"), STRING,
         "quote \" backslash \\ ctrl \x01\x1f\x7f nl \n"},
        {DNMString::createWithString("caf\xc3\xa9 \\u00e9"), STRING, "caf\xc3\xa9 \\u00e9"},
        {DNMString::createWithString(std::string("\0\0", 2)), STRING, std::string("\0\0", 2)},
    };
    for (const auto& c : cases) {
        Dictionary* d = Dictionary::create();
        // The key holds a quote, a backslash and control bytes, so key escaping is tested along
        // with each value; the lookup below finds the entry only if the key returns unchanged.
        d->setObject(c.value, "k \"\\\n\t\x02");
        std::string json = DNMJSONParser::GetJsonString(d);
        auto* back = dynamic_cast<Dictionary*>(DNMJSONParser::ParseData(json));
        ASSERT_NE(back, nullptr) << json;
        DNMString* s = scalar(back->objectForKey("k \"\\\n\t\x02"));
        ASSERT_NE(s, nullptr) << json;
        EXPECT_EQ(tagOf(s), c.tag) << json;
        EXPECT_EQ(s->getString(), c.text) << json;
        // A second write gives the same bytes, so for these values loading and saving again
        // changes nothing.
        EXPECT_EQ(DNMJSONParser::GetJsonString(back), json);
    }
}

TEST_F(DNMJSONParserTest, FilesOfTheEarlierWriterKeepLoading) {
    // Strings were kept as JsonCpp quotes them (non-ASCII as \u escapes) and written verbatim.
    auto* d = dynamic_cast<Dictionary*>(DNMJSONParser::ParseData(
        R"({"name":"Jos\u00e9","motto":"say \"hi\"","path":"a\\b","isMute":false,"coins":1200,"ratio":0.100000})"));
    ASSERT_NE(d, nullptr);
    // The escape is decoded while reading, so the tree holds the two UTF-8 bytes and not the six
    // characters of the escape.
    EXPECT_EQ(scalar(d->objectForKey("name"))->getString(), "Jos\xc3\xa9");
    EXPECT_EQ(scalar(d->objectForKey("motto"))->getString(), "say \"hi\"");
    EXPECT_EQ(scalar(d->objectForKey("path"))->getString(), "a\\b");
    EXPECT_FALSE(scalar(d->objectForKey("isMute"))->boolValue());
    EXPECT_EQ(scalar(d->objectForKey("coins"))->intValue(), 1200);
    // 0.1 has no exact binary form, so the comparison allows for a few units in the last place.
    EXPECT_FLOAT_EQ(scalar(d->objectForKey("ratio"))->floatValue(), 0.1f);
}

TEST_F(DNMJSONParserTest, UnwritableTreesGiveTheEmptyText) {
    // Puts the bad value three containers deep, next to a good one. A single unwritable leaf must
    // empty the whole result, so that no partial text reaches the caller.
    auto withInside = [](platform::Object* bad) {
        Dictionary* outer = Dictionary::create();
        Array* list = Array::create();
        Dictionary* inner = Dictionary::create();
        inner->setObject(DNMString::createWithInt(1), "ok");
        inner->setObject(bad, "bad");
        list->addObject(inner);
        outer->setObject(list, "list");
        return DNMJSONParser::GetJsonString(outer);
    };
    // Only DNMString serves as a scalar here; the engine's own strings and numbers are refused
    // even though their content could be put into JSON.
    EXPECT_EQ(withInside(platform::String::create("plain")), "");
    EXPECT_EQ(withInside(platform::Number::create(1)), "");
    EXPECT_EQ(DNMJSONParser::GetJsonString(nullptr), "");

    Array* loop = Array::create();
    // This tree has no end, so the writer must give up on its own, at the depth limit at the
    // latest.
    loop->addObject(loop);
    EXPECT_EQ(DNMJSONParser::GetJsonString(loop), "");
    // Takes the array out of itself before the pool goes, so that no reference cycle can keep it
    // alive.
    loop->removeAllObjects();
}

// The check a store makes before it takes a value agrees with the writer on
// every kind of tree, at the depth limit too.
TEST_F(DNMJSONParserTest, TheWritableCheckAgreesWithTheWriter) {
    auto nested = [](int depth, platform::Object* inner, bool dictionaries = false) {
        return nestedIn(depth, inner, dictionaries);
    };
    auto inside = [](platform::Object* value) {
        Dictionary* d = Dictionary::create();
        d->setObject(DNMString::createWithInt(1), "ok");
        d->setObject(value, "value");
        return d;
    };
    Array* loop = Array::create();
    loop->addObject(loop);
    // An untagged 1e999 counts as writable because the writer quotes numbers that are out of
    // range. The depth cases stand in pairs, at the limit and one past it, so a check that counts
    // levels differently from the writer fails on one of them.
    const struct {
        const char* what;
        platform::Object* tree;
        bool writable;
    } cases[] = {
        {"a scalar", DNMString::createWithString("x"), true},
        {"an untagged scalar", DNMString::createWithFormat("1e999"), true},
        {"an empty dictionary", Dictionary::create(), true},
        {"an empty array", Array::create(), true},
        {"scalars in a dictionary", inside(DNMString::createWithDouble(0.5)), true},
        {"an engine string inside", inside(platform::String::create("plain")), false},
        {"a number object inside", inside(platform::Number::create(1)), false},
        {"an engine string in an array", nested(3, platform::String::create("plain")), false},
        {"nothing", nullptr, false},
        {"arrays to the limit", nested(DNMJSONParser::kMaxWriteDepth, DNMString::createWithInt(1)), true},
        {"arrays past the limit", nested(DNMJSONParser::kMaxWriteDepth + 1, DNMString::createWithInt(1)), false},
        {"dictionaries to the limit", nested(DNMJSONParser::kMaxWriteDepth, DNMString::createWithInt(1), true), true},
        {"dictionaries past the limit", nested(DNMJSONParser::kMaxWriteDepth + 1, DNMString::createWithInt(1), true),
         false},
        {"an array holding itself", loop, false},
    };
    for (const auto& c : cases) {
        // Both functions are held to the same expected value, so changing the rules of one without
        // the other fails here.
        EXPECT_EQ(DNMJSONParser::IsWritable(c.tree), c.writable) << c.what;
        // Emptiness is a clear sign of refusal: an empty dictionary still writes {} and an empty
        // string still writes its two quotes.
        EXPECT_EQ(!DNMJSONParser::GetJsonString(c.tree).empty(), c.writable) << c.what;
    }
    loop->removeAllObjects();
}
