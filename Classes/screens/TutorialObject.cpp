/*
 * Draws one tutorial step in layers and tells its screen whether a touch falls on the object the
 * step is about.
 */
#include "screens/TutorialObject.h"

#include "platform/Array.h"

namespace vqr {

TutorialObject::TutorialObject()
    : redrawObjects_(new platform::Array()), arrow_(new VQRBasicObject()), text_(new VQRBasicObject()) {
    arrow_->SetPosition(0, 0);
    text_->SetPosition(0, 0);
}

TutorialObject::~TutorialObject() {
    redrawObjects_->removeAllObjects();
    touchObject_ = nullptr;
    redrawObjects_->release();
    arrow_->release();
    text_->release();
}

void TutorialObject::Draw() {
    // The cast holds because addRedrawObject takes nothing but DNMBasicObject pointers.
    for (platform::Object* o : *redrawObjects_) static_cast<dunmere::DNMBasicObject*>(o)->Draw();
    text_->Draw();
    arrow_->Draw();
}

void TutorialObject::addRedrawObject(dunmere::DNMBasicObject* object) {
    // Null is dropped here, so Draw can use each added entry without a check.
    if (object) redrawObjects_->addObject(object);
}

bool TutorialObject::isNeedToCallHandleTouchOfParentScreen(int x, int y) const {
    return touchObject_ && touchObject_->ContainsPoint(x, y);
}

} // namespace vqr
