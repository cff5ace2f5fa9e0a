/*
 * Steps one number from start to end, a frame per Run call, and passes each value to a callback on
 * the target. The setup stores the range and builds the easing curve by looking its name up in a
 * table of factories; each step then asks that curve for the value. Run never calls the completion
 * callback: once it returns true, the caller has to call finishAndCleanUp.
 */
#include "DNMEngine/display/Tween.h"

#include "DNMEngine/core/NumberBox.h"
#include "DNMEngine/display/TweenEasing.h"

#include <cstdio>

namespace dunmere {

namespace {

// Gives every curve class a factory of the same signature, so that a table row can hold it as a
// plain function pointer.
template <class Easing>
TweenObject* make() {
    return new Easing();
}

struct EasingRow {
    const char* name;
    TweenObject* (*make)();
};

// Compared from the top.
const EasingRow kEasings[] = {
    {kTweenEaseNone, make<EaseNone>},
    {kTweenEaseInCubic, make<EaseInCubic>},
    {kTweenEaseOutCubic, make<EaseOutCubic>},
    {kTweenEaseInOutCubic, make<EaseInOutCubic>},
    {kTweenEaseInQuad, make<EaseInQuad>},
    {kTweenEaseOutQuad, make<EaseOutQuad>},
    {kTweenEaseInOutQuad, make<EaseInOutQuad>},
    {kTweenEaseInQuint, make<EaseInQuint>},
    {kTweenEaseOutQuint, make<EaseOutQuint>},
    {kTweenEaseInOutQuint, make<EaseInOutQuint>},
    {kTweenEaseInBounce, make<EaseInBounce>},
    {kTweenEaseOutBounce, make<EaseOutBounce>},
    {kTweenEaseInOutBounce, make<EaseInOutBounce>},
    {kTweenEaseInBack, make<EaseInBack>},
    {kTweenEaseOutBack, make<EaseOutBack>},
    {kTweenEaseInOutBack, make<EaseInOutBack>},
    {kTweenEaseInExpo, make<EaseInExpo>},
    {kTweenEaseOutExpo, make<EaseOutExpo>},
    {kTweenEaseInOutExpo, make<EaseInOutExpo>},
    {kTweenEaseInSine, make<EaseInSine>},
    {kTweenEaseOutSine, make<EaseOutSine>},
    {kTweenEaseInOutSine, make<EaseInOutSine>},
    {kTweenEaseInCirc, make<EaseInCirc>},
    {kTweenEaseOutCirc, make<EaseOutCirc>},
    {kTweenEaseInOutCirc, make<EaseInOutCirc>},
    {kTweenEaseInQuart, make<EaseInQuart>},
    {kTweenEaseOutQuart, make<EaseOutQuart>},
    {kTweenEaseInOutQuart, make<EaseInOutQuart>},
    {kTweenEaseInElastic, make<EaseInElastic>},
    {kTweenEaseOutElastic, make<EaseOutElastic>},
    {kTweenEaseInOutElastic, make<EaseInOutElastic>},
};

} // namespace

Tween::~Tween() { platform::safeRelease(easing_); }

void Tween::init(std::string easing, float startValue, float endValue, int duration, platform::Object* target,
                 platform::SelectorVoid onComplete, platform::SelectorObject onUpdate) {
    start_ = startValue;
    end_ = endValue;
    change_ = endValue - startValue;
    duration_ = duration;
    target_ = target;
    onComplete_ = onComplete;
    onUpdate_ = onUpdate;
    elapsed_ = 0;
    // Stays 0, whatever the start value, until the first step.
    current_ = 0;
    paused_ = false;
    makeObjectOfClass(easing);
}

void Tween::makeObjectOfClass(const std::string& name) {
    // Drops the curve of an earlier init, so a tween can be set up again.
    platform::safeRelease(easing_);
    easing_ = nullptr;
    for (const EasingRow& row : kEasings) {
        if (name == row.name) {
            easing_ = row.make();
            return;
        }
    }
    // Without a curve the first step would have nothing to ask.
    std::fprintf(stderr, "Tween: unknown easing \"%s\", using %s\n", name.c_str(), kTweenEaseNone);
    easing_ = make<EaseNone>();
}

bool Tween::Run() {
    if (paused_) return false;
    // With a duration of 3, three calls step and return false and the fourth returns true. A
    // duration of 0 or less returns true at once, before the curve is used.
    if (elapsed_ >= duration_) return true;
    // Counted up first, so the last step asks the curve for its value at the full duration.
    ++elapsed_;
    current_ = easing_->CalculatePositionWith(elapsed_, start_, change_, duration_);
    if (target_ && onUpdate_) (target_->*onUpdate_)(NumberBox<double>::numberWithValue(current_));
    return false;
}

void Tween::finishAndCleanUp() {
    // No record is kept of the call, so calling twice runs the callback twice.
    if (target_ && onComplete_) (target_->*onComplete_)();
}

} // namespace dunmere
