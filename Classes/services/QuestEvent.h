#pragma once

#include "platform/String.h"

namespace dunmere {

// The quest module's notification names, each a new autoreleased string.
class QuestEvent : public platform::Object {
public:
    static platform::String* QUEST_COMPLETE();  // "questComplete"
    static platform::String* QUEST_UPDATE();    // "questUpdate"
};

} // namespace dunmere
