#pragma once

#include "platform/String.h"

namespace dunmere {

// The quest ids, each a new autoreleased string.
class Quests : public platform::Object {
public:
    static platform::String* USE_BOOST();       // "q_1"
    static platform::String* INVITE_FRIENDS();  // "q_2"
    static platform::String* SHARE_LOOT();      // "q_3"
};

} // namespace dunmere
