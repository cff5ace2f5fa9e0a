#pragma once

#include "DNMEngine/display/DNMBasicObject.h"

namespace platform {
class Array;
}

namespace ostrelune {
class PayTableCell;
}

namespace vqr {

// The pay table on the gameplay screen: a row of labels per paying hand over
// the sheet "VqrTableAssets", the selected bet column (the widget's own
// frame, 0-4, drawn as the column highlight), the payout of a hand type at
// that column, and the lit row of a winning hand. Rows come highest hand
// first; cells are kept lowest hand first, so cell t - 2 is hand type t. A
// hand type without a row or cell pays 0 and lights nothing. GL thread only.
class PayTable : public dunmere::DNMBasicObject {
public:
    PayTable();
    ~PayTable() override;

    // Every cell, then the column highlight on top.
    void Draw() override;

    virtual platform::Array* getPayTableVOArray() const { return payTableVOArray_; }
    virtual void setPayTableVOArray(platform::Array* rows);

    // Keeps the rows and lays out one cell per row, all dark.
    void LoadPayTableWith(platform::Array* rows);
    void AddCell(platform::Object* row, float x, float y);
    // The bet column, 0 to 4.
    void SetSellectedPayTable(int column);
    // The payout of the hand type at the selected column; 0 for types below
    // 2, for a type without a row and for a column outside 0-4.
    int GetWinHandCoins(int handType);
    // The same at the given column, whichever is selected.
    int GetWinHandCoinsAt(int handType, int column);
    // Lights the row of a paying hand type.
    void SetHand(int handType);
    void ResetHand();

    platform::Array* getPayTableCells() const { return payTableCells_; }

private:
    void reportMissingRow(int handType);

    platform::Array* payTableVOArray_ = nullptr;
    platform::Array* payTableCells_;
    dunmere::DNMTexture2D* payTableTexture_ = nullptr;
    bool missingRowReported_ = false;
};

} // namespace vqr
