/*
 * Names three quests by id; the text is what QuestManager::isQuestcompleted compares, so it must
 * match the quest data.
 */
#include "services/Quests.h"

#include "DNMEngine/core/DNMString.h"

namespace dunmere {

platform::String* Quests::USE_BOOST() { return DNMString::createWithString("q_1"); }
platform::String* Quests::INVITE_FRIENDS() { return DNMString::createWithString("q_2"); }
platform::String* Quests::SHARE_LOOT() { return DNMString::createWithString("q_3"); }

} // namespace dunmere
