#pragma once

#include "platform/Geometry.h"
#include "screens/VQRGameScreen.h"

#include <string>

namespace dunmere {
class DNMTTFLabel;
}

namespace vqr {

class VQRBasicObject;
class VQRInteractionObject;

// The main menu's achievements pop-up: a row for every achievement of the
// catalogue whose "isMobile" is "1", in catalogue order, 130 points apart,
// drawn clipped to the background's window. A drag moves the content by the
// finger's travel; the rows follow while the content y lies within 150 to
// the scroll limit (20 plus 120 a row). After the finger lifts the list
// glides at the last move's distance per frame, one less each frame; at
// speed 4 it fixes a snap position on the row pitch and below 2 creeps at 1
// until it reaches it, or stops when it has passed it. Only the close button
// closes it. GL thread.
class AchievementPopupScreen : public VQRGameScreen {
public:
    AchievementPopupScreen();
    ~AchievementPopupScreen() override;

    void LoadContent() override;
    void UnloadContent() override;
    void Update(double dt) override;
    void Draw() override;
    void HandleTouchAtX(int x, int y) override;
    void HandleTouchMoveAtX(int x, int y) override;
    void HandleTouchEndAtX(int x, int y) override;

    void LoadAchievementObjects();
    // Whether the user default "achievementDictionary" is a dictionary with the id as a key.
    bool CheckAchivemtIsAchievedByUser(const std::string& id);
    void MoveTop(float distance);
    void MoveBottom(float distance);
    void OnTouchCloseButton(platform::Object* sender);

    platform::Array* getRows() const { return rows_; }
    const platform::Point& getContentPosition() const { return contentPosition_; }
    float getSpeed() const { return speed_; }
    int getScrollLimit() const { return scrollLimit_; }
    int getSnapY() const { return snapY_; }
    bool getMovingUp() const { return movingUp_; }
    bool getMovingDown() const { return movingDown_; }
    VQRBasicObject* getBackground() const { return background_; }
    VQRInteractionObject* getCloseButton() const { return closeButton_; }

private:
    VQRBasicObject* background_;
    VQRInteractionObject* closeButton_;
    platform::Array* rows_;
    bool dragging_ = false;
    platform::Point lastTouch_;
    dunmere::DNMTTFLabel* titleLabel_;
    platform::Point contentPosition_{20, 150};
    float rowSpacing_ = 130;
    float speed_ = 10;
    int scrollLimit_ = 20;
    bool movingUp_ = false;
    bool movingDown_ = false;
    int snapY_ = 150;
};

} // namespace vqr
