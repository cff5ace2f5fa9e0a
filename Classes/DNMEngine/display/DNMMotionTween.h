#pragma once

#include "platform/Object.h"
#include "platform/SAXParser.h"

#include <cstdint>
#include <string>

namespace dunmere {

// A pre-authored, frame-by-frame motion of a display object: per frame index
// its centre (logical points, y upwards), scales, rotation and opacity
// multiplier. Index 0 holds the source values. The record is filled once,
// from a motion file (Motion, Source, Keyframe and Color elements), and then
// only read; it starts cleared, and indexes the file does not fill stay 0.
// Keyframe indexes outside 0 ... kMaxFrames - 1 are refused, so nothing is
// written outside the channels. GL thread only.
class DNMMotionTween : public platform::Object, public platform::SAXDelegator {
public:
    static constexpr int kMaxFrames = 1000;

    DNMMotionTween() = default;

    // Fills the record from the file (a package name or an absolute path,
    // which must contain ".xml" in any letter case). Null when the path is
    // refused or the parser cannot start; a file that fails to parse is
    // reported on standard error and keeps what was read before the fault.
    DNMMotionTween* LoadMotionFromFile(const std::string& path);

    // The reader, one element at a time.
    void startElement(void* ctx, const char* name, const char** atts) override;
    void endElement(void* ctx, const char* name) override;
    void textHandler(void* ctx, const char* s, int len) override;

    // Frames in one pass, as given.
    std::int32_t getDuration() const { return duration; }
    void setDuration(std::int32_t frames) { duration = frames; }
    // The frames that can be played: the duration, cut to the channels' size
    // (0 for a duration below 1).
    int getFrameCount() const;
    // Seconds per frame, 1 / the file's frame rate (infinite without one).
    float getFrameTime() const { return frameTime; }

    float x[kMaxFrames] = {};
    float y[kMaxFrames] = {};
    float scaleX[kMaxFrames] = {};
    float scaleY[kMaxFrames] = {};
    float rotation[kMaxFrames] = {};
    float alpha[kMaxFrames] = {};
    std::string symbolName;

private:
    void readSource(const char** atts);
    void readKeyframe(const char** atts);
    void readColor(const char** atts);

    std::int32_t duration = 0;
    std::int32_t baseIndex = 0;
    float frameTime = 0;
    std::int32_t currentKeyframe = kNoKeyframe;

    static constexpr std::int32_t kNoKeyframe = -1;  // before any keyframe, or after a refused one
};

} // namespace dunmere
