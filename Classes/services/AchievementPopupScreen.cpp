/*
 * Shows the catalogue's mobile achievements as a scrolling list over a fixed background.
 * LoadContent loads the art, places the fixed parts and then builds the rows. Touch handlers
 * change only the content position, the speed and the direction flags; Update turns these into row
 * positions once a frame, and Draw paints the rows inside a clipping window. The rows are kept in
 * their own array and not among the display children, so only Draw here paints them.
 */
#include "services/AchievementPopupScreen.h"

#include "DNMEngine/Utils/GLUtils.h"
#include "DNMEngine/core/DNMUserDefaults.h"
#include "DNMEngine/display/DNMAction.h"
#include "DNMEngine/display/DNMTTFLabel.h"
#include "DNMEngine/display/EngineUtils.h"
#include "data/OstreGameData.h"
#include "platform/Array.h"
#include "platform/Dictionary.h"
#include "platform/Log.h"
#include "platform/String.h"
#include "screens/VQRBasicObject.h"
#include "screens/VQRInteractionObject.h"
#include "services/AchievementDisplayScreen.h"
#include "services/AchievementObject.h"

#include <cmath>

namespace vqr {

namespace {

platform::String* str(const std::string& s) { return platform::String::create(s); }

} // namespace

AchievementPopupScreen::AchievementPopupScreen()
    : background_(new VQRBasicObject()),
      closeButton_(new VQRInteractionObject(this, VQ_SEL_OBJECT(AchievementPopupScreen::OnTouchCloseButton))),
      rows_(new platform::Array()),
      titleLabel_(new dunmere::DNMTTFLabel("Aachen BT", 24, platform::TextAlignment::Left)) {
    titleLabel_->SetDimensions(platform::Size(250, 30));
}

AchievementPopupScreen::~AchievementPopupScreen() {
    rows_->release();
    background_->release();
    closeButton_->release();
    titleLabel_->release();
}

void AchievementPopupScreen::LoadContent() {
    VQRGameScreen::LoadContent();
    // The atlases come before anything else because the background, the button and the rows all
    // look up their frames and textures by name.
    LoadTPFiles(str("MainMenuScreen"));
    LoadTPFiles(str("AchievementScreen"));
    LoadTPFiles(str(AchievementDisplayScreen::UseDownloadedIcons() ? "downloadedAchievementItems"
                                                                   : "AchievementItems"));

    background_->LoadFrameWithName(str("achievementBG"));
    SetTextureTo(background_);
    background_->SetPosition(0, 0);

    closeButton_->PlayAnimationWithName(str("CloseBtn"), 0);
    closeButton_->SetAction(dunmere::DNMAction::SetNotAnimating());
    SetTextureTo(closeButton_);
    AddInteractionObject(closeButton_);
    closeButton_->SetPosition(0, 0);

    titleLabel_->SetPosition(background_->GetX() + background_->GetWidth() / 4 + 28,
                             background_->GetY() + background_->GetHeight() - 35);
    titleLabel_->setText("ACHIEVEMENTS !");
    titleLabel_->SetColor(0.1f, 0.1f, 0.1f, 1);

    for (dunmere::DNMBasicObject* o : {static_cast<dunmere::DNMBasicObject*>(background_),
                                       static_cast<dunmere::DNMBasicObject*>(titleLabel_),
                                       static_cast<dunmere::DNMBasicObject*>(closeButton_)}) {
        // This reference is in addition to the one the constructor made, which the destructor
        // releases.
        o->retain();
        addDisplayChild(o);
    }
    LoadAchievementObjects();
    RevealScreen();
}

void AchievementPopupScreen::UnloadContent() { VQRGameScreen::UnloadContent(); }

// Meant to run once for a screen: a second call would append every row again and raise the scroll
// limit further. Without a catalogue the list stays empty.
void AchievementPopupScreen::LoadAchievementObjects() {
    platform::Array* catalogue = ostrelune::OstreGameData::getInstance()->getAchievementObjectValues();
    if (!catalogue) return;
    float offset = 0;
    for (platform::Object* o : *catalogue) {
        auto* entry = dynamic_cast<platform::Dictionary*>(o);
        if (AchievementDisplayScreen::EntryText(entry, "isMobile") != "1") continue;
        const std::string id = AchievementDisplayScreen::EntryText(entry, "id");
        auto* row = new dunmere::AchievementObject();
        row->InitializeAchievementObject(CheckAchivemtIsAchievedByUser(id), id);
        row->SetPosition(20, 150 - offset);
        // Draw paints the holder and labels before it arranges the row, so the first draw needs
        // them placed already.
        row->ArrangeObject();
        rows_->addObject(row);
        // The array now keeps the row alive, so the reference from new is dropped.
        row->release();
        // Skipped entries do not get here and so leave no gap: kept rows start at y 150, 20, -110
        // and so on. Five rows bring the limit from 20 to 620.
        offset += 130;
        scrollLimit_ += 120;
    }
}

bool AchievementPopupScreen::CheckAchivemtIsAchievedByUser(const std::string& id) {
    platform::log("The Achievement ID  : %s ", id.c_str());
    auto* earned = dynamic_cast<platform::Dictionary*>(
        dunmere::DNMUserDefaults::standardUserDefaults()->getObject("achievementDictionary"));
    // Only the presence of the key counts, not its value; a missing default or one of another type
    // means not achieved.
    return earned && earned->objectForKey(id) != nullptr;
}

// The distance doubles as the speed, so the last move of a drag sets how fast the list glides once
// the finger lifts.
void AchievementPopupScreen::MoveTop(float distance) {
    speed_ = distance;
    contentPosition_.y += distance;
    movingUp_ = true;
}

void AchievementPopupScreen::MoveBottom(float distance) {
    speed_ = distance;
    contentPosition_.y -= distance;
    movingDown_ = true;
}

void AchievementPopupScreen::OnTouchCloseButton(platform::Object*) { ExitScreen(); }

void AchievementPopupScreen::HandleTouchAtX(int x, int y) {
    VQRGameScreen::HandleTouchAtX(x, y);
    // A new touch halts a running glide, and its position becomes the reference for the first
    // move.
    movingUp_ = movingDown_ = false;
    speed_ = 10;
    lastTouch_ = platform::Point(float(x), float(y));
}

void AchievementPopupScreen::HandleTouchMoveAtX(int x, int y) {
    VQRGameScreen::HandleTouchMoveAtX(x, y);
    dragging_ = true;
    // Each move counts only the travel since the previous one: from y 100 to 112, d is -12 and
    // MoveTop(12) raises the content by 12. Equal y values move nothing.
    const float d = lastTouch_.y - float(y);
    if (d > 0) MoveBottom(d);
    if (d < 0) MoveTop(-d);
    lastTouch_.y = float(y);
}

void AchievementPopupScreen::HandleTouchEndAtX(int x, int y) {
    VQRGameScreen::HandleTouchEndAtX(x, y);
    dragging_ = false;
}

// The glide advances by whole steps a frame, independent of dt. Touch coordinates are integers, so
// a glide that starts at 4 or more passes through exactly 4, where the snap position is set; a
// slower one uses the earlier snap position.
void AchievementPopupScreen::Update(double dt) {
    VQRGameScreen::Update(dt);
    float& y = contentPosition_.y;
    float& v = speed_;
    const float limit = float(scrollLimit_);
    if (!dragging_) {
        if (movingUp_) {
            // From y 300, (300 - 75) / 120 truncates to 1, so the snap position is 280, which puts
            // the second row at 150, where the first one started.
            if (v == 4) snapY_ = 130 * int(std::trunc((y - 75) / 120)) + 150;
            y = y + v < limit ? y + v : limit;
            if (y <= snapY_ && v < 2) v = 1;
            else if (y == snapY_) v = 0;
            else v = v - 1;
        } else if (movingDown_) {
            // From y 300, 300 / 120 truncates to 2, so the snap position is 2 * 130 - 97 = 163.
            if (v == 4) snapY_ = 130 * int(std::trunc(y / 120)) - 97;
            y = y - v > 150 ? y - v : 150;
            if (y > snapY_ && v < 2) v = 1;
            else if (y == snapY_) v = 0;
            else v = v - 1;
        }
    }
    if (v <= 0) movingUp_ = movingDown_ = false;
    // Out of range, the rows keep their last places. With one row the limit is 140, below 150, so
    // this returns every frame and the row stays where loading put it.
    if (y > limit || y < 150) {
        v = 0;
        return;
    }
    for (std::size_t i = 0; i < rows_->count(); ++i)
        static_cast<dunmere::AchievementObject*>(rows_->objectAtIndex(i))
            ->SetPosition(contentPosition_.x, y - float(i) * rowSpacing_);
}

void AchievementPopupScreen::Draw() {
    VQRGameScreen::Draw();
    dunmere::EngineUtils* u = dunmere::EngineUtils::GetInstance();
    VQRBasicObject* bg = background_;
    if (u->getIsIPad() && u->getIsIPadHD()) {
        dunmere::GLUtils::EnableClippingInRect(bg->GetX(), bg->GetY() + 20, bg->GetWidth() + 20, 137);
    } else if (u->getIsIPad()) {
        dunmere::GLUtils::EnableClippingInRect(bg->GetX() + 20, bg->GetY() + 40, bg->GetWidth() + 20,
                                               bg->GetHeight() - 45);
    } else {
        // This branch scales the window by the resolution factor, whereas the iPad branches pass
        // their values unscaled.
        const float r = u->getResolutionHandler();
        dunmere::GLUtils::EnableClippingInRect(bg->GetImageTouchStartX() * r, (bg->GetImageTouchStartY() + 10) * r,
                                               bg->GetImageTouchWidth() * r, (bg->GetHeight() - 50) * r);
    }
    for (platform::Object* row : *rows_) static_cast<dunmere::AchievementObject*>(row)->Draw();
    // Clipping has to end here, or whatever is drawn next would be cut to the list's window.
    dunmere::GLUtils::DisableClipping();
}

} // namespace vqr
