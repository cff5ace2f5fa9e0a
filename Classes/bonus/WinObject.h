#pragma once

#include "screens/VQRBasicObject.h"

namespace dunmere {

// One cell of the scratch card, a game display object: its colour type and
// the coins it is worth, both 100 until set. Only the two values are here so
// far. GL thread.
class WinObject : public vqr::VQRBasicObject {
public:
    WinObject() = default;
    ~WinObject() override;

    int type = 100;
    int value = 100;
};

} // namespace dunmere
