/*
 * Plays frame animations by mode and crops the current sprite frame for meter bars. SetAction
 * picks the starting frame and the mode; after that checkAnimation, which Draw runs ahead of the
 * base class's draw, looks at currentFrame_ and wraps it, switches the mode or ends the play. A
 * play that ends goes through complete(), so completion callbacks run in the middle of a draw. The
 * cropping is separate from the modes and works on the frame and draw rectangle held by the base
 * class.
 */
#include "screens/VQRBasicObject.h"

#include "DNMEngine/display/DNMRectangle.h"
#include "DNMEngine/display/DNMSpriteFrame.h"

namespace vqr {

VQRBasicObject::VQRBasicObject() { action_ = dunmere::DNMAction::Reset(); }

VQRBasicObject::~VQRBasicObject() {
    // spriteFrame_ borrows ownFrame_ without a reference of its own, so it is cleared before the
    // release; otherwise the base destructor, which runs next, would be left with a dangling
    // pointer. A frame from elsewhere is left alone.
    if (spriteFrame_ == ownFrame_) spriteFrame_ = nullptr;
    platform::safeRelease(ownFrame_);
}

void VQRBasicObject::Draw() {
    checkAnimation();
    dunmere::DNMBasicObject::Draw();
}

void VQRBasicObject::SetAction(dunmere::_Action action) {
    action_ = action;
    animated_ = !action_.stopped;
    // This only parks the object: 10 frames at speed 0.5 rest at 9.5. The mode is idle on return,
    // so no completion callback follows.
    if (action_.mode == dunmere::DNMAction::kLastFrame) {
        SetCurrentFrame(frameCount_ - animSpeed_);
        action_.mode = dunmere::DNMAction::kNotAnimating;
        return;
    }
    currentFrame_ = action_.reverse ? frameCount_ - animSpeed_ : static_cast<float>(firstFrame_);
}

void VQRBasicObject::OnAnimationComplete(platform::SelectorObject selector, platform::Object* target) {
    completionSelector_ = selector;
    completionTarget_ = target;
}

void VQRBasicObject::complete() {
    // The mode goes idle before the call, so a callback can start a new mode with SetAction and
    // have it last.
    action_.mode = dunmere::DNMAction::kNotAnimating;
    if (completionTarget_ && completionSelector_) (completionTarget_->*completionSelector_)(this);
}

void VQRBasicObject::count(std::int32_t limit) {
    ++action_.loopsDone;
    // With limit 3 the passes count 1, 2, 3 and the third ends the mode, as 3 > 2. A limit of 0 or
    // 1 ends it at the first pass.
    if (action_.loopsDone > limit - 1) {
        action_.mode = dunmere::DNMAction::kNotAnimating;
        animated_ = false;
        complete();
    }
}

void VQRBasicObject::checkAnimation() {
    using A = dunmere::DNMAction;
    const float cur = currentFrame_;
    const float first = static_cast<float>(firstFrame_);
    const float end = frameCount_;
    const float speed = animSpeed_;
    switch (action_.mode) {
    case A::kNotAnimating:
        animated_ = false;
        break;
    case A::kOnce:
        if (cur >= end - speed) complete();
        break;
    case A::kReverseOnce:
        if (cur < first - speed) {
            currentFrame_ += speed;
            animated_ = false;
            complete();
        }
        break;
    case A::kForwardAndReverse:
        if (cur >= end) {
            currentFrame_ = end - speed;
            // The second leg reuses the reverse-once mode, so the callback comes once, after both
            // legs, and GetcurrentAnimState changes halfway.
            action_.mode = A::kReverseOnce;
        }
        break;
    case A::kReverseAndForward:
        if (cur < first) {
            currentFrame_ = first;
            action_.mode = A::kOnce;
        }
        break;
    case A::kLoopForward:
        if (cur >= end) currentFrame_ = first;
        break;
    case A::kLoopReverse:
        if (cur < first) currentFrame_ = end - speed;
        break;
    case A::kLoopForwardAndBack:
        if (cur >= end) {
            currentFrame_ = end - speed;
            action_.mode = A::kLoopBackAndForth;
        }
        break;
    case A::kLoopBackAndForth:
        if (cur < first) {
            currentFrame_ = first;
            action_.mode = A::kLoopForwardAndBack;
        }
        break;
    case A::kLoopForwardWithCount:
        if (cur >= end) {
            currentFrame_ = first;
            count(action_.forwardCount);
        }
        break;
    case A::kLoopReverseWithCount:
        if (cur < first) {
            currentFrame_ = end - speed;
            count(action_.backwardCount);
        }
        break;
    case A::kLoopForwardAndBackWithCount:
        if (cur >= end) {
            currentFrame_ = end - speed;
            // The mode is switched before count, which may set it idle; the other order would undo
            // that. Both legs add to the same loopsDone: with both counts at 2, the forward pass
            // makes 1 and the backward pass makes 2, which ends the play.
            action_.mode = A::kLoopBackAndForthWithCount;
            count(action_.forwardCount);
        }
        break;
    case A::kLoopBackAndForthWithCount:
        if (cur < first) {
            currentFrame_ = first;
            action_.mode = A::kLoopForwardAndBackWithCount;
            count(action_.backwardCount);
        }
        break;
    default:
        break;
    }
}

void VQRBasicObject::SetMeterTo(float fraction, Meter_type type) {
    // Stored ahead of the frame check, so the getters report the request even when there is no
    // frame to crop.
    meterFraction_ = fraction;
    meterType_ = type;
    if (!spriteFrame_) return;
    const dunmere::DNMRectangle* f = spriteFrame_->getRectangle();
    const bool rotated = spriteFrame_->isRotated();
    const platform::Point o = spriteFrame_->getOffset();
    dunmere::DNMRectangle& r = *drawRect_;
    switch (type) {
    case Meter_top:
        r.width = f->width;
        r.height = f->height * fraction;
        r.x = rotated ? f->x + (f->height - r.height) : f->x;
        r.y = f->y;
        // For a frame 40 high at fraction 0.25 the height becomes 10 and the offset rises by 30,
        // which holds the top edge in place.
        frameOffset_ = platform::Point(o.x, o.y + f->height - r.height);
        break;
    case Meter_bottom:
        r.width = f->width;
        r.height = f->height * fraction;
        r.x = f->x;
        r.y = rotated ? f->y : f->y + (f->height - r.height);
        frameOffset_ = o;
        break;
    case Meter_left:
        r.width = f->width * fraction;
        r.height = f->height;
        r.x = f->x;
        r.y = rotated ? f->y + (f->width - r.width) : f->y;
        frameOffset_ = platform::Point(rotated ? o.x + (f->width - r.width) : o.x, o.y);
        break;
    case Meter_right:
        r.width = f->width * fraction;
        r.height = f->height;
        r.x = rotated ? f->x : f->x + (f->width - r.width);
        r.y = f->y;
        frameOffset_ = platform::Point(rotated ? o.x : o.x + f->width - r.width, o.y);
        break;
    default:
        break;
    }
}

void VQRBasicObject::InitializeSimple(float x, float y, float width, float height, dunmere::DNMTexture2D* texture) {
    dunmere::DNMBasicObject::InitializeSimple(x, y, width, height, texture);
    if (spriteFrame_ == ownFrame_) spriteFrame_ = nullptr;
    platform::safeRelease(ownFrame_);
    ownFrame_ = new dunmere::DNMSpriteFrame();
    ownFrame_->InitializeSpriteFrameWithRect(platform::Rect(x, y, width, height), platform::Size(width, height),
                                             platform::Point(0, 0), false);
    spriteFrame_ = ownFrame_;
}

} // namespace vqr
