/*
 * Runs a one-shot fade in Update and then hands over to the start-up screen, with alpha_ and
 * loadNextScreen_ together recording how far it has got. The image lives from the constructor
 * until UnloadContent, or until the destructor if the content was never unloaded.
 */
#include "screens/SplashScreen.h"

#include "screens/PreLoadingScreen.h"

#include "DNMEngine/display/DNMBasicObject.h"
#include "DNMEngine/display/DNMLoadingScreen.h"
#include "DNMEngine/display/DNMSpriteFrameCache.h"
#include "DNMEngine/display/DNMTextureCache.h"

#include "platform/String.h"

namespace vqr {

SplashScreen::SplashScreen() : image_(new dunmere::DNMBasicObject()) {}

SplashScreen::~SplashScreen() {
    if (image_) image_->release();
}

void SplashScreen::LoadContent() {
    dunmere::DNMGameScreen::LoadContent();
    platform::String* name = platform::String::create("splash");
    dunmere::DNMTextureCache::LoadTexture(name);
    dunmere::DNMSpriteFrameCache::GetInstance()->LoadSpriteFramesFromFile(name);
    image_->LoadFrameWithName(platform::String::create("splashscreen/splash"));
    // The texture name is read from the image itself, so the frame is loaded first.
    image_->SetTexture(dunmere::DNMTextureCache::GetTextureWithName(image_->GetTextureName()));
    image_->SetCenter(240, 160);
    loadNextScreen_ = false;
    RevealScreen();
}

void SplashScreen::Update(double dt) {
    dunmere::DNMGameScreen::Update(dt);
    if (loadNextScreen_) {
        dunmere::DNMLoadingScreen::GetInstance()->LoadScreen(PreLoadingScreen::getInstance());
        loadNextScreen_ = false;
    } else if (alpha_ > 0) {
        alpha_ -= 0.01f;
        image_->SetAlpha(alpha_);
    } else if (alpha_ != -1) {
        // -1 marks the fade as finished. A float holds it exactly, so this comparison fails on
        // later updates and the next screen is requested just once.
        alpha_ = -1;
        loadNextScreen_ = true;
    }
}

void SplashScreen::Draw() {
    if (image_) image_->Draw();
}

void SplashScreen::UnloadContent() {
    if (image_) image_->release();
    image_ = nullptr;
    dunmere::DNMTextureCache::UnloadTexture(platform::String::create("splash"));
    dunmere::DNMTextureCache::CleanUpTextures();
    dunmere::DNMGameScreen::UnloadContent();
}

} // namespace vqr
