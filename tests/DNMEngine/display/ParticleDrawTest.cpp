// Particles on a real GL surface: a coin rain of the packaged coin atlas and
// the engine's quad emitter, read back in pixels.
#include "DNMEngine/Utils/Shader/DNMShaderCache.h"
#include "DNMEngine/display/DNMBasicObjectParticle.h"
#include "DNMEngine/display/DNMBasicObjectParticleSystem.h"
#include "DNMEngine/display/DNMParticleEmitter.h"
#include "DNMEngine/display/DNMTextureCache.h"

#include "DisplayFixtures.h"
#include "PixelArt.h"
#include "TempDir.h"
#include "TestGl.h"
#include "TestJvm.h"

#include "platform/QuadParticleSystem.h"
#include "platform/TextureCache.h"

#include <gtest/gtest.h>

#include <cmath>

using dunmere::DNMBasicObjectParticleSystem;
using vqtest::Rgba;

namespace {

constexpr int kW = 240, kH = 160;

bool gold(const Rgba& c) { return c.r >= 200 && c.g >= 150 && c.g <= 210 && c.b <= 80; }

struct ParticleDraw : ::testing::Test {
    static vqtest::GlContext* gl;
    static void SetUpTestSuite() {
        vqtest::jvm();
        gl = new vqtest::GlContext(kW, kH);
        vqtest::useSurface(kW, kH);
    }
    static void TearDownTestSuite() {
        dunmere::DNMTextureCache::CleanUpTextures();
        platform::TextureCache::shared().removeAllTextures();
        dunmere::DNMShaderCache::purgeSharedShaderCache();
        delete gl;
    }
    void SetUp() override { vqtest::resetEngine(true); }
    void TearDown() override { EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)); }

    // A rain of white coins of `budget` living 100, from (60, 40) points,
    // picking among the atlas's first `choices` coins.
    DNMBasicObjectParticleSystem* coinRain(int budget, int choices) {
        const std::string path = dir.file("OneCoin.plist");
        vqtest::writeFile(path,
                          "<plist><dict><key>maxParticles</key><integer>" + std::to_string(budget) +
                              "</integer>"
                              "<key>particleLifespan</key><real>100</real><key>duration</key><real>-1</real>"
                              "<key>startParticleSize</key><real>10</real><key>finishParticleSize</key><real>-10</real>"
                              "<key>startColorRed</key><real>1</real><key>startColorGreen</key><real>1</real>"
                              "<key>startColorBlue</key><real>1</real><key>startColorAlpha</key><real>1</real>"
                              "<key>finishColorRed</key><real>1</real><key>finishColorGreen</key><real>1</real>"
                              "<key>finishColorBlue</key><real>1</real><key>finishColorAlpha</key><real>1</real>"
                              "<key>sourcePositionx</key><real>60</real><key>sourcePositiony</key><real>40</real>"
                              "</dict></plist>");
        auto* coins = new DNMBasicObjectParticleSystem();
        for (int i = 1; i <= choices; ++i) {
            coins->addParticleAnimationNameAndTextureName(
                platform::String::create("CoinFallAnimation/Coin" + std::to_string(i)),
                platform::String::create("CoinFallAnimation"));
        }
        EXPECT_TRUE(coins->initWithFile(path.c_str()));
        return coins;
    }

    vqtest::TempDir dir;
};

vqtest::GlContext* ParticleDraw::gl = nullptr;

} // namespace

TEST_F(ParticleDraw, CoinsOfTheAtlasLandWhereTheirParticlesAre) {
    auto* coins = coinRain(3, 7);
    EXPECT_EQ(dunmere::DNMTextureCache::GetInstance()->useCountOf("CoinFallAnimation"), 7);
    coins->setEmissionRate(10);
    coins->update(0.15f);  // one coin, at the system's origin
    ASSERT_EQ(coins->getParticleCount(), 1u);
    coins->particles()[0]->pos = platform::Point(0, 0);
    coins->update(0);

    // The system at (60, 40) points is (120, 80) pixels; a 20-point coin
    // centred there covers pixels 100 to 140 by 60 to 100.
    gl->clear(vqtest::kBlack);
    coins->Draw();
    const std::vector<Rgba> px = gl->pixels();
    EXPECT_TRUE(gold(gl->pixel(105, 65))) << gl->pixel(105, 65);
    EXPECT_TRUE(gold(gl->pixel(135, 95))) << gl->pixel(135, 95);
    EXPECT_EQ(vqtest::countNot(px, kW, vqtest::kBlack, 0, 0, kW, kH),
              vqtest::countNot(px, kW, vqtest::kBlack, 100, 60, 140, 100));
    EXPECT_EQ(vqtest::countNot(px, kW, vqtest::kBlack, 100, 60, 140, 100), 40 * 40);

    // Moved and shrunk by a step: the coin follows, at half size.
    coins->particles()[0]->direction = platform::Point(100, 0);
    coins->particles()[0]->deltaSize = -5;
    coins->setEmissionRate(0);  // no second coin
    coins->update(0.1f);  // 10 points on, scale 0.5
    EXPECT_FLOAT_EQ(coins->particles()[0]->pos.x, 10);
    EXPECT_FLOAT_EQ(coins->particles()[0]->size, 0.5f);
    coins->update(0);  // the centre is set before the scale in a step: once more at the new scale
    gl->clear(vqtest::kBlack);
    coins->Draw();
    const std::vector<Rgba> moved = gl->pixels();
    EXPECT_EQ(vqtest::countNot(moved, kW, vqtest::kBlack, 0, 0, kW, kH), 20 * 20);
    EXPECT_TRUE(gold(gl->pixel(132, 72))) << gl->pixel(132, 72);  // pixels 130 to 150 by 70 to 90
    EXPECT_EQ(vqtest::countNot(moved, kW, vqtest::kBlack, 130, 70, 150, 90), 20 * 20);

    // All gone: nothing drawn, and each choice gives its texture use back.
    coins->stopSystem();
    coins->resetSystem();
    gl->clear(vqtest::kBlack);
    coins->Draw();
    EXPECT_EQ(vqtest::countNot(gl->pixels(), kW, vqtest::kBlack, 0, 0, kW, kH), 0);
    coins->release();
    EXPECT_EQ(dunmere::DNMTextureCache::GetInstance()->useCountOf("CoinFallAnimation"), 0);
}

TEST_F(ParticleDraw, ACoinBornInADeadOnesObjectDrawsAsANewOne) {
    auto* coins = coinRain(1, 1);
    coins->setEmissionRate(10);
    auto drawn = [&] {
        gl->clear(vqtest::kBlack);
        coins->Draw();
        const std::vector<Rgba> px = gl->pixels();
        // Pixels 100 to 140 by 60 to 100 for a new coin at the system's origin.
        EXPECT_TRUE(gold(gl->pixel(105, 65))) << gl->pixel(105, 65);
        EXPECT_TRUE(gold(gl->pixel(135, 95))) << gl->pixel(135, 95);
        EXPECT_EQ(vqtest::countNot(px, kW, vqtest::kBlack, 100, 60, 140, 100), 40 * 40);
        return vqtest::countNot(px, kW, vqtest::kBlack, 0, 0, kW, kH);
    };
    coins->update(0.15f);
    ASSERT_EQ(coins->getParticleCount(), 1u);
    EXPECT_EQ(drawn(), 40 * 40);
    for (int i = 0; i < 5; ++i) coins->Draw();  // its animation runs on

    // Turned, hidden, tinted green, mirrored, on another frame: then its life ends.
    dunmere::DNMBasicObjectParticle* dead = coins->particles()[0];
    dead->SetRotation(45);
    dead->SetVisible(false);
    dead->SetFlipHorizontal(true);
    dead->SetScaleY(2);
    dead->color = platform::Color4F(0, 1, 0, 1);
    dead->timeToLive = 0.05f;
    coins->update(0.1f);
    ASSERT_EQ(coins->getParticleCount(), 0u);
    gl->clear(vqtest::kBlack);
    coins->Draw();
    EXPECT_EQ(vqtest::countNot(gl->pixels(), kW, vqtest::kBlack, 0, 0, kW, kH), 0);

    coins->update(0.15f);  // born again in the dead one's object
    ASSERT_EQ(coins->getParticleCount(), 1u);
    EXPECT_EQ(coins->particles()[0], dead);
    EXPECT_EQ(drawn(), 40 * 40);
    coins->release();
}

TEST_F(ParticleDraw, AStepCentresACoinAtTheScaleItWasGiven) {
    auto* coins = coinRain(1, 1);
    coins->setEmissionRate(10);
    coins->update(0.15f);
    ASSERT_EQ(coins->getParticleCount(), 1u);
    dunmere::DNMBasicObjectParticle* coin = coins->particles()[0];
    ASSERT_EQ(coin->GetWidth(), 20);
    coin->SetScaleX(3);
    coin->SetScaleY(2);
    coins->update(0);  // centred 20 points wide at 3 by 2, then back to scale 1
    EXPECT_FLOAT_EQ(coins->particles()[0]->GetCenterX(), coin->pos.x - 20);
    EXPECT_FLOAT_EQ(coins->particles()[0]->GetCenterY(), coin->pos.y - 10);
    EXPECT_EQ(coin->GetXScale(), 1);
    coins->update(0);
    EXPECT_FLOAT_EQ(coins->particles()[0]->GetCenterX(), coin->pos.x);
    coins->release();
}

TEST_F(ParticleDraw, TheEmitterDrawsItsEngineParticlesAtItsPlace) {
    auto* emitter = new dunmere::DNMParticleEmitter(platform::String::create("Sparkle"));
    platform::QuadParticleSystem* engine = emitter->getParticleSystem();
    engine->seed(1, 2, 3);
    EXPECT_EQ(engine->getTotalParticles(), 50u);
    EXPECT_FALSE(emitter->IsVisible());
    emitter->SetPosition(60, 40);  // (120, 80) pixels
    emitter->setActive(true);
    EXPECT_TRUE(emitter->getActive());
    for (int i = 0; i < 6; ++i) emitter->updateWithDelta(0.1f);
    ASSERT_GT(engine->getParticleCount(), 0u);

    auto lit = [&](int x0, int y0, int x1, int y1) {
        return vqtest::countNot(gl->pixels(), kW, vqtest::kBlack, x0, y0, x1, y1);
    };
    gl->clear(vqtest::kBlack);
    emitter->Draw();
    // Sparks of at most 80 pixels' speed, 20 pixels' spread and 22 pixels'
    // size, 0.6 s after their start.
    const int near = lit(30, 0, 210, kH);
    EXPECT_GT(near, 50);
    EXPECT_EQ(lit(0, 0, kW, kH), near);  // nothing far from the emitter
    EXPECT_GT(lit(110, 70, 130, 90), 0);
    // Warm sparks: more red than blue where they are brightest.
    const std::vector<Rgba> px = gl->pixels();
    int red = 0, blue = 0;
    for (const Rgba& c : px) {
        red += c.r;
        blue += c.b;
    }
    EXPECT_GT(red, blue);

    emitter->SetVisible(false);  // alpha only: the sparks still show
    EXPECT_EQ(emitter->GetAlpha(), 0);
    gl->clear(vqtest::kBlack);
    emitter->Draw();
    EXPECT_GT(lit(0, 0, kW, kH), 0);

    emitter->setActive(false);
    for (int i = 0; i < 30; ++i) emitter->updateWithDelta(0.1f);  // lives end within 2 s
    EXPECT_EQ(engine->getParticleCount(), 0u);
    gl->clear(vqtest::kBlack);
    emitter->Draw();
    EXPECT_EQ(lit(0, 0, kW, kH), 0);
    emitter->release();
}

TEST_F(ParticleDraw, TheEngineSystemCapsItsBudgetAndKeepsZeroLivesFinite) {
    vqtest::TempDir dir;
    vqtest::writeFile(dir.file("Huge.plist"),
                      "<plist><dict><key>maxParticles</key><integer>4000000000</integer>"
                      "<key>particleLifespan</key><real>0</real><key>duration</key><real>-1</real>"
                      "<key>startColorAlpha</key><real>1</real></dict></plist>");
    platform::QuadParticleSystem* s = platform::QuadParticleSystem::create(dir.file("Huge.plist"));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getTotalParticles(), 0u);  // 4000000000 reads past an int: below 0, none
    vqtest::writeFile(dir.file("Big.plist"),
                      "<plist><dict><key>maxParticles</key><integer>20000</integer>"
                      "<key>particleLifespan</key><real>0</real><key>duration</key><real>-1</real></dict></plist>");
    s = platform::QuadParticleSystem::create(dir.file("Big.plist"));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getTotalParticles(), 10000u);
    EXPECT_FLOAT_EQ(s->getEmissionRate(), 10000);  // a life of 0 is not an endless rate
    s->update(0.01f);
    EXPECT_EQ(s->getParticleCount(), 0u);  // born and gone in the step
    EXPECT_EQ(platform::QuadParticleSystem::create(dir.file("Missing.plist")), nullptr);
}
