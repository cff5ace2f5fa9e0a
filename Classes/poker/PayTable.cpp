/*
 * Shows the payout rows of the chosen game, answers what a hand type pays and lights its row.
 * LoadPayTableWith must run first: it keeps the rows, which the payout lookup reads, and builds
 * the cells, which drawing and lighting use. The two lists run in opposite directions, so each
 * lookup has its own index formula. The widget's current frame is the only record of the selected
 * bet column, so changing the frame by other means also changes what GetWinHandCoins returns.
 */
#include "poker/PayTable.h"

#include "DNMEngine/display/DNMSpriteFrameCache.h"
#include "DNMEngine/display/DNMTextureCache.h"
#include "data/GameCategoryVO.h"
#include "data/PayTableVO.h"
#include "poker/PayTableCell.h"
#include "screens/GameVariables.h"

#include "platform/Array.h"
#include "platform/Log.h"
#include "platform/String.h"

namespace vqr {

namespace {

const char* const kSheet = "VqrTableAssets";

platform::String* name(const char* text) { return platform::String::create(text); }

} // namespace

PayTable::PayTable() : payTableCells_(new platform::Array()) {
    payTableTexture_ = dunmere::DNMTextureCache::LoadTexture(kSheet);
    dunmere::DNMSpriteFrameCache::GetInstance()->LoadSpriteFramesFromFile(name(kSheet));
}

PayTable::~PayTable() {
    dunmere::DNMTextureCache::UnloadTexture(kSheet);
    payTableCells_->removeAllObjects();
    payTableCells_->release();
    platform::safeRelease(payTableVOArray_);
}

void PayTable::setPayTableVOArray(platform::Array* rows) { platform::assignRetained(payTableVOArray_, rows); }

void PayTable::LoadPayTableWith(platform::Array* rows) {
    setPayTableVOArray(rows);
    SetTexture(payTableTexture_);
    PlayAnimationWithName(name("VQRCell/Selection"), 0);
    float spacing = 13, firstY = 195;
    std::size_t expected = 9;
    ostrelune::GameCategoryVO* category = GameVariables::getInstance()->getSelectedTournament();
    if (category && category->getId() == "jokerswild") {
        spacing = 11;
        firstY = 198;
        expected = 10;
    }
    payTableCells_->removeAllObjects();
    const std::size_t count = rows ? rows->count() : 0;
    if (count != expected)
        platform::log("PayTable: %zu rows where the game has %zu paying hands", count, expected);
    // Walks the rows from last to first, so cell 0 is the lowest hand, type 2. In Jacks or Better
    // nine cells sit at y 195, 208 and on to 299; in Jokers Wild ten fit between 198 and 297.
    for (std::size_t k = 0; k < count; ++k)
        AddCell(rows->objectAtIndex(count - 1 - k), 28, firstY + static_cast<float>(k) * spacing);
    ResetHand();
}

void PayTable::AddCell(platform::Object* row, float x, float y) {
    auto* cell = new ostrelune::PayTableCell();
    cell->SetTexture(payTableTexture_);
    cell->LoadFrameWithName(name("VQRCell/Glow"));
    // The position must be set before ArrangeWith, which places the labels from the cell's own
    // coordinates.
    cell->SetPosition(x, y);
    payTableCells_->addObject(cell);
    cell->release();
    cell->ArrangeWith(dynamic_cast<ostrelune::PayTableVO*>(row));
}

void PayTable::SetSellectedPayTable(int column) {
    PlayAnimationWithName(name("VQRCell/Selection"), 0);
    SetFrame(column);
}

void PayTable::reportMissingRow(int handType) {
    // The flag is not cleared by a new load, so each pay table logs its first miss and no later
    // one.
    if (missingRowReported_) return;
    missingRowReported_ = true;
    platform::log("PayTable: no row for hand type %d; it pays nothing", handType);
}

int PayTable::GetWinHandCoins(int handType) { return GetWinHandCoinsAt(handType, GetFrame()); }

int PayTable::GetWinHandCoinsAt(int handType, int column) {
    if (handType <= 1) return 0;
    const long count = payTableVOArray_ ? static_cast<long>(payTableVOArray_->count()) : 0;
    // Rows run from the highest hand down: with nine rows, type 2 gives index 8, the last row, and
    // type 10 gives index 0. Type 11 gives -1, which is why the arithmetic is signed.
    const long index = count - handType + 1;
    if (index < 0 || index >= count) {
        reportMissingRow(handType);
        return 0;
    }
    auto* row = dynamic_cast<ostrelune::PayTableVO*>(payTableVOArray_->objectAtIndex(static_cast<std::size_t>(index)));
    if (!row) return 0;
    switch (column) {
    case 0: return row->getOne();
    case 1: return row->getTwo();
    case 2: return row->getThree();
    case 3: return row->getFour();
    case 4: return row->getFive();
    default: return 0;
    }
}

void PayTable::SetHand(int handType) {
    if (handType <= 1) return;
    const std::size_t index = static_cast<std::size_t>(handType - 2);
    if (index >= payTableCells_->count()) {
        reportMissingRow(handType);
        return;
    }
    static_cast<ostrelune::PayTableCell*>(payTableCells_->objectAtIndex(index))->setActive(true);
}

void PayTable::ResetHand() {
    for (platform::Object* cell : *payTableCells_) static_cast<ostrelune::PayTableCell*>(cell)->setActive(false);
}

void PayTable::Draw() {
    for (platform::Object* cell : *payTableCells_) static_cast<ostrelune::PayTableCell*>(cell)->Draw();
    dunmere::DNMBasicObject::Draw();
}

} // namespace vqr
