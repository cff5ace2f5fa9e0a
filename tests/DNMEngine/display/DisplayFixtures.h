#pragma once

// Shared pieces of the display-object tests: atlas JSON text, a probe that
// shows a display object's protected state, and engine-utility resets.

#include "DNMEngine/core/DNMVector2.h"
#include "DNMEngine/display/DNMBasicObject.h"
#include "DNMEngine/display/DNMRectangle.h"
#include "DNMEngine/display/DNMSpriteFrameCache.h"
#include "DNMEngine/display/EngineUtils.h"
#include "platform/Array.h"
#include "platform/Director.h"
#include "platform/GLProgram.h"
#include "platform/GLStateCache.h"
#include "platform/GLView.h"
#include "platform/Primitives.h"
#include "platform/String.h"

#include <sstream>
#include <string>
#include <vector>

namespace vqtest {

// One frame of an atlas, in image pixels.
struct AtlasFrame {
    std::string filename;  // "Folder/name.png"
    float x, y, w, h;      // region in the image
    float sourceW, sourceH;
    float trimX = 0, trimY = 0;  // top-left of the trimmed region in the untrimmed picture
    bool rotated = false;
};

inline std::string atlasJson(const std::string& image, const std::vector<AtlasFrame>& frames) {
    std::ostringstream o;
    o << "{\"frames\":[";
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const AtlasFrame& f = frames[i];
        o << (i ? "," : "") << "{\"filename\":\"" << f.filename << "\",\"frame\":{\"x\":" << f.x << ",\"y\":" << f.y
          << ",\"w\":" << f.w << ",\"h\":" << f.h << "},\"rotated\":" << (f.rotated ? "true" : "false")
          << ",\"trimmed\":false,\"spriteSourceSize\":{\"x\":" << f.trimX << ",\"y\":" << f.trimY
          << ",\"w\":" << f.w << ",\"h\":" << f.h << "},\"sourceSize\":{\"w\":" << f.sourceW
          << ",\"h\":" << f.sourceH << "}}";
    }
    o << "],\"meta\":{\"image\":\"" << image << "\"}}";
    return o.str();
}

// Adds the frames to the process's atlas cache (once per folder: the cache
// appends frames of a folder it already holds).
inline void addAtlas(const std::string& image, const std::vector<AtlasFrame>& frames) {
    platform::Array* names = dunmere::DNMSpriteFrameCache::GetInstance()->AddFramesFromDict(
        atlasJson(image, frames).c_str());
    if (names) names->release();
}

// `count` frames "Folder/fN.png" of w x h in a row, untrimmed.
inline std::vector<AtlasFrame> strip(const std::string& folder, int count, float w, float h) {
    std::vector<AtlasFrame> out;
    for (int i = 0; i < count; ++i)
        out.push_back({folder + "/f" + std::to_string(i) + ".png", i * w, 0, w, h, w, h});
    return out;
}

// Engine utilities as the game layer's entry leaves them on a 960 x 640
// surface, except the high-definition flag, which the caller chooses.
inline void resetEngine(bool hd) {
    dunmere::EngineUtils* e = dunmere::EngineUtils::GetInstance();
    e->setIsHDDisplay(hd);
    e->setResolutionHandler(1);
    e->setscreenWidthOffset(0);
    e->setscreenHeightOffset(0);
    e->setScreenZoomFactor(1);
    e->setCameraX(0);
    e->setCameraY(0);
    e->setConversionDeviceFactor(platform::Point(1, 1));
    e->setConversionDeviceOffset(platform::Point(0, 0));
}

// Makes the engine draw on a fresh GL context of w x h pixels, as the game's
// surface: programs built anew, the director's view, projection and blending.
inline void useSurface(int w, int h) {
    platform::GLStateCache::invalidate();
    platform::ProgramCache::shared().reloadDefaultShaders();
    platform::Primitives::init();
    platform::GLView::shared().setFrameSize(float(w), float(h));
    platform::Director::shared().setOpenGLView(&platform::GLView::shared());
}

// A display object whose protected state the tests read, and which counts
// its draw hooks.
class ProbeObject : public dunmere::DNMBasicObject {
public:
    void PreDraw() override { ++preDraws; }
    void PostDraw() override { ++postDraws; }

    int loopsDone() const { return loopsDone_; }
    int loopLimit() const { return loopLimit_; }
    int firstFrame() const { return firstFrame_; }
    float frameCount() const { return frameCount_; }
    int shownFrameIndex() const { return shownFrameIndex_; }
    platform::Point frameOffset() const { return frameOffset_; }
    bool rotatedFrame() const { return rotatedFrame_; }
    int motionFrame() const { return motionTweenFrame_; }
    const dunmere::DNMVector2* screenPosition() const { return screenPosition_; }
    const dunmere::DNMVector2* drawOffset() const { return drawOffset_; }
    const dunmere::DNMRectangle* screenRect() const { return screenRect_; }

    int preDraws = 0;
    int postDraws = 0;
};

inline platform::String* str(const std::string& s) { return platform::String::create(s); }

} // namespace vqtest
