#pragma once

#include "platform/Color.h"
#include "platform/LabelTTF.h"

namespace dunmere {

// The engine's TrueType label with a colour of its own, four floats, that
// its own draw puts on every vertex of the text quad, premultiplied by its
// alpha as everything the game draws is: alpha 0.5 shows the text at half
// strength, alpha 0 shows nothing. The blend state current at the draw
// applies. GL thread only.
class DNMEngineLabel : public platform::LabelTTF {
public:
    DNMEngineLabel() = default;

    void setFntColor(const platform::Color4F& colour) { colour_ = colour; }
    virtual platform::Color4F getFntColor() { return colour_; }

    // The text quad with the framework's vertex arrays and the engine's
    // label program.
    void draw() override;

private:
    platform::Color4F colour_{1, 1, 1, 1};
};

} // namespace dunmere
