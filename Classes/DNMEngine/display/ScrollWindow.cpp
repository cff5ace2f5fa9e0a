/*
 * Turns touches into camera movement, then into coasting or page snapping. A drag moves the camera
 * against the finger and records a direction; the release uses that direction, the distance and
 * the time to pick a target and a fling speed, and Update then steps the camera frame by frame.
 * Both axes share this code through Axis, whose references write straight into the window's
 * fields. A touch has to begin before it moves or ends, since the beginning sets the position and
 * time the rest is measured from.
 */
#include "DNMEngine/display/ScrollWindow.h"

#include "DNMEngine/display/DNMBasicObject.h"
#include "DNMEngine/display/EngineUtils.h"

#include "platform/Settings.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

namespace dunmere {

namespace {

double steadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

ScrollWindow::Clock& clock() {
    static ScrollWindow::Clock c = &steadySeconds;
    return c;
}

// Drag beyond a limit moves the camera by this share of the finger's
// movement; it falls to 0 at 700 points of drag in one touch and stays there.
float rubberBand(int dragged) { return std::max(0.f, float(700 - dragged) / 700); }

} // namespace

// The scrolling axis in the horizontal terms of the algorithm: vertically y
// plays x, the bottom limit the left one, the top limit the right one.
struct ScrollWindow::Axis {
    float& camera;
    float& lastTouch;
    float& target;
    float& previousTarget;
    bool& towardLarger;
    bool& towardSmaller;
    float low, high;
    const char* fingerToLarger;  // the traces of the two finger directions
    const char* fingerToSmaller;
    float engineCamera;          // the camera the engine utilities show
};

ScrollWindow::ScrollWindow() = default;

void ScrollWindow::setClock(Clock c) { clock() = c ? c : &steadySeconds; }

ScrollWindow::Axis ScrollWindow::axis() {
    EngineUtils* e = EngineUtils::GetInstance();
    if (horizontalScrolling_) {
        return Axis{cameraX_, lastTouchX_, targetX_, previousTargetX_, towardLargerX_, towardSmallerX_,
                    leftLimit_, rightLimit_, "\n right move", "\n left move", e->getCameraX()};
    }
    return Axis{cameraY_, lastTouchY_, targetY_, previousTargetY_, towardLargerY_, towardSmallerY_,
                bottomLimit_, topLimit_, "\n Top move", "\n bottom move", e->getCameraY()};
}

void ScrollWindow::trace(const char* message) const {
    if (platform::Settings::getBool("debugTraces")) std::fputs(message, stdout);
}

void ScrollWindow::HandleTouchAtX(int x, int y) {
    coasting_ = false;
    touchStartTime_ = clock()();
    dragged_ = 0;
    axis().lastTouch = float(horizontalScrolling_ ? x : y);
}

void ScrollWindow::HandleTouchMoveAtX(int x, int y) {
    Axis a = axis();
    const float at = float(horizontalScrolling_ ? x : y);
    // Adds up movement both ways, so 30 points out and 30 back make 60; this step is included
    // before the rubber band reads it.
    dragged_ = int(float(dragged_) + std::fabs(at - a.lastTouch));
    const float d = at - a.lastTouch;
    if (d > 0) {
        // With low 0, extendedLimit_ 50, camera 5 and d 10, the full step would end at -5, so the
        // band applies: at dragged_ 70 it is 0.9 and the camera goes to -4.
        if (a.camera - d > a.low) a.camera -= d;
        else if (a.camera > a.low - extendedLimit_) a.camera -= d * rubberBand(dragged_);
        a.towardLarger = false;
        a.towardSmaller = true;
        trace(a.fingerToLarger);
    } else if (-d > 0) {
        if (a.camera - d < a.high) a.camera -= d;
        else if (a.camera < a.high + extendedLimit_) a.camera -= d * rubberBand(dragged_);
        a.towardSmaller = false;
        a.towardLarger = true;
        trace(a.fingerToSmaller);
    }
    a.lastTouch = at;
    coasting_ = false;
}

void ScrollWindow::HandleTouchEndAtX(int, int) {
    Axis a = axis();
    a.previousTarget = a.target;
    coasting_ = true;
    const int page = distanceBetweenScreens_;
    // The camera as Update last pushed it, so drag steps made since then do not count here.
    const float current = a.engineCamera;
    // The division truncates toward zero, hence the different corrections below. With pages of
    // 480, a horizontal camera at 500 gives 480, or 960 when moving toward larger; a vertical one
    // at -500 gives -480, or -960 when moving toward smaller.
    int boundary = page != 0 ? int(current / float(page)) * page : 0;
    if (horizontalScrolling_ && a.towardLarger) boundary += page;
    if (!horizontalScrolling_ && a.towardSmaller) boundary -= page;
    a.target = float(boundary);

    // Measured on a monotonic clock to the fraction: whole seconds would make
    // the speed jump tenfold as a second turns.
    const float elapsed = std::max(1.f, float((clock()() - touchStartTime_) * 10));
    // Points per tenth of a second, counting at least one tenth: 150 points in 0.5 s give 30,
    // which free scrolling cuts to 3 below.
    flingSpeed_ = float(dragged_) / elapsed;

    if (isSnapingEnabled_) {
        // Dragged from page 480 to 500, the boundary is 960, which is 460 away and more than half
        // a page; 20 points is a short drag, so the camera returns to 480 and the directions swap.
        if (std::fabs(current - float(boundary)) > float(page / 2) && dragged_ <= 199 && flingSpeed_ <= 400) {
            a.target = a.previousTarget;
            a.towardLarger = !a.towardLarger;
            a.towardSmaller = !a.towardSmaller;
        }
    } else {
        flingSpeed_ *= 0.1f;
        if (flingSpeed_ < 2) flingSpeed_ = 0;
    }
    // Comes after the snapping choice and overrides it: at or beyond a limit, that limit is the
    // target and the direction points back inside.
    if (current <= a.low) {
        a.towardSmaller = false;
        a.towardLarger = true;
        a.target = a.low;
        flingSpeed_ *= 0.1f;
    }
    if (current >= a.high) {
        a.towardLarger = false;
        a.towardSmaller = true;
        a.target = a.high;
        flingSpeed_ *= 0.1f;
    }
    coasting_ = true;
}

void ScrollWindow::Update() {
    EngineUtils* e = EngineUtils::GetInstance();
    e->setCameraX(cameraX_);
    e->setCameraY(cameraY_);
    if (coasting_) doAutoScrolling();
}

void ScrollWindow::doAutoScrolling() {
    Axis a = axis();
    auto easeStep = [this](float distance) {
        // A seventh of the remaining distance, held between the two speeds: by default 70 points
        // give 10, 700 give 20 and 3 give 1.
        return std::min(maxScrollingSpeed_, std::max(minScrollingSpeed_, std::fabs(distance) / 7));
    };
    if (isSnapingEnabled_) {
        const float step = easeStep(a.target - a.camera);
        if (a.towardLarger) {
            if (a.camera + step < a.target) {
                a.camera += step;
            } else {
                // A step that would reach or pass the target lands on it exactly, and coasting
                // ends.
                a.camera = a.target;
                a.towardLarger = false;
                coasting_ = false;
            }
        } else if (a.towardSmaller) {
            if (a.camera - step > a.target) {
                a.camera -= step;
            } else {
                a.camera = a.target;
                a.towardSmaller = false;
                coasting_ = false;
            }
        }
        return;
    }

    flingSpeed_ = flingSpeed_ < 0.1f ? 0 : std::min(flingSpeed_, maxScrollingSpeed_);
    if (a.camera < a.low && a.towardLarger) {
        // Released beyond a limit: back to it, however slow the release.
        a.camera = std::min(a.low, a.camera + std::max(flingSpeed_, easeStep(a.low - a.camera)));
    } else if (a.camera > a.high && a.towardSmaller) {
        a.camera = std::max(a.high, a.camera - std::max(flingSpeed_, easeStep(a.camera - a.high)));
    } else if (a.towardLarger) {
        a.camera += flingSpeed_;
    } else if (a.towardSmaller) {
        a.camera -= flingSpeed_;
    }
    // Stops a coast that crosses a limit. A camera still heading back inside is left out, or its
    // ease back would become a jump.
    if (cameraX_ < leftLimit_ && !towardLargerX_) cameraX_ = leftLimit_;
    if (cameraX_ > rightLimit_ && !towardSmallerX_) cameraX_ = rightLimit_;
    if (cameraY_ < bottomLimit_ && !towardLargerY_) cameraY_ = bottomLimit_;
    if (cameraY_ > topLimit_ && !towardSmallerY_) cameraY_ = topLimit_;
    flingSpeed_ *= scrollDeceleration_;
}

void ScrollWindow::addObjectAt(DNMBasicObject* object, platform::Point cell) {
    if (!object) return;
    const float row = cell.x, column = cell.y;
    object->SetObjectLayer(1);
    // Rows lower y: from a first position of (100, 200) with distances 50 and 40, row 1, column 2
    // lies at (200, 160).
    object->SetPosition(firstObjectPosition_.x + column * horizontalDistance_,
                        firstObjectPosition_.y - row * verticalDistance_);
    ++placedObjects_;
}

void ScrollWindow::addObjectAt(DNMBasicObject* object, int index) {
    const int columns = std::max(1, maxColumns_);  // no grid without a column
    addObjectAt(object, platform::Point(float(index / columns), float(index % columns)));
}

// The count includes objects put in an explicit cell, so those move the next position on too.
void ScrollWindow::addObjectAtNextPos(DNMBasicObject* object) { addObjectAt(object, placedObjects_); }

} // namespace dunmere
