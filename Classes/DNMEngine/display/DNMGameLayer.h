#pragma once

#include "platform/Geometry.h"
#include "platform/Layer.h"

namespace platform {
class Array;
class PointObject;
class Touch;
}

namespace dunmere {

// The one engine layer of the game. On entry it works out the screen
// geometry against the 960 x 640 design and starts the game; its draw call
// is the whole frame loop; its touch handlers hand integer pixel
// coordinates (origin bottom left) to the screen manager and recognise a
// two-finger pinch. GL thread only.
class DNMGameLayer : public platform::Layer {
public:
    static constexpr float kDesignWidth = 960;
    static constexpr float kDesignHeight = 640;
    // Design pixels added to each side of the clip so wider screens show more.
    static constexpr float kClipMargin = 88;

    DNMGameLayer();
    ~DNMGameLayer() override;

    void onEnter() override;
    void draw() override;
    void touchesBegan(platform::Set* touches, platform::Event* event) override;
    void touchesMoved(platform::Set* touches, platform::Event* event) override;
    void touchesEnded(platform::Set* touches, platform::Event* event) override;
    void touchesCancelled(platform::Set* touches, platform::Event* event) override;

    virtual bool getShouldResetShader() { return shouldResetShader_; }
    virtual void setShouldResetShader(bool v) { shouldResetShader_ = v; }

    // Sets the device flags and returns the design size.
    platform::Size IdentifyDeviecWithFrame(platform::Size frame);
    void ResetShader(platform::Object* object);

    // The clip rectangle in surface pixels, as computed on entry.
    const platform::Rect& getClipRect() const { return clip_; }
    float getPinchDistance() const { return pinchDistance_; }
    platform::Point getPinchMidpoint() const;

private:
    // (x, y) in pixels with the origin at the bottom left, truncated.
    void touchPixels(platform::Touch* touch, int& x, int& y) const;
    void measurePinch();
    void endTouches(platform::Set* touches);

    bool shouldResetShader_ = false;
    platform::Array* touches_ = nullptr;
    float pinchDistance_ = 0;
    platform::PointObject* midpoint_ = nullptr;
    platform::Rect clip_;
};

} // namespace dunmere
