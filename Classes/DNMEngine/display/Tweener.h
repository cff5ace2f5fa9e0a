#pragma once

#include "platform/Object.h"
#include "platform/Selector.h"

#include <string>

namespace dunmere {

// The one process-wide list of running value tweens (see Tween), at most
// DNMArray::kCapacity (200) at once, in the order they were added. The list
// holds each tween's one reference. The frame loop advances every tween by
// one frame per pass; callbacks may add and remove tweens during a pass. GL
// thread only.
class Tweener {
public:
    // Nothing to set up: the list exists from library load.
    static void Initialize();
    // Starts a tween of the value (see Tween::init). Refused, with a message on
    // standard error, when the list is full.
    static void AddTween(std::string easing, float startValue, float endValue, int duration,
                         platform::Object* target, platform::SelectorVoid onComplete,
                         platform::SelectorObject onUpdate);
    // One frame for every tween: a tween whose frames are used up leaves the
    // list, then its completion runs. Each tween in the list when its turn
    // comes runs once, tweens added meanwhile included; a removed one never.
    static void UpdateTweens();
    // End tweens at once, without their completion.
    static void RemoveAllTweens();
    static void RemoveTweensInAScreen(const platform::Object* target);
    // Paused tweens keep their place and their frames.
    static void PauseTweensInAScreen(const platform::Object* target);
    static void UnpauseTweensInAScreen(const platform::Object* target);
    // Whether any tween is in the list, paused ones included.
    static bool IsTweenerActive();
    static int TweenCount();
};

} // namespace dunmere
