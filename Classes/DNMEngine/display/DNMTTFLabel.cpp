/*
 * Wraps an engine label that works in pixels for callers that work in points. Setters convert
 * sizes and pass text, colour and box straight to the label, while the object's own rectangle and
 * rotation centre stay in points. PostDraw then draws the label under the object's transform.
 */
#include "DNMEngine/display/DNMTTFLabel.h"

#include "DNMEngine/Utils/Shader/DNMTextureDrawer.h"
#include "DNMEngine/display/DNMEngineLabel.h"
#include "DNMEngine/display/EngineUtils.h"
#include "platform/MatrixStack.h"
#include "platform/String.h"

#include <algorithm>

namespace dunmere {

namespace {

EngineUtils& engine() { return *EngineUtils::GetInstance(); }

// Points to pixels of the font: 2 on a high-definition display, 4 on a
// large tablet's.
float fontScale() {
    // The tablet check counts only on a high-definition display; elsewhere the factor stays 1.
    EngineUtils& e = engine();
    float k = 1;
    if (e.getIsHDDisplay()) k = e.getIsIPadHD() ? 4 : 2;
    return k;
}

} // namespace

std::string DNMTTFLabel::FontFileForName(const std::string& fontName) {
    std::string file = fontName;
    // std::remove moves the kept characters to the front and returns the new end; erase then cuts
    // off the leftover tail.
    file.erase(std::remove(file.begin(), file.end(), ' '), file.end());
    return file + ".ttf";
}

DNMTTFLabel::DNMTTFLabel(const std::string& fontName, float size, platform::TextAlignment alignment)
    : label_(new DNMEngineLabel) {
    // A 12-point font with a resolution factor of 1 and a font scale of 2 is made 24 pixels high.
    const float pixels = size * engine().getResolutionHandler() * fontScale();
    label_->initWithString("Label", FontFileForName(fontName), pixels, platform::Size(64, 32), alignment,
                           platform::VerticalTextAlignment::Top);
    DNMTextureDrawer::SetShaderProgram(label_->getTexture());
    label_->setColor(platform::Color3B(0, 0, 0));
    visible_ = false;
    SetObjectLayer(0);
}

DNMTTFLabel::~DNMTTFLabel() { label_->release(); }

std::string DNMTTFLabel::getText() { return text_; }

void DNMTTFLabel::setText(const std::string& text) {
    if (text.empty()) {
        label_->setString("");
        return;
    }
    // text_ starts as "Label", the string the constructor gave the label, so this comparison is
    // valid from the first call.
    if (text == text_) return;
    text_ = text;
    label_->setString(text_);
}

void DNMTTFLabel::setText(platform::String* text) {
    if (!text) {
        label_->setString("");
        return;
    }
    const std::string value = text->getCString();
    if (value == text_) return;
    text_ = value;
    label_->setString(text_);
}

void DNMTTFLabel::SetColor(float red, float green, float blue, float alpha) {
    label_->setFntColor(platform::Color4F(red, green, blue, alpha));
}

void DNMTTFLabel::SetColor(const platform::Color4F& colour) { label_->setFntColor(colour); }

void DNMTTFLabel::SetColorWith(float red, float green, float blue) { SetColor(red, green, blue, GetAlpha()); }

void DNMTTFLabel::SetAlpha(float alpha) {
    // The colour is read back first so that only its alpha changes. SetVisible comes through here
    // too, so text faded to 0.5, then hidden and shown, returns at 1.
    platform::Color4F c = label_->getFntColor();
    c.a = alpha;
    label_->setFntColor(c);
}

void DNMTTFLabel::SetVisible(bool visible) { SetAlpha(visible ? 1.f : 0.f); }

void DNMTTFLabel::SetDimensions(const platform::Size& size) {
    // The rectangle stays in points while the label's box is scaled: 100 by 20 on a
    // high-definition display with a resolution factor of 1 gives a box of 200 by 40.
    SetRect(0, 0, size.width, size.height);
    SetRotationCenter(size.width / 2, size.height / 2);
    float w = size.width, h = size.height;
    if (engine().getIsHDDisplay()) {
        w *= 2;
        h *= 2;
    }
    const float resolution = engine().getResolutionHandler();
    // Replaces any alignment set earlier, so a call to SetVerticalAlignment has to come after this
    // method to last.
    label_->setVerticalAlignment(platform::VerticalTextAlignment::Center);
    label_->setDimensions(platform::Size(w * resolution, h * resolution));
    frameOffset_ = platform::Point(0, 0);
}

void DNMTTFLabel::SetVerticalAlignment(platform::VerticalTextAlignment alignment) {
    label_->setVerticalAlignment(alignment);
}

void DNMTTFLabel::SetFont(const std::string& font, float size) {
    label_->setFontName(font);
    label_->setFontSize(size * fontScale());
}

void DNMTTFLabel::SetCenter(const platform::Point& centre) { DNMBasicObject::SetCenter(centre.x, centre.y); }

void DNMTTFLabel::PostDraw() {
    // Both turns must be on the matrix before the label is drawn, and their order matters, since
    // rotations about different axes do not commute.
    platform::MatrixStack::rotate(rotationX_, 1, 0, 0);
    platform::MatrixStack::rotate(rotationY_, 0, 1, 0);
    DNMBasicObject::PostDraw();
    label_->transform();
    label_->draw();
}

} // namespace dunmere
