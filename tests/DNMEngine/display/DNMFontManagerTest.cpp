// Bitmap fonts: the description read from real files (HD halving, letters,
// kernings, the 200-letter limit, malformed files), the layout's integer
// steps, alignment, orientation and line breaking, all checked in pixels on
// a real GL surface; and the packaged fonts the build generates.
#include "DNMEngine/Utils/Shader/DNMShaderCache.h"
#include "DNMEngine/display/DNMBasicObject.h"
#include "DNMEngine/display/DNMFontKerning.h"
#include "DNMEngine/display/DNMFontLetter.h"
#include "DNMEngine/display/DNMFontManager.h"
#include "DNMEngine/display/DNMTexture2D.h"
#include "DNMEngine/display/DNMTextureCache.h"
#include "DNMEngine/display/EngineUtils.h"

#include "DisplayFixtures.h"
#include "PixelArt.h"
#include "TempDir.h"
#include "TestGl.h"
#include "TestJvm.h"

#include "platform/Array.h"
#include "platform/TextureCache.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

using namespace dunmere;
using vqtest::Rgba;

namespace {

// These are pixels. With the HD flag on a point is two pixels, so the surface is 128 x 64 points,
// and the pixel rows and columns checked below are twice the point values passed to the draw
// calls.
constexpr int kW = 256, kH = 128;
using vqtest::kBlack;
using vqtest::kBlue;
using vqtest::kGreen;
using vqtest::kRed;
using vqtest::kWhite;

// One "char" element in the "-hd" file's pixels.
struct Char {
    int id;
    int x, y, w, h, xoffset, yoffset, xadvance;
};

// The text in `extra` goes after the letters but inside the font element, which is where the
// kernings belong.
std::string fnt(const std::vector<Char>& chars, int lineHeight = 16, const std::string& extra = "") {
    std::ostringstream o;
    o << "<?xml version=\"1.0\"?>\n<font><info face=\"t\" size=\"16\"/>\n<common lineHeight=\"" << lineHeight
      << "\" base=\"12\"/>\n<chars count=\"" << chars.size() << "\">\n";
    for (const Char& c : chars)
        o << "<char id=\"" << c.id << "\" x=\"" << c.x << "\" y=\"" << c.y << "\" width=\"" << c.w << "\" height=\""
          << c.h << "\" xoffset=\"" << c.xoffset << "\" yoffset=\"" << c.yoffset << "\" xadvance=\"" << c.xadvance
          << "\" page=\"0\"/>\n";
    o << "</chars>" << extra << "</font>\n";
    return o.str();
}

// The test font's texture: four 16 x 16 cells, red, green, blue, white.
// Letters A, B, C advance 10, 10 and 11 points; D advances 10.5 and sits 2
// points right; the space advances 10 and has no picture.
const std::vector<Char> kLetters = {
    {65, 0, 0, 16, 16, 0, 0, 20},  {66, 16, 0, 16, 16, 0, 0, 20}, {67, 32, 0, 16, 16, 0, 0, 22},
    {32, 0, 0, 0, 0, 0, 0, 20},    {68, 48, 0, 16, 16, 4, 0, 21},
};

// The context, texture and directory are shared by the whole suite, because the texture can be
// used only with the context it was created in. Tests must leave all three as they found them.
struct Fonts : ::testing::Test {
    static vqtest::GlContext* gl;
    static DNMTexture2D* texture;
    static vqtest::TempDir* dir;

    static void SetUpTestSuite() {
        vqtest::jvm();
        // The order matters: a texture can be created only once a context exists, and the HD flag
        // has to be on before loading, so that the name "FontCells" finds the "-hd" file saved
        // below.
        gl = new vqtest::GlContext(kW, kH);
        vqtest::useSurface(kW, kH);
        vqtest::resetEngine(true);
        const Rgba cells[] = {kRed, kGreen, kBlue, kWhite};
        // Dividing x by 16 picks the cell's colour, so a pixel's colour on the surface tells which
        // letter was drawn there.
        const platform::Image image =
            vqtest::makeImage(64, 16, [&cells](unsigned x, unsigned) { return cells[x / 16]; });
        ASSERT_TRUE(image.savePngFile(vqtest::documentsDir() + "/FontCells-hd.png"));
        texture = DNMTextureCache::LoadTexture("FontCells");
        ASSERT_NE(texture->getTexture(), nullptr);
        dir = new vqtest::TempDir;
    }
    static void TearDownTestSuite() {
        // The caches that hold GL objects are emptied while the context still exists, since GL
        // objects can be deleted only with their context current. The context itself therefore
        // goes last.
        DNMTextureCache::UnloadTexture("FontCells");
        DNMTextureCache::CleanUpTextures();
        platform::TextureCache::shared().removeAllTextures();
        DNMShaderCache::purgeSharedShaderCache();
        delete dir;
        delete gl;
    }
    void SetUp() override { vqtest::resetEngine(true); }
    // GL keeps an error until it is asked for, so this check catches one raised anywhere in the
    // test that has just run.
    void TearDown() override { EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)); }

    // A manager of the font `text` (written as "<name>-hd.fnt" and "<name>.fnt").
    static DNMFontManager* font(const std::string& name, const std::string& text, float spacing = 0,
                                int orientation = DNMFontManager::kOrientationHorizontal) {
        // The same text is written under both names, so it is found whichever way the HD flag
        // stands. The caller owns the returned manager and has to release it.
        vqtest::writeFile(dir->file(name + "-hd.fnt"), text);
        vqtest::writeFile(dir->file(name + ".fnt"), text);
        auto* m = new DNMFontManager;
        m->InitializeWithFontTexture(texture, 0, 0, dir->file(name), spacing, orientation);
        return m;
    }

    // Draws with a black surface first; the pixels after.
    template <typename F> static std::vector<Rgba> drawn(F draw) {
        gl->clear(kBlack);
        draw();
        return gl->pixels();
    }

    // The columns [x0, x1) of the row y (bottom-left origin) that show `colour`.
    static std::pair<int, int> run(const std::vector<Rgba>& px, int y, Rgba colour) {
        // With no match the pair stays (256, -1), so the tests check `second` against -1 to show
        // that a colour is absent. The result spans from the first to the last match and does not
        // reveal gaps between them.
        int x0 = kW, x1 = -1;
        for (int x = 0; x < kW; ++x)
            if (vqtest::near(px[std::size_t(y) * kW + x], colour, 8)) x0 = std::min(x0, x), x1 = std::max(x1, x + 1);
        return {x0, x1};
    }
};

vqtest::GlContext* Fonts::gl = nullptr;
DNMTexture2D* Fonts::texture = nullptr;
vqtest::TempDir* Fonts::dir = nullptr;

} // namespace

TEST_F(Fonts, HighDefinitionValuesAreHalvedButCodesAreNot) {
    // Odd values keep their fraction when halved: an advance of 31 gives 15.5 and an x offset of 3
    // gives 1.5. The letter code 65 and the kerning's pair of codes are identifiers and stay
    // whole.
    DNMFontManager* m = font("halved", fnt({{65, 20, 40, 30, 36, 3, 5, 31}}, 31,
                                           "<kernings><kerning first=\"65\" second=\"66\" amount=\"-4\"/></kernings>"));
    ASSERT_EQ(m->getLetterCount(), 1);
    const DNMFontLetter* l = m->GetLetterForIndex(65);
    EXPECT_EQ(l->id, 65);
    EXPECT_FLOAT_EQ(l->x, 10);
    EXPECT_FLOAT_EQ(l->y, 20);
    EXPECT_FLOAT_EQ(l->width, 15);
    EXPECT_FLOAT_EQ(l->height, 18);
    EXPECT_FLOAT_EQ(l->xoffset, 1.5f);
    EXPECT_FLOAT_EQ(l->yoffset, 2.5f);
    EXPECT_FLOAT_EQ(l->xadvance, 15.5f);
    EXPECT_FLOAT_EQ(m->getLineHeight(), 15.5f) << "31 halved";
    ASSERT_EQ(m->getKernings()->count(), 1u);
    const auto* k = static_cast<DNMFontKerning*>(m->getKernings()->objectAtIndex(0));
    EXPECT_EQ(k->first, 65);
    EXPECT_EQ(k->second, 66);
    EXPECT_FLOAT_EQ(k->amount, -2);
    EXPECT_EQ(m->GetKerningForIndex(65), 0);
    m->release();

    // Without the flag the plain file is read and nothing is halved.
    EngineUtils::GetInstance()->setIsHDDisplay(false);
    // Only the plain file is written here, so looking for an "-hd" name would find nothing and the
    // letter count would be 0.
    vqtest::writeFile(dir->file("plain.fnt"), fnt({{66, 20, 40, 30, 36, 0, 0, 31}}, 31));
    auto* plain = new DNMFontManager;
    plain->InitializeWithFontTexture(texture, 0, 0, dir->file("plain"), 0, 251);
    ASSERT_EQ(plain->getLetterCount(), 1);
    EXPECT_FLOAT_EQ(plain->GetLetterForIndex(66)->xadvance, 31);
    EXPECT_FLOAT_EQ(plain->getLineHeight(), 31);
    plain->release();
}

TEST_F(Fonts, AttributesAreReadAsNumbersWhateverTheyLookLike) {
    struct Case {
        const char* value;
        float halved;
    };
    // A leading number counts and the rest is ignored, so "12px" is 12 and halves to 6. Text
    // without a number, an empty value, nan and inf all read as 0, and a huge value such as 1e30
    // is held to a finite 500000 after halving.
    const Case cases[] = {{"20", 10}, {"20.5", 10.25f}, {"12px", 6}, {"abc", 0}, {"", 0},
                          {"nan", 0}, {"inf", 0},       {"-8", -4}, {"1e30", 5e5f}};
    for (const Case& c : cases) {
        // The same file name is written again for each case, so every manager has to read its
        // description afresh.
        DNMFontManager* m = font("attr", std::string("<font><common lineHeight=\"") + c.value +
                                             "\"/><char id=\"65\" xadvance=\"" + c.value + "\"/></font>");
        ASSERT_EQ(m->getLetterCount(), 1) << c.value;
        EXPECT_FLOAT_EQ(m->GetLetterForIndex(65)->xadvance, c.halved) << c.value;
        EXPECT_FLOAT_EQ(m->GetLetterForIndex(65)->width, 0) << "a missing attribute reads as 0";
        m->release();
    }
}

TEST_F(Fonts, MissingCharactersUseTheLastLetterAndWidthsAddEveryStep) {
    DNMFontManager* m = font("abc", fnt(kLetters), 1);
    EXPECT_EQ(m->GetLetterForIndex('B')->id, 'B');
    // A missing code never yields an empty result here: it falls back to the letter that stands
    // last in the file, which is D and not the highest code.
    EXPECT_EQ(m->GetLetterForIndex('Z')->id, 'D') << "the last letter of the file";
    EXPECT_EQ(m->GetLetterForIndex(0xE9)->id, 'D');
    // The spacing is added after the last letter too: 10 + 10 + 11 + 3 * 1 = 34. The height is the
    // line height of 16 halved.
    EXPECT_EQ(m->getWidthOfString("ABC"), 34);
    EXPECT_EQ(m->getHeightOfString(), 8);
    const std::vector<Rgba> px = drawn([&] { m->DrawString(20, 10, "Z", -1); });
    EXPECT_EQ(run(px, 28, kWhite), std::make_pair(44, 60)) << "drawn as D, 2 points right";
    m->release();
}

TEST_F(Fonts, DrawStringPlacesGlyphsByWholeSteps) {
    DNMFontManager* m = font("steps", fnt(kLetters));
    // Alignment -1: the first glyph at x + its x offset; y is the line's bottom.
    std::vector<Rgba> px = drawn([&] { m->DrawString(20, 10, "A", -1); });
    EXPECT_EQ(run(px, 28, kRed), std::make_pair(40, 56));
    EXPECT_EQ(run(px, 19, kRed).second, -1) << "below the line";
    EXPECT_EQ(run(px, 21, kRed), std::make_pair(40, 56));
    EXPECT_EQ(run(px, 35, kRed), std::make_pair(40, 56));
    EXPECT_EQ(run(px, 37, kRed).second, -1) << "above the glyph";
    // An advance of 10.5 moves 10 a glyph: D at 12, 22 and 32 points, not 12, 22.5, 33.
    px = drawn([&] { m->DrawString(10, 10, "DDD", -1); });
    // All three glyphs are white, so a plain first-to-last span would join them. Collecting each
    // change to white keeps their starts apart: (10 + 2) * 2 = 24, then 20 pixels more for each.
    std::vector<int> starts;
    for (int x = 1; x < kW; ++x)
        if (vqtest::near(px[28 * kW + x], kWhite, 8) && !vqtest::near(px[28 * kW + x - 1], kWhite, 8))
            starts.push_back(x);
    EXPECT_EQ(starts, (std::vector<int>{24, 44, 64}));
    m->release();
}

TEST_F(Fonts, AlignmentCentresOrEndsTheLineOnX) {
    DNMFontManager* m = font("aligned", fnt(kLetters), 1);
    struct Case {
        int alignment;
        int firstX;  // points
    };
    // Advances 10, 10 and 11 with spacing 1: 34 long.
    for (const Case& c : {Case{0, 60 - 17}, Case{1, 60 - 34}, Case{7, 60 - 34}, Case{-1, 60}}) {
        const std::vector<Rgba> px = drawn([&] { m->DrawString(60, 10, "ABC", c.alignment); });
        EXPECT_EQ(run(px, 28, kRed).first, 2 * c.firstX) << c.alignment;
        // The second glyph starts one advance plus one spacing later, 10 + 1 = 11 points, and the
        // third another 11 after that, whatever the alignment.
        EXPECT_EQ(run(px, 28, kGreen).first, 2 * (c.firstX + 11)) << c.alignment;
        EXPECT_EQ(run(px, 28, kBlue).first, 2 * (c.firstX + 22)) << c.alignment;
    }
    m->release();
}

TEST_F(Fonts, Orientation252RunsDownwardWithTurnedGlyphs) {
    DNMFontManager* m = font("down", fnt(kLetters), 0, DNMFontManager::kOrientationVertical);
    // The glyph's rotation is already set by the initialisation, before anything is drawn.
    EXPECT_EQ(m->getGlyphObject()->GetRotation(), -90);
    const std::vector<Rgba> px = drawn([&] { m->DrawString(20, 50, "AB", -1); });
    // A hangs below (20, 50), B one advance lower.
    EXPECT_EQ(run(px, 92, kRed), std::make_pair(40, 56));
    EXPECT_EQ(run(px, 72, kGreen), std::make_pair(40, 56));
    EXPECT_EQ(run(px, 101, kRed).second, -1);
    EXPECT_EQ(run(px, 82, kGreen).second, -1);
    m->release();
}

TEST_F(Fonts, MultipleLinesBreakAtTheFirstSpaceAtOrAfterEachThreshold) {
    DNMFontManager* m = font("lines", fnt(kLetters));
    // Spaces at 4, 11 and 16 of 21 bytes: lines 0-11 and 12-20.
    const std::string text = "AAAA AAAAAA AAAA AAAA";
    ASSERT_EQ(text.size(), 21u);
    std::vector<Rgba> px = drawn([&] { m->DrawMultipleLineString(10, 0, 40, text, -1); });
    // The eleventh character starts at 10 * 10 = 100 points, pixel 200, and is 16 pixels wide, so
    // the span ends at 216. The second line has nine characters and ends at 160 + 16 = 176.
    EXPECT_EQ(run(px, 88, kRed), std::make_pair(0, 216)) << "first line: its last A at 100 points";
    EXPECT_EQ(run(px, 72, kRed), std::make_pair(0, 176)) << "second line, a line height lower";
    EXPECT_EQ(run(px, 56, kRed).second, -1) << "no third line";
    // 0 characters a line: one line.
    px = drawn([&] { m->DrawMultipleLineString(0, 0, 40, "AAAA AAAA", -1); });
    // All nine characters, the space included, stay on the first line, so the last A again ends at
    // 176.
    EXPECT_EQ(run(px, 88, kRed), std::make_pair(0, 176));
    EXPECT_EQ(run(px, 72, kRed).second, -1);
    m->release();
}

TEST_F(Fonts, AlphaFadesEveryGlyph) {
    DNMFontManager* m = font("alpha", fnt(kLetters));
    m->setAlpha(0.5f);
    EXPECT_FLOAT_EQ(m->getAlpha(), 0.5f);
    const std::vector<Rgba> px = drawn([&] { m->DrawString(20, 10, "A", -1); });
    // The sample lies inside the glyph, which covers columns 40 to 55. Half of full red over black
    // gives about 128.
    EXPECT_TRUE(vqtest::near(px[28 * kW + 48], Rgba{128, 0, 0, 255}, 3)) << px[28 * kW + 48];
    m->release();
}

TEST_F(Fonts, SecondInitialisationIsRefusedAndTheFirstFontStays) {
    DNMFontManager* m = font("first", fnt(kLetters));
    // This file is valid and holds only letter 90, so a second load that took effect would show in
    // both the letter count and the lookup.
    vqtest::writeFile(dir->file("second-hd.fnt"), fnt({{90, 0, 0, 16, 16, 0, 0, 20}}));
    testing::internal::CaptureStderr();
    m->InitializeWithFontTexture(texture, 0, 0, dir->file("second"), 0, 251);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(log, "\nERROR: Trying to re-initialize the font system!!!\n");
    EXPECT_EQ(m->getLetterCount(), 5);
    // Code 90 still falls back to D, which shows that the lookup uses the first font's letters.
    EXPECT_EQ(m->GetLetterForIndex(90)->id, 'D');
    m->release();
}

TEST_F(Fonts, LettersPastThe200thAreRefusedWithOneLineNamingTheFont) {
    std::vector<Char> many;
    // The codes run from 1000 to 1204, so the 200 letters that are kept end at 1199. Code 1200
    // then falls back to that last letter.
    for (int i = 0; i < 205; ++i) many.push_back({1000 + i, 0, 0, 16, 16, 0, 0, 20});
    testing::internal::CaptureStderr();
    DNMFontManager* m = font("many", fnt(many));
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(m->getLetterCount(), 200);
    EXPECT_EQ(m->GetLetterForIndex(1199)->id, 1199);
    EXPECT_EQ(m->GetLetterForIndex(1200)->id, 1199) << "the 201st was not kept";
    const std::string line = "font " + dir->file("many") + "-hd.fnt holds more than 200 letters";
    EXPECT_NE(log.find(line), std::string::npos) << log;
    // The search goes on behind the first message, so one line per refused letter would be found
    // here.
    EXPECT_EQ(log.find("more than", log.find(line) + line.size()), std::string::npos) << "one line: " << log;
    m->release();
}

TEST_F(Fonts, MalformedDescriptionsLeaveAUsableEmptyManager) {
    struct Case {
        const char* name;
        std::string text;
    };
    const Case cases[] = {
        {"truncated", fnt(kLetters).substr(0, 200)},
        {"not XML", "lineHeight=16 char id=65"},
        {"unclosed", "<font><common lineHeight=\"16\"/><char id=\"65\" xadvance=\"20\"/>"},
        {"empty", ""},
        {"deep", std::string(300 * 3, ' ').replace(0, 0, [] {
             // None of the 300 opened elements is ever closed, so this text is both deeply nested
             // and malformed.
             std::string s;
             for (int i = 0; i < 300; ++i) s += "<a>";
             return s + "<char id=\"65\"/>";
         }())},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStderr();
        // The first letter of the case name differs in every case and gives each one its own file,
        // without spaces in the name.
        DNMFontManager* m = font(std::string("bad-") + c.name[0], c.text);
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find("\nParsing failed in FontManager! Something went wrong!\n"), std::string::npos)
            << c.name << ": " << log;
        EXPECT_EQ(m->getLetterCount(), 0) << c.name;
        // Without any letter there is no last one to fall back to, so the lookup gives null. Code
        // that uses the result has to allow for that when a font failed to load.
        EXPECT_EQ(m->GetLetterForIndex('A'), nullptr) << c.name;
        EXPECT_EQ(m->getWidthOfString("AB"), 0) << c.name;
        const std::vector<Rgba> px = drawn([&] {
            // The drawing calls have to cope with a manager without letters: they return without
            // touching the surface, in the centred and the broken-line form alike.
            m->DrawString(20, 10, "AB", 0);
            m->DrawMultipleLineString(1, 20, 10, "A B", -1);
        });
        EXPECT_EQ(vqtest::countNot(px, kW, kBlack, 0, 0, kW, kH), 0) << c.name;
        m->release();
    }
    // A missing file is the same.
    testing::internal::CaptureStderr();
    auto* missing = new DNMFontManager;
    missing->InitializeWithFontTexture(texture, 0, 0, dir->file("nowhere"), 0, 251);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Parsing failed"), std::string::npos);
    EXPECT_EQ(missing->getLetterCount(), 0);
    missing->release();
    // Never initialised: nothing to draw with, nothing drawn.
    DNMFontManager bare;
    bare.DrawString(0, 0, "A", -1);
    EXPECT_EQ(bare.getHeightOfString(), 0);
}

TEST_F(Fonts, PackagedFontsDrawTheirDigits) {
    struct Case {
        const char* texture;
        const char* font;
        Rgba ink;
    };
    const Case cases[] = {{"scratcherWinAmountFont_0", "scratcherWinAmountFont", Rgba{255, 210, 60, 255}},
                          {"geometric_40_0", "geometric_40", kWhite}};
    for (const Case& c : cases) {
        DNMTexture2D* t = DNMTextureCache::LoadTexture(c.texture);
        ASSERT_NE(t->getTexture(), nullptr) << c.texture;
        auto* m = new DNMFontManager;
        m->InitializeWithFontTexture(t, 0, 0, c.font, 0, 251);
        EXPECT_GE(m->getLetterCount(), 20) << c.font;
        EXPECT_GT(m->getKernings()->count(), 0u) << c.font;
        // Comparing the code is what proves that a letter exists, because a missing one would
        // return the font's last letter instead of null.
        for (char digit : std::string("0123456789,.$KMB")) EXPECT_EQ(m->GetLetterForIndex(digit)->id, digit);
        const int width = m->getWidthOfString("1,250");
        EXPECT_GT(width, 30) << c.font;
        const std::vector<Rgba> px = drawn([&] { m->DrawString(64, 10, "1,250", 0); });
        // The ink is the font's colour, centred on x = 64 points.
        int x0 = kW, x1 = -1, inked = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                if (vqtest::near(px[std::size_t(y) * kW + x], c.ink, 6)) {
                    // The bounds close around all ink-coloured pixels on the surface, so their
                    // middle is the middle of the whole drawn number.
                    x0 = std::min(x0, x), x1 = std::max(x1, x + 1);
                    ++inked;
                }
        EXPECT_GT(inked, 100) << c.font;
        // The target is 64 points, or 128 pixels. Some tolerance is needed because centring goes
        // by the advances, which the visible ink does not fill exactly.
        EXPECT_NEAR((x0 + x1) / 2, 128, 8) << c.font;
        // The manager is released before the texture it draws with is unloaded.
        m->release();
        DNMTextureCache::UnloadTexture(c.texture);
    }
}
