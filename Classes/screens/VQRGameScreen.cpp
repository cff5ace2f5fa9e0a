/*
 * Turns screen touches into world coordinates and offers them to a list of buttons, and wraps the
 * texture and atlas caches for the screens built on it. The three touch handlers share dispatch,
 * which differs by phase only in what ends the walk. Buttons added earlier are asked first, so the
 * order of adding decides between overlapping ones.
 */
#include "screens/VQRGameScreen.h"

#include "DNMEngine/display/DNMSpriteFrameCache.h"
#include "DNMEngine/display/DNMTextureCache.h"
#include "screens/VQRInteractionObject.h"

#include "platform/Array.h"
#include "platform/Color.h"
#include "platform/Primitives.h"
#include "platform/String.h"

namespace vqr {

VQRGameScreen::VQRGameScreen() : interactionObjects_(new platform::Array()) {}

VQRGameScreen::~VQRGameScreen() {
    // Emptied before the release, so the buttons are let go even if someone else still holds the
    // array.
    interactionObjects_->removeAllObjects();
    interactionObjects_->release();
}

void VQRGameScreen::AddInteractionObject(VQRInteractionObject* button) {
    if (button) interactionObjects_->addObject(button);
}

void VQRGameScreen::RemoveInteractionObject(VQRInteractionObject* button) { interactionObjects_->removeObject(button); }

void VQRGameScreen::dispatch(TouchPhase phase, int x, int y) {
    const int wx = static_cast<int>(ScreenToWorldX(static_cast<float>(x)));
    const int wy = static_cast<int>(ScreenToWorldY(static_cast<float>(y)));
    if (interactionObjects_->empty()) return;
    // A selector may add or remove buttons, or close the screen: walk a
    // snapshot that keeps every button alive until the dispatch ends.
    auto* snapshot = static_cast<platform::Array*>(interactionObjects_->copy());
    for (platform::Object* o : *snapshot) {
        auto* button = static_cast<VQRInteractionObject*>(o);
        if (phase == TouchPhase::Down && button->HandleTouchAtX(wx, wy)) break;
        if (phase == TouchPhase::Move) button->HandleTouchMoveAtX(wx, wy);
        // A move goes to every button, but a down or an up stops at the first taker. A selector
        // can run only in an up that returns true, so no further button is asked after it. The
        // loop reads only locals, not members of the screen.
        if (phase == TouchPhase::Up && button->HandleTouchEndAtX(wx, wy)) break;
    }
    snapshot->release();
}

void VQRGameScreen::HandleTouchAtX(int x, int y) { dispatch(TouchPhase::Down, x, y); }
void VQRGameScreen::HandleTouchMoveAtX(int x, int y) { dispatch(TouchPhase::Move, x, y); }
void VQRGameScreen::HandleTouchEndAtX(int x, int y) { dispatch(TouchPhase::Up, x, y); }

void VQRGameScreen::LoadTPFiles(platform::String* name) {
    if (!name) return;
    dunmere::DNMTextureCache::LoadTexture(name);
    dunmere::DNMSpriteFrameCache::GetInstance()->LoadSpriteFramesFromFile(name);
}

void VQRGameScreen::UnloadTextureFile(platform::String* name) {
    if (!name) return;
    dunmere::DNMTextureCache::UnloadTexture(name);
    dunmere::DNMTextureCache::CleanUpTextures();
}

void VQRGameScreen::SetTextureTo(VQRBasicObject* object) {
    // The texture name comes from the object, so its frame or animation has to be set first.
    if (object) object->SetTexture(dunmere::DNMTextureCache::GetTextureWithName(object->GetTextureName()));
}

int VQRGameScreen::indexOfTouchedMember() const {
    // Relies on ProcessTouch raising the flag just around the selector. The live list is searched,
    // so a button that its selector has already removed gives -1.
    for (std::size_t i = 0; i < interactionObjects_->count(); ++i)
        if (static_cast<VQRInteractionObject*>(interactionObjects_->objectAtIndex(i))->getProcessingTouch())
            return static_cast<int>(i);
    return -1;
}

void VQRGameScreen::DrawFilledPoly(int x, int y, int width, int height, float alpha) {
    const auto fx = static_cast<float>(x), fy = static_cast<float>(y);
    const auto fw = static_cast<float>(width), fh = static_cast<float>(height);
    // A triangle fan: the centre, the four corners, then the first corner again to close the
    // fourth triangle. Halving in integers may shift the centre (x 10, width 5 gives 12), which
    // leaves the filled area unchanged.
    const platform::Point fan[6] = {
        {static_cast<float>(x + width / 2), static_cast<float>(y + height / 2)},
        {fx, fy}, {fx, fy + fh}, {fx + fw, fy + fh}, {fx + fw, fy}, {fx, fy},
    };
    platform::Primitives::drawSolidPoly(fan, 6, platform::Color4F(0, 0, 0, alpha));
}

} // namespace vqr
