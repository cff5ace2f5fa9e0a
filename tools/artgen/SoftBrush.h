#pragma once

#include "platform/Image.h"

// The placeholder scratch brush: a soft round stamp whose green channel is 0
// at the centre (it clears the mask there) and rises to 255 at the rim and
// beyond (it leaves the mask alone), with the alpha channel its inverse.
namespace artgen {

// A square brush of `size` pixels; empty for size 0.
platform::Image softRoundBrush(unsigned size);

} // namespace artgen
