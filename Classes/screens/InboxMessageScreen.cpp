/*
 * Shows a pop-up with a scrolling column of filler message rows and borrows the engine's shared
 * camera while it is open. LoadContent loads the art, saves the camera, sets the scroll limits and
 * has initializeMessagesBoxes fill the column. From then on Draw steps the scroll window and the
 * touch handlers feed it. The close button and the back key both end in onBtnClose, which puts the
 * camera back. The scroll window lives from the constructor to UnloadContent, so code that uses it
 * later tests for null.
 */
#include "screens/InboxMessageScreen.h"

#include "screens/MessageBox.h"
#include "screens/VQRInteractionObject.h"

#include "DNMEngine/display/EngineUtils.h"
#include "DNMEngine/display/ScrollWindow.h"

#include "platform/Array.h"
#include "platform/String.h"

namespace vqr {

namespace {
platform::String* str(const char* s) { return platform::String::create(s); }
} // namespace

InboxMessageScreen::InboxMessageScreen()
    : background(new VQRBasicObject()),
      panel(new VQRBasicObject()),
      frame(new VQRBasicObject()),
      btnClose(new VQRInteractionObject(this, VQ_SEL_OBJECT(InboxMessageScreen::onBtnClose))),
      rows(new platform::Array()),
      scrollWindow(new dunmere::ScrollWindow()) {}

InboxMessageScreen::~InboxMessageScreen() {
    // The cast gives the braced list a single element type; with mixed pointer types the loop
    // would not compile.
    for (VQRBasicObject* o : {background, panel, frame, static_cast<VQRBasicObject*>(btnClose)}) o->release();
    rows->release();
    // Null here when UnloadContent has already given up this reference.
    if (scrollWindow) scrollWindow->release();
}

void InboxMessageScreen::LoadContent() {
    VQRGameScreen::LoadContent();
    // Set before the scroll limit and the rows, since both are worked out from it.
    messageCount = 50;
    LoadTPFiles(str("InboxPopUpScreen"));
    LoadTPFiles(str("CommonPopUpBg"));
    background->LoadFrameWithName(str("CommonPopUpBg/CommonPopUpBg"));
    frame->LoadFrameWithName(str("InboxPopUpScreen/Frame"));
    panel->LoadFrameWithName(str("InboxPopUpScreen/popupBg"));
    btnClose->PlayAnimationWithName(str("InboxPopUpScreen/btnClose"), 0.0f);
    btnClose->SetAction(dunmere::DNMAction::SetNotAnimating());
    for (VQRBasicObject* o : {background, frame, panel, static_cast<VQRBasicObject*>(btnClose)}) {
        SetTextureTo(o);
        o->SetPosition(0, 0);
    }
    for (VQRBasicObject* o : {background, panel}) {
        o->retain();  // the screen keeps its own reference; the list takes this one
        addDisplayChild(o);
    }

    dunmere::EngineUtils* engine = dunmere::EngineUtils::GetInstance();
    // The camera is read before the scroll window is set up and filled, so the saved values are
    // those of the screen below.
    cameraBelowX = engine->getCameraX();
    cameraBelowY = engine->getCameraY();
    cameraTaken = true;
    scrollWindow->setMaxNumOfColumns(1);
    scrollWindow->setVerticalDistanceBetweenObjects(kRowDistance);
    scrollWindow->setHorizontalScrolling(false);
    // The limit falls by one row distance per message: 50 rows at 70 give 250 - 3500 = -3250. A
    // change to the row count or the distance moves it along.
    scrollWindow->setBottomBoundaryCameraLimit(250 - kRowDistance * static_cast<float>(messageCount));
    scrollWindow->setTopBoundaryCameraLimit(0);
    scrollWindow->setIsSnapingEnabled(false);
    initializeMessagesBoxes();

    // These two join the display list after the rows, while background and panel joined before
    // them, so the rows sit between the two groups.
    for (VQRBasicObject* o : {frame, static_cast<VQRBasicObject*>(btnClose)}) {
        o->retain();
        addDisplayChild(o);
    }
    RevealScreen();
}

void InboxMessageScreen::initializeMessagesBoxes() {
    for (std::int32_t i = 0; i < messageCount; ++i) {
        auto* row = new MessageBox();
        struct Still {
            VQRBasicObject* object;
            const char* frame;
        };
        for (const Still& s : {Still{row, "InboxPopUpScreen/messageSeparatingline"},
                               Still{row->getSeparatingLine(), "InboxPopUpScreen/messageSeparatingline"},
                               Still{row->getProfilePicHolder(), "InboxPopUpScreen/profilePicHolder"},
                               Still{row->getGiftStatusIcon(), "InboxPopUpScreen/giftStatusIcon/giftStatusIcon0000"}})
            s.object->LoadFrameWithName(str(s.frame));
        struct Held {
            VQRInteractionObject* button;
            const char* animation;
        };
        for (const Held& h : {Held{row->getAcceptButton(), "InboxPopUpScreen/btnAccept"},
                              Held{row->getSendButton(), "InboxPopUpScreen/btnSend"},
                              Held{row->getCloseButton(), "InboxPopUpScreen/btnMessageClose"}}) {
            h.button->PlayAnimationWithName(str(h.animation), 0.0f);
            h.button->SetAction(dunmere::DNMAction::SetNotAnimating());
        }
        // The row's parts get the texture and the layer one by one, along with the row itself, so
        // a part added to MessageBox needs an entry here too.
        for (VQRBasicObject* o : {static_cast<VQRBasicObject*>(row), row->getSeparatingLine(), row->getProfilePicHolder(),
                                  row->getGiftStatusIcon(), static_cast<VQRBasicObject*>(row->getAcceptButton()),
                                  static_cast<VQRBasicObject*>(row->getSendButton()),
                                  static_cast<VQRBasicObject*>(row->getCloseButton())}) {
            SetTextureTo(o);
            o->SetObjectLayer(1);
        }
        row->setGiftingState(GiftToAccept);
        rows->addObject(row);
        scrollWindow->addObjectAtNextPos(row);
        addDisplayChild(row);  // the list takes the row's first reference; the array holds its own
        // The row buttons are registered with the screen, so the base class touch handlers serve
        // them. The screen's own close button is not registered and is called directly in the
        // handlers below.
        AddInteractionObject(row->getCloseButton());
        AddInteractionObject(row->getSendButton());
        AddInteractionObject(row->getAcceptButton());
    }
}

void InboxMessageScreen::Draw() {
    VQRGameScreen::Draw();
    // The step stops once the screen is exiting, so it does not run on after onBtnClose has
    // restored the camera.
    if (scrollWindow && !isScreenExiting()) scrollWindow->Update();
}

// The scroll window sees the touch even when the close button then takes it. A touch taken by the
// close button does not reach the rows.
void InboxMessageScreen::HandleTouchAtX(int x, int y) {
    if (scrollWindow) scrollWindow->HandleTouchAtX(x, y);
    if (btnClose->HandleTouchAtX(x, y)) return;
    VQRGameScreen::HandleTouchAtX(x, y);
}

// Unlike press and release, a move is passed to all three with no early return.
void InboxMessageScreen::HandleTouchMoveAtX(int x, int y) {
    if (scrollWindow) scrollWindow->HandleTouchMoveAtX(x, y);
    btnClose->HandleTouchMoveAtX(x, y);
    VQRGameScreen::HandleTouchMoveAtX(x, y);
}

void InboxMessageScreen::HandleTouchEndAtX(int x, int y) {
    if (scrollWindow) scrollWindow->HandleTouchEndAtX(x, y);
    if (btnClose->HandleTouchEndAtX(x, y)) return;
    VQRGameScreen::HandleTouchEndAtX(x, y);
}

bool InboxMessageScreen::HandleBackButton() {
    // The sender is not used by onBtnClose, so null will do.
    onBtnClose(nullptr);
    return true;
}

void InboxMessageScreen::onBtnClose(platform::Object*) {
    ExitScreen();
    restoreCamera();
}

void InboxMessageScreen::restoreCamera() {
    // Without a saved camera the fields still hold 0, and restoring them would move the camera of
    // a screen whose content was never loaded.
    if (!cameraTaken) return;
    dunmere::EngineUtils* engine = dunmere::EngineUtils::GetInstance();
    engine->setCameraX(cameraBelowX);
    engine->setCameraY(cameraBelowY);
}

// Drops the display children before their texture files, and restores the camera here as well,
// which covers an unload that did not come through onBtnClose.
void InboxMessageScreen::UnloadContent() {
    removeAllDisplayChildren();
    UnloadTextureFile(str("InboxPopUpScreen"));
    UnloadTextureFile(str("CommonPopUpBg"));
    if (scrollWindow) scrollWindow->release();
    scrollWindow = nullptr;
    restoreCamera();
    VQRGameScreen::UnloadContent();
}

} // namespace vqr
