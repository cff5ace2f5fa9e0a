// The font generator: its manifest, names that could leave the output
// folder, and fonts whose description and glyph sheet agree.
#include "BitmapFontGenerator.h"

#include "TempDir.h"
#include "platform/SAXParser.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

using namespace artgen;

namespace {

// The "char" elements of a description: id -> attributes.
struct Chars : platform::SAXDelegator {
    // Every value goes through atoi, so an attribute holding text is stored as 0 and only the
    // numeric ones mean anything here.
    std::map<int, std::map<std::string, int>> chars;
    int lineHeight = 0;
    void startElement(void*, const char* name, const char** atts) override {
        std::map<std::string, int> a;
        // The parser hands over names and values in turn and ends the list with a null name, hence
        // the step of two.
        for (int i = 0; atts[i]; i += 2) a[atts[i]] = std::atoi(atts[i + 1]);
        if (!std::strcmp(name, "char")) chars[a["id"]] = a;
        if (!std::strcmp(name, "common")) lineHeight = a["lineHeight"];
    }
    void endElement(void*, const char*) override {}
    void textHandler(void*, const char*, int) override {}
};

} // namespace

TEST(FontManifest, ReadsBitmapFontsAndCopies) {
    FontManifest m;
    std::string error;
    // The good input mixes a comment, a blank line, a CRLF ending and characters split over three
    // words. The words are joined without the spaces between them, and the space in the result
    // comes from "\s".
    ASSERT_TRUE(parseFontManifest("# c\n\nbitmap digits 40 #ff8000 0123 ,. \\s\r\nttf AachenBT.ttf\n", m, error)) << error;
    ASSERT_EQ(m.bitmapFonts.size(), 1u);
    EXPECT_EQ(m.bitmapFonts[0].name, "digits");
    EXPECT_EQ(m.bitmapFonts[0].pixels, 40u);
    EXPECT_EQ(m.bitmapFonts[0].characters, "0123,. ");
    // Six colour digits mean an opaque colour, so ff is appended: #ff8000 becomes 0xff8000ff.
    EXPECT_EQ(m.bitmapFonts[0].rgba, 0xff8000ffu);
    EXPECT_EQ(m.trueTypeCopies, std::vector<std::string>{"AachenBT.ttf"});

    const char* bad[] = {"bitmap x 40 #fff 0\n",     "bitmap x 2 #ffffff 0\n",    "bitmap x 40 #ffffff\n",
                         "bitmap ../x 40 #ffffff 0\n", "ttf ../../etc/x.ttf\n",    "ttf a b\n",
                         "ttf ..\n",                   "glyphs x\n",                "bitmap x 40 #ffffff \xC3\xA9\n"};
    for (const char* text : bad) {
        FontManifest out;
        EXPECT_FALSE(parseFontManifest(std::string("ttf ok.ttf\n") + text, out, error)) << text;
        EXPECT_EQ(error.rfind("font manifest line 2:", 0), 0u) << error;
    }
}

TEST(FontGenerator, WritesBothFormsWhoseGlyphsLieInTheirSheets) {
    vqtest::TempDir dir;
    vqtest::writeFile(dir.file("fonts.manifest"), "bitmap amount 40 #ffffff 0189$,\nttf Copy.ttf\n");
    std::string error;
    ASSERT_TRUE(generateFonts(dir.file("fonts.manifest"), VQ_TEST_FONT, dir.file("out"), error)) << error;
    EXPECT_EQ(vqtest::readFile(dir.file("out/Copy.ttf")), vqtest::readFile(VQ_TEST_FONT));
    int hdAdvance = 0, plainAdvance = 0;
    for (const char* form : {"-hd", ""}) {
        platform::Image sheet;
        ASSERT_TRUE(sheet.initWithPngFile(dir.file(std::string("out/amount_0") + form + ".png"))) << form;
        platform::SAXParser parser;
        ASSERT_TRUE(parser.init("UTF-8"));
        Chars c;
        parser.setDelegator(&c);
        ASSERT_TRUE(parser.parse(dir.file(std::string("out/amount") + form + ".fnt"))) << parser.error();
        // The manifest asks for "0189$,", six different characters, so a dropped or doubled one
        // changes the count.
        ASSERT_EQ(c.chars.size(), 6u) << form;
        EXPECT_GT(c.lineHeight, 0);
        for (auto& [id, a] : c.chars) {
            EXPECT_LE(a["x"] + a["width"], int(sheet.width())) << id;
            EXPECT_LE(a["y"] + a["height"], int(sheet.height())) << id;
            // The glyph's box holds ink of the font's colour.
            unsigned ink = 0;
            // Only pixels more than half opaque count as ink, which leaves out the faint smoothed
            // edge. Shifting by 8 drops the alpha and leaves the colour to compare with white.
            for (int y = a["y"]; y < a["y"] + a["height"]; ++y)
                for (int x = a["x"]; x < a["x"] + a["width"]; ++x)
                    if ((sheet.pixelAt(unsigned(x), unsigned(y)) & 0xff) > 128) {
                        ++ink;
                        ASSERT_EQ(sheet.pixelAt(unsigned(x), unsigned(y)) >> 8, 0xffffffu);
                    }
            // A box that points at an empty part of the sheet would pass the bounds checks above
            // but fail here.
            EXPECT_GT(ink, 4u) << id << form;
        }
        (*form ? hdAdvance : plainAdvance) = c.chars['8']["xadvance"];
    }
    // Advances are whole pixels, so halving an odd one loses up to one pixel: 23 against 2 * 11
    // still passes.
    EXPECT_NEAR(hdAdvance, 2 * plainAdvance, 1) << "the plain form is half the size";
}
