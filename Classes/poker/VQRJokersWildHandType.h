#pragma once

namespace ostrelune {

// Hand types of Jokers Wild: each selects a pay-table row and a win sting.
// Types 2 and above pay. WILD_ROYAL_FLUSH is a royal flush that uses the
// joker; ROYAL_FLUSH only a natural one.
class VQRJokersWildHandType {
public:
    static constexpr int NO_HAND() { return 0; }
    static constexpr int HIGH_CARD() { return 1; }
    static constexpr int THREE_OF_A_KIND() { return 2; }
    static constexpr int STRAIGHT() { return 3; }
    static constexpr int FLUSH() { return 4; }
    static constexpr int FULL_HOUSE() { return 5; }
    static constexpr int FOUR_OF_A_KIND() { return 6; }
    static constexpr int STRAIGHT_FLUSH() { return 7; }
    static constexpr int FIVE_OF_A_KIND() { return 8; }
    static constexpr int WILD_ROYAL_FLUSH() { return 9; }
    static constexpr int FOUR_OF_A_KIND_JOKERS() { return 10; }
    static constexpr int ROYAL_FLUSH() { return 11; }
};

} // namespace ostrelune
