#pragma once

#include "DNMEngine/display/DNMTextFieldDelegate.h"
#include "screens/VQRGameScreen.h"

#include <string>

namespace dunmere {
class DNMBasicObject;
class DNMTextFieldTTF;
class DNMTTFLabel;
}

namespace vqr {

class VQRBasicObject;
class VQRInteractionObject;

// The sweepstakes e-mail entry: a field for the address, Enter (checks its
// form, then logs it in two frames later, once per Enter) and Close (skips
// the sweepstakes for the run and frees the daily scratch card by its
// rules); the service's verdict opens the sweepstakes scratch card. The
// status line shows the shared status text each frame. The address goes to
// the sweepstakes service and nowhere else: no log, no output. It observes
// the verdicts only while it waits for one. GL thread.
class CataboomEntryPopupScreen : public VQRGameScreen, public dunmere::DNMTextFieldDelegate {
public:
    // The longest address taken, in bytes.
    static constexpr std::size_t kMaxEmailBytes = 254;

    CataboomEntryPopupScreen();
    ~CataboomEntryPopupScreen() override;

    void LoadContent() override;
    void Update(double dt) override;
    void HandleTouchEndAtX(int x, int y) override;

    void OnTouchEnterButton(platform::Object* sender);
    void OnTouchCloseButton(platform::Object* sender);
    // The per-frame status line and the delayed log-in.
    void UpdateServerConnectionText();
    void CataboomInstantWinCallback(platform::Object* sender);
    void CataboomInstantLoseCallback(platform::Object* sender);

    // The address check: a leading letter, a last "@" before a last "." that
    // is not the final character; no control characters, at most 254 bytes.
    static bool ValidateEmailID(const char* text);
    static bool isCharacter(char c);
    static bool isNumber(char c);
    static void SetCataboomServerStatusMsg(const char* text);

    dunmere::DNMTextFieldTTF* getEmailField() const { return emailField_; }
    dunmere::DNMTTFLabel* getStatusLabel() const { return statusLabel_; }
    VQRInteractionObject* getEnterButton() const { return enterButton_; }
    VQRInteractionObject* getCloseButton() const { return closeButton_; }
    bool isLoginStarted() const { return loginStarted_; }

private:
    // A display child that the member also keeps (the container takes a reference of its own).
    void show(dunmere::DNMBasicObject* object);
    void verdict(bool won);
    void stopObserving();

    dunmere::DNMTextFieldTTF* emailField_ = nullptr;
    VQRInteractionObject* enterButton_;
    VQRInteractionObject* closeButton_;
    VQRBasicObject* background_;
    dunmere::DNMTTFLabel* statusLabel_;
    dunmere::DNMTTFLabel* rulesLabel_;
    bool loginPending_ = false;
    bool loginStarted_ = false;
    bool entryAccepted_ = false;
    std::string enteredAddress_;
};

} // namespace vqr
