#pragma once

#include "DNMEngine/display/DNMAction.h"
#include "DNMEngine/display/DNMBasicObject.h"
#include "platform/Selector.h"

#include <cstdint>

namespace vqr {

// Which part of a frame SetMeterTo keeps.
enum Meter_type : std::int32_t {
    Meter_top = 0,     // the top part; the top edge stays
    Meter_bottom = 1,  // the bottom part; the bottom edge stays
    Meter_left = 2,    // the left part; the left edge stays
    Meter_right = 3,   // the right part; the right edge stays
};

// The game's display object: the framework's display object with a play-mode
// player for frame animations (examined at each draw, before the frame
// advances, with a callback when a mode ends), meter cropping for bars, and a
// one-frame set-up from a texture region. GL thread only.
class VQRBasicObject : public dunmere::DNMBasicObject {
public:
    VQRBasicObject();
    ~VQRBasicObject() override;

    // Runs the play mode, then the framework's draw.
    void Draw() override;

    // Starts a play mode, replacing the running one.
    void SetAction(dunmere::_Action action);
    // Called with this object when a play mode ends; a null target switches
    // the callback off. Not retained.
    void OnAnimationComplete(platform::SelectorObject selector, platform::Object* target);
    // The running play mode; 0 when none runs.
    int GetcurrentAnimState() const { return action_.mode; }

    // Shows only `fraction` of the current sprite frame along `type` (not
    // clamped), until the frame index changes.
    void SetMeterTo(float fraction, Meter_type type);
    // One still frame cut from (x, y, width, height) of the texture, kept as
    // the object's own sprite frame so that it can be metered.
    void InitializeSimple(float x, float y, float width, float height, dunmere::DNMTexture2D* texture);

    // The play-mode step of each draw.
    void checkAnimation();

    Meter_type getMeterType() const { return meterType_; }
    float getMeterFraction() const { return meterFraction_; }

private:
    void complete();
    // Counts a pass; at `limit` passes the mode ends, the animation stops and
    // the callback runs.
    void count(std::int32_t limit);

    Meter_type meterType_ = Meter_top;
    dunmere::_Action action_;
    platform::SelectorObject completionSelector_ = nullptr;
    platform::Object* completionTarget_ = nullptr;
    float meterFraction_ = 0;
    dunmere::DNMSpriteFrame* ownFrame_ = nullptr;  // made by InitializeSimple
};

} // namespace vqr
