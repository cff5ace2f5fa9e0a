#pragma once

#include "DNMEngine/display/DNMBasicObject.h"
#include "platform/Color.h"
#include "platform/Geometry.h"
#include "platform/LabelTTF.h"

#include <string>

namespace platform {
class String;
}

namespace dunmere {

class DNMEngineLabel;

// A display object that shows TrueType text: it carries an engine label and
// draws it at the end of its own drawing, inside the object's transform, so
// the text moves, rotates and fades with its screen. The base draws no quad
// of its own (its visible flag stays cleared); colour, alpha and visibility
// are the engine label's colour. The font is named by its family ("Aachen
// BT" is the packaged AachenBT.ttf); sizes are in points. Owns its engine
// label. GL thread only.
class DNMTTFLabel : public DNMBasicObject {
public:
    DNMTTFLabel(const std::string& fontName, float size, platform::TextAlignment alignment);
    ~DNMTTFLabel() override;

    // Draws the text, turned by the extra rotations about X and Y.
    void PostDraw() override;

    virtual std::string getText();
    // Empty text clears what is shown and keeps the stored text; other text
    // is stored and shown unless it is the stored text already.
    virtual void setText(const std::string& text);
    virtual float getRotationXAxis() { return rotationX_; }
    virtual void setRotationXAxis(float degrees) { rotationX_ = degrees; }
    virtual float getRotationYAxis() { return rotationY_; }
    virtual void setRotationYAxis(float degrees) { rotationY_ = degrees; }

    // Null shows nothing and keeps the stored text; any other string, the
    // empty one too, is handled like other text.
    void setText(platform::String* text);
    void SetColor(float red, float green, float blue, float alpha);
    void SetColor(const platform::Color4F& colour);
    // With the display object's own alpha.
    void SetColorWith(float red, float green, float blue);
    // The text's alpha, its colour kept.
    void SetAlpha(float alpha);
    // Alpha 1 or 0; the base's visible flag is not touched.
    void SetVisible(bool visible);
    // The text box in points: the object's rectangle, rotation centre in its
    // middle, the text centred vertically in it.
    void SetDimensions(const platform::Size& size);
    void SetVerticalAlignment(platform::VerticalTextAlignment alignment);
    // The font file name as given, the size in points times the display scale.
    void SetFont(const std::string& font, float size);
    using DNMBasicObject::SetCenter;
    void SetCenter(const platform::Point& centre);
    DNMEngineLabel* getDNMEngineLabel() const { return label_; }

    // The font file of a family name: its spaces removed, ".ttf" appended.
    static std::string FontFileForName(const std::string& fontName);

private:
    DNMEngineLabel* label_;  // owned
    std::string text_ = "Label";
    float rotationX_ = 0;
    float rotationY_ = 0;
};

} // namespace dunmere
