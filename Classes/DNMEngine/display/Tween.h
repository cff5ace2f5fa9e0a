#pragma once

#include "platform/Object.h"
#include "platform/Selector.h"

#include <cstdint>
#include <string>

namespace dunmere {

class TweenObject;

// The easing names a value tween understands: each is its curve's class name.
inline constexpr const char* kTweenEaseNone = "EaseNone";
inline constexpr const char* kTweenEaseInCubic = "EaseInCubic";
inline constexpr const char* kTweenEaseOutCubic = "EaseOutCubic";
inline constexpr const char* kTweenEaseInOutCubic = "EaseInOutCubic";
inline constexpr const char* kTweenEaseInQuad = "EaseInQuad";
inline constexpr const char* kTweenEaseOutQuad = "EaseOutQuad";
inline constexpr const char* kTweenEaseInOutQuad = "EaseInOutQuad";
inline constexpr const char* kTweenEaseInQuint = "EaseInQuint";
inline constexpr const char* kTweenEaseOutQuint = "EaseOutQuint";
inline constexpr const char* kTweenEaseInOutQuint = "EaseInOutQuint";
inline constexpr const char* kTweenEaseInBounce = "EaseInBounce";
inline constexpr const char* kTweenEaseOutBounce = "EaseOutBounce";
inline constexpr const char* kTweenEaseInOutBounce = "EaseInOutBounce";
inline constexpr const char* kTweenEaseInBack = "EaseInBack";
inline constexpr const char* kTweenEaseOutBack = "EaseOutBack";
inline constexpr const char* kTweenEaseInOutBack = "EaseInOutBack";
inline constexpr const char* kTweenEaseInExpo = "EaseInExpo";
inline constexpr const char* kTweenEaseOutExpo = "EaseOutExpo";
inline constexpr const char* kTweenEaseInOutExpo = "EaseInOutExpo";
inline constexpr const char* kTweenEaseInSine = "EaseInSine";
inline constexpr const char* kTweenEaseOutSine = "EaseOutSine";
inline constexpr const char* kTweenEaseInOutSine = "EaseInOutSine";
inline constexpr const char* kTweenEaseInCirc = "EaseInCirc";
inline constexpr const char* kTweenEaseOutCirc = "EaseOutCirc";
inline constexpr const char* kTweenEaseInOutCirc = "EaseInOutCirc";
inline constexpr const char* kTweenEaseInQuart = "EaseInQuart";
inline constexpr const char* kTweenEaseOutQuart = "EaseOutQuart";
inline constexpr const char* kTweenEaseInOutQuart = "EaseInOutQuart";
inline constexpr const char* kTweenEaseInElastic = "EaseInElastic";
inline constexpr const char* kTweenEaseOutElastic = "EaseOutElastic";
inline constexpr const char* kTweenEaseInOutElastic = "EaseInOutElastic";

// One value tween: a number moved from a start to an end value over a whole
// number of frames along a named easing curve. Each step hands the new value
// to the target's update callback as an autoreleased NumberBox<double>; the
// completion callback runs once it is done. The target is not retained; the
// tween owns its easing object. GL thread only.
class Tween : public platform::Object {
public:
    Tween() = default;
    ~Tween() override;

    // Sets every field: elapsed 0, running, the curve made from the name.
    void init(std::string easing, float startValue, float endValue, int duration, platform::Object* target,
              platform::SelectorVoid onComplete, platform::SelectorObject onUpdate);
    // Makes the curve of that class name (exact, case-sensitive); an unknown
    // name is logged and gets the linear curve.
    void makeObjectOfClass(const std::string& name);
    // One frame: false while running or paused; true, without a step, once
    // every frame of the duration has been stepped.
    bool Run();
    // Calls the completion callback when it and a target are set.
    void finishAndCleanUp();

    platform::Object* getTarget() const { return target_; }
    TweenObject* getEasing() const { return easing_; }
    double getCurrentValue() const { return current_; }
    int getElapsed() const { return elapsed_; }
    bool isPaused() const { return paused_; }
    void setPaused(bool paused) { paused_ = paused; }

private:
    friend class Tweener;

    float end_ = 0;
    float start_ = 0;
    float change_ = 0;
    platform::SelectorVoid onComplete_ = nullptr;
    platform::SelectorObject onUpdate_ = nullptr;
    platform::Object* target_ = nullptr;
    std::int32_t duration_ = 0;
    std::int32_t elapsed_ = 0;
    double current_ = 0;
    bool paused_ = false;
    TweenObject* easing_ = nullptr;
    std::uint32_t visitedPass_ = 0;  // the tweener's last pass that ran this tween
};

} // namespace dunmere
