/*
 * Combines a banner, an amount label and three particle systems into one timed celebration. The
 * banner's progress is driven by Draw, through the play modes of VQRBasicObject, while the
 * particles move in Update, so an owner has to call both. The banner's end reaches
 * animationCompleted as a callback and stops emission; Update then waits for the remaining
 * particles and calls stopAnimation. Usual order: setWinAnimation, setWinAmoundText,
 * playAnimation.
 */
#include "screens/WinAnimation.h"

#include "DNMEngine/display/DNMBasicObjectParticleSystem.h"
#include "DNMEngine/display/DNMSpriteFrameCache.h"
#include "DNMEngine/display/DNMTTFLabel.h"
#include "DNMEngine/display/DNMTextureCache.h"
#include "platform/Log.h"
#include "platform/String.h"
#include "screens/VQRGameScreen.h"

#include <string>

namespace vqr {

namespace {

const char* const kBannerAtlas = "YouWinAnimation";

void addChoice(dunmere::DNMBasicObjectParticleSystem* system, const std::string& animation, const char* atlas) {
    platform::String* a = platform::String::create(animation);
    platform::String* t = platform::String::create(atlas);
    system->addParticleAnimationNameAndTextureName(a, t);
}

void readDefinition(dunmere::DNMBasicObjectParticleSystem* system, const char* file) {
    // A definition that cannot be read is only logged; construction goes on with the system as it
    // is.
    if (!system->initWithFile(file)) platform::log("WinAnimation: cannot read %s", file);
}

} // namespace

void WinAnimation::SetUpCoinRain(dunmere::DNMBasicObjectParticleSystem* system) {
    for (int i = 1; i <= 7; ++i) addChoice(system, "CoinFallAnimation/Coin" + std::to_string(i), "CoinFallAnimation");
    readDefinition(system, "CoinRain.plist");
}

WinAnimation::WinAnimation()
    : coinRainLeft_(new dunmere::DNMBasicObjectParticleSystem()),
      coinRainRight_(new dunmere::DNMBasicObjectParticleSystem()),
      confetti_(new dunmere::DNMBasicObjectParticleSystem()),
      winAmountLabel_(new dunmere::DNMTTFLabel("Aachen BT", 60, platform::TextAlignment::Center)) {
    platform::String* atlas = platform::String::create(kBannerAtlas);
    // Takes the one use of the banner texture that the destructor gives back.
    dunmere::DNMTextureCache::LoadTexture(atlas);
    dunmere::DNMSpriteFrameCache::GetInstance()->LoadSpriteFramesFromFile(atlas);

    SetUpCoinRain(coinRainLeft_);
    SetUpCoinRain(coinRainRight_);
    // Pieces 01 to 04 three times as often as 05 to 08.
    for (int i = 1; i <= 8; ++i) addChoice(confetti_, "ConfettiParticles/0" + std::to_string(i), "ConfettiParticles");
    // Repeated entries act as weights: 8 + 2 * 4 = 16 entries, three each for 01 to 04 and one
    // each for 05 to 08.
    for (int round = 0; round < 2; ++round)
        for (int i = 1; i <= 4; ++i)
            addChoice(confetti_, "ConfettiParticles/0" + std::to_string(i), "ConfettiParticles");
    readDefinition(confetti_, "WinConfetty.plist");
    coinRainLeft_->SetPosition(80, 340);
    coinRainRight_->SetPosition(400, 340);
    // The systems stay stopped until playAnimation resets them, so a new object shows no shower.
    coinRainLeft_->stopSystem();
    coinRainRight_->stopSystem();
    confetti_->SetCenter(240, 350);
    confetti_->stopSystem();

    winAmountLabel_->SetDimensions(platform::Size(400, 80));
    // The float literals matter: 192 / 255 in integers would be 0.
    winAmountLabel_->SetColor(250.0f / 255, 192.0f / 255, 2.0f / 255, 1.0f);
    winAmountLabel_->SetCenter(platform::Point(240, 160));
    winAmountLabel_->setText(std::string());
}

WinAnimation::~WinAnimation() {
    for (dunmere::DNMBasicObject* o : {static_cast<dunmere::DNMBasicObject*>(coinRainLeft_),
                                       static_cast<dunmere::DNMBasicObject*>(coinRainRight_),
                                       static_cast<dunmere::DNMBasicObject*>(confetti_),
                                       static_cast<dunmere::DNMBasicObject*>(winAmountLabel_)})
        o->release();
    dunmere::DNMTextureCache::UnloadTexture(std::string(kBannerAtlas));
}

void WinAnimation::Draw() {
    winAmountLabel_->Draw();
    // This may end the banner's play and so call animationCompleted before the particles are
    // drawn.
    VQRBasicObject::Draw();
    coinRainLeft_->Draw();
    coinRainRight_->Draw();
    confetti_->Draw();
}

void WinAnimation::setWinAnimation(animationType type) {
    // Stored before the type is checked, so an unknown type is kept while the previous banner
    // stays set up.
    winAnimationType_ = type;
    // Both banners centred over the table where the screens first put them,
    // half as large again: inside the screen, clear of the cards.
    const char* banner = nullptr;
    float cx = 250, cy = 240;
    if (type == YouWon) {
        banner = "YouWinAnimation/YouWon";
    } else if (type == BigWin) {
        banner = "YouWinAnimation/BigWin";
        cx = 240;
    } else {
        return;
    }
    platform::String* name = platform::String::create(banner);
    PlayAnimationWithName(name, 0.4f);
    // Holds the banner still until playAnimation starts it.
    SetAction(dunmere::DNMAction::SetNotAnimating());
    SetScalingFactor(1.5f);
    SetCenter(cx, cy);
    // Comes after PlayAnimationWithName, because the texture name is read from the object's
    // animation.
    SetTexture(dunmere::DNMTextureCache::GetTextureWithName(GetTextureName()));
}

void WinAnimation::setWinAmoundText(platform::String* text) { winAmountLabel_->setText(text); }

void WinAnimation::playAnimation() {
    SetVisible(true);
    isWinAnimationCompleted_ = false;
    SetFrame(0);
    OnAnimationComplete(VQ_SEL_OBJECT(WinAnimation::animationCompleted), this);
    SetAction(dunmere::DNMAction::SetAnimationOnce());
    SetAlpha(1.0f);
    coinRainLeft_->resetSystem();
    coinRainRight_->resetSystem();
    // The type is read here and again in Update, so changing it during a play changes which
    // systems Update waits for.
    if (winAnimationType_ == BigWin) confetti_->resetSystem();
    winAmountLabel_->SetAlpha(1.0f);
    isParticleAnimationCompleted_ = false;
}

void WinAnimation::hideAnimation() {
    if (GetcurrentAnimState() == 0) SetVisible(false);
}

void WinAnimation::animationCompleted(platform::Object*) {
    isWinAnimationCompleted_ = true;
    SetAction(dunmere::DNMAction::SetNotAnimating());
    // SetAction turns the last-frame action into the idle mode without calling the callback, so
    // this handler does not trigger itself.
    SetAction(dunmere::DNMAction::SetLastFrame());
    coinRainLeft_->stopSystem();
    coinRainRight_->stopSystem();
    confetti_->stopSystem();
}

void WinAnimation::stopAnimation() {
    // If the banner's play is still running it stays visible, and animationCompleted still comes
    // later. isParticleAnimationCompleted_ is not touched here; Update sets it.
    hideAnimation();
    coinRainLeft_->stopSystem();
    coinRainRight_->stopSystem();
    confetti_->stopSystem();
    winAmountLabel_->SetAlpha(0.0f);
    winAmountLabel_->setText(std::string());
    isWinAnimationCompleted_ = true;
}

void WinAnimation::Update(double dt) {
    coinRainLeft_->update(static_cast<float>(dt));
    coinRainRight_->update(static_cast<float>(dt));
    confetti_->update(static_cast<float>(dt));
    bool dead = coinRainLeft_->getIsAllParticlesLifeTimeCompleted() &&
                coinRainRight_->getIsAllParticlesLifeTimeCompleted();
    if (winAnimationType_ == BigWin) dead = dead && confetti_->getIsAllParticlesLifeTimeCompleted();
    // This holds on every step while the systems report no living particles, so stopAnimation is
    // repeated and clears the label each time. An amount set before playAnimation is lost if such
    // an Update falls between the two calls.
    if (dead) {
        stopAnimation();
        isParticleAnimationCompleted_ = true;
    }
}

void WinAnimation::DrawFilledPoly(int x, int y, int width, int height) {
    VQRGameScreen::DrawFilledPoly(x, y, width, height, 0.7f);
}

} // namespace vqr
