/*
 * Moves an object's centre along a path that this tween keeps itself: the start is read from the
 * object once, so a move made elsewhere is overwritten by the next unpaused update.
 */
#include "DNMEngine/display/DNMTween.h"

#include "DNMEngine/Utils/DNMUtils.h"
#include "DNMEngine/display/DNMBasicObject.h"

namespace dunmere {

DNMTween::DNMTween(DNMBasicObject* object, float targetX, float targetY, int steps, platform::Object* target,
                   platform::SelectorObject onFinish, platform::SelectorObject onStep, bool)
    : object_(object),
      targetX_(targetX),
      targetY_(targetY),
      currentX_(object->GetCenterX()),
      currentY_(object->GetCenterY()),
      steps_(steps < 1 ? 1 : steps),
      onFinish_(onFinish),
      onStep_(onStep),
      target_(target) {}

bool DNMTween::Run() {
    if (paused_) return false;
    const float steps = static_cast<float>(steps_);
    currentX_ += (targetX_ - currentX_) / steps;
    currentY_ += (targetY_ - currentY_) / steps;
    // The step count is a divisor, not a number of updates: from 100 away with 2 steps, 50, 25 and
    // so on remain, and the tenth update (about 0.098) arrives.
    const bool arrived = DNMUtils::DistanceBetween(currentX_, currentY_, targetX_, targetY_) <= 0.1f;
    if (arrived) {
        currentX_ = targetX_;
        currentY_ = targetY_;
    }
    object_->SetCenter(currentX_, currentY_);
    if (!arrived && target_ && onStep_) (target_->*onStep_)(object_);
    return arrived;
}

void DNMTween::FinishAndCleanUp() {
    if (target_ && onFinish_) (target_->*onFinish_)(object_);
}

} // namespace dunmere
