/*
 * Draws a playing card from five sprites and turns it over when a new code is set. setCard starts
 * the flip, then picks the new frames while the face is hidden; the flip's completion callback
 * reveals them. Touches toggle the hold, which decides whether the next setCard flips or changes
 * the picture at once.
 */
#include "poker/CardObject.h"

namespace ostrelune {

CardObject::CardObject()
    : symbolSprite_(new vqr::VQRBasicObject()),
      rankSprite_(new vqr::VQRBasicObject()),
      rankSpriteTurned_(new vqr::VQRBasicObject()),
      flipSprite_(new vqr::VQRBasicObject()),
      heldSprite_(new vqr::VQRBasicObject()) {}

CardObject::~CardObject() {
    for (vqr::VQRBasicObject* s : {symbolSprite_, rankSprite_, rankSpriteTurned_, flipSprite_, heldSprite_})
        s->release();
}

void CardObject::Draw() {
    // The held marker is drawn last, so it lies over the face and glyphs.
    for (vqr::VQRBasicObject* s : {flipSprite_, symbolSprite_, rankSprite_, rankSpriteTurned_, heldSprite_})
        s->Draw();
}

void CardObject::resetCard() {
    setCardSymbol(0);
    rankSprite_->SetVisible(false);
    rankSpriteTurned_->SetVisible(false);
    heldSprite_->SetVisible(false);
    held_ = false;
}

void CardObject::setCard(int card) {
    // Must be tested before setHeld(false) below clears it. The flip sets the glyphs' alpha to 0,
    // so making them visible next does not reveal them early.
    if (!held_) doCardFlipAnimation();
    rankSprite_->SetVisible(true);
    rankSpriteTurned_->SetVisible(true);
    const int symbol = getCardSymbol(card);
    const int rank = getConvertedRealCardValue(card);
    setCardSymbol(symbol);
    // Card 27 has symbol 3 and rank 1, so its glyphs take frame 14. A joker matches neither
    // branch.
    if (symbol == 1 || symbol == 4) setBlackColorCardValue(rank);
    else if (symbol == 2 || symbol == 3) setRedColorCardValue(rank);
    setHeld(false);
}

int CardObject::getCardSymbol(int card) {
    if (card <= 12) return 1;
    if (card <= 25) return 2;
    if (card <= 38) return 3;
    if (card <= 51) return 4;
    return 5;
}

int CardObject::getConvertedRealCardValue(int card) {
    // The remainder keeps a negative code's sign: -1 gives -1, which is returned as 0.
    const int rank = card % 13;
    return rank < 0 ? 0 : rank;
}

void CardObject::setCardSymbol(int symbol) { symbolSprite_->SetFrame(symbol); }

void CardObject::setBlackColorCardValue(int rank) {
    rankSprite_->SetFrame(rank);
    rankSpriteTurned_->SetFrame(rank);
}

void CardObject::setRedColorCardValue(int rank) {
    rankSprite_->SetFrame(rank + 13);
    rankSpriteTurned_->SetFrame(rank + 13);
}

void CardObject::doCardFlipAnimation() {
    symbolSprite_->SetVisible(false);
    for (vqr::VQRBasicObject* rank : {rankSprite_, rankSpriteTurned_}) {
        rank->SetVisible(false);
        rank->SetAlpha(0);
    }
    flipSprite_->SetVisible(true);
    flipSprite_->OnAnimationComplete(VQ_SEL_OBJECT(CardObject::animationCompleted), this);
    flipSprite_->SetAction(dunmere::DNMAction::SetAnimationOnce());
}

void CardObject::animationCompleted(platform::Object*) {
    symbolSprite_->SetVisible(true);
    for (vqr::VQRBasicObject* rank : {rankSprite_, rankSpriteTurned_}) {
        rank->SetAlpha(1);
        rank->SetVisible(true);
    }
    flipSprite_->SetVisible(false);
    // setCard leaves the glyph frames alone for a joker, so an earlier card's rank must stay
    // clear.
    if (symbolSprite_->GetFrame() == 5) {
        rankSprite_->SetAlpha(0);
        rankSpriteTurned_->SetAlpha(0);
    }
}

void CardObject::processTouch() {
    if (touchEnabled_) setHeld(!held_);
}

void CardObject::setHeld(bool held) {
    heldSprite_->SetVisible(held);
    held_ = held;
}

} // namespace ostrelune
