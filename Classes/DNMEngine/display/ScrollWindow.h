#pragma once

#include "platform/Geometry.h"
#include "platform/Object.h"

#include <cstdint>

namespace dunmere {

class DNMBasicObject;

// Scrolls a screen's content by moving the camera of EngineUtils along one
// axis: the finger drags the camera, with a rubber band up to
// ExtendedBoundaryLimit beyond the limits; on release the camera coasts with
// a decaying fling speed or, with snapping, eases to a page boundary; a
// camera left beyond a limit eases back to it. Grid placement puts objects
// in rows and columns on the camera layer. Draws nothing; the owning screen
// forwards its touches and calls Update once per frame. The move traces go to
// standard output only with the "debugTraces" setting. GL thread only.
class ScrollWindow : public platform::Object {
public:
    ScrollWindow();

    // A touch begins, moves (one drag step) and ends, in logical coordinates.
    void HandleTouchAtX(int x, int y);
    void HandleTouchMoveAtX(int x, int y);
    void HandleTouchEndAtX(int x, int y);
    // Pushes the camera to EngineUtils, then one auto-scrolling step while coasting.
    void Update();
    void doAutoScrolling();
    // Places the object in the cell (row in x, column in y) on the camera layer.
    void addObjectAt(DNMBasicObject* object, platform::Point cell);
    // The cell index div columns, index mod columns; columns must be above 0.
    void addObjectAt(DNMBasicObject* object, int index);
    void addObjectAtNextPos(DNMBasicObject* object);

    virtual bool getIsSnapingEnabled() { return isSnapingEnabled_; }
    virtual void setIsSnapingEnabled(bool v) { isSnapingEnabled_ = v; }
    virtual float getLeftBoundaryCameraLimit() { return leftLimit_; }
    virtual void setLeftBoundaryCameraLimit(float v) { leftLimit_ = v; }
    virtual float getRightBoundaryCameraLimit() { return rightLimit_; }
    virtual void setRightBoundaryCameraLimit(float v) { rightLimit_ = v; }
    virtual float getTopBoundaryCameraLimit() { return topLimit_; }
    virtual void setTopBoundaryCameraLimit(float v) { topLimit_ = v; }
    virtual float getBottomBoundaryCameraLimit() { return bottomLimit_; }
    virtual void setBottomBoundaryCameraLimit(float v) { bottomLimit_ = v; }
    virtual float getExtendedBoundaryLimit() { return extendedLimit_; }
    virtual void setExtendedBoundaryLimit(float v) { extendedLimit_ = v; }
    virtual float getHorizontalDistanceBetweenObjects() { return horizontalDistance_; }
    virtual void setHorizontalDistanceBetweenObjects(float v) { horizontalDistance_ = v; }
    virtual float getVerticalDistanceBetweenObjects() { return verticalDistance_; }
    virtual void setVerticalDistanceBetweenObjects(float v) { verticalDistance_ = v; }
    virtual platform::Point getFirstObjectPosition() { return firstObjectPosition_; }
    virtual void setFirstObjectPosition(platform::Point v) { firstObjectPosition_ = v; }
    virtual platform::Point getCameraStartPosition() { return cameraStartPosition_; }
    virtual void setCameraStartPosition(platform::Point v) { cameraStartPosition_ = v; }
    virtual std::int32_t getMaxNumOfRaws() { return maxRows_; }
    virtual void setMaxNumOfRaws(std::int32_t v) { maxRows_ = v; }
    virtual std::int32_t getMaxNumOfColumns() { return maxColumns_; }
    virtual void setMaxNumOfColumns(std::int32_t v) { maxColumns_ = v; }
    virtual bool getHorizontalScrolling() { return horizontalScrolling_; }
    virtual void setHorizontalScrolling(bool v) { horizontalScrolling_ = v; }
    virtual std::int32_t getDistanceBetweenScreens() { return distanceBetweenScreens_; }
    virtual void setDistanceBetweenScreens(std::int32_t v) { distanceBetweenScreens_ = v; }
    virtual float getMinScrollingSpeed() { return minScrollingSpeed_; }
    virtual void setMinScrollingSpeed(float v) { minScrollingSpeed_ = v; }
    virtual float getMaxScrollingSpeed() { return maxScrollingSpeed_; }
    virtual void setMaxScrollingSpeed(float v) { maxScrollingSpeed_ = v; }
    virtual float getScrollDeceleration() { return scrollDeceleration_; }
    virtual void setScrollDeceleration(float v) { scrollDeceleration_ = v; }

    // State the owner and the tests read.
    float getCameraX() const { return cameraX_; }
    float getCameraY() const { return cameraY_; }
    void setCamera(float x, float y) {
        cameraX_ = x;
        cameraY_ = y;
    }
    float getTargetX() const { return targetX_; }
    float getTargetY() const { return targetY_; }
    float getFlingSpeed() const { return flingSpeed_; }
    bool isCoasting() const { return coasting_; }
    std::int32_t getDragged() const { return dragged_; }
    std::int32_t getPlacedObjects() const { return placedObjects_; }
    bool isTowardLargerX() const { return towardLargerX_; }
    bool isTowardSmallerX() const { return towardSmallerX_; }
    bool isTowardLargerY() const { return towardLargerY_; }
    bool isTowardSmallerY() const { return towardSmallerY_; }

    // The monotonic clock the fling speed is measured with, in seconds (tests
    // put their own in place; null restores the steady clock).
    using Clock = double (*)();
    static void setClock(Clock clock);

private:
    // One drag step along an axis (horizontal names; the vertical axis maps
    // onto them, see the source).
    struct Axis;
    Axis axis();
    void trace(const char* message) const;

    bool isSnapingEnabled_ = false;
    float leftLimit_ = 0, rightLimit_ = 0, topLimit_ = 0, bottomLimit_ = 0;
    float extendedLimit_ = 50;
    float horizontalDistance_ = 0, verticalDistance_ = 0;
    platform::Point firstObjectPosition_, cameraStartPosition_;
    std::int32_t maxRows_ = 0, maxColumns_ = 0;
    bool horizontalScrolling_ = true;
    std::int32_t distanceBetweenScreens_ = 480;
    float minScrollingSpeed_ = 1, maxScrollingSpeed_ = 20, scrollDeceleration_ = 0.98f;

    std::int32_t placedObjects_ = 0;
    float previousTargetX_ = 0, previousTargetY_ = 0;
    float lastTouchX_ = 0, lastTouchY_ = 0;
    bool coasting_ = false;
    std::int32_t dragged_ = 0;
    double touchStartTime_ = 0;  // seconds of the monotonic clock
    bool towardLargerX_ = false, towardSmallerX_ = false, towardLargerY_ = false, towardSmallerY_ = false;
    float cameraX_ = 0, cameraY_ = 0;
    float targetX_ = 0, targetY_ = 0;
    float flingSpeed_ = 0;
};

} // namespace dunmere
