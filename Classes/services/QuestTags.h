/*
 * Holds one table of quest tags from which the class declarations here and the definitions in the
 * source file are both generated. QuestManager finds counts by the tag text, so changing a text
 * detaches it from counts saved under the former one, while renaming an operation affects only the
 * code that calls it.
 */
#pragma once

#include "platform/String.h"

namespace dunmere {

// The tags that quest objectives count, each a new autoreleased string.
// The list is VQ_QUEST_TAGS(tag): operation and text.
#define VQ_QUEST_TAGS(tag) \
    tag(USE_BOOST, "o_1") \
    tag(INVITE, "o_2") \
    tag(SHARE_LOOT, "o_3") \
    tag(ROUND_PLAYED, "o_4") \
    tag(ROUND_WON, "o_5") \
    tag(ROUND_LOST, "o_6") \
    tag(MONITISE, "o_7") \
    tag(WIN_WITH_ROYAL_FLUSH, "o_8") \
    tag(WIN_WITH_STRAIGHT_FLUSH, "o_9") \
    tag(WIN_WITH_FOUR_OF_A_KIND, "o_10") \
    tag(BUY_FIRST_DRINK_FOR_ANOTHER_PLAYER, "o_11") \
    tag(BUY_FIRST_ROUND_OF_DRINKS_FOR_ALL_OPPONENTS, "o_12") \
    tag(RECEIVED_FIRST_DRINK, "o_13") \
    tag(ACCUMULATE_10_MILLION_COINS, "o_14") \
    tag(FIRST_WIN_WITH_DOUBLE_POST, "o_15") \
    tag(FIRST_WIN_WITH_MILLION_ACE, "o_16") \
    tag(FIRST_WIN_WITH_RANDOM_GOLD, "o_17") \
    tag(FIRST_SIDE_BET_WIN, "o_18") \
    tag(FIRST_PLACE_IN_BRANNIK_WEEK, "o_19") \
    tag(FIRST_PLACE_IN_LEADERBOARD_RANKING, "o_20") \
    tag(WIN_TEN_TIMES_IN_A_ROW, "o_21") \
    tag(WIN_TWENTY_TIMES_IN_A_ROW, "o_22") \
    tag(SENT_GIFT, "o_23") \
    tag(RECEIVED_FIRST_GIFT, "o_24") \
    tag(LEVEL_UP, "o_25") \
    tag(FIRST_WIN_ON_LOW_ANTE, "o_26") \
    tag(FIRST_WIN_ON_MEDLOW_ANTE, "o_27") \
    tag(FIRST_WIN_ON_MED_ANTE, "o_28") \
    tag(FIRST_WIN_ON_MEDHIGH_ANTE, "o_29") \
    tag(FIRST_WIN_ON_HIGH_ANTE, "o_30") \
    tag(FIRST_WIN_ON_HIGHEST_ANTE, "o_31") \
    tag(COMPLETE_PROGRESS_BAR, "o_32") \
    tag(LIKE_GAME, "o_33") \
    tag(WIN_WITH_AUTO_HOLD, "o_34")

// Each table entry becomes one static function: ROUND_WON returns "o_5".
class QuestTags : public platform::Object {
public:
// Ignores the text, which only the definitions need; the macro is undefined again after use to
// keep it out of including files.
#define VQ_QUEST_TAG_DECLARE(op, text) static platform::String* op();
    VQ_QUEST_TAGS(VQ_QUEST_TAG_DECLARE)
#undef VQ_QUEST_TAG_DECLARE
};

} // namespace dunmere
