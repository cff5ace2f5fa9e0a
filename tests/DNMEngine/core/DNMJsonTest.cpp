/*
 * Exercises the DNMJson reader, typed getters, printer, tree building and traversal. Text is
 * parsed into a Root, read back through getters that throw on a mismatch, and often printed again
 * so that a whole tree can be compared as one string. The building tests also fix who owns a node
 * after a link succeeds or fails. Expected error texts are compared literally, so rewording a
 * message in the library breaks these tests.
 */
#include "DNMEngine/core/DNMJson.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

using namespace DNMJson;

namespace {

// Walks the tree with a Printer as the visitor and collects its output. Works on any Value, so
// tests can print a Root, an Object or an Array directly.
std::string print(const Value& v, bool pretty = false) {
    std::ostringstream out;
    Printer printer(out, pretty);
    v.traverse(printer);
    return out.str();
}

// The message of the JsonError the text throws, or "" when it parses.
std::string parseError(const std::string& text) {
    try {
        Root root(text.c_str());
        return "";
    } catch (const JsonNull& e) {
        // The prefix keeps a JsonNull from matching the plain messages in the table below, so the
        // reader must report bad text with a JsonError that is not a JsonNull.
        return std::string("JsonNull: ") + e.what();
    } catch (const JsonError& e) {
        return e.what();
    }
}

// For depth 3 this gives "[[[]]]". The depth must not be negative, since the cast would turn it
// into a huge length.
std::string nested(int depth) {
    return std::string(static_cast<std::size_t>(depth), '[') + std::string(static_cast<std::size_t>(depth), ']');
}

} // namespace

TEST(DNMJsonReader, ReadsValuesOfEveryKind) {
    // The raw literal leaves every backslash for the reader to decode. The word after the closing
    // brace shows that text following the top-level value is not an error.
    Root root(R"( {"s":"caf\u00e9 \"q\" \\ \/ \b\f\n\r\t", "n":2.5E-3, "neg":-0, "i":-12,
                  "t":true, "f":false, "z":null, "a":[1,{"x":[]}], "e":{}, "emoji":"\ud83d\ude00"} trailing)");
    const Object& o = root.getObject();
    EXPECT_EQ(o.getString("s").getValueStr(), "caf\xc3\xa9 \"q\" \\ / \b\f\n\r\t");
    EXPECT_DOUBLE_EQ(o.getNumber("n").getValue(), 0.0025);
    EXPECT_EQ(o.getNumber("neg").getValue(), 0.0);
    // Negative zero compares equal to 0.0, so only the sign bit shows that the minus survived.
    EXPECT_TRUE(std::signbit(o.getNumber("neg").getValue()));
    EXPECT_EQ(o.getNumber("i").getValue(), -12);
    EXPECT_TRUE(o.getBoolean("t").getValue());
    EXPECT_FALSE(o.getBoolean("f").getValue());
    EXPECT_TRUE(o.getValue("z").isNull());
    EXPECT_EQ(o.getArray("a").childCount(), 2);
    EXPECT_EQ(o.getArray("a").getObject(1).getArray("x").childCount(), 0);
    EXPECT_EQ(o.getObject("e").childCount(), 0);
    // The surrogate pair joins into one code point: 0x10000 + (0x3D << 10) + 0x200 = 0x1F600,
    // which takes four bytes in UTF-8.
    EXPECT_EQ(o.getString("emoji").getValueStr(), "\xf0\x9f\x98\x80");
    EXPECT_EQ(o.childCount(), 10);
}

TEST(DNMJsonReader, NumbersFollowTheirGrammar) {
    // The grammar is a little wider than standard JSON: "-.5" has no digit before the point and
    // still reads as -0.5. The last row is a subnormal, which must not collapse to zero.
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"0", 0}, {"7", 7}, {"-3.25", -3.25}, {"1e3", 1000}, {"1E+2", 100}, {"25e-1", 2.5},
        {"-.5", -0.5}, {"0.1", 0.1}, {"123456789", 123456789}, {"1e-320", 1e-320},
    };
    for (const auto& c : cases) {
        // The brackets also check that a number ends cleanly at the character after it.
        Root root((std::string("[") + c.text + "]").c_str());
        EXPECT_DOUBLE_EQ(root.getArray().getValue(0).toNumber().getValue(), c.value) << c.text;
    }
    // An exponent too long for any integer type must saturate to infinity rather than wrap or
    // raise an error.
    Root huge("[1e99999999999999999999]");
    EXPECT_TRUE(std::isinf(huge.getArray().getValue(0).toNumber().getValue()));
}

TEST(DNMJsonReader, DuplicateMembersAreKeptAndTheFirstAnswers) {
    Root root(R"({"k":1,"k":2})");
    EXPECT_EQ(root.getObject().childCount(), 2);
    // Lookup by name stops at the first match, so the second "k" can be reached only by walking
    // the children.
    EXPECT_EQ(root.getObject().getNumber("k").getValue(), 1);
}

TEST(DNMJsonReader, MalformedAndHostileTextIsRejected) {
    const struct {
        std::string text;
        const char* error;
    } cases[] = {
        {"", "unexpected character"},
        {" \t\r\n", "unexpected character"},
        {"tru", "unexpected character"},
        {"[1,]", "unexpected character"},
        {"01", "leading zeros are not allowed"},
        {"1.", "expected digit after '.'"},
        {"1.e5", "expected digit after '.'"},
        {"1e", "expected digit after 'e' or 'E'"},
        {"1e+", "expected digit after 'e' or 'E'"},
        {"-", "expected digit after '-'"},
        {"-x", "expected digit after '-'"},
        {"[-]", "expected digit after '-'"},
        {"\"abc", "unterminated string"},
        {"\"abc\\", "unterminated string"},
        {"{\"a\":\"x", "unterminated string"},
        {"[\"a", "unterminated string"},
        {"{\"ab", "unterminated string"},
        {"{a:1}", "expected '\"' before object member name"},
        {"{,}", "expected '\"' before object member name"},
        {"{\"a\":1,}", "expected '\"' before object member name"},
        {"{\"a\" 1}", "expected ':' before object value"},
        {"{\"a\":1 \"b\":2}", "expected '}' or ',' after object element"},
        {"{\"a\":1", "expected '}' or ',' after object element"},
        {"[1 2]", "expected ']' or ',' after array element"},
        {"[1", "expected ']' or ',' after array element"},
        {"[", "unexpected character"},
        {"\"\\u00G0\"", "bad escaped character"},
        {"\"\\u00", "bad escaped character"},
        {"\"\\u0000\"", "bad unicode character"},
        {"\"\\uDC00\"", "bad unicode character"},
        {"\"\\uD83Dx\"", "expected second unicode surrogate part"},
        {"\"\\uD83D\\n\"", "expected second unicode surrogate part"},
        {nested(Root::kMaxDepth + 1), "nesting too deep"},
        {"{\"a\":" + nested(Root::kMaxDepth), "nesting too deep"},
        {std::string(100000, '['), "nesting too deep"},
    };
    for (const auto& c : cases) EXPECT_EQ(parseError(c.text), c.error) << c.text.substr(0, 40);
    // Exactly kMaxDepth levels still parse; together with the kMaxDepth + 1 row this fixes the
    // limit on both sides.
    EXPECT_EQ(parseError(nested(Root::kMaxDepth)), "");
}

TEST(DNMJsonReader, FailedParseKeepsTheFormerContent) {
    Root root("[1]");
    // The text breaks off after the colon, when part of a new tree may already exist. The old tree
    // may be replaced only once parsing has succeeded.
    EXPECT_THROW(root.parse("{\"a\":"), JsonError);
    EXPECT_EQ(root.getArray().childCount(), 1);
    // A null text is neither an error nor a reset: the content stays.
    root.parse(nullptr);
    EXPECT_EQ(root.getArray().childCount(), 1);
    root.parse("{\"b\":true}");
    EXPECT_TRUE(root.getObject().getBoolean("b").getValue());
    // A successful parse replaces the old array instead of adding a second child next to it.
    EXPECT_EQ(root.childCount(), 1);
}

TEST(DNMJsonGetters, WrongTypesAndMissingMembersThrowJsonNull) {
    Root root(R"({"n":1,"a":[{"x":"y"}]})");
    Object& o = root.getObject();
    // Only JsonNull is caught here; another exception type would escape the lambda and fail the
    // test. The fallback text marks a call that did not throw at all.
    auto nullMessage = [](auto&& f) {
        try {
            f();
        } catch (const JsonNull& e) {
            return std::string(e.what());
        }
        return std::string("no JsonNull");
    };
    EXPECT_EQ(nullMessage([&] { o.getString("n"); }), "value is not a string");
    EXPECT_EQ(nullMessage([&] { o.getBoolean("n"); }), "value is not a boolean");
    EXPECT_EQ(nullMessage([&] { o.getObject("a"); }), "value is not an object");
    EXPECT_EQ(nullMessage([&] { o.getArray("n"); }), "value is not an array");
    EXPECT_EQ(nullMessage([&] { o.getNumber("a"); }), "value is not a number");
    EXPECT_EQ(nullMessage([&] { o.getString("missing"); }), "value not found: missing");
    // The array holds one element, so 1 is the first index past its end.
    EXPECT_EQ(nullMessage([&] { o.getArray("a").getValue(1); }), "index out of range");
    EXPECT_EQ(nullMessage([&] { o.getArray("a").getObject(-1); }), "index out of range");
    EXPECT_STREQ(o.getArray("a").getObject(0).getString("x").getValue(), "y");
}

TEST(DNMJsonGetters, RootOfTheWrongKindThrowsJsonErrorNotJsonNull) {
    // Root getters and member getters use the same wording, such as "value is not an object", so
    // the message alone cannot tell the two exception types apart. A JsonNull is therefore
    // reported by its type name.
    auto kind = [](auto&& f) {
        try {
            f();
        } catch (const JsonNull&) {
            return std::string("JsonNull");
        } catch (const JsonError& e) {
            return std::string(e.what());
        }
        return std::string("none");
    };
    Root array("[]");
    // A Root that holds nothing must raise the same error as one of the wrong kind.
    Root empty;
    EXPECT_EQ(kind([&] { array.getObject(); }), "value is not an object");
    EXPECT_EQ(kind([&] { empty.getArray(); }), "value is not an array");
    Root object("{}");
    EXPECT_EQ(kind([&] { object.getArray(); }), "value is not an array");
}

TEST(DNMJsonPrinter, WritesCompactAndEscapedText) {
    Root root(R"({"a":1,"b":[true,null]})");
    EXPECT_EQ(print(root), R"({"a":1,"b":[true,null]})");

    Root tricky("{\"q\\\"k\":\"\\u0001\\u001f \\\" \\\\ \\b\\t\\n\\f\\r \xc3\xa9\",\"x\":0.1,\"y\":-2.5e-7}");
    std::string text = print(tricky);
    EXPECT_EQ(text, "{\"q\\\"k\":\"\\u0001\\u001f \\\" \\\\ \\b\\t\\n\\f\\r \xc3\xa9\",\"x\":0.1,\"y\":-2.5e-07}");
    Root again(text.c_str());
    // Printed text is a fixed point: reading and printing it again changes nothing.
    EXPECT_EQ(print(again), text);
}

TEST(DNMJsonPrinter, PrettyOutputReadsBackTheSame) {
    Root root(R"({"a":[1,2,{"b":"c"}],"d":{}})");
    std::string pretty = print(root, true);
    // Without a line break the pretty flag would have had no effect, and the comparison below
    // would prove nothing about it.
    EXPECT_NE(pretty.find('\n'), std::string::npos);
    Root again(pretty.c_str());
    EXPECT_EQ(print(again), print(root));
}

TEST(DNMJsonBuilding, ObjectLinkingReplacesInPlaceAndRefusesLinkedNodes) {
    Object o;
    o.linkValue("a", new Number(1));
    o.linkValue("b", new Number(2));
    // Linking under a name in use swaps the node but keeps its position, so "a" still prints
    // before "b".
    o.linkValue("a", new String("one"));
    EXPECT_EQ(print(o), R"({"a":"one","b":2})");
    EXPECT_EQ(o.linkValue("c", nullptr), nullptr);

    Value& b = o.getValue("b");
    // A node can have only one parent. The refused call must leave b where it was, as the number
    // check below confirms.
    EXPECT_THROW(o.linkValue("c", &b), JsonError);
    EXPECT_THROW(o.linkValueSafe("c", &b), JsonError);  // not destroyed: it is o's
    EXPECT_EQ(o.getNumber("b").getValue(), 2);

    Object* child = o.createObject("child");
    // o itself has no parent, so a test for already linked nodes would not stop this; the
    // ancestors of the target have to be checked too.
    EXPECT_THROW(child->linkValue("loop", &o), JsonError);  // would make a cycle
    child->createArray("list")->linkValueInt(new Boolean(true), 0, Array::APPEND);
    // setValue stores a copy, so child stays linked under its own name and "copy" gets a list of
    // its own.
    o.setValue("copy", *child);
    EXPECT_EQ(print(o), R"({"a":"one","b":2,"child":{"list":[true]},"copy":{"list":[true]}})");
    o.removeValue("a");
    // Removing a name that is not there does nothing, unlike getting one, which throws.
    o.removeValue("absent");
    EXPECT_EQ(o.childCount(), 3);
    EXPECT_EQ(o.firstChild()->getNameStr(), "b");
    EXPECT_EQ(o.getObject("copy").parent(), &o);
    // The parent and sibling pointers must be right both for the copied node and after the removal
    // at the front.
    EXPECT_EQ(o.getObject("copy").previousSibling(), child);
}

TEST(DNMJsonBuilding, ArrayModesAndRanges) {
    Array a;
    // APPEND ignores the index, even 99 on an empty array. The calls build [1], [1,3], [0,1,3] and
    // then [0,1,2,3].
    a.linkValueInt(new Number(1), 99, Array::APPEND);
    a.linkValueInt(new Number(3), 0, Array::APPEND);
    a.linkValueInt(new Number(0), 0, Array::INSERT);
    a.linkValueInt(new Number(2), 2, Array::INSERT);
    EXPECT_EQ(print(a), "[0,1,2,3]");
    a.linkValueInt(new String("two"), 2, Array::REPLACE);
    EXPECT_EQ(print(a), "[0,1,\"two\",3]");
    // INSERT needs an existing index: with four elements, 4 is out of range and does not act as an
    // append.
    EXPECT_THROW(a.linkValueSafe(new Number(9), 4, Array::INSERT), JsonNull);  // destroyed, no leak
    EXPECT_THROW(a.linkValueSafe(new Number(9), -1, Array::REPLACE), JsonNull);
    // When linkValueInt throws, the node still belongs to the caller, whereas linkValueSafe
    // destroys it. Mixing the two up gives a leak or a double delete.
    auto* keep = new Number(9);
    EXPECT_THROW(a.linkValueInt(keep, 4, Array::INSERT), JsonNull);
    delete keep;  // still the caller's
    a.removeValue(0);
    // The removal above left three elements, so index 3 has just gone out of range.
    EXPECT_THROW(a.removeValue(3), JsonNull);
    EXPECT_EQ(print(a), "[1,\"two\",3]");
}

TEST(DNMJsonBuilding, RootLinkCloneAndDeepTrees) {
    Root root;
    root.linkValue(new Array());
    // A Root holds at most one child, so the number replaces the array.
    root.setValue(Number(4));
    EXPECT_EQ(root.childCount(), 1);
    EXPECT_EQ(print(root), "4");

    Root doc(R"({"a":[1,{"b":null}],"c":"d"})");
    // The clone is a separate tree that the caller must delete.
    Value* copy = doc.clone();
    EXPECT_EQ(copy->getType(), ROOT);
    EXPECT_EQ(print(*copy), print(doc));
    delete copy;

    // Destroying a tree far deeper than the reader allows does not recurse.
    auto* top = new Array();
    Array* at = top;
    // linkValueInt returns the node it linked, so at moves one level down each round while top
    // keeps hold of the whole chain.
    for (int i = 0; i < 200000; ++i) at = static_cast<Array*>(at->linkValueInt(new Array(), 0, Array::APPEND));
    delete top;
}

TEST(DNMJsonTraversal, StopsAfterTheFirstChildThatSaysNo) {
    struct Counter : Visitor {
        int leaves = 0;
        // Returns true for 1 and false for 2, so neither 3 nor the nested [4] is visited.
        bool visit(const Number&) override { return ++leaves < 2; }
    } counter;
    Root root("[1,2,3,[4]]");
    // The refusal ends the walk over the array's children but is not passed up: traverse on the
    // root still returns true.
    EXPECT_TRUE(root.traverse(counter));
    EXPECT_EQ(counter.leaves, 2);
}
