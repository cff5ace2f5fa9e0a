#pragma once

#include <array>
#include <vector>

namespace platform {
class Array;
}

namespace vqr {

class RandomSource;

// The rules of the daily scratch card, apart from its display: twelve places
// holding three sevens of each of four colours (0 black, 1 blue, 2 green,
// 3 red), the player's first six distinct picks, the colours whose three
// sevens are all picked, the coins they pay and the jackpot draw. The layout
// is dealt once, uniformly over all orders of the twelve cells. Cells are
// numbered in creation order (0-2 black, 3-5 blue, 6-8 green, 9-11 red).
class ScratchCardRules {
public:
    static constexpr int kCells = 12;
    static constexpr int kColours = 4;
    static constexpr int kPicks = 6;
    static constexpr int kJackpotDraws = 10000;
    static constexpr int kJackpotNumber = 13;
    // Percent of the small panel's coating that must be cleared, exclusive.
    static constexpr float kPanelClearedPercent = 25;

    struct Point {
        float x;
        float y;
    };

    // The twelve centres, three per row: x 273, 349, 425; y 238, 189, 140, 91.
    static Point placeCentre(int place);
    // The colour of a cell by creation order.
    static int colourOfCell(int cell) { return cell / 3; }

    // Cells in creation order, each at place n until dealt.
    ScratchCardRules();

    // Deals the cells over the places with a uniform shuffle from the source.
    void deal(RandomSource& source);
    // The place that cell holds.
    int placeOfCell(int cell) const { return placeOfCell_[static_cast<unsigned>(cell)]; }
    // The cell at a place, -1 for no place of the card.
    int cellAtPlace(int place) const;
    // The colour shown at a place, -1 for no place of the card.
    int colourAtPlace(int place) const;

    // The ring test of a touch against a cell's centre: 10 < d < 20 on a phone
    // layout, 30 < d < 45 on a large one, both bounds exclusive.
    static bool ringHit(float x, float y, Point centre, bool largeLayout);

    // Records a pick; false when six are already picked or the cell is.
    bool pick(int cell);
    const std::vector<int>& picks() const { return picks_; }
    bool complete() const { return picks_.size() == static_cast<unsigned>(kPicks); }

    // The colours whose three sevens are all among the picks, each once, in colour order.
    std::vector<int> coloursWon() const;
    // The coins the picks pay: the sum of each won colour's value.
    long long payout(const std::array<int, kColours>& values) const;

    // The value of a colour in the game data's prize objects; 0 when the row
    // is missing (logged once per process).
    static int valueOfColour(platform::Array* values, int colour);
    // The four colours' values.
    static std::array<int, kColours> valuesOf(platform::Array* values);

    // Whether the small panel counts as rubbed: more than 25 percent cleared.
    static bool panelRubbed(float clearedPercent) { return clearedPercent > kPanelClearedPercent; }

    // One jackpot draw: a uniform number 0-9999, won on 13.
    static bool drawJackpot(RandomSource& source, int* drawn = nullptr);

private:
    std::array<int, kCells> placeOfCell_{};
    std::vector<int> picks_;
};

} // namespace vqr
