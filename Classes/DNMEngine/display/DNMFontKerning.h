#pragma once

#include "platform/Object.h"

#include <cstdint>

namespace dunmere {

// A kerning pair of a bitmap font: the two character codes and the amount,
// in points. Kept with the font; the layout does not apply it.
class DNMFontKerning : public platform::Object {
public:
    std::int32_t first = 0;
    std::int32_t second = 0;
    float amount = 0;
};

} // namespace dunmere
