// A test screen for the host runner (loaded with --plugin): a silver
// scratch cover over a green prize, a coin rain and confetti from the
// packaged particle files and atlases, and snow, over a dark blue surface.
// Touch moves scratch the cover; the end of a touch logs the share scratched.
#include "DNMEngine/display/DNMBasicObject.h"
#include "DNMEngine/display/DNMBasicObjectParticleSystem.h"
#include "DNMEngine/display/DNMGameScreen.h"
#include "DNMEngine/display/DNMLoadingScreen.h"
#include "DNMEngine/display/DNMScratchObject.h"
#include "DNMEngine/display/DNMSpriteFrameCache.h"
#include "DNMEngine/display/DNMTextureCache.h"
#include "DNMEngine/display/EngineUtils.h"
#include "DNMEngine/display/SnowParticleEffect.h"
#include "DNMEngine/network/DNMFileSaverAdapter.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Primitives.h"
#include "platform/String.h"

#include <string>
#include <vector>

namespace {

using dunmere::DNMBasicObjectParticleSystem;
using dunmere::DNMTextureCache;

platform::String* str(const std::string& s) { return platform::String::create(s); }

// The cover: 100 x 50 points at (190, 135), the middle of the screen.
constexpr float kCoverX = 190, kCoverY = 135, kCoverW = 100, kCoverH = 50;

// LoadContent builds everything; after that Update advances coins and confetti, and Draw paints
// back to front. Positions and touches are in points, the solid rectangles in surface pixels, two
// a point. EffectsRunnerTest checks the log lines and pixel colours, so changing either means
// changing that test too.
class EffectsScreen : public dunmere::DNMGameScreen {
public:
    // The cover, flake and systems are reference counted and give back the reference that new
    // made; the snow effect is deleted outright.
    ~EffectsScreen() override {
        for (DNMBasicObjectParticleSystem* s : {coins_, confetti_}) platform::safeRelease(s);
        platform::safeRelease(cover_);
        platform::safeRelease(flake_);
        delete snow_;
    }

    void LoadContent() override {
        DNMGameScreen::LoadContent();
        // The cover's picture: plain silver, written to the documents folder.
        std::vector<std::uint8_t> silver(std::size_t(kCoverW * 2) * std::size_t(kCoverH * 2) * 4, 0xC0);
        // The fill set all four bytes of a pixel to 0xC0; raising each fourth one to 0xFF makes
        // the 200 x 100 pixels opaque and leaves red, green and blue at 192.
        for (std::size_t i = 3; i < silver.size(); i += 4) silver[i] = 0xFF;
        platform::Image image;
        image.initWithRgba(unsigned(kCoverW * 2), unsigned(kCoverH * 2), std::move(silver));
        // The file must be on disk before LoadTexture below, which asks for it by its name without
        // the -hd suffix.
        image.savePngFile(dunmere::DNMFileSaverAdapter::GetFilePathInDocuments("EffectsCover-hd.png"));
        dunmere::DNMTexture2D* texture = DNMTextureCache::LoadTexture("EffectsCover");
        AddTextureName("EffectsCover");
        cover_ = new dunmere::DNMScratchObject();
        cover_->InitializeSimple(0, 0, kCoverW, kCoverH, texture);
        cover_->SetPosition(kCoverX, kCoverY);
        cover_->CreateScratchBitMapWithTexture(texture, "AlphaInverted", 255);

        coins_ = rain("CoinRain.plist", "CoinFallAnimation", {"Coin1", "Coin2", "Coin3", "Coin4", "Coin5", "Coin6", "Coin7"});
        confetti_ = rain("WinConfetty.plist", "ConfettiParticles", {"01", "02", "03", "04"});

        platform::String flakeArt("SnowFlake");
        DNMTextureCache::LoadTexture("SnowFlake");
        AddTextureName("SnowFlake");
        dunmere::DNMSpriteFrameCache::GetInstance()->LoadSpriteFramesFromFile(&flakeArt);
        flake_ = new dunmere::DNMBasicObject();
        flake_->PlayAnimationWithName(&flakeArt, 0);
        // The texture's name is asked of the flake itself, so this follows the loading of its
        // frames and the choice of its animation.
        flake_->SetTexture(DNMTextureCache::GetTextureWithName(flake_->GetTextureName()));
        snow_ = new dunmere::SnowParticleEffect();
        snow_->addSnowTexture(flake_);
        snow_->setMaxParticles(60);
        snow_->scatterParticles();
        platform::logTag("TEST", "effects loaded");
        RevealScreen();
    }

    // The snow takes no elapsed time: it is stepped by UpdateAndDraw, once in each Draw.
    void Update(double dt) override {
        coins_->update(float(dt));
        confetti_->update(float(dt));
    }

    void Draw() override {
        dunmere::EngineUtils* e = dunmere::EngineUtils::GetInstance();
        const float w = float(e->getWindowWidth()), h = float(e->getWindowHeight());
        platform::Primitives::drawSolidRect(platform::Point(0, 0), platform::Point(w, h),
                                            platform::Color4F(0, 0, 0.3f, 1));
        // The prize beneath the cover, in surface pixels (2 a point).
        platform::Primitives::drawSolidRect(platform::Point(kCoverX * 2, kCoverY * 2),
                                            platform::Point((kCoverX + kCoverW) * 2, (kCoverY + kCoverH) * 2),
                                            platform::Color4F(0, 0.8f, 0, 1));
        // The cover goes over the prize, so green shows just where it was scratched through; the
        // particles follow and may fall across both.
        cover_->Draw();
        coins_->Draw();
        confetti_->Draw();
        snow_->UpdateAndDraw();
    }

    void HandleTouchMoveAtX(int x, int y) override {
        // Both edges count as inside: x from 190 to 290, y from 135 to 185. Moves elsewhere leave
        // the cover alone.
        if (x >= kCoverX && x <= kCoverX + kCoverW && y >= kCoverY && y <= kCoverY + kCoverH)
            cover_->Scratch(float(x), float(y), 0);
    }
    void HandleTouchEndAtX(int, int) override {
        // The runner test parses the number at a fixed distance after the start of this message,
        // so the text before it must stay.
        platform::logTag("TEST", "scratched %.1f", cover_->GetModifiedPixelPercentage(0));
    }
    // GL programs die with their context, so the cover has to make its scratch shader again.
    void HandleShaderReset() override { cover_->ResetScratchShader(); }

private:
    // A particle system as the game plays one: choices, file, stop, reset.
    DNMBasicObjectParticleSystem* rain(const char* file, const std::string& atlas,
                                       std::initializer_list<const char*> animations) {
        // The caller owns the reference made here. Animations are registered as atlas/name, such
        // as CoinFallAnimation/Coin1, before the file is read. A file that cannot be read is only
        // logged and the system still returned; the runner test fails on that log line.
        auto* s = new DNMBasicObjectParticleSystem();
        for (const char* a : animations) s->addParticleAnimationNameAndTextureName(str(atlas + "/" + a), str(atlas));
        if (!s->initWithFile(file)) platform::logTag("TEST", "cannot read %s", file);
        s->stopSystem();
        s->resetSystem();
        return s;
    }

    // Null until LoadContent has run, which must therefore come before Update, Draw or a touch on
    // the cover.
    dunmere::DNMScratchObject* cover_ = nullptr;
    DNMBasicObjectParticleSystem* coins_ = nullptr;
    DNMBasicObjectParticleSystem* confetti_ = nullptr;
    dunmere::DNMBasicObject* flake_ = nullptr;
    dunmere::SnowParticleEffect* snow_ = nullptr;
};

} // namespace

// C linkage keeps the name unmangled and default visibility exports it, so a host can find it by
// name in the loaded library.
extern "C" __attribute__((visibility("default"))) void vq_plugin_start() {
    dunmere::DNMLoadingScreen::GetInstance()->LoadScreen(new EffectsScreen());
}
