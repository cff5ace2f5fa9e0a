/*
 * Checks the conversion between plain dictionaries and typed DynamoDB attributes ("S" for text,
 * "N" for numbers) in both directions. Encoding is compared as exact JSON text, decoding through
 * describe(), which puts a kind before each text (s text, i integer, b bool, ? untagged), so that
 * 500 and "500" differ. The round trips join both: encode, parse the text again, drop the "Value"
 * level, decode. The caller owns what encode and decode return and must release it, while the
 * trees built here are left to the fixture's autorelease pool.
 */
#include "data/DynamoDBParser.h"

#include "DNMEngine/core/DNMJSONParser.h"
#include "DNMEngine/core/DNMString.h"

#include "Tree.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using dunmere::DNMJSONParser;
using dunmere::DNMString;
using ostrelune::DynamoDBParser;
using vqtest::describe;

namespace {

// The maker sets the kind of the string, and encode goes by the kind and not by the characters:
// text("500") is written under "S", integer(500) under "N".
DNMString* text(const std::string& s) { return DNMString::createWithString(s); }
DNMString* integer(int n) { return DNMString::createWithInt(n); }
DNMString* flag(bool b) { return DNMString::createWithBool(b); }

platform::Dictionary* one(const std::string& key, platform::Object* value) {
    auto* d = platform::Dictionary::create();
    d->setObject(value, key);
    return d;
}

platform::Array* arrayOf(std::vector<platform::Object*> items) {
    auto* a = platform::Array::create();
    for (platform::Object* o : items) a->addObject(o);
    return a;
}

// The wire text of encode(plain).
std::string wire(platform::Dictionary* plain) {
    // The JSON text is taken before the release, because the encoded tree belongs to this
    // function.
    platform::Dictionary* typed = DynamoDBParser::encode(plain);
    std::string json = DNMJSONParser::GetJsonString(typed);
    typed->release();
    return json;
}

// decode of the JSON text of typed attributes (as "User.getData" returns them).
std::string decoded(const std::string& json) {
    auto* typed = dynamic_cast<platform::Dictionary*>(DNMJSONParser::ParseData(json));
    EXPECT_NE(typed, nullptr) << json;
    platform::Dictionary* plain = DynamoDBParser::decode(typed);
    std::string out = describe(plain);
    plain->release();
    return out;
}

// What the server sends back of what we wrote: the wire text read again,
// each attribute without its "Value" level, then decoded.
platform::Dictionary* throughTheServer(platform::Dictionary* plain) {
    // For example {"coins":{"Value":{"N":"5"}}} is sent, and {"coins":{"N":"5"}} is what decode
    // gets.
    auto* sent = dynamic_cast<platform::Dictionary*>(DNMJSONParser::ParseData(wire(plain)));
    auto* returned = platform::Dictionary::create();
    for (const auto& [key, value] : *sent)
        returned->setObject(dynamic_cast<platform::Dictionary*>(value)->objectForKey("Value"), key);
    platform::Dictionary* back = DynamoDBParser::decode(returned);
    // Handing the result to the pool lets calls be nested, as in two trips in a row, with no
    // release in between.
    back->autorelease();
    return back;
}

// The pool lives as long as the fixture, so trees from the helpers stay valid to the end of the
// test body.
class Codec : public ::testing::Test {
protected:
    platform::ScopedAutoreleasePool pool_;
};

} // namespace

TEST_F(Codec, EncodeWritesTheWireFormByteForByte) {
    auto* tutorials = platform::Dictionary::create();
    tutorials->setObject(flag(false), "jacksorbetter");
    tutorials->setObject(flag(false), "jokerswild");
    // Built directly, the string has no kind, and encode then writes it as a number. It also has
    // to be put into the pool by hand.
    auto* untagged = new DNMString("7");
    untagged->autorelease();
    // A key gets "_" when its "S" text stands for something other than text: a bool, an array or a
    // dictionary. Plain texts and numbers keep their key, and an empty text is sent as "null".
    struct Case {
        const char* key;
        platform::Object* value;
        const char* expected;
    } cases[] = {
        {"coins", integer(50000), R"({"coins":{"Value":{"N":"50000"}}})"},
        {"welcomePopupShown", flag(false), R"({"welcomePopupShown_":{"Value":{"S":"false"}}})"},
        {"welcomePopupShown", flag(true), R"({"welcomePopupShown_":{"Value":{"S":"true"}}})"},
        {"CataboomUniqueUserID", text("guest"), R"({"CataboomUniqueUserID":{"Value":{"S":"guest"}}})"},
        {"apnsKeys", text(""), R"({"apnsKeys":{"Value":{"S":"null"}}})"},
        {"winningPositionCount", arrayOf({integer(0), integer(0), integer(0)}),
         R"({"winningPositionCount_":{"Value":{"S":"[0,0,0]"}}})"},
        {"tutorials", tutorials, R"({"tutorials_":{"Value":{"S":"{\"jacksorbetter\":false,\"jokerswild\":false}"}}})"},
        {"f", DNMString::createWithFloat(0), R"({"f":{"Value":{"N":"0.000000"}}})"},
        {"u", untagged, R"({"u":{"Value":{"N":"7"}}})"},
        {"price", text("500"), R"({"price":{"Value":{"S":"500"}}})"},  // text that looks like a number stays text
        {"d", platform::Dictionary::create(), R"({"d_":{"Value":{"S":"{}"}}})"},
        {"a", platform::Array::create(), R"({"a_":{"Value":{"S":"[]"}}})"},
        {"names", arrayOf({text("a"), text("b")}), R"({"names_":{"Value":{"S":"[\"a\",\"b\"]"}}})"},
    };
    for (const Case& c : cases) EXPECT_EQ(wire(one(c.key, c.value)), c.expected) << c.key;
    EXPECT_EQ(wire(platform::Dictionary::create()), "{}");
}

TEST_F(Codec, EncodeSkipsNothingButNullAndLeavesItsArgumentAlone) {
    auto* plain = platform::Dictionary::create();
    plain->setObject(integer(1), "a");
    plain->setObject(text("x"), "b");
    // Described before encoding, so that a key renamed or a value changed in the argument itself
    // would show.
    std::string before = describe(plain);
    EXPECT_EQ(wire(plain), R"({"a":{"Value":{"N":"1"}},"b":{"Value":{"S":"x"}}})");
    EXPECT_EQ(describe(plain), before);
}

TEST_F(Codec, DecodeReadsTheServersAttributes) {
    // The "_" counts only with "S": "b_" with a number keeps its name. A quoted number comes back
    // untagged and a bare one as an integer. Unknown types, values that are no dictionary and
    // broken JSON under a "_" key drop the attribute without an error. For "t_", reading the outer
    // JSON leaves {"jacksorbetter":false}, which is parsed a second time and stored under "t".
    struct Case {
        const char* json;
        const char* plain;
    } cases[] = {
        {R"({"k":{"S":"null"}})", R"({k:s"",})"},
        {R"({"coins":{"N":"500"}})", R"({coins:?"500",})"},  // back under "N" when encoded again
        {R"({"coins":{"N":500}})", R"({coins:i"500",})"},
        {R"({"a_":{"S":"abc"}})", R"({a:s"abc",})"},
        {R"({"b_":{"N":"1"}})", R"({b_:?"1",})"},
        {R"({"x":{"SS":"abc"}})", "{}"},
        {R"({"t":"text","n":5})", "{}"},
        {R"({"w_":{"S":"true"},"v_":{"S":"false"}})", R"({v:b"0",w:b"1",})"},
        {R"({"wp_":{"S":"[0,0,0]"}})", R"({wp:[i"0",i"0",i"0",],})"},
        {R"({"t_":{"S":"{\"jacksorbetter\":false}"}})", R"({t:{jacksorbetter:b"0",},})"},
        // the escaped form older data carries: parsed once its backslashes are gone
        {R"({"t_":{"S":"{\\\"a\\\":1}"}})", R"({t:{a:i"1",},})"},
        {R"({"h_":{"S":"[broken"}})", "{}"},
        {R"({"e_":{"S":"null"}})", R"({e:s"",})"},
        {R"({"k":{"N":"1","S":"two"}})", R"({k:s"two",})"},  // the later pair wins
    };
    for (const Case& c : cases) EXPECT_EQ(decoded(c.json), c.plain) << c.json;
}

TEST_F(Codec, GetObjectOfStringParsesTheTextAsItStands) {
    // A JSON text holding an escaped backslash parses as it is; removing the
    // backslashes first would change its string.
    platform::Object* parsed = DynamoDBParser::getObjectOfString(text(R"(["a\\b","q\"uote"])"));
    // describe() writes texts without escapes, so s"q"uote" is a single item. Removing the
    // backslashes first would turn the first item into "ab" and break the second.
    EXPECT_EQ(describe(parsed), R"([s"a\b",s"q"uote",])");
    // Text that does not parse and a null argument both give null, so a caller has to check the
    // result.
    EXPECT_EQ(DynamoDBParser::getObjectOfString(text("{nope")), nullptr);
    EXPECT_EQ(DynamoDBParser::getObjectOfString(nullptr), nullptr);
}

// The returned text is not valid JSON as it stands, since each quote has a backslash before it.
// getObjectOfString still reads it, because the text parses once the backslashes are gone.
TEST_F(Codec, GetStringOfObjectEscapesAndComesBack) {
    platform::Array* names = arrayOf({text("a"), text("b")});
    std::string escaped = DynamoDBParser::getStringOfObject(names);
    EXPECT_EQ(escaped, R"([\"a\",\"b\"])");
    EXPECT_EQ(describe(DynamoDBParser::getObjectOfString(text(escaped))), describe(names));
}

TEST_F(Codec, NastyTextsComeBackEqualAtAnyDepth) {
    // Some of these look like another type ("true", "007", "1e5") or like the start of JSON ("{",
    // "[not json"), and must still come back as text. "a_" ends like a marked key, but is a value.
    const std::string texts[] = {
        "say \"hi\"", "C:\\dir\\file", "\\\"", "\\", "\"", "tab\there\nnew line\x01\x1f", "\xF0\x9F\x82\xA1 ace",
        "007", "1e5", "[not json", "{", "true", "false", " ", "a_",
    };
    for (const std::string& t : texts) {
        auto* inner = platform::Dictionary::create();
        inner->setObject(text(t), "deep");
        // Inside a container the text is escaped twice, once for the inner JSON and once for the
        // outer. A lone quote in "arr" becomes ["\""] and then [\"\\\"\"] on the wire.
        inner->setObject(arrayOf({text(t), integer(3)}), "list");
        auto* plain = platform::Dictionary::create();
        plain->setObject(text(t), "top");
        plain->setObject(arrayOf({text(t)}), "arr");
        plain->setObject(one("nested", inner), "dict");
        platform::Dictionary* back = throughTheServer(plain);
        EXPECT_EQ(describe(back), describe(plain)) << "text: " << t;
    }
}

TEST_F(Codec, TypesSurviveARoundTrip) {
    auto* plain = platform::Dictionary::create();
    plain->setObject(integer(42), "coins");
    plain->setObject(DNMString::createWithDouble(1766990000.0), "lastWinningDate");
    // The underscore inside this key must survive, as only one at the end marks a type.
    plain->setObject(DNMString::createWithFloat(1.5f), "activity_factor");
    plain->setObject(flag(true), "welcomePopupShown");
    plain->setObject(text("500"), "looksLikeANumber");
    // Values inside an array keep their kind through the inner JSON, where false and -3 stand
    // unquoted.
    plain->setObject(arrayOf({flag(false), integer(-3)}), "mixed");
    // What came back is sent again exactly as it was sent the first time:
    // each value under its own key and type, with its own text.
    auto sent = [](platform::Dictionary* d) { return describe(DNMJSONParser::ParseData(wire(d))); };
    // The wire forms are compared and not the trees, because a number loses its kind on the way:
    // i"42" comes back as ?"42", yet both are written as "N".
    std::string first = sent(plain);
    EXPECT_EQ(sent(throughTheServer(plain)), first);
    // The second trip would show a change that builds up, such as one more "_" on a key each time.
    EXPECT_EQ(sent(throughTheServer(throughTheServer(plain))), first);
}
