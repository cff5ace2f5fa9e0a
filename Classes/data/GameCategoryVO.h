#pragma once

#include "data/VO.h"

namespace ostrelune {

// A game category: the variant ("jacksorbetter" or "jokerswild") and its room.
class GameCategoryVO : public VO {
public:
    ~GameCategoryVO() override;

    std::string getId() const { return textForKey("id"); }
    std::string getRoomPrefix() const { return textForKey("roomPrefix"); }
    int getAnteAmount() const { return intForKey("anteAmount"); }
    int getXpAwardedPerRound() const { return intForKey("xpAwardedPerRound"); }
};

} // namespace ostrelune
