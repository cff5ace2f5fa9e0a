// A test screen for the host runner (loaded with --plugin): over a surface
// of one colour, a sprite of the packaged atlas plays the packaged motion
// "tweens/Glide" while a value tween fades it in over 20 frames.
#include "DNMEngine/display/DNMBasicObject.h"
#include "DNMEngine/display/DNMGameScreen.h"
#include "DNMEngine/display/DNMMotionTweenCache.h"
#include "DNMEngine/display/DNMScreenManager.h"
#include "DNMEngine/display/DNMSpriteFrameCache.h"
#include "DNMEngine/display/DNMTextureCache.h"
#include "DNMEngine/display/EngineUtils.h"
#include "DNMEngine/display/Tween.h"
#include "DNMEngine/display/Tweener.h"
#include "DNMEngine/core/NumberBox.h"
#include "platform/Log.h"
#include "platform/Primitives.h"
#include "platform/String.h"

namespace {

// Its opacity is the motion's times the fade's.
class FadingSprite : public dunmere::DNMBasicObject {
public:
    float fade = 0;
    void PreDraw() override { SetAlpha(GetAlpha() * fade); }
};

class MotionScreen : public dunmere::DNMGameScreen {
public:
    ~MotionScreen() override { dunmere::Tweener::RemoveTweensInAScreen(this); }

    void LoadContent() override {
        DNMGameScreen::LoadContent();
        platform::String art("LoadingScreen");
        dunmere::DNMTextureCache::LoadTexture("LoadingScreen");
        AddTextureName("LoadingScreen");
        dunmere::DNMSpriteFrameCache::GetInstance()->LoadSpriteFramesFromFile(&art);
        if (!dunmere::DNMMotionTweenCache::GetInstance()->LoadMotionTween("tweens/Glide"))
            platform::logTag("TEST", "motion not loaded");
        sprite_ = new FadingSprite();
        sprite_->PlayAnimationWithName(&art, 0);  // the first frame, standing still
        sprite_->SetTexture(dunmere::DNMTextureCache::GetTextureWithName(sprite_->GetTextureName()));
        sprite_->PlayMotionTweenWithName("tweens/Glide", -1);
        addDisplayChild(sprite_);
        dunmere::Tweener::AddTween(dunmere::kTweenEaseNone, 0, 1, 20, this, VQ_SEL_VOID(MotionScreen::faded),
                                   VQ_SEL_OBJECT(MotionScreen::fade));
        RevealScreen();
        platform::logTag("TEST", "motion screen loaded");
    }

    void Draw() override {
        dunmere::EngineUtils* e = dunmere::EngineUtils::GetInstance();
        platform::Primitives::drawSolidRect(platform::Point(0, 0),
                                            platform::Point(float(e->getWindowWidth()), float(e->getWindowHeight())),
                                            platform::Color4F(0.5f, 0, 0, 1));
        DNMGameScreen::Draw();
    }

private:
    void fade(platform::Object* value) {
        sprite_->fade = float(static_cast<dunmere::NumberBox<double>*>(value)->getValue());
    }
    void faded() { platform::logTag("TEST", "faded in"); }

    FadingSprite* sprite_ = nullptr;  // a display child
};

} // namespace

extern "C" __attribute__((visibility("default"))) void vq_plugin_start() {
    // The test screen alone: the game's own start-up leaves the stack.
    dunmere::EngineUtils::GetInstance()->getScreenManager()->RemoveAllScreens();
    dunmere::EngineUtils::GetInstance()->getScreenManager()->AddScreen(new MotionScreen());
}
