// Text laid out and rendered with FreeType: the ink's box for each alignment,
// line breaking inside the dimensions, the cut at the box, UTF-8 decoding and
// the fallback to the default font. Images are read back as they would be
// uploaded (white ink, premultiplied alpha).
#include "platform/LabelTTF.h"
#include "platform/Settings.h"
#include "platform/TextRenderer.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using platform::Image;
using platform::Size;
using platform::TextAlignment;
using platform::TextRenderer;
using platform::VerticalTextAlignment;

namespace {

constexpr const char* kFont = "AachenBT.ttf";  // the packaged font

// Where the ink lies: [x0, x1) x [y0, y1), rows from the top; empty when none.
struct Ink {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    bool none() const { return x1 < 0; }
    int width() const { return x1 - x0; }
};

Ink inkOf(const Image& image, int fromRow = 0, int toRow = -1) {
    Ink ink;
    if (toRow < 0) toRow = int(image.height());
    for (int y = fromRow; y < toRow; ++y)
        for (int x = 0; x < int(image.width()); ++x)
            if ((image.pixelAt(unsigned(x), unsigned(y)) & 0xff) > 64) {
                ink.x0 = std::min(ink.x0, x);
                ink.x1 = std::max(ink.x1, x + 1);
                ink.y0 = std::min(ink.y0, y);
                ink.y1 = std::max(ink.y1, y + 1);
            }
    return ink;
}

Image render(const std::string& text, Size box = Size(), TextAlignment h = TextAlignment::Left,
             VerticalTextAlignment v = VerticalTextAlignment::Top, const std::string& font = kFont, float px = 28) {
    Image out;
    EXPECT_TRUE(TextRenderer::shared().render(text, font, px, box, h, v, out));
    return out;
}

// Rows of the image that hold ink, as bands [from, to).
std::vector<std::pair<int, int>> inkBands(const Image& image) {
    std::vector<std::pair<int, int>> bands;
    bool in = false;
    for (int y = 0; y < int(image.height()); ++y) {
        const bool row = !inkOf(image, y, y + 1).none();
        if (row && !in) bands.push_back({y, y + 1});
        if (row) bands.back().second = y + 1;
        in = row;
    }
    return bands;
}

} // namespace

TEST(TextRenderer, InkIsWhiteWithPremultipliedAlphaAndFitsTheTextWithoutDimensions) {
    const Image image = render("1,234");
    ASSERT_FALSE(image.empty());
    EXPECT_TRUE(image.premultiplied());
    const Ink ink = inkOf(image);
    ASSERT_FALSE(ink.none());
    EXPECT_LE(ink.x1, int(image.width()));
    EXPECT_GE(ink.x0, 0);
    // Wider for more text, one line high.
    const Image longer = render("1,234,567");
    EXPECT_GT(longer.width(), image.width() + 30);
    EXPECT_EQ(longer.height(), image.height());
    for (unsigned y = 0; y < image.height(); ++y)
        for (unsigned x = 0; x < image.width(); ++x) {
            const std::uint32_t p = image.pixelAt(x, y);
            const unsigned a = p & 0xff;
            ASSERT_EQ(p, (a << 24) | (a << 16) | (a << 8) | a) << x << "," << y;
        }
}

TEST(TextRenderer, EmptyTextHasNoInk) {
    EXPECT_TRUE(render("").empty());
    const Image boxed = render("", Size(40, 20));
    EXPECT_EQ(boxed.width(), 40u);
    EXPECT_EQ(boxed.height(), 20u);
    EXPECT_TRUE(inkOf(boxed).none());
}

TEST(TextRenderer, EachAlignmentPlacesTheLineInsideTheBox) {
    struct Case {
        TextAlignment h;
        VerticalTextAlignment v;
        const char* name;
    };
    const Case cases[] = {
        {TextAlignment::Left, VerticalTextAlignment::Top, "left top"},
        {TextAlignment::Center, VerticalTextAlignment::Center, "centre centre"},
        {TextAlignment::Right, VerticalTextAlignment::Bottom, "right bottom"},
    };
    const int W = 200, H = 80;
    for (const Case& c : cases) {
        const Image image = render("88", Size(W, H), c.h, c.v);
        ASSERT_EQ(image.width(), unsigned(W)) << c.name;
        ASSERT_EQ(image.height(), unsigned(H)) << c.name;
        const Ink ink = inkOf(image);
        ASSERT_FALSE(ink.none()) << c.name;
        const int left = ink.x0, right = W - ink.x1, top = ink.y0, bottom = H - ink.y1;
        switch (c.h) {
        case TextAlignment::Left: EXPECT_LT(left, 6) << c.name; break;
        case TextAlignment::Center: EXPECT_NEAR(left, right, 4) << c.name; break;
        case TextAlignment::Right: EXPECT_LT(right, 6) << c.name; break;
        }
        switch (c.v) {
        case VerticalTextAlignment::Top: EXPECT_LT(top, 12) << c.name; break;
        case VerticalTextAlignment::Center: EXPECT_NEAR(top, bottom, 10) << c.name; break;
        case VerticalTextAlignment::Bottom: EXPECT_LT(bottom, 14) << c.name; break;
        }
    }
}

TEST(TextRenderer, LinesBreakAtSpacesAndInsideWordsTooLongForTheBox) {
    // "88 88" does not fit 60 pixels at 28: two lines, each of one word.
    const Image two = render("88 88", Size(60, 120));
    ASSERT_EQ(inkBands(two).size(), 2u);
    EXPECT_LE(inkOf(two).x1, 60);
    // A line feed breaks whatever the width.
    EXPECT_EQ(inkBands(render("8\n8", Size(200, 120))).size(), 2u);
    EXPECT_EQ(inkBands(render("8\n8")).size(), 2u);
    // Ten eights in a box three wide: broken inside the word, nothing lost.
    const Image narrow = render("8888888888", Size(60, 400));
    EXPECT_EQ(inkBands(narrow).size(), 4u);
    EXPECT_LE(inkOf(narrow).x1, 60);
    // A box one line high cuts the lines below it.
    const Image cut = render("88 88 88", Size(60, 34));
    EXPECT_EQ(inkBands(cut).size(), 1u);
}

TEST(TextRenderer, DecodesUtf8AndReplacesEachBadByte) {
    struct Case {
        const char* bytes;
        std::vector<char32_t> cps;
    };
    const Case cases[] = {
        {"a\xC3\xA9", {U'a', 0xE9}},
        {"\xE2\x82\xAC" "5", {0x20AC, U'5'}},
        {"\xF0\x9F\x82\xA1", {0x1F0A1}},          // the last plane's card
        {"\xC3", {0xFFFD}},                        // cut short
        {"\xC0\xAF", {0xFFFD, 0xFFFD}},            // overlong
        {"\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},  // a surrogate
        {"\xF4\x90\x80\x80", {0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD}},  // past U+10FFFF
        {"A\xFF" "B", {U'A', 0xFFFD, U'B'}},
        {"\xA9", {0xFFFD}},  // a lone continuation byte
    };
    for (const Case& c : cases) EXPECT_EQ(TextRenderer::decodeUtf8(c.bytes), c.cps) << c.bytes;
}

TEST(TextRenderer, AFontThatCannotBeReadIsLoggedOnceAndTheDefaultFontDraws) {
    vqtest::TempDir dir;
    vqtest::writeFile(dir.file("broken.ttf"), "not a font at all");
    for (const std::string& font : {std::string("NoSuchFont.ttf"), dir.file("broken.ttf")}) {
        testing::internal::CaptureStderr();
        const Image first = render("88", Size(), TextAlignment::Left, VerticalTextAlignment::Top, font);
        const Image again = render("88", Size(), TextAlignment::Left, VerticalTextAlignment::Top, font);
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(inkOf(first).none()) << font;
        EXPECT_EQ(inkOf(first).width(), inkOf(render("88")).width()) << font;
        const std::string line = "font " + font + " cannot be read; drawing with AachenBT.ttf";
        const std::size_t at = log.find(line);
        EXPECT_NE(at, std::string::npos) << log;
        EXPECT_EQ(log.find("cannot be read", at + line.size()), std::string::npos) << "logged twice: " << log;
        EXPECT_FALSE(again.empty());
    }
    // Without a readable default font nothing is drawn, and the render says so.
    platform::Settings::set(platform::LabelTTF::kDefaultFontSetting, dir.file("missing-default.ttf"));
    testing::internal::CaptureStderr();
    Image none;
    EXPECT_FALSE(TextRenderer::shared().render("88", "AlsoMissing.ttf", 28, Size(), TextAlignment::Left,
                                               VerticalTextAlignment::Top, none));
    const std::string log = testing::internal::GetCapturedStderr();
    platform::Settings::unset(platform::LabelTTF::kDefaultFontSetting);
    EXPECT_TRUE(none.empty());
    EXPECT_NE(log.find("nor the default font"), std::string::npos) << log;
}

TEST(TextRenderer, AwkwardSizesAndBoxesStayBounded) {
    EXPECT_FALSE(render("8", Size(), TextAlignment::Left, VerticalTextAlignment::Top, kFont, 0).empty());
    EXPECT_FALSE(render("8", Size(), TextAlignment::Left, VerticalTextAlignment::Top, kFont, -5).empty());
    const Image huge = render("8", Size(1e9f, 4), TextAlignment::Right);
    EXPECT_LE(huge.width(), Image::kMaxDimension);
    const Image nan = render("8", Size(NAN, NAN));
    EXPECT_FALSE(nan.empty());  // a bad box is no box: the text's own size
}

// The observer hears each text its box breaks inside a word or cuts the ink
// of, and nothing that fits or has no box.
TEST(TextRenderer, ATextCutByItsBoxIsReported) {
    struct Case {
        const char* name;
        std::string text;
        Size box;
        bool misfit;
    };
    const Case cases[] = {
        {"a short word", "88", Size(60, 40), false},
        {"no box", "8888888888", Size(), false},
        {"wrapped, room for both lines", "88 88", Size(60, 120), false},
        {"a word wider than the box", "2,000,000", Size(60, 40), true},
        {"wrapped below the box", "88 88 88", Size(60, 34), true},
        {"a line feed below the box", "8\n8", Size(200, 34), true},
        {"one line in a box too flat for its ink", "88", Size(60, 10), true},
        {"the line's leading beyond the box, its ink inside", "88", Size(60, 30), false},
        {"only spaces", "     ", Size(4, 4), false},
    };
    std::vector<TextRenderer::Misfit> heard;
    TextRenderer::shared().setMisfitObserver([&](const TextRenderer::Misfit& m) { heard.push_back(m); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        heard.clear();
        render(c.text, c.box);
        ASSERT_EQ(heard.size(), c.misfit ? 1u : 0u);
        if (!c.misfit) continue;
        EXPECT_EQ(heard[0].text, c.text);
        EXPECT_EQ(heard[0].boxWidth, long(c.box.width));
        EXPECT_TRUE(heard[0].widestWord > heard[0].boxWidth || heard[0].inkCut);
    }
    TextRenderer::shared().setMisfitObserver(nullptr);
}
