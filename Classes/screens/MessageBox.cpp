/*
 * Composes a row from six separately created parts that sit in no display list, so the row passes
 * positions and draw calls on to them itself. A gift state chooses the icon frame and then hides,
 * shows or dims the accept and send buttons.
 */
#include "screens/MessageBox.h"

#include "screens/VQRInteractionObject.h"

namespace vqr {

MessageBox::MessageBox()
    : btnAccept(new VQRInteractionObject(this, VQ_SEL_OBJECT(MessageBox::onBtnGifting))),
      btnSend(new VQRInteractionObject(this, VQ_SEL_OBJECT(MessageBox::onBtnGifting))),
      giftStatusIcon(new VQRBasicObject()),
      separatingLine(new VQRBasicObject()),
      btnMessageClose(new VQRInteractionObject(this, VQ_SEL_OBJECT(MessageBox::onBtnClose))),
      profilePicHolder(new VQRBasicObject()) {
    for (VQRInteractionObject* b : {btnAccept, btnSend, btnMessageClose}) b->SetPosition(0, 0);
}

MessageBox::~MessageBox() {
    // The casts give the braced list one element type, without which the loop would not compile.
    // Each part still holds the reference from its creation, and this drops it.
    for (VQRBasicObject* o : {static_cast<VQRBasicObject*>(btnAccept), static_cast<VQRBasicObject*>(btnSend),
                              giftStatusIcon, separatingLine, static_cast<VQRBasicObject*>(btnMessageClose),
                              profilePicHolder})
        o->release();
}

void MessageBox::setGiftingState(GiftingStatus state) {
    giftingState = state;
    switch (state) {
    case GiftToSend:
        giftStatusIcon->SetFrame(1);
        btnAccept->SetVisible(false);
        btnSend->SetVisible(true);
        break;
    case GiftToAccept:
        giftStatusIcon->SetFrame(0);
        btnAccept->SetVisible(true);
        btnSend->SetVisible(false);
        break;
    // Only the alpha of the send button changes here, not its visibility: coming from GiftToSend
    // it is shown, so it ends up half transparent.
    case GiftSent:
        giftStatusIcon->SetFrame(2);
        btnAccept->SetVisible(false);
        btnSend->SetAlpha(0.5f);
        break;
    case GiftAccepted:
        giftStatusIcon->SetFrame(2);
        btnAccept->SetAlpha(0.5f);
        btnSend->SetVisible(false);
        break;
    }
}

void MessageBox::onBtnGifting(platform::Object*) {}

void MessageBox::onBtnClose(platform::Object*) {}

void MessageBox::SetPosition(float x, float y) {
    for (VQRBasicObject* o : {separatingLine, profilePicHolder, giftStatusIcon, static_cast<VQRBasicObject*>(btnAccept),
                              static_cast<VQRBasicObject*>(btnMessageClose), static_cast<VQRBasicObject*>(btnSend)})
        o->SetPosition(x, y);
    // The qualified call moves the row's own frame; a plain SetPosition would enter this override
    // again without end.
    VQRBasicObject::SetPosition(x, y);
}

void MessageBox::Draw() {
    // List order is paint order, so the line and picture holder lie beneath the icon and buttons.
    for (VQRBasicObject* o : {separatingLine, profilePicHolder, giftStatusIcon, static_cast<VQRBasicObject*>(btnAccept),
                              static_cast<VQRBasicObject*>(btnMessageClose), static_cast<VQRBasicObject*>(btnSend)})
        o->Draw();
    dunmere::DNMBasicObject::Draw();
}

} // namespace vqr
