/*
 * Hides parts of a picture through a byte mask kept in memory and mirrored in an alpha texture.
 * CreateScratchBitMapWithTexture prepares brush, mask, texture and shader program. Scratch then
 * turns a point into mask texels with localPoint, stamps mask_ and sets changed_, which the next
 * drawMaskedQuad answers with one upload. GetModifiedPixelPercentage reads mask_ alone, so it
 * counts stamps not yet drawn. Because mask_ outlives the GL context, ResetScratchShader can
 * rebuild the texture from it.
 */
#include "DNMEngine/display/DNMScratchObject.h"

#include "DNMEngine/Utils/Shader/DNMTextureDrawer.h"
#include "DNMEngine/display/DNMRectangle.h"
#include "DNMEngine/display/DNMTexture2D.h"
#include "DNMEngine/display/EngineUtils.h"
#include "DNMEngine/network/DNMFileSaverAdapter.h"

#include "platform/FileUtils.h"
#include "platform/GLStateCache.h"
#include "platform/Log.h"
#include "platform/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace dunmere {

namespace {

bool isHD() { return EngineUtils::GetInstance()->getIsHDDisplay(); }

// A hard round brush of `size` texels: green 0 (clears) inside, 255 outside.
platform::Image roundBrush(unsigned size) {
    // Bytes start at 255, which changes nothing when ANDed, so only texels inside the circle are
    // written. For size 40 the centre is 19.5 and the radius 20: the corner lies about 27.6 away
    // and stays 255, texel (0, 19) about 19.5 away and clears.
    std::vector<std::uint8_t> px(std::size_t(size) * size * 4, 255);
    const float c = (float(size) - 1) / 2, radius = float(size) / 2;
    for (unsigned y = 0; y < size; ++y)
        for (unsigned x = 0; x < size; ++x) {
            if (std::hypot(float(x) - c, float(y) - c) >= radius) continue;
            std::uint8_t* p = &px[(std::size_t(y) * size + x) * 4];
            p[0] = p[1] = p[2] = 0;
        }
    platform::Image image;
    image.initWithRgba(size, size, std::move(px));
    return image;
}

void specifyMask(int width, int height, const std::vector<std::uint8_t>& mask) {
    // Mask rows are packed without padding. With GL's default alignment of 4, a mask 5 wide would
    // be read as 8 bytes a row, past the end of the buffer.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, width, height, 0, GL_ALPHA, GL_UNSIGNED_BYTE,
                 mask.empty() ? nullptr : mask.data());
}

} // namespace

DNMScratchObject::~DNMScratchObject() {
    if (maskTexture_) platform::GLStateCache::deleteTexture(maskTexture_);
}

void DNMScratchObject::loadBrush(const std::string& brushName) {
    const std::string name = isHD() ? brushName + "-hd" : brushName;
    const std::string path = DNMFileSaverAdapter::GetFilePathInBundle(name, "png");
    std::string data;
    // Dropped before reading, so a failed load cannot leave the former brush in place.
    brush_ = platform::Image();
    if (platform::FileUtils::getFileData(path, data)) brush_.initWithPngData(data.data(), data.size());
    if (!brush_.empty()) return;
    static std::set<std::string> reported;
    // The set is shared by all scratch objects; after 64 different paths nothing more is logged,
    // but the round brush still steps in.
    if (reported.size() < 64 && reported.insert(path).second) {
        platform::logTag("DNM", "scratch brush %s cannot be read: a round one scratches instead", path.c_str());
    }
    brush_ = roundBrush(isHD() ? kFallbackBrushSize : kFallbackBrushSize / 2);
}

void DNMScratchObject::CreateScratchBitMapWithTexture(DNMTexture2D* texture, const std::string& brushName,
                                                      std::uint8_t fill) {
    loadBrush(brushName);
    changed_ = false;
    platform::Texture2D* engineTexture = texture ? texture->getTexture() : nullptr;
    maskWidth_ = engineTexture ? int(engineTexture->pixelsWide()) : 0;
    maskHeight_ = engineTexture ? int(engineTexture->pixelsHigh()) : 0;
    // Without an engine texture the mask is 0 by 0: Scratch then stamps no texel and the
    // percentage is 0.
    mask_.assign(std::size_t(maskWidth_) * std::size_t(maskHeight_), fill);
    // ResetScratchTexture makes a new name without deleting the old one, so the old one has to go
    // here.
    if (maskTexture_) platform::GLStateCache::deleteTexture(maskTexture_);
    maskTexture_ = 0;
    ResetScratchTexture();
    SetTexture(texture);
    if (engineTexture) DNMTextureDrawer::SetScratchShaderProgram(engineTexture);
}

platform::Point DNMScratchObject::localPoint(float x, float y) {
    EngineUtils* e = EngineUtils::GetInstance();
    const float s = isHD() ? 2.f : 1.f;
    const platform::Point offset = e->getConversionDeviceOffset();
    // At high definition a point is two texels: with no offsets, an object at x 10 and a touch at
    // x 60 give column 100. The row is counted from the opposite edge: mask height 200, object y
    // 20 and touch y 30 give 200 - 20 = 180.
    const float px = (x - (GetX() + GetOffsetX() + offset.x)) * s - float(e->getscreenWidthOffset()) / s;
    const float py = float(maskHeight_) - (y - (GetY() + GetOffsetY() + offset.y)) * s -
                     float(e->getscreenHeightOffset()) / s;
    return platform::Point(px, py);
}

void DNMScratchObject::Scratch(float x, float y, std::uint8_t) {
    const platform::Point p = localPoint(x, y);
    const float width = float(maskWidth_), height = float(maskHeight_);
    // Written so that a NaN is outside too.
    if (!(p.x >= 0 && p.y >= 0 && p.x <= width && p.y <= height)) return;

    // The brush is centred on the point's texel, its top row on the smaller
    // mask row; each row is cut to the mask, so an edge stamp never wraps
    // onto a neighbouring row nor leaves the buffer.
    const int bw = int(brush_.width()), bh = int(brush_.height());
    const int left = int(p.x) - bw / 2, top = int(p.y) - bh / 2;
    // A brush 40 wide centred on column 5 has left -15, so c0 is 15 and, on a wide enough mask,
    // brush columns 15 to 39 land on mask columns 0 to 24.
    const int c0 = std::max(0, -left), c1 = std::min(bw, maskWidth_ - left);
    const int r0 = std::max(0, -top), r1 = std::min(bh, maskHeight_ - top);
    const std::uint8_t* brush = brush_.pixels().data();
    for (int r = r0; r < r1; ++r) {
        std::uint8_t* row = &mask_[std::size_t(top + r) * std::size_t(maskWidth_) + std::size_t(left)];
        const std::uint8_t* green = brush + (std::size_t(r) * std::size_t(bw)) * 4 + 1;
        // AND can only clear bits, so no later stamp brings the picture back.
        for (int c = c0; c < c1; ++c) row[c] &= green[std::size_t(c) * 4];
    }
    changed_ = true;
}

float DNMScratchObject::GetModifiedPixelPercentage(std::uint8_t value) {
    // The cover is the frame's part of the texture, not padding or the rest
    // of an atlas; an object without a frame counts the whole mask.
    const float s = isHD() ? 2.f : 1.f;
    const DNMRectangle* frame = GetDrawRect();
    // A rotated frame lies turned in the texture, so its height runs across and its width down.
    const float across = rotatedFrame_ ? frame->height : frame->width;
    const float down = rotatedFrame_ ? frame->width : frame->height;
    int x0 = 0, y0 = 0, x1 = maskWidth_, y1 = maskHeight_;
    if (across > 0 && down > 0) {
        x0 = std::clamp(int(std::lround(frame->x * s)), 0, maskWidth_);
        y0 = std::clamp(int(std::lround(frame->y * s)), 0, maskHeight_);
        // At high definition a frame at x 10 and 50 across gives x0 20 and x1 120, the end being
        // exclusive. Clamping from x0 upwards keeps the range from turning negative.
        x1 = std::clamp(int(std::lround((frame->x + across) * s)), x0, maskWidth_);
        y1 = std::clamp(int(std::lround((frame->y + down) * s)), y0, maskHeight_);
    }
    long count = 0;
    for (int y = y0; y < y1; ++y) {
        const std::uint8_t* row = &mask_[std::size_t(y) * std::size_t(maskWidth_)];
        count += std::count(row + x0, row + x1, value);
    }
    const long area = long(x1 - x0) * long(y1 - y0);
    return area > 0 ? float(count * 100) / float(area) : 0.f;
}

void DNMScratchObject::ResetScratchTexture() {
    // The former name went with the old context: it is not ours to delete.
    glGenTextures(1, &maskTexture_);
    platform::GLStateCache::bindTexture2D(maskTexture_);
    // The default minifying filter needs mipmaps, which this texture lacks, and OpenGL ES 2
    // samples sizes that are not powers of two only with edge clamping.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    specifyMask(maskWidth_, maskHeight_, mask_);
}

void DNMScratchObject::ResetScratchShader() {
    ResetScratchTexture();
    if (texture_) DNMTextureDrawer::SetScratchShaderProgram(texture_->getTexture());
}

void DNMScratchObject::uploadMask() {
    platform::GLStateCache::bindTexture2D(maskTexture_);
    specifyMask(maskWidth_, maskHeight_, mask_);
}

// The cast to a base-class member pointer holds because this object really is a DNMScratchObject.
void DNMScratchObject::Draw() { drawFramed(static_cast<void (DNMBasicObject::*)()>(&DNMScratchObject::drawMaskedQuad)); }

void DNMScratchObject::drawMaskedQuad() {
    if (changed_) {
        changed_ = false;
        uploadMask();
    }
    DNMTextureDrawer::drawScratchStretchedTextureAtPosition(
        texture_->getTexture(), screenRect_, drawOffset_, quadScaleX_, quadScaleY_, flipHorizontal_, flipVertical_,
        alpha_, skewed_, skew_, rotatedFrame_, red_ * alpha_, green_ * alpha_, blue_ * alpha_, alpha_, maskTexture_);
}

} // namespace dunmere
