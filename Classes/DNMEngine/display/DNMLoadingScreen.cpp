/*
 * Runs a screen change over many frames as a small state machine shared by Update and Draw.
 * LoadScreen stores the next screen and starts the fade; Draw moves the cover's alpha, and Update
 * reads that alpha to decide when a fade is over, so both must run for a change to advance. At
 * full black Update empties the stack, preloadNext loads the listed textures and hands the screen
 * to the stack, and the cover then holds until RevealScreen is called. Update ends the change once
 * the alpha is back at 0.
 */
#include "DNMEngine/display/DNMLoadingScreen.h"

#include "DNMEngine/core/DNMNotificationCenter.h"
#include "DNMEngine/core/DNMString.h"
#include "DNMEngine/display/DNMBasicObject.h"
#include "DNMEngine/display/DNMScreenManager.h"
#include "DNMEngine/display/DNMSpriteFrameCache.h"
#include "DNMEngine/display/DNMTexture2D.h"
#include "DNMEngine/display/DNMTextureCache.h"
#include "DNMEngine/display/EngineUtils.h"
#include "DNMEngine/display/ScreenFader.h"
#include "platform/Array.h"
#include "platform/Log.h"
#include "platform/PointObject.h"

#include <atomic>

namespace dunmere {

namespace {

const char* const kLoadingArt = "LoadingScreen";

// Posted with true when the cover has turned black and with false when the fade back in ends. A
// change restarted while at black posts true a second time with no false between, so observers
// must accept repeats.
void postActivityIndicator(bool on) {
    DNMNotificationCenter::sharedNotificationCenter()->postNotification(
        DNMLoadingScreen::kActivityIndicatorNotification, DNMString::createWithBool(on));
}

} // namespace

std::atomic<DNMLoadingScreen*> instance{nullptr};

DNMLoadingScreen* DNMLoadingScreen::GetInstance() {
    if (DNMLoadingScreen* made = instance.load()) return made;
    auto* made = new DNMLoadingScreen();
    // LoadContent runs before the pointer is published, so IsChangingScreens sees either null or a
    // screen that is set up. Nothing LoadContent calls may come back to GetInstance, which would
    // find null and build a second screen.
    made->LoadContent();
    instance.store(made);
    return made;
}

bool DNMLoadingScreen::IsChangingScreens() {
    DNMLoadingScreen* made = instance.load();
    return made && made->IsLoadingSomething();
}

DNMLoadingScreen::DNMLoadingScreen()
    : graphic_(new DNMBasicObject()), nextNames_(new platform::Array()), cover_(new ScreenFader()) {}

DNMLoadingScreen::~DNMLoadingScreen() {
    platform::safeRelease(next_);
    nextNames_->release();
    cover_->release();
}

platform::PointObject* DNMLoadingScreen::PointMake(float x, float y) { return platform::PointObject::create(x, y); }

void DNMLoadingScreen::reset() {
    frameCounter_ = 0;
    preloadIndex_ = 0;
    waitTime_ = GetWaitTime();
    // With 25 frames the step is 1 / 25 = 0.04 of alpha per Draw. The alpha itself is left alone
    // here; LoadScreen and RevealScreen set it before they call this.
    fadeStep_ = 1 / GetTransitionTime();
}

void DNMLoadingScreen::LoadContent() {
    DNMGameScreen::LoadContent();
    DNMTextureCache::LoadTexture(kLoadingArt);
    platform::String art(kLoadingArt);
    DNMSpriteFrameCache::GetInstance()->LoadSpriteFramesFromFile(&art);
    graphic_->PlayAnimationWithName(&art, 0.05f);
    graphic_->SetTexture(DNMTextureCache::GetTextureWithName(graphic_->GetTextureName()));
    graphic_->SetPosition(0, 0);
    graphic_->SetVisible(false);
    addDisplayChild(graphic_);  // the children hold it from here
    reset();
}

void DNMLoadingScreen::UnloadContent() {
    nextNames_->removeAllObjects();
    DNMTextureCache::UnloadTexture(kLoadingArt);
    DNMTextureCache::CleanUpTextures();
    DNMGameScreen::UnloadContent();
}

void DNMLoadingScreen::LoadScreen(DNMGameScreen* next) {
    if (!next) {
        platform::logTag("DNM", "DNMLoadingScreen: no screen to load");
        return;
    }
    if (next_ && next_ != next) {
        // A change that had not reached its screen yet gives way to this one,
        // and so do the textures that screen named.
        platform::logTag("DNM", "DNMLoadingScreen: a newer screen replaces the one waiting");
        next_->release();
        nextNames_->removeAllObjects();
    }
    // Names listed before this call stay in front, unless the branch above has cleared them. The
    // order matters, because a name's place in the list is also the texture slot it fills.
    if (platform::Array* names = next->GetTextureNames()) AddTexturesForNextScreen(names);
    next_ = next;
    alpha_ = 0;
    fadeState_ = kFadingToBlack;
    loading_ = true;
    revealing_ = false;
    // A change caught at black starts over from the fade too: preloading on
    // would add the screen under the fade, which then removes it again.
    preloading_ = false;
    reset();
}

void DNMLoadingScreen::RevealScreen() {
    // Only the screen this change has just added may reveal it; a reveal at
    // any other time would cut the change short and lose the next screen.
    if (!loading_ || revealing_ || fadeState_ != kBlack || next_) return;
    revealing_ = true;
    alpha_ = 1;
    fadeState_ = kFadingIn;
    reset();
}

void DNMLoadingScreen::Update(double) {
    ++frameCounter_;
    if (preloading_) {
        preloadNext();
        return;
    }
    if (!loading_) return;
    if (revealing_) {
        if (fadeState_ == kFadingIn && alpha_ <= 0) {
            postActivityIndicator(false);
            loading_ = false;
            revealing_ = false;
        }
        return;
    }
    // Draw raises the alpha before it paints the cover, so once this test passes a frame at alpha
    // 1 or more has been drawn and the old screens are removed out of sight. The first texture
    // loads on the next Update.
    if (fadeState_ == kFadingToBlack && alpha_ >= 1) {
        preloading_ = true;
        postActivityIndicator(true);
        fadeState_ = kBlack;
        EngineUtils::GetInstance()->getScreenManager()->RemoveAllScreens();
    }
}

void DNMLoadingScreen::preloadNext() {
    const int count = static_cast<int>(nextNames_->count());
    // The screen's texture table has room for kMaxTextures; names beyond it
    // are left for the screen to load itself.
    const int usable = count < kMaxTextures ? count : kMaxTextures;
    if (preloadIndex_ < usable) {
        auto* name = static_cast<platform::String*>(nextNames_->objectAtIndex(preloadIndex_));
        DNMTexture2D* texture = DNMTextureCache::LoadTexture(name);
        if (next_) next_->setTextureAt(preloadIndex_, texture);
        ++preloadIndex_;
        return;  // one texture a frame
    }
    if (frameCounter_ < waitTime_) return;
    if (count > usable) {
        platform::logTag("DNM", "DNMLoadingScreen: %d texture names past the first %d were not preloaded",
                         count - usable, kMaxTextures);
    }
    DNMGameScreen* next = next_;
    // Cleared before AddScreen because RevealScreen returns early while next_ is set; a screen
    // that reveals itself from inside AddScreen would otherwise be ignored and stay behind the
    // cover.
    next_ = nullptr;  // the stack's from here on
    if (next) EngineUtils::GetInstance()->getScreenManager()->AddScreen(next);
    preloading_ = false;
    nextNames_->removeAllObjects();
}

void DNMLoadingScreen::Draw() {
    if (loading_ && !revealing_) {
        if (fadeState_ == kFadingToBlack) {
            alpha_ += fadeStep_;
            ScreenAnimatingIn();
        } else if (fadeState_ == kBlack) {
            // The cover is still painted at black, with its alpha unchanged, which hides the new
            // screen between AddScreen and its reveal.
            ScreenAnimatingIn();
        }
    } else if (loading_ && revealing_ && fadeState_ == kFadingIn) {
        alpha_ -= fadeStep_;
        ScreenAnimatingOut();
    }
    DNMGameScreen::Draw();
}

void DNMLoadingScreen::ScreenFade() {
    cover_->setAlpha(alpha_);
    cover_->Draw();
}
void DNMLoadingScreen::ScreenAnimatingIn() { ScreenFade(); }
void DNMLoadingScreen::ScreenAnimatingOut() { ScreenFade(); }

void DNMLoadingScreen::AddTextureForNextScreen(platform::String* name) {
    if (!name) return;
    for (platform::Object* o : *nextNames_) {
        if (o->isEqual(name)) return;
    }
    nextNames_->addObject(name);
}

void DNMLoadingScreen::AddTexturesForNextScreen(platform::Array* names) {
    if (!names) return;
    for (platform::Object* o : *names) nextNames_->addObject(o);
}

void DNMLoadingScreen::RemoveTextureArray() { nextNames_->removeAllObjects(); }

} // namespace dunmere
