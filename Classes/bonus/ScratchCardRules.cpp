/*
 * Holds a card as a table from cell to place plus a list of picks, and works out the rest from
 * these two on demand. deal permutes the table, the lookups by place search it backwards, and pick
 * grows the list until it has six entries. coloursWon counts the picks per colour and payout adds
 * up the values; the ring test, the value lookup and the jackpot draw depend on no card and are
 * static.
 */
#include "bonus/ScratchCardRules.h"

#include <atomic>
#include <cmath>

#include "bonus/RandomSource.h"
#include "bonus/WinObject.h"
#include "platform/Array.h"
#include "platform/Log.h"

namespace vqr {

namespace {
// Places run left to right, then row by row: place 7 is column 7 % 3 = 1 and row 7 / 3 = 2, so
// (349, 140). An index outside 0 to 11 would read past these tables.
constexpr float kColumnX[] = {273, 349, 425};
constexpr float kRowY[] = {238, 189, 140, 91};
std::atomic<bool> missingValueLogged{false};
}  // namespace

ScratchCardRules::Point ScratchCardRules::placeCentre(int place) {
    return {kColumnX[place % 3], kRowY[place / 3]};
}

ScratchCardRules::ScratchCardRules() {
    for (int cell = 0; cell < kCells; ++cell) placeOfCell_[static_cast<unsigned>(cell)] = cell;
}

void ScratchCardRules::deal(RandomSource& source) {
    // Fisher-Yates over all twelve cells: every order equally likely.
    for (int i = kCells - 1; i > 0; --i) {
        // The bound is i + 1 so that a cell may swap with itself; drawing below i would rule out
        // every order in which a cell keeps its place.
        const int j = source.uniformBelow(i + 1);
        std::swap(placeOfCell_[static_cast<unsigned>(i)], placeOfCell_[static_cast<unsigned>(j)]);
    }
}

int ScratchCardRules::cellAtPlace(int place) const {
    for (int cell = 0; cell < kCells; ++cell)
        if (placeOfCell_[static_cast<unsigned>(cell)] == place) return cell;
    return -1;
}

int ScratchCardRules::colourAtPlace(int place) const {
    const int cell = cellAtPlace(place);
    return cell < 0 ? -1 : colourOfCell(cell);
}

bool ScratchCardRules::ringHit(float x, float y, Point centre, bool largeLayout) {
    const double d = std::hypot(static_cast<double>(x) - centre.x, static_cast<double>(y) - centre.y);
    return largeLayout ? (d > 30 && d < 45) : (d > 10 && d < 20);
}

bool ScratchCardRules::pick(int cell) {
    if (cell < 0 || cell >= kCells || complete()) return false;
    for (int picked : picks_)
        if (picked == cell) return false;
    picks_.push_back(cell);
    return true;
}

std::vector<int> ScratchCardRules::coloursWon() const {
    // Picks are distinct, so a count stops at 3, and six picks complete two colours at most.
    std::array<int, kColours> counts{};
    for (int cell : picks_) ++counts[static_cast<unsigned>(colourOfCell(cell))];
    std::vector<int> won;
    for (int colour = 0; colour < kColours; ++colour)
        if (counts[static_cast<unsigned>(colour)] == 3) won.push_back(colour);
    return won;
}

long long ScratchCardRules::payout(const std::array<int, kColours>& values) const {
    // Summed in 64 bits, as two colours' values together can exceed an int.
    long long total = 0;
    for (int colour : coloursWon()) total += values[static_cast<unsigned>(colour)];
    return total;
}

int ScratchCardRules::valueOfColour(platform::Array* values, int colour) {
    auto* object = values && colour >= 0 && static_cast<std::size_t>(colour) < values->count()
                       ? dynamic_cast<dunmere::WinObject*>(values->objectAtIndex(static_cast<std::size_t>(colour)))
                       : nullptr;
    if (object) return object->value;
    // exchange sets the flag and returns its old state in one step, so just the first missing row
    // is logged.
    if (!missingValueLogged.exchange(true))
        platform::logTag("DNM", "the \"scratchers\" sheet has no row for colour %d; the colour pays 0", colour);
    return 0;
}

std::array<int, ScratchCardRules::kColours> ScratchCardRules::valuesOf(platform::Array* values) {
    std::array<int, kColours> out{};
    for (int colour = 0; colour < kColours; ++colour) out[static_cast<unsigned>(colour)] = valueOfColour(values, colour);
    return out;
}

bool ScratchCardRules::drawJackpot(RandomSource& source, int* drawn) {
    const int n = source.uniformBelow(kJackpotDraws);
    if (drawn) *drawn = n;
    return n == kJackpotNumber;
}

}  // namespace vqr
