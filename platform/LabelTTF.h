#pragma once

#include "platform/Color.h"
#include "platform/Geometry.h"
#include "platform/Node.h"

#include <GLES2/gl2.h>

#include <string>

namespace platform {

class Texture2D;

enum class TextAlignment { Left, Center, Right };
enum class VerticalTextAlignment { Top, Center, Bottom };

// One vertex of a textured quad as the engine keeps it: position, colour,
// texture coordinates; 24 bytes.
struct V3F_C4B_T2F {
    GLfloat x, y, z;
    Color4B colour;
    GLfloat u, v;
};
// The four corners in strip order: bottom left, bottom right, top left, top right.
struct V3F_C4B_T2F_Quad {
    V3F_C4B_T2F corners[4];
};

// The engine's TrueType label: text rendered with FreeType into a texture of
// its own (white ink, premultiplied alpha) and drawn as one quad. Sizes are
// in pixels. With dimensions (0, 0) the texture fits the text; otherwise it
// has the dimensions, lines break at spaces (or inside a word too long for a
// line) to fit the width, each line is aligned horizontally and the block of
// lines vertically, and ink outside the box is cut. The text is rendered
// again only when the text, font, size, dimensions or an alignment changed,
// at the next use of the texture, and rebuilt after the GL context was
// recreated. A font that cannot be read is logged once and the default
// packaged font (setting "defaultFont") is used. GL thread only.
class LabelTTF : public Node {
public:
    static constexpr const char* kDefaultFontSetting = "defaultFont";
    static constexpr const char* kDefaultFont = "AachenBT.ttf";

    LabelTTF();
    ~LabelTTF() override;

    // The font is a package name or an absolute path.
    bool initWithString(const std::string& text, const std::string& fontName, float fontSize,
                        const Size& dimensions, TextAlignment hAlignment, VerticalTextAlignment vAlignment);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setFontName(const std::string& fontName);
    const std::string& getFontName() const { return fontName_; }
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }
    void setDimensions(const Size& dimensions);
    const Size& getDimensions() const { return dimensions_; }
    void setHorizontalAlignment(TextAlignment alignment);
    TextAlignment getHorizontalAlignment() const { return hAlignment_; }
    void setVerticalAlignment(VerticalTextAlignment alignment);
    VerticalTextAlignment getVerticalAlignment() const { return vAlignment_; }
    // The tint of the quad's vertices.
    void setColor(const Color3B& colour);
    const Color3B& getColor() const { return colour_; }

    // The node's place in its parent: the anchor point (fractions of the
    // content size, (0.5, 0.5) by default) lands on the position.
    void setPosition(const Point& position) { position_ = position; }
    const Point& getPosition() const { return position_; }
    void setAnchorPoint(const Point& anchor) { anchor_ = anchor; }
    const Point& getAnchorPoint() const { return anchor_; }
    // Translates the current model-view matrix by the node's place (the
    // content brought up to date first).
    void transform();

    // The rendered text, brought up to date first. The texture has no GL
    // name while the label shows nothing (empty text without dimensions).
    Texture2D* getTexture();
    // The texture's size in pixels, brought up to date first.
    Size getContentSize();
    // The quad around the content, brought up to date first.
    const V3F_C4B_T2F_Quad& getQuad();
    // Whether the label has anything to draw, brought up to date first.
    bool hasInk();
    // How many times the text was rendered (tests and benchmarks).
    unsigned getRenderCount() const { return renders_; }

    // Draws the quad with the node's program (position, texture, colour).
    void draw() override;

protected:
    // The node's program, the engine's textured program with per-vertex
    // colour unless another was set.
    GLProgram* labelProgram();

private:
    void markDirty() { dirty_ = true; }
    // Sets a property that shapes the text; a new value renders again.
    template <typename T> void change(T& field, const T& value) {
        if (field == value) return;
        field = value;
        markDirty();
    }
    void update();
    void render();
    void reload();

    std::string text_;
    std::string fontName_;
    float fontSize_ = 12;
    Size dimensions_;
    TextAlignment hAlignment_ = TextAlignment::Left;
    VerticalTextAlignment vAlignment_ = VerticalTextAlignment::Top;
    Color3B colour_;
    Point position_;
    Point anchor_{0.5f, 0.5f};
    Texture2D* texture_;  // owned
    Size content_;
    V3F_C4B_T2F_Quad quad_{};
    bool dirty_ = true;
    bool ink_ = false;
    unsigned renders_ = 0;
    int reloadKey_ = 0;
};

} // namespace platform
