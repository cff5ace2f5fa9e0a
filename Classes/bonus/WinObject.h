#pragma once

#include "DNMEngine/display/DNMBasicObject.h"

namespace dunmere {

// One cell of the scratch card: its colour type and the coins it is worth,
// both 100 until set. Only the two values are here so far. GL thread.
class WinObject : public DNMBasicObject {
public:
    WinObject() = default;
    ~WinObject() override;

    int type = 100;
    int value = 100;
};

} // namespace dunmere
