// The engine's SAX parser: what the delegate hears, and what it refuses.
#include "platform/SAXParser.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::SAXParser;

namespace {

// Writes every callback as one line: "<name a=1 b=2", ">name", "'text".
class Recorder : public platform::SAXDelegator {
public:
    // The first character tells the kind of event: '<' start, '>' end, a quote for text.
    std::vector<std::string> events;
    void startElement(void*, const char* name, const char** atts) override {
        std::string e = std::string("<") + name;
        // Names and values alternate and a null ends the array, hence the steps of two.
        for (int i = 0; atts && atts[i]; i += 2) e += std::string(" ") + atts[i] + "=" + atts[i + 1];
        events.push_back(e);
    }
    void endElement(void*, const char* name) override { events.push_back(std::string(">") + name); }
    void textHandler(void*, const char* s, int len) override {
        // The text is not NUL-terminated; len is its only bound.
        std::string t(s, static_cast<std::size_t>(len));
        // Pieces are joined when the last event was text too. With an element in between, the last
        // event starts with '<' or '>' and a new line begins.
        if (!events.empty() && events.back()[0] == '\'') events.back() += t;  // expat may split text
        else events.push_back("'" + t);
    }
};

bool parseText(SAXParser& parser, const std::string& xml) { return parser.parse(xml.data(), xml.size()); }

} // namespace

TEST(SAXParser, DelegateHearsElementsAttributesAndTextInOrder) {
    SAXParser parser;
    ASSERT_TRUE(parser.init("UTF-8"));
    Recorder r;
    parser.setDelegator(&r);
    // The entity may split the text into several callbacks, but one event is expected. An element
    // closed in its own tag still reports both a start and an end.
    ASSERT_TRUE(parseText(parser, "<font><char id=\"65\" x=\"1\"/>caf\xC3\xA9 &amp; co<kerning/></font>"));
    EXPECT_EQ(r.events, (std::vector<std::string>{"<font", "<char id=65 x=1", ">char", "'caf\xC3\xA9 & co",
                                                  "<kerning", ">kerning", ">font"}));
}

TEST(SAXParser, ReadsAFileFromDisk) {
    vqtest::TempDir dir;
    vqtest::writeFile(dir.file("m.xml"), "<Motion duration=\"3\"/>");
    SAXParser parser;
    ASSERT_TRUE(parser.init("UTF-8"));
    Recorder r;
    parser.setDelegator(&r);
    ASSERT_TRUE(parser.parse(dir.file("m.xml")));
    EXPECT_EQ(r.events, (std::vector<std::string>{"<Motion duration=3", ">Motion"}));
    // The same parser is used again after a success, so a failed read must report its own error.
    EXPECT_FALSE(parser.parse(dir.file("missing.xml")));
    EXPECT_NE(parser.error().find("cannot read"), std::string::npos);
}

TEST(SAXParser, RefusesWhatIsNotWellFormed) {
    struct Case { const char* what; std::string xml; };
    // Strings with a length, not C strings, so that the NUL case reaches the parser whole: 3 + 1 +
    // 4 = 8 bytes.
    const Case cases[] = {
        {"empty", ""},
        {"unclosed", "<a><b></b>"},
        {"mismatched", "<a></b>"},
        {"two roots", "<a/><b/>"},
        {"bad attribute", "<a x=1/>"},
        {"NUL byte", std::string("<a>\0</a>", 8)},
        {"too deep", [] { std::string s; for (int i = 0; i < 300; ++i) s += "<a>"; return s; }()},
    };
    for (const Case& c : cases) {
        SAXParser parser;
        ASSERT_TRUE(parser.init("UTF-8"));
        Recorder r;
        parser.setDelegator(&r);
        EXPECT_FALSE(parseText(parser, c.xml)) << c.what;
        EXPECT_FALSE(parser.error().empty()) << c.what;
    }
    SAXParser deep;
    ASSERT_TRUE(deep.init("UTF-8"));
    std::string s;
    for (int i = 0; i < 300; ++i) s += "<a>";
    // The 300 open elements would also fail at the end of the input as unclosed. The exact message
    // shows that the depth limit stopped the parse first.
    EXPECT_FALSE(parseText(deep, s));
    EXPECT_EQ(deep.error(), "nesting too deep");
}

TEST(SAXParser, InitTakesOnlyKnownEncodings) {
    SAXParser parser;
    // Parsing before a successful init fails without harm: the same object can still be
    // initialised and used below, even after two refused encodings.
    EXPECT_FALSE(parseText(parser, "<a/>"));  // not initialised
    EXPECT_FALSE(parser.init("EBCDIC"));
    EXPECT_FALSE(parser.init(nullptr));
    EXPECT_TRUE(parser.init("UTF-8"));
    EXPECT_TRUE(parseText(parser, "<a/>"));  // no delegate: parsed all the same
}
