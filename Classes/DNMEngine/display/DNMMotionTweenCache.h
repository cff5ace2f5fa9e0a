#pragma once

#include "platform/Object.h"

#include <string>

namespace platform {
class Dictionary;
}

namespace dunmere {

class DNMMotionTween;

// The motion tweens by name, read from their files, for display objects to
// play. A process-wide singleton that keeps each tween until one of the same
// name replaces it. GL thread only.
class DNMMotionTweenCache : public platform::Object {
public:
    static DNMMotionTweenCache* GetInstance();

    // Reads the motion file name + ".xml" (see DNMMotionTween) and keeps it
    // under the name; a tween held under that name already is dropped first,
    // with a message on standard error. False, and nothing kept under the
    // name, when the file is refused or cannot be read.
    bool LoadMotionTween(const std::string& name);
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
