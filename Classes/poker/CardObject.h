#pragma once

#include "screens/VQRBasicObject.h"

namespace ostrelune {

// One of the five cards of the table: a face (the card symbol), two rank
// glyphs, the turning card shown during a flip, and the held marker. It has
// no picture of its own and draws its five sprites, which it owns. A new card
// turns over with the flip animation unless the card is held; the face and
// glyphs appear when the flip ends (the glyphs stay clear on a joker). GL
// thread only.
class CardObject : public vqr::VQRBasicObject {
public:
    CardObject();
    ~CardObject() override;

    void Draw() override;

    void initializeCardObject() {}
    // Face down, no glyphs, not held.
    void resetCard();
    // Shows the card code (0-51, 52 the joker).
    void setCard(int card);
    // 1 to 4 for the suits, 5 for the joker.
    static int getCardSymbol(int card);
    // The rank 0 (Two) to 12 (Ace).
    static int getConvertedRealCardValue(int card);
    // 0 the back, 1-4 the suits, 5 the joker.
    void setCardSymbol(int symbol);
    void setBlackColorCardValue(int rank);
    void setRedColorCardValue(int rank);
    void doCardFlipAnimation();
    // The flip's end: the face and glyphs show.
    void animationCompleted(platform::Object* sender);
    // Toggles the hold while touches are enabled.
    void processTouch();
    void setHeld(bool held);
    bool isHeld() const { return held_; }
    void setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }
    bool isTouchEnabled() const { return touchEnabled_; }

    vqr::VQRBasicObject* getSymbolSprite() const { return symbolSprite_; }
    vqr::VQRBasicObject* getRankSprite() const { return rankSprite_; }
    vqr::VQRBasicObject* getRankSpriteTurned() const { return rankSpriteTurned_; }
    vqr::VQRBasicObject* getFlipSprite() const { return flipSprite_; }
    vqr::VQRBasicObject* getHeldSprite() const { return heldSprite_; }

private:
    vqr::VQRBasicObject* symbolSprite_;
    vqr::VQRBasicObject* rankSprite_;
    vqr::VQRBasicObject* rankSpriteTurned_;
    vqr::VQRBasicObject* flipSprite_;
    vqr::VQRBasicObject* heldSprite_;
    bool held_ = false;
    bool touchEnabled_ = false;
};

} // namespace ostrelune
