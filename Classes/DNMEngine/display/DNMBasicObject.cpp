/*
 * Keeps the state of one sprite, draws it, and answers touches and drags on it. Its picture comes
 * from an atlas animation when one is set, else from a grid cell or a fixed rectangle of a
 * texture. Frame changes pass through UpdateRect, which refreshes the draw rectangle; drawFramed
 * combines that with location, scale, rotation and camera into a matrix and a quad. Drawing also
 * drives time: a draw first takes one motion tween step and, if the object is shown, ends by
 * advancing the frame animation.
 */
#include "DNMEngine/display/DNMBasicObject.h"

#include "DNMEngine/core/DNMString.h"
#include "DNMEngine/Utils/DNMUtils.h"
#include "DNMEngine/core/DNMVector2.h"
#include "DNMEngine/display/DNMMotionTween.h"
#include "DNMEngine/display/DNMMotionTweenCache.h"
#include "DNMEngine/display/DNMRectangle.h"
#include "DNMEngine/display/DNMSpriteAnimation.h"
#include "DNMEngine/display/DNMSpriteFrame.h"
#include "DNMEngine/display/DNMSpriteFrameCache.h"
#include "DNMEngine/display/DNMTexture2D.h"
#include "DNMEngine/display/DNMTweener.h"
#include "DNMEngine/display/EngineUtils.h"
#include "platform/MatrixStack.h"
#include "platform/Primitives.h"
#include "platform/String.h"

#include <cstdio>
#include <cstdlib>

namespace dunmere {

namespace {

// The logical screen the game is laid out in (landscape).
constexpr float kLogicalWidth = 480;
constexpr float kLogicalHeight = 320;

EngineUtils& engine() { return *EngineUtils::GetInstance(); }

float hdFactor() { return engine().getIsHDDisplay() ? 2.f : 1.f; }

} // namespace

// The seven helper objects live as long as this object and are used without null checks, which is
// why the setters that swap one refuse null.
DNMBasicObject::DNMBasicObject()
    : rotationCenter_(new DNMVector2),
      objectLocation_(new DNMVector2),
      screenPosition_(new DNMVector2),
      drawOffset_(new DNMVector2),
      frameSize_(new DNMRectangle),
      drawRect_(new DNMRectangle),
      screenRect_(new DNMRectangle) {
    Initialize(0, 0, false, 0, 1, 0, 1);
}

DNMBasicObject::~DNMBasicObject() {
    forgetOutsideReferences();
    rotationCenter_->release();
    frameSize_->release();
    objectLocation_->release();
    drawRect_->release();
    screenRect_->release();
    screenPosition_->release();
    drawOffset_->release();
}

// Shared by the destructor and Renew.
void DNMBasicObject::forgetOutsideReferences() {
    // Neither the move tweens nor the drag keep a reference to the object:
    // nothing may point at it once it is gone or reused.
    DNMTweener::RemoveTweenOfObject(this);
    EngineUtils& e = engine();
    if (e.getDragObject() == this) {
        e.setDragObject(nullptr);
        e.setDragStart(0, 0);
    }
    // Clearing the pointer matters after Renew: the destructor runs this again and must not give
    // back the same reference twice.
    platform::safeRelease(motionTween_);
    motionTween_ = nullptr;
}

// Prepares the object for reuse as though newly made, but keeps its helper objects and resets them
// in place. A vector handed in through SetObjectLocation is therefore zeroed for everyone else who
// holds it.
void DNMBasicObject::Renew() {
    forgetOutsideReferences();
    conversionMode_ = kConvertAddOffset;
    maskMinX_ = maskMinY_ = maskMaxX_ = maskMaxY_ = 0;
    reverse_ = animated_ = paused_ = false;
    visible_ = true;
    flipHorizontal_ = flipVertical_ = skewed_ = noOffset_ = rotatedFrame_ = false;
    motionTweenPaused_ = motionTweening_ = false;
    // Differs from index 0, so the next atlas animation gets its first frame loaded by UpdateRect.
    shownFrameIndex_ = -1;
    firstFrame_ = 0;
    framesPerRow_ = 1;
    zDepth_ = 1;
    loopsDone_ = 0;
    // -1 means no limit: NextFrame then wraps for ever.
    loopLimit_ = -1;
    motionLoopLimit_ = motionLoopsDone_ = motionTweenFrame_ = 0;
    alpha_ = red_ = green_ = blue_ = 1;
    rotation_ = currentFrame_ = 0;
    frameCount_ = 1;
    animSpeed_ = gridBaseX_ = gridBaseY_ = objectLayer_ = 0;
    scaleX_ = scaleY_ = 1;
    motionOffsetX_ = motionOffsetY_ = motionBaseRotation_ = 0;
    frameOffset_ = platform::Point();
    touchExtraOffset_ = platform::Point();
    for (DNMVector2* v : {objectLocation_, screenPosition_}) v->x = v->y = 0;
    for (DNMRectangle* r : {frameSize_, drawRect_, screenRect_}) r->CreateFrom(0, 0, 0, 0);
    skew_ = DNMSkewParams();
    quadScaleX_ = quadScaleY_ = 1;
    spriteAnimation_ = nullptr;
    spriteFrame_ = nullptr;
    texture_ = nullptr;
    Initialize(0, 0, false, 0, 1, 0, 1);  // the rotation centre and draw offset too
}

// --- Initialisation and textures

void DNMBasicObject::Initialize(float width, float height, bool animated, int firstFrame, int frameCount,
                                float speed, int framesPerRow) {
    // Leaves the current frame, the texture and any atlas animation as they are; callers that need
    // them changed do so themselves.
    setFrameSize(width, height);
    drawRect_->width = width;
    drawRect_->height = height;
    animated_ = animated;
    firstFrame_ = firstFrame;
    // Held as a float because it is compared with currentFrame_, which moves in fractions of a
    // frame.
    frameCount_ = static_cast<float>(frameCount);
    animSpeed_ = speed;
    framesPerRow_ = framesPerRow;
    loopLimit_ = -1;
    SetRotationCenter(width / 2, height / 2);
}

void DNMBasicObject::InitializeSimple(float x, float y, float width, float height, DNMTexture2D* texture) {
    Initialize(width, height, false, 0, 1, 0, 1);
    SetTexture(texture);
    SetRect(x, y, width, height);
}

void DNMBasicObject::InitializeAnimationWithbaseX(float baseX, float baseY, float width, float height,
                                                  int firstFrame, int frameCount, float speed, int framesPerRow,
                                                  DNMTexture2D* texture) {
    Initialize(width, height, true, firstFrame, frameCount, speed, framesPerRow);
    SetTexture(texture);
    // Comes last because it runs UpdateRect, which cuts the cell using the frame size and row
    // length set above.
    SetBasePoint(baseX, baseY);
}

// Takes no reference, and the destructor releases none, so the texture must be kept alive by its
// owner while this object draws it.
void DNMBasicObject::SetTexture(DNMTexture2D* texture) { texture_ = texture; }

void DNMBasicObject::SetRect(float x, float y, float width, float height) {
    drawRect_->CreateFrom(x, y, width, height);
    setFrameSize(width, height);
}

void DNMBasicObject::SetBasePoint(float x, float y) {
    gridBaseX_ = x;
    gridBaseY_ = y;
    UpdateRect();
}

// Null for a picture set through SetTexture without an atlas animation; the texture itself is not
// asked.
platform::String* DNMBasicObject::GetTextureName() const {
    return spriteAnimation_ ? spriteAnimation_->getTextureName() : nullptr;
}

void DNMBasicObject::setFrameSize(float width, float height) {
    frameSize_->width = width;
    frameSize_->height = height;
}

// --- Atlas animation

void DNMBasicObject::PlayAnimationWithName(platform::String* name, float speed) {
    spriteAnimation_ = DNMSpriteFrameCache::GetInstance()->SpriteAnimationByName(name);
    if (!spriteAnimation_) {
        std::fprintf(stderr, "\nanimation not found %s\n", name ? name->getCString() : "");
        return;
    }
    // The pivot is the middle of the animation's source size, not of a frame's cut region, so
    // frames trimmed differently still turn about one point.
    SetRotationCenter(spriteAnimation_->getSourceWidth() / 2, spriteAnimation_->getSourceHeight() / 2);
    firstFrame_ = 0;
    frameCount_ = static_cast<float>(spriteAnimation_->count());
    // Needed before SetCurrentFrame(0): if the previous animation was also showing index 0,
    // UpdateRect would see no change and keep the old picture.
    shownFrameIndex_ = -1;
    animSpeed_ = speed;
    // A single frame has nothing to advance to, so NextFrame leaves it alone.
    animated_ = spriteAnimation_->count() >= 2;
    SetCurrentFrame(0);
}

void DNMBasicObject::PlayAnimationWithName(platform::String* name, float speed, int loopLimit) {
    PlayAnimationWithName(name, speed);
    // The shorter overload leaves the limit and the pass count as they were, so a new play sets
    // both here.
    loopLimit_ = loopLimit;
    loopsDone_ = 0;
}

void DNMBasicObject::PlayAnimationWithName(platform::String* name, float speed, int firstFrame, int frameCount,
                                           int loopLimit) {
    PlayAnimationWithName(name, speed);
    firstFrame_ = firstFrame;
    // Here frameCount_ serves as the index just past the last frame, not as a length: firstFrame 4
    // with frameCount 10 plays frames 4 to 9.
    frameCount_ = static_cast<float>(frameCount);
    loopLimit_ = loopLimit;
    loopsDone_ = 0;
    SetCurrentFrame(static_cast<float>(firstFrame));
}

void DNMBasicObject::LoadFrameWithName(platform::String* path) {
    // The last component of the path names the frame, and what precedes it names the animation.
    platform::String* folder = DNMString::GetStringByRemovingLastPathComponent(path);
    platform::String* frameName = DNMString::GetLastPathComponent(path);
    spriteAnimation_ = DNMSpriteFrameCache::GetInstance()->SpriteAnimationByName(folder);
    const int index = spriteAnimation_ ? spriteAnimation_->FrameIndexWithName(frameName) : -1;
    if (index < 0) {
        std::fprintf(stderr, "\nframe not found %s\n", path ? path->getCString() : "");
        return;
    }
    // Must be cleared before SetCurrentFrame, which would otherwise wrap the index: with frame 5
    // and a count of 1 the range is -4, and 5 would become 9.
    animated_ = false;
    frameCount_ = 1;
    firstFrame_ = index;
    shownFrameIndex_ = -1;
    SetCurrentFrame(static_cast<float>(index));
    // Follows SetCurrentFrame, because the frame size it halves is filled in when the frame is
    // taken.
    SetRotationCenter(frameSize_->width / 2, frameSize_->height / 2);
}

// --- Frames and animation control

float DNMBasicObject::getCurrentFrame() { return currentFrame_; }

void DNMBasicObject::SetFrame(int frame) {
    // With an atlas animation the index goes through the wrapping in SetCurrentFrame; a grid frame
    // is stored as given.
    if (spriteAnimation_) {
        SetCurrentFrame(static_cast<float>(frame));
        return;
    }
    currentFrame_ = static_cast<float>(frame);
    UpdateRect();
}

int DNMBasicObject::GetFrame() const { return static_cast<int>(currentFrame_); }

void DNMBasicObject::SetCurrentFrame(float frame) {
    currentFrame_ = frame;
    if (animated_) {
        // Shifts by one range at most. With firstFrame 2 and frameCount 8 the range is 6, so 9
        // becomes 3 and 1 becomes 7.
        const float range = frameCount_ - static_cast<float>(firstFrame_);
        if (currentFrame_ >= frameCount_) currentFrame_ -= range;
        if (currentFrame_ < static_cast<float>(firstFrame_)) currentFrame_ += range;
    }
    UpdateRect();
}

int DNMBasicObject::GetMaxFrames() const { return static_cast<int>(frameCount_); }

// Loads the region, turn flag, source size and trim offset of an atlas frame. Clip calls it again
// to undo an earlier crop before cutting anew.
void DNMBasicObject::takeFrame(const DNMSpriteFrame* frame) {
    drawRect_->CopyFromRectangle(frame->getRectangle());
    rotatedFrame_ = frame->isRotated();
    setFrameSize(frame->getSourceSize().width, frame->getSourceSize().height);
    frameOffset_ = frame->getOffset();
}

void DNMBasicObject::UpdateRect() {
    if (spriteAnimation_) {
        const int index = static_cast<int>(currentFrame_);
        // At speed 0.25 a frame stays for four draws, and reloading it each time would be wasted.
        // It also means that a rectangle cropped by Clip survives until the index changes.
        if (index == shownFrameIndex_) return;
        DNMSpriteFrame* frame = spriteAnimation_->FrameAtIndex(index);
        if (!frame) return;  // outside the animation: the picture stays
        shownFrameIndex_ = index;
        spriteFrame_ = frame;
        takeFrame(frame);
        const platform::Size& source = frame->getSourceSize();
        // A flipped picture is trimmed from the opposite side, so the offset is measured from
        // there: source height 100, region 60 and offset 10 give 30. takeFrame has just reset the
        // offset, so the flip is applied once.
        if (flipVertical_) frameOffset_.y = source.height - (drawRect_->height + frameOffset_.y);
        if (flipHorizontal_) frameOffset_.x = source.width - (drawRect_->width + frameOffset_.x);
        return;
    }
    if (framesPerRow_ < 1) return;  // no grid to cut from
    // Cells are numbered along the rows: cell 7 with 4 per row is column 3, row 1. With base x 10
    // and cells 32 wide, the region starts at x 106.
    const int cell = static_cast<int>(static_cast<float>(firstFrame_) + currentFrame_);
    const int column = cell % framesPerRow_;
    const int row = cell / framesPerRow_;
    drawRect_->x = static_cast<float>(static_cast<int>(gridBaseX_ + column * frameSize_->width));
    drawRect_->y = static_cast<float>(static_cast<int>(gridBaseY_ + row * frameSize_->height));
}

void DNMBasicObject::NextFrame() {
    // A paused or still object keeps both its frame and its pass count.
    if (!animated_ || paused_) return;
    currentFrame_ += reverse_ ? -animSpeed_ : animSpeed_;
    const float range = frameCount_ - static_cast<float>(firstFrame_);
    // Each wrap ends a pass and keeps the fraction: with 8 frames from 0, 8.25 becomes 0.25.
    // Played in reverse, the lower check does the same, so -0.25 becomes 7.75.
    if (currentFrame_ >= frameCount_) {
        currentFrame_ -= range;
        ++loopsDone_;
    }
    if (currentFrame_ < static_cast<float>(firstFrame_)) {
        currentFrame_ += range;
        ++loopsDone_;
    }
    // The limit counts repeats after the first pass: 0 stops at the first wrap, 2 at the third.
    // The animation then rests on the last frame, whichever way it ran.
    if (loopLimit_ != -1 && loopsDone_ > loopLimit_) {
        animated_ = false;
        currentFrame_ = frameCount_ - 1;
    }
    UpdateRect();
}

// --- Mask

void DNMBasicObject::SetMaskRect(int x, int y, int width, int height) {
    // Stored as edges, because Clip compares edges. They are in the units of objectLocation_, with
    // no resolution conversion applied.
    maskMinX_ = static_cast<float>(x);
    maskMinY_ = static_cast<float>(y);
    maskMaxX_ = static_cast<float>(x + width);
    maskMaxY_ = static_cast<float>(y + height);
}

void DNMBasicObject::Clip() {
    // A still picture or a grid cell is cropped from its draw rectangle as it
    // is, as though it were an untrimmed frame of its own.
    DNMRectangle frameRect;
    if (spriteFrame_) {
        takeFrame(spriteFrame_);
        frameRect.CopyFromRectangle(spriteFrame_->getRectangle());
    } else {
        frameRect.CopyFromRectangle(drawRect_);
        rotatedFrame_ = false;
        setFrameSize(drawRect_->width, drawRect_->height);
        frameOffset_ = platform::Point(0, 0);
    }

    const float left = objectLocation_->x + frameOffset_.x;
    const float bottom = objectLocation_->y + frameOffset_.y;
    const float right = left + frameRect.width;
    const float top = bottom + frameRect.height;
    // What the mask cuts off each side; a picture wholly outside it on an
    // axis keeps nothing on that axis.
    const bool noWidth = maskMaxX_ < left || maskMinX_ > right;
    const bool noHeight = maskMaxY_ < bottom || maskMinY_ > top;
    // For a picture from 100 to 150 and a mask from 120 to 140, the left cut is 20, the right cut
    // 10, and a width of 20 remains.
    const float cutLeft = !noWidth && maskMinX_ > left ? maskMinX_ - left : 0;
    const float cutRight = !noWidth && maskMaxX_ < right ? right - maskMaxX_ : 0;
    const float cutBottom = !noHeight && maskMinY_ > bottom ? maskMinY_ - bottom : 0;
    const float cutTop = !noHeight && maskMaxY_ < top ? top - maskMaxY_ : 0;
    const float w = noWidth ? 0 : frameRect.width - cutLeft - cutRight;
    const float h = noHeight ? 0 : frameRect.height - cutBottom - cutTop;

    // The offset grows by what was cut at the left and bottom, so the remaining part stays at its
    // place on the screen instead of sliding to the corner.
    frameOffset_.x += cutLeft;
    frameOffset_.y += cutBottom;
    if (!rotatedFrame_) {
        // The texture's y runs down: the top cut moves the region's top.
        drawRect_->x = frameRect.x + cutLeft;
        drawRect_->y = frameRect.y + cutTop;
    } else {
        // The texture holds the picture turned: its x and y swap roles.
        drawRect_->x = frameRect.x + cutBottom;
        drawRect_->y = frameRect.y + cutLeft;
    }
    drawRect_->width = w;
    drawRect_->height = h;
}

// --- Drawing

void DNMBasicObject::PreDraw() {}

// Empty here, as PreDraw is. drawFramed calls the two in a pair with the object's matrix in place,
// even for a hidden object.
void DNMBasicObject::PostDraw() {}

// Passes the quad routine as a member pointer, so the matrix and animation steps in drawFramed do
// not depend on which quad is drawn.
void DNMBasicObject::Draw() { drawFramed(&DNMBasicObject::drawQuad); }

void DNMBasicObject::drawQuad() {
    // The colour is multiplied by alpha beforehand: red 1 at alpha 0.5 is passed as 0.5.
    DNMTextureDrawer::drawStretchedTextureAtPosition(texture_->getTexture(), screenRect_, drawOffset_, quadScaleX_,
                                                     quadScaleY_, flipHorizontal_, flipVertical_, alpha_, skewed_,
                                                     skew_, rotatedFrame_, red_ * alpha_, green_ * alpha_,
                                                     blue_ * alpha_, alpha_);
}

void DNMBasicObject::drawFramed(void (DNMBasicObject::*quad)()) {
    // Runs before anything is computed, so this draw already uses the step's position, scale,
    // rotation and alpha.
    if (motionTweening_) ApplyMotionTween();

    EngineUtils& e = engine();
    float zoom = 1, cameraX = 0, cameraY = 0;
    // Layer 0 stays fixed on the screen, free of camera and zoom, and the test also avoids a
    // division by zero. Higher layers follow the camera less: camera x 100 shifts layer 2 by 50.
    if (objectLayer_ != 0) {
        zoom = e.getScreenZoomFactor();
        cameraX = e.getCameraX() / objectLayer_;
        cameraY = e.getCameraY() / objectLayer_;
    }
    zoom *= e.getResolutionHandler();
    const float hd = e.getIsHDDisplay() ? 2.f : 1.f;

    // The matrix is placed at the pivot, and the draw offset below leads back from it. With x 100,
    // pivot 20 and scale 2, the anchor is 140 and the offset -40, so an unrotated, untrimmed
    // sprite still starts at 100.
    const float anchorX = objectLocation_->x + rotationCenter_->x * scaleX_;
    const float anchorY = objectLocation_->y + rotationCenter_->y * scaleY_;
    screenRect_->CreateFrom(drawRect_->x * hd, drawRect_->y * hd, drawRect_->width * hd, drawRect_->height * hd);
    screenPosition_->SetX((anchorX * zoom - cameraX) * hd);
    screenPosition_->SetY((anchorY * zoom - cameraY) * hd);

    platform::MatrixStack::push();
    // The screen offsets are added after zoom and HD scaling, so neither scales them.
    platform::MatrixStack::translate(screenPosition_->x + static_cast<float>(e.getscreenWidthOffset()),
                                     screenPosition_->y + static_cast<float>(e.getscreenHeightOffset()),
                                     static_cast<float>(zDepth_));
    platform::MatrixStack::rotate(rotation_, 0, 0, 1);
    drawOffset_->SetX((frameOffset_.x - rotationCenter_->x) * zoom * hd * scaleX_);
    drawOffset_->SetY((frameOffset_.y - rotationCenter_->y) * zoom * hd * scaleY_);

    PreDraw();
    // Leaves before NextFrame, so a hidden or fully transparent object holds its frame, while its
    // motion tween has already advanced above. The pop is needed on this path too, to balance the
    // push.
    if (!visible_ || alpha_ <= 0) {
        PostDraw();
        platform::MatrixStack::pop();
        return;
    }
    // Without a loaded texture there is nothing to cut the quad from; the
    // object still counts as shown, so its animation runs on.
    if (texture_ && texture_->getTexture()) {
        // The HD factor is left out here because screenRect_ already contains it.
        quadScaleX_ = scaleX_ * zoom;
        quadScaleY_ = scaleY_ * zoom;
        (this->*quad)();
    }
    PostDraw();
    platform::MatrixStack::pop();
    // Advancing after the quad lets a newly set frame be drawn once before the animation moves on.
    NextFrame();
}

// Fills the sprite's area with a faint random colour, each channel from 0 to 0.254. It relies on
// the draw offset and screen rectangle left by drawFramed, and on that call's matrix still being
// in place.
void DNMBasicObject::SpecDraw() {
    EngineUtils& e = engine();
    const float zoom = e.getScreenZoomFactor() * e.getResolutionHandler();
    const float x0 = static_cast<float>(static_cast<int>(drawOffset_->x));
    const float y0 = static_cast<float>(static_cast<int>(drawOffset_->y));
    const float x1 = static_cast<float>(static_cast<int>(drawOffset_->x + screenRect_->width * zoom * scaleX_));
    const float y1 = static_cast<float>(static_cast<int>(drawOffset_->y + screenRect_->height * zoom * scaleY_));
    const platform::Color4F colour(static_cast<float>(lrand48() % 255) / 1000, static_cast<float>(lrand48() % 255) / 1000,
                                   static_cast<float>(lrand48() % 255) / 1000, 0.1f);
    platform::Primitives::drawSolidRect(platform::Point(x0, y0), platform::Point(x1, y1), colour);
}

// --- Motion tweens

void DNMBasicObject::PlayMotionTweenWithName(const std::string& name, int loopLimit) {
    // Held while it plays: a load under the same name replaces the cache's.
    platform::assignRetained(motionTween_, DNMMotionTweenCache::GetInstance()->GetMotionTweenByName(name));
    // An unknown name ends the motion, and the object stays where the last step put it.
    if (!motionTween_) {
        motionTweening_ = false;
        return;
    }
    // The tween's rotation is added to the angle the object had at the start, so a turned sprite
    // keeps its turn.
    motionBaseRotation_ = rotation_;
    motionTweening_ = true;
    // ApplyMotionTween steps before it applies, so the first values used are those of frame 1;
    // frame 0 is applied when a loop comes round.
    motionTweenFrame_ = 0;
    SetRotationCenter(frameSize_->width / 2, frameSize_->height / 2);
    motionLoopsDone_ = 0;
    motionLoopLimit_ = loopLimit;
    motionTweenPaused_ = false;
}

void DNMBasicObject::PlayMotionTweenWithName(const std::string& name, int loopLimit, bool) {
    // The unnamed flag has no effect: calling this overload is what makes the tween start from the
    // current centre.
    PlayMotionTweenWithName(name, loopLimit, GetCenterX(), GetCenterY());
}

void DNMBasicObject::PlayMotionTweenWithName(const std::string& name, int loopLimit, float x, float y) {
    PlayMotionTweenWithName(name, loopLimit);
    if (!motionTween_) return;
    // Shifts the path so that its frame 0 lies on the given point: x 200 with a channel start of
    // 50 gives an offset of 150, and a later 70 lands on 220. The overload without a point keeps
    // the previous offsets.
    motionOffsetX_ = x - motionTween_->x[0];
    motionOffsetY_ = y - motionTween_->y[0];
}

void DNMBasicObject::ApplyMotionTween() {
    if (motionTweenPaused_ || !motionTween_) return;
    // The channels hold a fixed number of frames; a longer duration is cut.
    const int count = motionTween_->getFrameCount();
    if (count < 1) {
        motionTweening_ = false;
        return;
    }
    int f = motionTweenFrame_ + 1;
    if (f >= count) {
        ++motionLoopsDone_;
        // Unlike loopLimit_, this counts whole passes: a limit of 1 ends at the first wrap. The
        // values applied last stay in force.
        if (motionLoopLimit_ != -1 && motionLoopsDone_ >= motionLoopLimit_) {
            motionTweening_ = false;
            return;
        }
        f -= count;
    }
    motionTweenFrame_ = f;
    // Scale is set before the centre, because SetCenterX and SetCenterY subtract half of the
    // scaled size.
    SetScaleX(motionTween_->scaleX[f]);
    SetScaleY(motionTween_->scaleY[f]);
    SetCenterX(motionOffsetX_ + motionTween_->x[f]);
    SetCenterY(motionOffsetY_ + motionTween_->y[f]);
    SetRotation(motionBaseRotation_ + motionTween_->rotation[f]);
    SetAlpha(motionTween_->alpha[f]);
}

bool DNMBasicObject::IsRectangleOutsideScreen(float x, float y, float width, float height) {
    // True when no part overlaps the 480 by 320 logical screen; a rectangle just touching an edge
    // counts as inside.
    return x > kLogicalWidth || x + width < 0 || y > kLogicalHeight || y + height < 0;
}

// --- Position and size

void DNMBasicObject::SetPosition(float x, float y) {
    SetX(x);
    SetY(y);
}

// objectLocation_ holds converted coordinates; GetX and GetY undo the conversion, so callers read
// back what they set, within float rounding.
void DNMBasicObject::SetX(float x) { objectLocation_->SetX(convertValueToOtherResolutions(x, true)); }
void DNMBasicObject::SetY(float y) { objectLocation_->SetY(convertValueToOtherResolutions(y, false)); }
float DNMBasicObject::GetX() const { return convertValueToNormalResolution(objectLocation_->x, true); }
float DNMBasicObject::GetY() const { return convertValueToNormalResolution(objectLocation_->y, false); }

void DNMBasicObject::MovePosition(float dx, float dy) {
    MoveX(dx);
    MoveY(dy);
}

// Adds the step unconverted, since in offset mode a conversion would add the device offset once
// more on every move. In factor mode the step is therefore in converted units.
void DNMBasicObject::MoveX(float d) { objectLocation_->SetX(objectLocation_->x + d); }
void DNMBasicObject::MoveY(float d) { objectLocation_->SetY(objectLocation_->y + d); }

void DNMBasicObject::SetCenter(float x, float y) {
    SetCenterX(x);
    SetCenterY(y);
}

void DNMBasicObject::SetCenterX(float x) {
    // The half size is taken off after conversion. Width 40 at scale 2 puts the left edge 40
    // before the centre, so changing the scale later moves the centre.
    const double half = static_cast<double>(frameSize_->width) * scaleX_ / 2;
    objectLocation_->SetX(static_cast<float>(convertValueToOtherResolutions(x, true) - half));
}

void DNMBasicObject::SetCenterY(float y) {
    const double half = static_cast<double>(frameSize_->height) * scaleY_ / 2;
    objectLocation_->SetY(static_cast<float>(convertValueToOtherResolutions(y, false) - half));
}

float DNMBasicObject::GetCenterX() const {
    const double half = static_cast<double>(frameSize_->width) * scaleX_ / 2;
    return convertValueToNormalResolution(static_cast<float>(objectLocation_->x + half), true);
}

float DNMBasicObject::GetCenterY() const {
    const double half = static_cast<double>(frameSize_->height) * scaleY_ / 2;
    return convertValueToNormalResolution(static_cast<float>(objectLocation_->y + half), false);
}

void DNMBasicObject::SetObjectLocation(DNMVector2* location) {
    // Takes over one reference from the caller without retaining, and the destructor releases it.
    // Passing the current vector is ignored, as releasing it first could destroy the object being
    // kept.
    if (!location || location == objectLocation_) return;
    objectLocation_->release();
    objectLocation_ = location;
}

float DNMBasicObject::GetWidth() const { return frameSize_->width; }
float DNMBasicObject::GetHeight() const { return frameSize_->height; }
float DNMBasicObject::GetDrawRectWidth() const { return drawRect_->width * scaleX_; }
float DNMBasicObject::GetDrawRectHeight() const { return drawRect_->height * scaleY_; }

void DNMBasicObject::SetDrawRect(DNMRectangle* rect) {
    // The same ownership rule as in SetObjectLocation; later frame changes write into the
    // rectangle given here.
    if (!rect || rect == drawRect_) return;
    drawRect_->release();
    drawRect_ = rect;
}

// --- Rotation centre and colour

void DNMBasicObject::SetRotationCenter(float x, float y) {
    rotationCenter_->SetX(x);
    rotationCenter_->SetY(y);
    drawOffset_->SetX(-x);
    drawOffset_->SetY(-y);
}

void DNMBasicObject::SetRotationCenter(DNMVector2* centre) {
    if (!centre || centre == rotationCenter_) return;
    // The draw offset is not updated here as in the other overload; drawFramed recomputes it from
    // the new centre.
    rotationCenter_->release();
    rotationCenter_ = centre;
}

void DNMBasicObject::SetColorWith(float red, float green, float blue) {
    red_ = red;
    green_ = green;
    blue_ = blue;
}

void DNMBasicObject::SetColor(float red, float green, float blue, float alpha) {
    SetColorWith(red, green, blue);
    alpha_ = alpha;
}

// --- Touch

float DNMBasicObject::GetImageTouchStartX() const {
    // Moves the touch area's edge out by the extra margin and in by the frame's trim offset.
    return objectLocation_->x - touchExtraOffset_.x + frameOffset_.x;
}

float DNMBasicObject::GetImageTouchStartY() const {
    return objectLocation_->y - touchExtraOffset_.y + frameOffset_.y;
}

float DNMBasicObject::GetImageTouchWidth() const {
    return (drawRect_->height * scaleY_ + 2 * touchExtraOffset_.y) * hdFactor();
}

float DNMBasicObject::GetImageTouchHeight() const {
    return (drawRect_->width * scaleX_ + 2 * touchExtraOffset_.x) * hdFactor();
}

bool DNMBasicObject::ContainsPoint(int x, int y) const {
    EngineUtils& e = engine();
    const float c = e.getResolutionHandler() * hdFactor();
    // The screen offsets are in device pixels, so they are divided down to the touch's units: 64
    // at a combined factor of 2 takes 32 off x.
    const float px = static_cast<float>(static_cast<int>(static_cast<float>(x) - e.getscreenWidthOffset() / c));
    const float py = static_cast<float>(static_cast<int>(static_cast<float>(y) - e.getscreenHeightOffset() / c));

    // The margin counts twice because the start has already moved out by one: width 40 with margin
    // 5 reaches from 5 before the picture to 5 after it.
    const float w = drawRect_->width * scaleX_ + 2 * touchExtraOffset_.x;
    const float h = drawRect_->height * scaleY_ + 2 * touchExtraOffset_.y;
    const float left = GetImageTouchStartX();
    const float bottom = GetImageTouchStartY();

    if (rotation_ == 0) return left <= px && px <= left + w && bottom <= py && py <= bottom + h;

    // Turn two half edges from the hit corner about the pivot and solve for
    // the touch point in their (barycentric) coordinates.
    const float angle = static_cast<float>(static_cast<double>(rotation_) / 180 * 3.14159265);
    const platform::Point pivot(rotationCenter_->x + objectLocation_->x, rotationCenter_->y + objectLocation_->y);
    const platform::Point p1 = DNMUtils::RotatePoint(platform::Point(left, bottom), pivot, angle);
    const platform::Point p2 = DNMUtils::RotatePoint(platform::Point(left, bottom + h / 2), pivot, angle);
    const platform::Point p3 = DNMUtils::RotatePoint(platform::Point(left + w / 2, bottom), pivot, angle);

    // Whole-number components (the int constructor truncates toward zero).
    const DNMVector2 e0(static_cast<int>(p3.x - p1.x), static_cast<int>(p3.y - p1.y));
    const DNMVector2 e1(static_cast<int>(p2.x - p1.x), static_cast<int>(p2.y - p1.y));
    const DNMVector2 e2(static_cast<int>(px - p1.x), static_cast<int>(py - p1.y));
    const float d00 = DNMVector2::DotProduct(e0, e0);
    const float d01 = DNMVector2::DotProduct(e0, e1);
    const float d02 = DNMVector2::DotProduct(e0, e2);
    const float d11 = DNMVector2::DotProduct(e1, e1);
    const float d12 = DNMVector2::DotProduct(e1, e2);
    // If the two edges span no area, k is infinite and u and v become infinite or NaN, so the
    // range test fails and the point is not contained.
    const float k = 1 / (d00 * d11 - d01 * d01);
    const float u = (d11 * d02 - d01 * d12) * k;
    const float v = (d00 * d12 - d01 * d02) * k;
    // The edges are halves, so 0 to 2 covers the whole side. With half edges (20, 0) and (0, 10),
    // a point (30, 5) from the corner gives u 1.5 and v 0.5, inside. The sum test drops the far
    // corner itself.
    return u >= 0 && u <= 2 && v >= 0 && v <= 2 && u + v < 4;
}

// --- Drag

void DNMBasicObject::StartDrag() {
    EngineUtils& e = engine();
    // The previous drag must end first: its StopDrag reads the shared start point and then clears
    // it, which would wipe out the one set below.
    if (DNMBasicObject* dragged = e.getDragObject()) dragged->StopDrag();
    e.setDragObject(this);
    e.setDragStart(static_cast<int>(GetCenterX()), static_cast<int>(GetCenterY()));
}

void DNMBasicObject::StopDrag() {
    EngineUtils& e = engine();
    // Sends the object back to where the drag began. The start point is read before it is cleared
    // below.
    DNMTweener::AddTween(this, static_cast<float>(e.getDragStartX()), static_cast<float>(e.getDragStartY()), 10,
                         nullptr, nullptr, nullptr, false);
    e.setDragObject(nullptr);
    e.setDragStart(0, 0);
}

// --- Resolution conversions

float DNMBasicObject::convertValueToOtherResolutions(float value, bool isX) const {
    // An offset of 40 turns 100 into 140, a factor of 2 turns it into 200, and other modes pass
    // the value through.
    switch (conversionMode_) {
    case kConvertAddOffset: {
        const platform::Point offset = engine().getConversionDeviceOffset();
        return value + (isX ? offset.x : offset.y);
    }
    case kConvertMultiplyFactor: {
        const platform::Point factor = engine().getConversionDeviceFactor();
        return value * (isX ? factor.x : factor.y);
    }
    default:
        return value;
    }
}

float DNMBasicObject::convertValueToNormalResolution(float value, bool isX) const {
    // Exact counterpart of the conversion above, so a mode added to one needs its inverse in the
    // other. The factor must not be zero here.
    switch (conversionMode_) {
    case kConvertAddOffset: {
        const platform::Point offset = engine().getConversionDeviceOffset();
        return value - (isX ? offset.x : offset.y);
    }
    case kConvertMultiplyFactor: {
        const platform::Point factor = engine().getConversionDeviceFactor();
        return value / (isX ? factor.x : factor.y);
    }
    default:
        return value;
    }
}

} // namespace dunmere
