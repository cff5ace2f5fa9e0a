#pragma once

#include "screens/VQRBasicObject.h"

namespace dunmere {

// One cell of the scratch card (or one of its prize objects), a game display
// object: its colour type (0 black, 1 blue, 2 green, 3 red) and the coins
// three sevens of that colour pay, both 100 until set. The game data hands
// the prize values over in these too. GL thread.
class WinObject : public vqr::VQRBasicObject {
public:
    WinObject() = default;
    ~WinObject() override;

    int type = 100;
    int value = 100;
};

} // namespace dunmere
