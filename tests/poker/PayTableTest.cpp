// The pay table: the payout of each hand type at each bet column, the layout
// of its rows, their labels, the lit row's blink, and what a player sees.
#include "poker/PayTable.h"
#include "poker/PayTableCell.h"

#include "DNMEngine/Utils/Shader/DNMShaderCache.h"
#include "DNMEngine/core/DNMString.h"
#include "DNMEngine/display/DNMTTFLabel.h"
#include "data/GameCategoryVO.h"
#include "data/PayTableVO.h"
#include "screens/GameVariables.h"

#include "DisplayFixtures.h"
#include "TestGl.h"

#include <cstdlib>

#include "platform/Array.h"
#include "platform/Object.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using ostrelune::PayTableCell;
using vqr::PayTable;
using vqtest::Rgba;

namespace {

constexpr int kW = 960, kH = 640;

// Rows highest hand first; row r pays (r + 1) * 10 + column at each column,
// and the top row 4000 at the fifth.
platform::Array* rows(const std::vector<std::string>& names) {
    auto* out = platform::Array::create();
    for (std::size_t r = 0; r < names.size(); ++r) {
        auto* row = new ostrelune::PayTableVO();  // autoreleased
        const int base = static_cast<int>(names.size() - r) * 10;
        std::string json = "{\"name\":\"" + names[r] + "\",\"one\":\"" + std::to_string(base) + "\",\"two\":\"" +
                           std::to_string(base + 1) + "\",\"three\":\"" + std::to_string(base + 2) +
                           "\",\"four\":\"" + std::to_string(base + 3) + "\",\"five\":\"" +
                           (r == 0 ? std::string("4000") : std::to_string(base + 4)) + "\"}";
        row->fromObj(dunmere::DNMString::createWithString(json));
        out->addObject(row);
    }
    return out;
}

const std::vector<std::string> kJacks = {"Royal Flush", "Straight Flush", "Four of a Kind", "Full House", "Flush",
                                         "Straight", "Three of a Kind", "Two Pair", "Jacks or Better"};
const std::vector<std::string> kJokers = {"Royal Flush", "Four Jokers", "Wild Royal Flush", "Five of a Kind",
                                          "Straight Flush", "Four of a Kind", "Full House", "Flush", "Straight",
                                          "Three of a Kind"};

void selectGame(const char* id) {
    ostrelune::GameCategoryVO* category = nullptr;
    if (id) {
        category = new ostrelune::GameCategoryVO();  // autoreleased
        category->fromObj(dunmere::DNMString::createWithString(std::string("{\"id\":\"") + id + "\"}"));
    }
    vqr::GameVariables::getInstance()->setSelectedTournament(category);
}

PayTableCell* cell(PayTable& t, std::size_t i) {
    return static_cast<PayTableCell*>(t.getPayTableCells()->objectAtIndex(i));
}

struct PayTableTest : ::testing::Test {
    static vqtest::GlContext* gl;
    static void SetUpTestSuite() {
        gl = new vqtest::GlContext(kW, kH);
        vqtest::useSurface(kW, kH);
    }
    static void TearDownTestSuite() {
        dunmere::DNMShaderCache::purgeSharedShaderCache();
        delete gl;
    }
    void SetUp() override {
        vqtest::resetEngine(true);
        selectGame("jacksorbetter");
    }
    void TearDown() override { EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)); }
    platform::ScopedAutoreleasePool pool;
};
vqtest::GlContext* PayTableTest::gl = nullptr;

} // namespace

TEST_F(PayTableTest, PaysEachHandTypeAtTheSelectedColumn) {
    auto* table = new PayTable();
    table->LoadPayTableWith(rows(kJacks));
    struct Case { int column, type, coins; };
    const Case cases[] = {
        {0, 10, 90}, {0, 2, 10}, {0, 7, 60}, {2, 5, 42}, {4, 2, 14}, {4, 10, 4000},
        {0, 1, 0}, {0, 0, 0}, {4, -3, 0},
        {0, 11, 0},  // Jacks or Better has no eleventh type: no row, nothing read past the rows
    };
    for (const Case& c : cases) {
        table->SetSellectedPayTable(c.column);
        EXPECT_EQ(table->GetWinHandCoins(c.type), c.coins) << "column " << c.column << " type " << c.type;
    }
    table->release();
}

TEST_F(PayTableTest, RowsAreLaidOutLowestHandFirstForEachVariant) {
    struct Case { const char* game; const std::vector<std::string>* names; float firstY, spacing; };
    const Case cases[] = {{"jacksorbetter", &kJacks, 195, 13}, {"jokerswild", &kJokers, 198, 11}, {nullptr, &kJacks, 195, 13}};
    for (const Case& c : cases) {
        selectGame(c.game);
        auto* table = new PayTable();
        table->LoadPayTableWith(rows(*c.names));
        ASSERT_EQ(table->getPayTableCells()->count(), c.names->size());
        for (std::size_t k = 0; k < c.names->size(); ++k) {
            EXPECT_FLOAT_EQ(cell(*table, k)->GetX(), 28) << k;
            EXPECT_FLOAT_EQ(cell(*table, k)->GetY(), c.firstY + static_cast<float>(k) * c.spacing) << k;
            EXPECT_FALSE(cell(*table, k)->getActive());
            EXPECT_FALSE(cell(*table, k)->IsVisible());
        }
        // Cell 0 is the lowest paying hand, the last one the royal flush.
        EXPECT_EQ(cell(*table, 0)->getNameLabel()->getText(), dunmere::DNMString::toUpper(c.names->back()));
        EXPECT_EQ(cell(*table, c.names->size() - 1)->getNameLabel()->getText(), "ROYAL FLUSH");
        EXPECT_EQ(cell(*table, c.names->size() - 1)->getPayoutLabel(4)->getText(), "4,000");
        table->release();
    }
}

TEST_F(PayTableTest, ARowCountThatIsNotTheVariantsIsLogged) {
    for (const auto& c : {std::make_pair("jacksorbetter", kJokers), std::make_pair("jokerswild", kJacks)}) {
        selectGame(c.first);
        auto* table = new PayTable();
        testing::internal::CaptureStderr();
        table->LoadPayTableWith(rows(c.second));
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find("paying hands"), std::string::npos) << c.first;
        // The shorter table pays nothing for the type it lacks, and says so once.
        testing::internal::CaptureStderr();
        table->GetWinHandCoins(11);
        table->GetWinHandCoins(11);
        table->SetHand(11);
        const std::string missing = testing::internal::GetCapturedStderr();
        if (c.second.size() == 9) {
            EXPECT_EQ(table->GetWinHandCoins(11), 0);
            EXPECT_EQ(missing.find("no row"), missing.rfind("no row")) << missing;
            EXPECT_NE(missing.find("no row"), std::string::npos) << missing;
        }
        table->release();
    }
}

TEST_F(PayTableTest, AHandLightsItsOwnRow) {
    auto* table = new PayTable();
    table->LoadPayTableWith(rows(kJacks));
    table->SetHand(1);
    table->SetHand(0);
    for (std::size_t k = 0; k < 9; ++k) EXPECT_FALSE(cell(*table, k)->getActive()) << k;
    table->SetHand(7);  // full house
    for (std::size_t k = 0; k < 9; ++k) EXPECT_EQ(cell(*table, k)->getActive(), k == 5) << k;
    EXPECT_EQ(cell(*table, 5)->getNameLabel()->getText(), "FULL HOUSE");
    table->ResetHand();
    EXPECT_FALSE(cell(*table, 5)->getActive());
    table->release();
}

TEST_F(PayTableTest, ALitRowBlinksFiveCyclesThenGoesDark) {
    auto* table = new PayTable();
    table->LoadPayTableWith(rows(kJacks));
    PayTableCell* c = cell(*table, 0);
    c->setActive(true);
    int draws = 0;
    while (c->getActive() && draws < 1000) {
        c->Draw();
        ++draws;
    }
    EXPECT_EQ(draws, 127);
    EXPECT_FALSE(c->IsVisible());
    // Lit again, it goes on from its angle: its first cycle is one draw
    // shorter (the first cycle of a new cell wraps at its 26th draw).
    EXPECT_FLOAT_EQ(c->getBlinkAngle(), 15);
    c->setActive(true);
    EXPECT_EQ(c->getBlinkCount(), 5);
    int toWrap = 0;
    while (c->getBlinkCount() == 5 && toWrap < 100) {
        c->Draw();
        ++toWrap;
    }
    EXPECT_EQ(toWrap, 25);
    EXPECT_NEAR(c->GetAlpha(), 15 * 3.14f / 180, 1e-5);
    table->release();
}

TEST_F(PayTableTest, PlayersSeeTheLitRowAndTheColumnHighlight) {
    auto* table = new PayTable();
    table->LoadPayTableWith(rows(kJacks));
    const Rgba columns[] = {{0x20, 0x60, 0xe0, 255}, {0x20, 0xa0, 0xe0, 255}, {0x20, 0xe0, 0xa0, 255},
                            {0xa0, 0xe0, 0x20, 255}, {0xe0, 0xa0, 0x20, 255}};
    const Rgba black{0, 0, 0, 255};
    // Between the name and the first payout of the lowest row, at (138, 201).
    const int gx = 138 * 2, gy = 201 * 2;
    // The highlight is the widget's frame, drawn at its place (0, 0): over
    // column c at x 148 + 63c to 198 + 63c, translucent (alpha 0x60).
    auto columnPixel = [&](int c) { return gl->pixel((150 + 63 * c) * 2, 188 * 2); };  // left of its payouts
    auto over = [](const Rgba& got, const Rgba& colour) {
        auto near = [](int got, int want) { return std::abs(got - want * 0x60 / 255) <= 2; };
        return near(got.r, colour.r) && near(got.g, colour.g) && near(got.b, colour.b);
    };
    for (int column = 0; column < 5; ++column) {
        table->SetSellectedPayTable(column);
        gl->clear(black);
        table->Draw();
        for (int c = 0; c < 5; ++c) {
            const Rgba got = columnPixel(c);
            if (c == column) EXPECT_TRUE(over(got, columns[column])) << "column " << column << ": " << got;
            else EXPECT_TRUE(over(got, black)) << "column " << c << " while " << column << " is chosen: " << got;
        }
        EXPECT_EQ(gl->pixel(gx, gy), black) << "no row lit";
    }
    table->SetHand(2);
    bool sawFull = false;
    for (int draw = 0; draw < 24; ++draw) {
        gl->clear(black);
        table->Draw();
        const Rgba glow = gl->pixel(gx, gy);
        EXPECT_GT(glow.r, glow.g) << "draw " << draw;
        // The blink's alpha passes 1 at draw 4 and runs to 6.5: drawn at most opaque.
        EXPECT_LE(glow.r, 0xc0 + 1) << "draw " << draw;
        if (glow.r >= 0xc0 - 1) sawFull = true;
    }
    EXPECT_TRUE(sawFull);
    // The rows above stay dark.
    EXPECT_EQ(gl->pixel(gx, (201 + 13) * 2), black);
    table->release();
}
