#pragma once

#include "screens/VQRGameScreen.h"

#include <cstdint>

namespace dunmere {
class ScrollWindow;
}

namespace platform {
class Array;
}

namespace vqr {

class VQRBasicObject;
class VQRInteractionObject;

// The inbox pop-up: a column of placeholder message rows (50, all offering
// a gift to accept) that the scroll window moves under a fixed background,
// panel, frame and close button. The rows ride the camera and take touches
// in world coordinates; the close button is fixed to the screen and takes
// them as they come. The camera the screen below had is put back when the
// inbox closes. GL thread only.
class InboxMessageScreen : public VQRGameScreen {
public:
    static constexpr float kRowDistance = 70;

    InboxMessageScreen();
    ~InboxMessageScreen() override;

    void LoadContent() override;
    void UnloadContent() override;
    // The display list, then the scroll window's step (not once closing).
    void Draw() override;
    // Each touch goes to the scroll window, then the close button, then the rows.
    void HandleTouchAtX(int x, int y) override;
    void HandleTouchMoveAtX(int x, int y) override;
    void HandleTouchEndAtX(int x, int y) override;
    // Closes the inbox; handled.
    bool HandleBackButton() override;

    void onBtnClose(platform::Object* sender);
    // Builds the rows, placed one under the other on the camera layer.
    void initializeMessagesBoxes();

    std::int32_t getMessageCount() const { return messageCount; }
    platform::Array* getRows() const { return rows; }
    dunmere::ScrollWindow* getScrollWindow() const { return scrollWindow; }
    VQRBasicObject* getBackground() const { return background; }
    VQRBasicObject* getPanel() const { return panel; }
    VQRBasicObject* getFrame() const { return frame; }
    VQRInteractionObject* getCloseButton() const { return btnClose; }

private:
    void restoreCamera();

    std::int32_t messageCount = 0;
    VQRBasicObject* background;
    VQRBasicObject* panel;
    VQRBasicObject* frame;
    VQRInteractionObject* btnClose;
    platform::Array* rows;
    dunmere::ScrollWindow* scrollWindow;
    float cameraBelowX = 0, cameraBelowY = 0;  // the screen below's camera
    bool cameraTaken = false;
};

} // namespace vqr
