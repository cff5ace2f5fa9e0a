#pragma once

#include "screens/VQRBasicObject.h"

namespace platform {
class String;
}
namespace dunmere {
class DNMBasicObjectParticleSystem;
class DNMTTFLabel;
}

namespace vqr {

// Which banner a win animation shows; other values are stored but set nothing up.
enum animationType : int { YouWon = 0, BigWin = 1 };

// The celebration of a winning hand: the "YouWon" or "BigWin" banner at 1.5
// times its size, the amount in large gold letters, two coin showers and, for
// a big win, confetti. A play starts with playAnimation; the banner plays
// once, its end stops emission, and the play has ended when the last coin
// (and, for a big win, confetti) particle has died, which Update notices.
// Owners poll getIsWinAnimationCompleted (banner done or stopped) and
// getIsParticleAnimationCompleted (everything done). Owns its particle
// systems and label; holds one use of the "YouWinAnimation" texture. GL
// thread only.
class WinAnimation : public VQRBasicObject {
public:
    WinAnimation();
    ~WinAnimation() override;

    void PreDraw() override {}
    // The label, the banner, then the left coins, the right coins and the confetti.
    void Draw() override;

    virtual animationType getWinAnimationType() const { return winAnimationType_; }
    // The type only; the banner is not set up again.
    virtual void setWinAnimationType(animationType type) { winAnimationType_ = type; }
    virtual bool getIsWinAnimationCompleted() const { return isWinAnimationCompleted_; }
    virtual void setIsWinAnimationCompleted(bool v) { isWinAnimationCompleted_ = v; }
    virtual bool getIsParticleAnimationCompleted() const { return isParticleAnimationCompleted_; }
    virtual void setIsParticleAnimationCompleted(bool v) { isParticleAnimationCompleted_ = v; }
    // Steps the particles and ends the play once they have died.
    virtual void Update(double dt);

    // Stores the type and sets its banner up (YouWon and BigWin only).
    void setWinAnimation(animationType type);
    // The amount, already formatted.
    void setWinAmoundText(platform::String* text);
    void playAnimation();
    // Hides the banner unless its once-play runs.
    void hideAnimation();
    // The banner's once-play has ended: it stays on its last frame, emission stops.
    void animationCompleted(platform::Object* sender);
    // Ends a play at once: banner hidden (unless its once-play runs), emission
    // stopped, label cleared and transparent.
    void stopAnimation();
    void setScreenFadingOn(bool on) { screenFadingOn_ = on; }
    // Fills the rectangle in black at alpha 0.7.
    void DrawFilledPoly(int x, int y, int width, int height);

    dunmere::DNMBasicObjectParticleSystem* getCoinRainLeft() const { return coinRainLeft_; }
    dunmere::DNMBasicObjectParticleSystem* getCoinRainRight() const { return coinRainRight_; }
    dunmere::DNMBasicObjectParticleSystem* getConfetti() const { return confetti_; }
    dunmere::DNMTTFLabel* getWinAmountLabel() const { return winAmountLabel_; }

    // Registers the seven coin animations of "CoinFallAnimation" and reads
    // "CoinRain.plist"; the coin showers of both celebration objects.
    static void SetUpCoinRain(dunmere::DNMBasicObjectParticleSystem* system);

private:
    animationType winAnimationType_ = YouWon;
    dunmere::DNMBasicObjectParticleSystem* coinRainLeft_;
    dunmere::DNMBasicObjectParticleSystem* coinRainRight_;
    dunmere::DNMBasicObjectParticleSystem* confetti_;
    dunmere::DNMTTFLabel* winAmountLabel_;
    bool isWinAnimationCompleted_ = true;
    bool isParticleAnimationCompleted_ = true;
    bool screenFadingOn_ = false;
};

} // namespace vqr
