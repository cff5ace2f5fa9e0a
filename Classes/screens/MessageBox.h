#pragma once

#include "screens/VQRBasicObject.h"

#include <cstdint>
#include <string>

namespace vqr {

class VQRInteractionObject;

// What a gift exchange row shows: the gift-status icon's frame and which of
// accept and send is offered (see setGiftingState).
enum GiftingStatus : std::int32_t {
    GiftToSend = 0,      // icon frame 1, send shown, accept hidden
    GiftToAccept = 1,    // icon frame 0, accept shown, send hidden
    GiftSent = 2,        // icon frame 2, accept hidden, send dimmed
    GiftAccepted = 3,    // icon frame 2, send hidden, accept dimmed
};

// One row of the inbox: itself the separating line, with a profile picture
// holder, a gift-status icon and accept, send and close buttons placed with
// it (their atlas frames carry their offsets in the row). The buttons only
// click. Owns its parts. GL thread only.
class MessageBox : public VQRBasicObject {
public:
    MessageBox();
    ~MessageBox() override;

    // The parts in their order, then the row's own frame.
    void Draw() override;
    // The parts, then the row, at the point.
    void SetPosition(float x, float y) override;

    virtual GiftingStatus getGiftingState() const { return giftingState; }
    // Records the state; states 0 to 3 also change the icon and buttons.
    virtual void setGiftingState(GiftingStatus state);
    virtual std::string getUserId() const { return userId; }
    virtual void setUserId(const std::string& id) { userId = id; }

    void onBtnGifting(platform::Object* sender);
    void onBtnClose(platform::Object* sender);

    VQRInteractionObject* getAcceptButton() const { return btnAccept; }
    VQRInteractionObject* getSendButton() const { return btnSend; }
    VQRInteractionObject* getCloseButton() const { return btnMessageClose; }
    VQRBasicObject* getGiftStatusIcon() const { return giftStatusIcon; }
    VQRBasicObject* getSeparatingLine() const { return separatingLine; }
    VQRBasicObject* getProfilePicHolder() const { return profilePicHolder; }

private:
    GiftingStatus giftingState = GiftToSend;
    std::string userId;
    VQRInteractionObject* btnAccept;
    VQRInteractionObject* btnSend;
    VQRBasicObject* giftStatusIcon;
    VQRBasicObject* separatingLine;
    VQRInteractionObject* btnMessageClose;
    VQRBasicObject* profilePicHolder;
};

} // namespace vqr
