// Two test screens for the host runner (loaded with --plugin): once started,
// the loading screen changes from the game's first screen to "first", a
// surface of one colour; after ten updates "first" asks for "second", a
// surface of another colour with an animated sprite of the packaged atlas.
#include "DNMEngine/display/DNMBasicObject.h"
#include "DNMEngine/display/DNMGameScreen.h"
#include "DNMEngine/display/DNMLoadingScreen.h"
#include "DNMEngine/display/DNMSpriteFrameCache.h"
#include "DNMEngine/display/DNMTextureCache.h"
#include "DNMEngine/display/EngineUtils.h"
#include "platform/Log.h"
#include "platform/Primitives.h"
#include "platform/String.h"

namespace {

using dunmere::DNMLoadingScreen;

// Paints the whole surface in one colour under its display objects.
class PaintedScreen : public dunmere::DNMGameScreen {
public:
    PaintedScreen(const char* name, platform::Color4F colour) : name_(name), colour_(colour) {}
    void LoadContent() override {
        DNMGameScreen::LoadContent();
        platform::logTag("TEST", "%s loaded", name_);
        RevealScreen();
    }
    void Draw() override {
        dunmere::EngineUtils* e = dunmere::EngineUtils::GetInstance();
        platform::Primitives::drawSolidRect(
            platform::Point(0, 0), platform::Point(float(e->getWindowWidth()), float(e->getWindowHeight())), colour_);
        DNMGameScreen::Draw();
    }

protected:
    const char* name_;
    platform::Color4F colour_;
};

class SecondScreen : public PaintedScreen {
public:
    SecondScreen() : PaintedScreen("second", platform::Color4F(0, 0.5f, 0, 1)) {}
    void LoadContent() override {
        platform::String art("LoadingScreen");
        dunmere::DNMTextureCache::LoadTexture("LoadingScreen");
        AddTextureName("LoadingScreen");
        dunmere::DNMSpriteFrameCache::GetInstance()->LoadSpriteFramesFromFile(&art);
        auto* sprite = new dunmere::DNMBasicObject();
        sprite->PlayAnimationWithName(&art, 0.25f);
        sprite->SetTexture(dunmere::DNMTextureCache::GetTextureWithName(sprite->GetTextureName()));
        sprite->SetCenter(240, 160);
        addDisplayChild(sprite);
        PaintedScreen::LoadContent();
    }
};

class FirstScreen : public PaintedScreen {
public:
    FirstScreen() : PaintedScreen("first", platform::Color4F(0.5f, 0, 0, 1)) {}
    void Update(double) override {
        if (++updates_ == 10) {
            platform::logTag("TEST", "first asks for second");
            DNMLoadingScreen::GetInstance()->LoadScreen(new SecondScreen());
        }
    }

private:
    int updates_ = 0;
};

} // namespace

extern "C" __attribute__((visibility("default"))) void vq_plugin_start() {
    DNMLoadingScreen::GetInstance()->LoadScreen(new FirstScreen());
}
