#pragma once

namespace ostrelune {

// Hand types of Jacks or Better: each selects a pay-table row and a win sting.
// Types 2 and above pay.
class VQRJackOrBetterHandType {
public:
    static constexpr int NO_HAND() { return 0; }
    static constexpr int HIGH_CARD() { return 1; }
    static constexpr int JACKS_OR_BETTER() { return 2; }
    static constexpr int TWO_PAIR() { return 3; }
    static constexpr int THREE_OF_A_KIND() { return 4; }
    static constexpr int STRAIGHT() { return 5; }
    static constexpr int FLUSH() { return 6; }
    static constexpr int FULL_HOUSE() { return 7; }
    static constexpr int FOUR_OF_A_KIND() { return 8; }
    static constexpr int STRAIGHT_FLUSH() { return 9; }
    static constexpr int ROYAL_FLUSH() { return 10; }
};

} // namespace ostrelune
