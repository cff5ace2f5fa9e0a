// A test screen for the host runner (loaded with --plugin): a text field
// with a placeholder, tapped and typed into by the runner's script, and
// below it a label showing the text the script is expected to leave, so the
// screenshot can compare the two lines pixel for pixel.
#include "DNMEngine/display/DNMGameScreen.h"
#include "DNMEngine/display/DNMLoadingScreen.h"
#include "DNMEngine/display/DNMTTFLabel.h"
#include "DNMEngine/display/DNMTextFieldTTF.h"
#include "platform/Log.h"

namespace {

// The field covers points (100, 200) to (300, 230); the expected line (100, 100) to (300, 130).
class TypingScreen : public dunmere::DNMGameScreen {
public:
    void LoadContent() override {
        DNMGameScreen::LoadContent();
        field_ = new dunmere::DNMTextFieldTTF("Aachen BT", 14, platform::TextAlignment::Left);
        field_->SetDimensions(platform::Size(200, 30));
        field_->SetPosition(100, 200);
        field_->setPlaceHolder("tap to type");
        addDisplayChild(field_);
        auto* expected = new dunmere::DNMTTFLabel("Aachen BT", 14, platform::TextAlignment::Left);
        expected->SetDimensions(platform::Size(200, 30));
        expected->SetPosition(100, 100);
        expected->setText("hell\xC3\xA9!");
        addDisplayChild(expected);
        platform::logTag("TEST", "typing screen loaded");
        RevealScreen();
    }
    void HandleTouchEndAtX(int x, int y) override {
        field_->HandleTouchEnd(x, y);
        platform::logTag("TEST", "touch end at %d,%d: %d characters", x, y, field_->getCharCount());
    }

private:
    dunmere::DNMTextFieldTTF* field_ = nullptr;  // the screen's display child
};

} // namespace

extern "C" __attribute__((visibility("default"))) void vq_plugin_start() {
    dunmere::DNMLoadingScreen::GetInstance()->LoadScreen(new TypingScreen());
}
