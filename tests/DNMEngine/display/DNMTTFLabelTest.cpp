// TrueType labels on a real GL surface: what the engine label is asked for
// (font file, pixel size, box), when the text renders again, and the pixels a
// player sees: ink inside the box, moved by the alignment, coloured, faded
// and hidden through alpha, turned through the matrix stack, the same after a
// recreated context and when the text changes every frame.
#include "DNMEngine/Utils/Shader/DNMShaderCache.h"
#include "DNMEngine/core/DNMString.h"
#include "DNMEngine/core/DNMVector2.h"
#include "DNMEngine/display/DNMEngineLabel.h"
#include "DNMEngine/display/DNMRectangle.h"
#include "DNMEngine/display/DNMTTFLabel.h"
#include "DNMEngine/display/EngineUtils.h"

#include "DisplayFixtures.h"
#include "PixelArt.h"
#include "TestGl.h"

#include "platform/GLProgram.h"
#include "platform/Texture2D.h"
#include "platform/TextureCache.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace dunmere;
using platform::TextAlignment;
using vqtest::Rgba;

namespace {

constexpr int kW = 256, kH = 128;

// Where ink (anything not black) lies on the surface: [x0, x1) x [y0, y1),
// bottom-left origin; x1 < 0 when nothing was drawn.
struct Ink {
    int x0 = kW, y0 = kH, x1 = -1, y1 = -1;
    int brightest = 0;  // the largest red value seen
    bool none() const { return x1 < 0; }
    int centreX() const { return (x0 + x1) / 2; }
};

struct Label : ::testing::Test {
    static vqtest::GlContext* gl;

    static void SetUpTestSuite() {
        gl = new vqtest::GlContext(kW, kH);
        vqtest::useSurface(kW, kH);
    }
    static void TearDownTestSuite() {
        DNMShaderCache::purgeSharedShaderCache();
        delete gl;
    }
    void SetUp() override {
        vqtest::resetEngine(true);
        EngineUtils::GetInstance()->setIsIPadHD(false);
    }
    void TearDown() override { EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)); }

    // A label with a box of 100 x 20 points (200 x 40 pixels) whose corner is
    // at (10, 10) points: pixels (20, 20) to (220, 60).
    static std::unique_ptr<DNMTTFLabel> boxed(const std::string& text, TextAlignment a = TextAlignment::Left) {
        auto label = std::make_unique<DNMTTFLabel>("Aachen BT", 14, a);
        label->SetDimensions(platform::Size(100, 20));
        label->SetPosition(10, 10);
        label->setText(text);
        return label;
    }

    static Ink drawn(DNMTTFLabel& label) {
        gl->clear(vqtest::kBlack);
        label.Draw();
        const std::vector<Rgba> px = gl->pixels();
        Ink ink;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const Rgba& p = px[std::size_t(y) * kW + x];
                if (p.r + p.g + p.b < 96) continue;
                ink.x0 = std::min(ink.x0, x), ink.x1 = std::max(ink.x1, x + 1);
                ink.y0 = std::min(ink.y0, y), ink.y1 = std::max(ink.y1, y + 1);
                ink.brightest = std::max(ink.brightest, int(p.r));
            }
        return ink;
    }
};

vqtest::GlContext* Label::gl = nullptr;

} // namespace

TEST_F(Label, AsksTheEngineForThePackagedFontAtTheDisplaysPixelSize) {
    struct Case {
        bool hd, tabletHd;
        float resolution;
        float pixels;
    };
    const Case cases[] = {{true, false, 1, 28}, {true, true, 1, 56}, {false, false, 1, 14}, {true, false, 0.5f, 14},
                          {false, true, 1, 14}};  // the tablet flag alone changes nothing
    for (const Case& c : cases) {
        EngineUtils* e = EngineUtils::GetInstance();
        e->setIsHDDisplay(c.hd);
        e->setIsIPadHD(c.tabletHd);
        e->setResolutionHandler(c.resolution);
        DNMTTFLabel label("Aachen BT", 14, TextAlignment::Center);
        DNMEngineLabel* engineLabel = label.getDNMEngineLabel();
        EXPECT_EQ(engineLabel->getFontName(), "AachenBT.ttf");
        EXPECT_FLOAT_EQ(engineLabel->getFontSize(), c.pixels) << c.hd << c.tabletHd << c.resolution;
        EXPECT_EQ(engineLabel->getString(), "Label");
        EXPECT_EQ(label.getText(), "Label");
        EXPECT_EQ(engineLabel->getDimensions(), platform::Size(64, 32));
        EXPECT_EQ(engineLabel->getHorizontalAlignment(), TextAlignment::Center);
        EXPECT_EQ(engineLabel->getVerticalAlignment(), platform::VerticalTextAlignment::Top);
        EXPECT_EQ(engineLabel->getTexture()->shaderProgram(), DNMShaderCache::sharedShaderCache()->getShader());
        EXPECT_FALSE(label.IsVisible()) << "the base draws no quad of its own";
        EXPECT_EQ(engineLabel->getFntColor(), platform::Color4F(1, 1, 1, 1));
    }
    EXPECT_EQ(DNMTTFLabel::FontFileForName(" Aachen  BT "), "AachenBT.ttf");

    // SetFont takes the file name as given and the size without the resolution scale.
    EngineUtils::GetInstance()->setIsHDDisplay(true);
    EngineUtils::GetInstance()->setIsIPadHD(false);
    EngineUtils::GetInstance()->setResolutionHandler(0.5f);
    DNMTTFLabel label("Aachen BT", 14, TextAlignment::Left);
    label.SetFont("Aachen BT", 10);
    EXPECT_EQ(label.getDNMEngineLabel()->getFontName(), "Aachen BT");
    EXPECT_FLOAT_EQ(label.getDNMEngineLabel()->getFontSize(), 20);
    label.SetVerticalAlignment(platform::VerticalTextAlignment::Bottom);
    EXPECT_EQ(label.getDNMEngineLabel()->getVerticalAlignment(), platform::VerticalTextAlignment::Bottom);
}

TEST_F(Label, DimensionsInPointsBecomeTheEngineBoxInPixels) {
    DNMTTFLabel label("Aachen BT", 14, TextAlignment::Left);
    label.SetDimensions(platform::Size(100, 20));
    EXPECT_EQ(label.getDNMEngineLabel()->getDimensions(), platform::Size(200, 40));
    EXPECT_EQ(label.GetWidth(), 100);
    EXPECT_EQ(label.GetHeight(), 20);
    EXPECT_EQ(label.GetDrawRect()->width, 100);
    EXPECT_EQ(label.GetRotationCenter()->x, 50);
    EXPECT_EQ(label.GetRotationCenter()->y, 10);
    EXPECT_EQ(label.getDNMEngineLabel()->getVerticalAlignment(), platform::VerticalTextAlignment::Center);
    EXPECT_EQ(label.GetOffsetX(), 0);
    EngineUtils::GetInstance()->setIsHDDisplay(false);
    EngineUtils::GetInstance()->setResolutionHandler(1.5f);
    label.SetDimensions(platform::Size(100, 20));
    EXPECT_EQ(label.getDNMEngineLabel()->getDimensions(), platform::Size(150, 30));
}

TEST_F(Label, RendersAgainOnlyWhenTheShownTextChanges) {
    std::unique_ptr<DNMTTFLabel> label = boxed("100");
    DNMEngineLabel* e = label->getDNMEngineLabel();
    e->getTexture();
    const unsigned renders = e->getRenderCount();
    label->setText("100");
    e->getTexture();
    EXPECT_EQ(e->getRenderCount(), renders) << "the same text rendered again";
    label->SetDimensions(platform::Size(100, 20));
    e->getTexture();
    EXPECT_EQ(e->getRenderCount(), renders) << "the same box rendered again";

    // "" clears what is shown and keeps the text; the kept text again changes nothing.
    label->setText("");
    EXPECT_EQ(e->getString(), "");
    EXPECT_EQ(label->getText(), "100");
    EXPECT_TRUE(drawn(*label).none());
    label->setText("100");
    EXPECT_EQ(e->getString(), "");
    EXPECT_TRUE(drawn(*label).none());

    // A null engine string is the empty text; an empty engine string is stored.
    label->setText("200");
    label->setText(static_cast<platform::String*>(nullptr));
    EXPECT_EQ(e->getString(), "");
    EXPECT_EQ(label->getText(), "200");
    platform::String empty("");
    label->setText(&empty);
    EXPECT_EQ(label->getText(), "");
    platform::String again("200");
    label->setText(&again);
    EXPECT_EQ(e->getString(), "200");
    EXPECT_FALSE(drawn(*label).none());
}

TEST_F(Label, ColourAlphaAndVisibilityAreTheTextsColour) {
    DNMTTFLabel label("Aachen BT", 14, TextAlignment::Left);
    label.SetColor(1, 0, 0, 1);
    label.SetAlpha(0.5f);
    EXPECT_EQ(label.getDNMEngineLabel()->getFntColor(), platform::Color4F(1, 0, 0, 0.5f));
    label.SetVisible(false);
    EXPECT_EQ(label.getDNMEngineLabel()->getFntColor(), platform::Color4F(1, 0, 0, 0));
    label.SetVisible(true);
    EXPECT_EQ(label.getDNMEngineLabel()->getFntColor(), platform::Color4F(1, 0, 0, 1));
    label.SetColor(platform::Color4F(0, 1, 0, 0.25f));
    label.SetColorWith(0, 0, 1);  // with the object's own alpha, 1
    EXPECT_EQ(label.getDNMEngineLabel()->getFntColor(), platform::Color4F(0, 0, 1, 1));
}

TEST_F(Label, InkLiesInsideTheBoxAndMovesWithTheAlignment) {
    int centres[3];
    const TextAlignment alignments[] = {TextAlignment::Left, TextAlignment::Center, TextAlignment::Right};
    for (int i = 0; i < 3; ++i) {
        std::unique_ptr<DNMTTFLabel> label = boxed("888", alignments[i]);
        const Ink ink = drawn(*label);
        ASSERT_FALSE(ink.none()) << i;
        EXPECT_GE(ink.x0, 20);
        EXPECT_LE(ink.x1, 220);
        EXPECT_GE(ink.y0, 20);
        EXPECT_LE(ink.y1, 60);
        centres[i] = ink.centreX();
        if (i == 0) {
            EXPECT_LT(ink.x0, 26) << "left: starts at the box";
        } else if (i == 2) {
            EXPECT_GT(ink.x1, 214) << "right: ends at the box";
        }
        // Centred vertically in the box.
        EXPECT_NEAR((ink.y0 + ink.y1) / 2, 40, 4) << i;
    }
    EXPECT_NEAR(centres[1], 120, 3) << "centre";
    EXPECT_LT(centres[0], centres[1] - 50);
    EXPECT_GT(centres[2], centres[1] + 50);
}

TEST_F(Label, ColourAndAlphaShowInThePixels) {
    std::unique_ptr<DNMTTFLabel> label = boxed("888");
    label->SetColor(1, 0, 0, 1);
    Ink ink = drawn(*label);
    ASSERT_FALSE(ink.none());
    EXPECT_GE(ink.brightest, 250);
    const Rgba inside = gl->pixel(ink.centreX(), (ink.y0 + ink.y1) / 2);
    EXPECT_EQ(inside.g, 0);
    EXPECT_EQ(inside.b, 0);
    label->SetAlpha(0.5f);
    ink = drawn(*label);
    EXPECT_NEAR(ink.brightest, 128, 3) << "half strength over black";
    label->SetVisible(false);
    EXPECT_TRUE(drawn(*label).none()) << "alpha 0 shows nothing";
    label->SetVisible(true);
    EXPECT_GE(drawn(*label).brightest, 250);
}

TEST_F(Label, TurnsWithTheObjectAndAboutItsOwnAxes) {
    std::unique_ptr<DNMTTFLabel> label = boxed("888");  // left aligned
    const Ink flat = drawn(*label);
    // Half a turn about Y mirrors the line inside the box: it ends at the right.
    label->setRotationYAxis(180);
    const Ink mirrored = drawn(*label);
    EXPECT_NEAR(mirrored.x1, 220 - (flat.x0 - 20), 2);
    EXPECT_NEAR(mirrored.y0, flat.y0, 1);
    label->setRotationYAxis(0);
    // A quarter turn of the object about the box's middle stands the line up.
    std::unique_ptr<DNMTTFLabel> centred = boxed("888", TextAlignment::Center);
    const Ink level = drawn(*centred);
    centred->SetRotation(90);
    const Ink standing = drawn(*centred);
    EXPECT_NEAR(standing.x1 - standing.x0, level.y1 - level.y0, 1);
    EXPECT_NEAR(standing.y1 - standing.y0, level.x1 - level.x0, 1);
    EXPECT_NEAR((standing.y0 + standing.y1) / 2, 40, 3);
    EXPECT_NEAR((standing.x0 + standing.x1) / 2, 120, 4);
    // Half a turn about X turns it upside down: the ink's top is where its bottom was.
    centred->SetRotation(0);
    centred->setRotationXAxis(180);
    const Ink upsideDown = drawn(*centred);
    EXPECT_NEAR(upsideDown.y1 - 40, 40 - level.y0, 1);
    EXPECT_NEAR(upsideDown.x0, level.x0, 1);
    EXPECT_EQ(label->getRotationYAxis(), 0);
    EXPECT_EQ(centred->getRotationXAxis(), 180);
}

TEST_F(Label, SamePixelsAfterTheContextIsRecreated) {
    std::unique_ptr<DNMTTFLabel> label = boxed("1,250");
    drawn(*label);
    const std::vector<Rgba> before = gl->pixels();
    gl->recreate();
    vqtest::useSurface(kW, kH);
    platform::TextureCache::shared().reloadAllTextures();
    drawn(*label);
    EXPECT_EQ(gl->pixels(), before);
    // Text set after the loss renders into the new context too.
    label->setText("1,251");
    EXPECT_FALSE(drawn(*label).none());
}

TEST_F(Label, TextChangingEveryFrameShowsEachFramesText) {
    std::unique_ptr<DNMTTFLabel> counting = boxed("0");
    for (int frame = 1; frame <= 12; ++frame) {
        const std::string amount = std::to_string(frame * 1237);
        counting->setText(amount);
        drawn(*counting);
        const std::vector<Rgba> shown = gl->pixels();
        std::unique_ptr<DNMTTFLabel> fresh = boxed(amount);
        drawn(*fresh);
        ASSERT_EQ(shown, gl->pixels()) << "frame " << frame << " shows another text than " << amount;
    }
}
