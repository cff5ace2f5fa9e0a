#pragma once

#include "platform/Object.h"

#include <cstdint>
#include <string>

namespace dunmere {

// A pre-authored, frame-by-frame motion of a display object: per frame index
// its centre (logical points, y upwards), scales, rotation and opacity
// multiplier. Index 0 holds the source values. The record is filled once and
// then only read. GL thread only.
class DNMMotionTween : public platform::Object {
public:
    static constexpr int kMaxFrames = 1000;

    DNMMotionTween() = default;

    // Frames in one pass, as given.
    std::int32_t getDuration() const { return duration; }
    void setDuration(std::int32_t frames) { duration = frames; }
    // The frames that can be played: the duration, cut to the channels' size
    // (0 for a duration below 1).
    int getFrameCount() const;

    float x[kMaxFrames] = {};
    float y[kMaxFrames] = {};
    float scaleX[kMaxFrames] = {};
    float scaleY[kMaxFrames] = {};
    float rotation[kMaxFrames] = {};
    float alpha[kMaxFrames] = {};
    std::string symbolName;

private:
    std::int32_t duration = 0;
};

} // namespace dunmere
