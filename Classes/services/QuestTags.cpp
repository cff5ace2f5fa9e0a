/*
 * Generates the definitions of the tag functions from the list in the header, so a new entry there
 * needs no edit here.
 */
#include "services/QuestTags.h"

#include "DNMEngine/core/DNMString.h"

namespace dunmere {

#define VQ_QUEST_TAG_DEFINE(op, text) \
    platform::String* QuestTags::op() { return DNMString::createWithString(text); }
VQ_QUEST_TAGS(VQ_QUEST_TAG_DEFINE)
#undef VQ_QUEST_TAG_DEFINE

} // namespace dunmere
