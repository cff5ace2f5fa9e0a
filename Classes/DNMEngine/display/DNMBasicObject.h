#pragma once

#include "DNMEngine/Utils/Shader/DNMTextureDrawer.h"
#include "platform/Geometry.h"
#include "platform/Object.h"

#include <cstdint>
#include <string>

namespace platform {
class String;
}

namespace dunmere {

class DNMMotionTween;
class DNMRectangle;
class DNMSpriteAnimation;
class DNMSpriteFrame;
class DNMTexture2D;
class DNMVector2;

// The display object: one textured quad cut from a texture, either a frame of
// a sprite atlas (atlas mode) or a cell of a grid of equal frames (grid mode),
// placed in the 480 x 320 logical space with scale, rotation about a rotation
// centre, flips, tint and alpha, and a frame animation that advances once per
// drawn frame. Positions are given in design values and kept in device values
// (see the resolution-conversion mode). Subclasses read and write the fields
// directly. GL thread only.
class DNMBasicObject : public platform::Object {
public:
    // How design values relate to device values.
    enum ConversionMode : std::int32_t {
        kConvertAddOffset = 0,      // device = design + the device offset
        kConvertMultiplyFactor = 1, // device = design x the device factor
        kConvertNone = 2,           // device = design
    };

    DNMBasicObject();
    ~DNMBasicObject() override;

    virtual float getCurrentFrame();
    // The mask rectangle for Clip, in the units of the object location.
    virtual void SetMaskRect(int x, int y, int width, int height);
    // Crops the shown part of the current frame to the mask rectangle, until
    // the next frame change.
    virtual void Clip();
    // Hooks inside the object's transform, before and after the quad.
    virtual void PreDraw();
    virtual void Draw();
    virtual void PostDraw();
    // A debug overlay: a faint solid rectangle over the quad.
    virtual void SpecDraw();
    virtual void SetPosition(float x, float y);
    virtual void NextFrame();
    virtual void SetCenter(float x, float y);

    // --- Initialisation and textures
    // The frame size and draw rectangle size, the animation values, loop limit
    // -1, and the rotation centre in the middle.
    void Initialize(float width, float height, bool animated, int firstFrame, int frameCount, float speed,
                    int framesPerRow);
    // One still picture at (x, y, width, height) of the texture, in points.
    void InitializeSimple(float x, float y, float width, float height, DNMTexture2D* texture);
    // A grid animation whose cell 0 has its top-left corner at (baseX, baseY).
    void InitializeAnimationWithbaseX(float baseX, float baseY, float width, float height, int firstFrame,
                                      int frameCount, float speed, int framesPerRow, DNMTexture2D* texture);
    // Not retained: textures belong to the texture cache.
    void SetTexture(DNMTexture2D* texture);
    void SetRect(float x, float y, float width, float height);
    void SetBasePoint(float x, float y);
    // The texture name of the atlas animation; null in grid mode.
    platform::String* GetTextureName() const;

    // --- Atlas animation (the animation is a folder of the atlas cache)
    void PlayAnimationWithName(platform::String* name, float speed);
    void PlayAnimationWithName(platform::String* name, float speed, int loopLimit);
    void PlayAnimationWithName(platform::String* name, float speed, int firstFrame, int frameCount, int loopLimit);
    // Shows one frame: "folder/frame".
    void LoadFrameWithName(platform::String* path);

    // --- Frames and animation control
    void SetFrame(int frame);
    int GetFrame() const;
    // Wraps into the frame range when animated, then takes the frame's rectangle.
    void SetCurrentFrame(float frame);
    int GetMaxFrames() const;
    void SetAnimSpeed(float speed) { animSpeed_ = speed; }
    void SetAnimReverse(bool reverse) { reverse_ = reverse; }
    bool GetAnimReverse() const { return reverse_; }
    void SetAnimated(bool animated) { animated_ = animated; }
    bool IsAnimated() const { return animated_; }
    void Pause() { paused_ = true; }
    void UnPause() { paused_ = false; }
    // Takes the texture rectangle of the current frame.
    void UpdateRect();

    // --- Motion tweens
    // Plays the motion tween of that name from the motion-tween cache; loop
    // limit -1 plays for ever. Nothing plays when the cache has no such tween.
    void PlayMotionTweenWithName(const std::string& name, int loopLimit);
    // The same around the object's current centre.
    void PlayMotionTweenWithName(const std::string& name, int loopLimit, bool unused);
    // The same around the centre (x, y).
    void PlayMotionTweenWithName(const std::string& name, int loopLimit, float x, float y);
    void ApplyMotionTween();
    void StopMotionTween() { motionTweening_ = false; }
    bool IsMotionTweening() const { return motionTweening_; }
    void PauseMotionTween() { motionTweenPaused_ = true; }
    void ResumeMotionTween() { motionTweenPaused_ = false; }
    void SetNoOffset(bool noOffset) { noOffset_ = noOffset; }
    // Whether the rectangle lies wholly outside the 480 x 320 logical screen.
    static bool IsRectangleOutsideScreen(float x, float y, float width, float height);

    // --- Position and size (design values in, design values out)
    void SetX(float x);
    void SetY(float y);
    float GetX() const;
    float GetY() const;
    // Moves the location by device values, without conversion.
    void MovePosition(float dx, float dy);
    void MoveX(float d);
    void MoveY(float d);
    // The centre is the middle of the untrimmed frame at the current scale:
    // set the scale first.
    void SetCenterX(float x);
    void SetCenterY(float y);
    float GetCenterX() const;
    float GetCenterY() const;
    DNMVector2* GetObjectLocation() const { return objectLocation_; }
    // Takes over the caller's reference, releasing the former vector.
    void SetObjectLocation(DNMVector2* location);
    // The untrimmed frame size, unscaled.
    float GetWidth() const;
    float GetHeight() const;
    // The shown part's size, scaled.
    float GetDrawRectWidth() const;
    float GetDrawRectHeight() const;
    DNMRectangle* GetDrawRect() const { return drawRect_; }
    // Takes over the caller's reference, releasing the former rectangle.
    void SetDrawRect(DNMRectangle* rect);
    float GetOffsetX() const { return frameOffset_.x; }
    float GetOffsetY() const { return frameOffset_.y; }

    // --- Scale, rotation, mirroring, colour, visibility, layer
    void SetScalingFactor(float s) { scaleX_ = scaleY_ = s; }
    void SetScaleX(float s) { scaleX_ = s; }
    void SetScaleY(float s) { scaleY_ = s; }
    float GetXScale() const { return scaleX_; }
    float GetYScale() const { return scaleY_; }
    float GetScale() const { return (scaleX_ + scaleY_) / 2; }
    void SetRotation(float degrees) { rotation_ = degrees; }
    float GetRotation() const { return rotation_; }
    // The pivot of rotation and scaling, relative to the location, in points.
    void SetRotationCenter(float x, float y);
    // Takes over the caller's reference, releasing the former vector.
    void SetRotationCenter(DNMVector2* centre);
    DNMVector2* GetRotationCenter() const { return rotationCenter_; }
    // The frame offset follows at the next frame change.
    void SetFlipHorizontal(bool flip) { flipHorizontal_ = flip; }
    void SetFlipVertical(bool flip) { flipVertical_ = flip; }
    bool IsFlipHorizontal() const { return flipHorizontal_; }
    bool IsFlipVertical() const { return flipVertical_; }
    void SetColorWith(float red, float green, float blue);
    void SetColor(float red, float green, float blue, float alpha);
    // At 0 or below the object draws nothing and its animation stands still.
    void SetAlpha(float alpha) { alpha_ = alpha; }
    float GetAlpha() const { return alpha_; }
    void SetVisible(bool visible) { visible_ = visible; }
    bool IsVisible() const { return visible_; }
    // 0: fixed to the screen; else drawn with the camera (divided by the
    // layer) and the zoom.
    void SetObjectLayer(float layer) { objectLayer_ = layer; }
    void SetResolutionConversionMode(std::int32_t mode) { conversionMode_ = mode; }
    std::int32_t GetResolutionConversionMode() const { return conversionMode_; }

    // --- Touch
    // Margins that grow the hit area on each side.
    void SetTouchExtraOffsetX(float margin) { touchExtraOffset_.x = margin; }
    void SetTouchExtraOffsetY(float margin) { touchExtraOffset_.y = margin; }
    float GetTouchExtraOffsetX() const { return touchExtraOffset_.x; }
    float GetTouchExtraOffsetY() const { return touchExtraOffset_.y; }
    float GetImageTouchStartX() const;
    float GetImageTouchStartY() const;
    // Note the crossing: the touch width measures along y and the touch
    // height along x, both doubled on a high-definition display.
    float GetImageTouchWidth() const;
    float GetImageTouchHeight() const;
    // Whether the logical touch point lies on the object, rotation included
    // (no camera or zoom).
    bool ContainsPoint(int x, int y) const;

    // --- Drag (one object at a time)
    void StartDrag();
    // Sends the object back to where the drag started with a move tween.
    void StopDrag();

    // --- Resolution conversions
    float convertValueToOtherResolutions(float value, bool isX) const;
    float convertValueToNormalResolution(float value, bool isX) const;

protected:
    // Back to the state the constructor leaves, keeping the owned vectors and
    // rectangles: for objects that are recycled instead of destroyed. Keep it
    // in step with the fields below.
    void Renew();
    // Draw's whole sequence (tween, transform, hooks, animation) with `quad`
    // drawing the picture, once the object is found shown and textured.
    void drawFramed(void (DNMBasicObject::*quad)());
    // The plain quad of the current frame, at the scale Draw computed.
    void drawQuad();
    // Takes the rectangle, flag, size and offset of a frame.
    void takeFrame(const DNMSpriteFrame* frame);
    void setFrameSize(float width, float height);
    // Drops what the tweener, the drag and a motion tween hold of the object.
    void forgetOutsideReferences();

    std::int32_t conversionMode_ = kConvertAddOffset;
    float maskMinX_ = 0, maskMinY_ = 0, maskMaxX_ = 0, maskMaxY_ = 0;
    bool reverse_ = false;
    bool animated_ = false;
    bool visible_ = true;
    bool paused_ = false;
    bool flipHorizontal_ = false;
    bool flipVertical_ = false;
    bool skewed_ = false;
    bool noOffset_ = false;
    bool rotatedFrame_ = false;
    bool motionTweenPaused_ = false;
    bool motionTweening_ = false;
    std::int32_t shownFrameIndex_ = -1;
    std::int32_t firstFrame_ = 0;
    std::int32_t framesPerRow_ = 1;
    std::int32_t zDepth_ = 1;
    std::int32_t loopsDone_ = 0;
    std::int32_t loopLimit_ = -1;
    std::int32_t motionLoopLimit_ = 0;
    std::int32_t motionLoopsDone_ = 0;
    std::int32_t motionTweenFrame_ = 0;
    float alpha_ = 1;
    float red_ = 1, green_ = 1, blue_ = 1;
    float rotation_ = 0;
    float currentFrame_ = 0;
    float frameCount_ = 1;
    float animSpeed_ = 0;
    float gridBaseX_ = 0, gridBaseY_ = 0;
    float objectLayer_ = 0;
    float scaleX_ = 1, scaleY_ = 1;
    float motionOffsetX_ = 0, motionOffsetY_ = 0;
    float motionBaseRotation_ = 0;
    platform::Point frameOffset_;       // the trimmed picture inside the untrimmed size, points
    platform::Point touchExtraOffset_;  // hit-area margins
    DNMVector2* rotationCenter_;        // owned
    DNMVector2* objectLocation_;        // owned; bottom-left of the untrimmed frame, device values
    DNMVector2* screenPosition_;        // owned; the anchor in GL units, computed by Draw
    DNMVector2* drawOffset_;            // owned; the quad's corner from the anchor, computed by Draw
    DNMRectangle* frameSize_;           // owned; only width and height are used
    DNMRectangle* drawRect_;            // owned; the shown part of the texture, points
    DNMRectangle* screenRect_;          // owned; the draw rectangle in texture pixels, computed by Draw
    DNMMotionTween* motionTween_ = nullptr;          // retained: a reload replaces the cache's
    DNMSkewParams skew_;
    float quadScaleX_ = 1, quadScaleY_ = 1;         // the quad's scale, computed by Draw
    DNMSpriteAnimation* spriteAnimation_ = nullptr;  // the atlas cache's; null in grid mode
    DNMSpriteFrame* spriteFrame_ = nullptr;          // the atlas cache's
    DNMTexture2D* texture_ = nullptr;                // the texture cache's
};

} // namespace dunmere
