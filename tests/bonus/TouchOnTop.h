#pragma once

// Touches as the player makes them: a finger down and up on an object of the
// top screen, through the screen manager (which hands them to the top screen
// only). The surface is 960 x 640, twice the 480 x 320 design.

#include "DNMEngine/display/DNMBasicObject.h"
#include "DNMEngine/display/DNMGameScreen.h"
#include "DNMEngine/display/DNMScreenManager.h"
#include "DNMEngine/display/EngineUtils.h"

#include <utility>

namespace vqtest {

// A design point inside the object, as the screen's touch handlers take it;
// false when there is none.
inline bool pointIn(dunmere::DNMGameScreen* s, dunmere::DNMBasicObject* o, std::pair<int, int>* point) {
    for (int y = 0; y < 320; y += 2)
        for (int x = 0; x < 480; x += 2)
            if (o->ContainsPoint(int(s->ScreenToWorldX(float(x))), int(s->ScreenToWorldY(float(y))))) {
                *point = {x, y};
                return true;
            }
    return false;
}

// Taps the object of the top screen; false when it has no point there.
inline bool touchOnTop(dunmere::DNMBasicObject* o) {
    dunmere::DNMScreenManager* screens = dunmere::EngineUtils::GetInstance()->getScreenManager();
    dunmere::DNMGameScreen* top = screens->getTopScreen();
    std::pair<int, int> p;
    if (!top || !pointIn(top, o, &p)) return false;
    screens->HandleTouchAtX(p.first * 2, p.second * 2);
    screens->HandleTouchEndAtX(p.first * 2, p.second * 2);
    return true;
}

} // namespace vqtest
