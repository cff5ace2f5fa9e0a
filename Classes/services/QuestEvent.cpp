/*
 * Supplies the names QuestManager posts under; observers must register with the same text to be
 * notified.
 */
#include "services/QuestEvent.h"

#include "DNMEngine/core/DNMString.h"

namespace dunmere {

platform::String* QuestEvent::QUEST_COMPLETE() { return DNMString::createWithString("questComplete"); }
platform::String* QuestEvent::QUEST_UPDATE() { return DNMString::createWithString("questUpdate"); }

} // namespace dunmere
