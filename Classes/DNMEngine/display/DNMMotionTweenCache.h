#pragma once

#include "platform/Object.h"

#include <string>

namespace platform {
class Dictionary;
}

namespace dunmere {

class DNMMotionTween;

// The motion tweens by name, for display objects to play. A process-wide
// singleton. GL thread only.
class DNMMotionTweenCache : public platform::Object {
public:
    static DNMMotionTweenCache* GetInstance();

    // Null when no tween of that name is held.
    DNMMotionTween* GetMotionTweenByName(const std::string& name) const;
    // Keeps the tween (retained) under the name, replacing one held there.
    void AddMotionTween(const std::string& name, DNMMotionTween* tween);
    void RemoveMotionTween(const std::string& name);

private:
    DNMMotionTweenCache();
    ~DNMMotionTweenCache() override = default;  // the singleton lives for the process

    platform::Dictionary* tweens_;
};

} // namespace dunmere
