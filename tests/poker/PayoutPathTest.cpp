// The payout road end to end on the packaged game data: a hand of every
// paying type, dealt and drawn through the round manager, pays at each bet
// column exactly the cell of the packaged pay table, which this test reads
// from the package on its own; the bet is the lowest row's cell; a losing
// hand pays nothing.
#include "poker/LocalGamePlayManager.h"
#include "poker/PayTable.h"
#include "poker/SPHand.h"

#include "DNMEngine/Utils/Shader/DNMShaderCache.h"
#include "data/AbstractGameDataManager.h"
#include "data/GameCategoryVO.h"
#include "data/OstreGameData.h"
#include "screens/GameVariables.h"

#include "DisplayFixtures.h"
#include "TestGl.h"

#include "platform/Array.h"
#include "platform/FileUtils.h"
#include "platform/Object.h"

#include <json/json.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using ostrelune::LocalGamePlayManager;

namespace {

// The packaged sheet's cell for a hand name, an ante and a column key.
int sheetCell(const char* sheet, int ante, const std::string& name, const char* column) {
    std::string text;
    EXPECT_TRUE(platform::FileUtils::getFileData("GameData.json", text));
    Json::Value doc;
    EXPECT_TRUE(Json::Reader().parse(text, doc));
    for (const Json::Value& row : doc["content"][sheet])
        if (row["anteAmount"].asInt() == ante && row["name"].asString() == name) return row[column].asInt();
    ADD_FAILURE() << "no row " << name << " in " << sheet;
    return -1;
}

struct Hand {
    const char* name;  // the row's name in the sheet
    int type;
    int cards[5];
};

struct Variant {
    const char* id;
    const char* sheet;
    int ante;
    std::vector<Hand> hands;  // every paying type that can be dealt
    int losing[5];
};

const char* const kColumns[] = {"one", "two", "three", "four", "five"};

const Variant kVariants[] = {
    {"jacksorbetter", "payTableJacksOrBetter", 500,
     {{"Jacks or Better", 2, {9, 22, 0, 14, 29}},
      {"Two Pair", 3, {9, 22, 0, 13, 29}},
      {"Three of a Kind", 4, {9, 22, 35, 0, 14}},
      {"Straight", 5, {0, 14, 28, 42, 4}},
      {"Flush", 6, {0, 2, 4, 6, 9}},
      {"Full House", 7, {9, 22, 35, 0, 13}},
      {"Four of a Kind", 8, {9, 22, 35, 48, 0}},
      {"Straight Flush", 9, {13, 14, 15, 16, 17}},
      {"Royal Flush", 10, {47, 48, 49, 50, 51}}},
     {0, 14, 28, 42, 10}},
    // Four jokers cannot be dealt from a deck of one joker.
    {"jokerswild", "payTableJokersWild", 1000,
     {{"Three of a Kind", 2, {9, 22, 35, 0, 14}},
      {"Straight", 3, {0, 14, 28, 42, 4}},
      {"Flush", 4, {0, 2, 4, 6, 9}},
      {"Full House", 5, {9, 22, 35, 0, 13}},
      {"Four of a Kind", 6, {9, 22, 35, 48, 0}},
      {"Straight Flush", 7, {13, 14, 15, 16, 17}},
      {"Five of a Kind", 8, {9, 22, 35, 48, 52}},
      {"Wild Royal Flush", 9, {47, 48, 49, 50, 52}},
      {"Royal Flush", 11, {47, 48, 49, 50, 51}}},
     {9, 22, 0, 14, 29}},
};

struct PayoutPath : ::testing::Test {
    static vqtest::GlContext* gl;
    static void SetUpTestSuite() {
        gl = new vqtest::GlContext(64, 64);
        vqtest::useSurface(64, 64);
    }
    static void TearDownTestSuite() {
        dunmere::DNMShaderCache::purgeSharedShaderCache();
        delete gl;
    }
    platform::ScopedAutoreleasePool pool;
};
vqtest::GlContext* PayoutPath::gl = nullptr;

} // namespace

TEST_F(PayoutPath, EveryPayingHandPaysThePackagedCellAtEveryBet) {
    vqtest::resetEngine(true);
    ostrelune::AbstractGameDataManager manager;
    ostrelune::OstreGameData* data = ostrelune::OstreGameData::getInstance();
    data->gameDataReadComplete(manager.getGameData());
    for (const Variant& v : kVariants) {
        platform::Array* categories = data->getGameCategory();
        ostrelune::GameCategoryVO* category = nullptr;
        for (platform::Object* o : *categories) {
            auto* c = static_cast<ostrelune::GameCategoryVO*>(o);
            if (c->getId() == v.id) category = c;
        }
        ASSERT_NE(category, nullptr) << v.id;
        vqr::GameVariables::getInstance()->setSelectedTournament(category);
        LocalGamePlayManager* round = LocalGamePlayManager::getInstance();
        round->setSelectedCategory(category);

        auto* table = new vqr::PayTable();
        table->LoadPayTableWith(std::string(v.id) == "jokerswild" ? data->getPayTableOfJokersWild(v.ante)
                                                                  : data->getPayTableOfJacksOrBetter(v.ante));
        auto typeOf = [&](const int cards[5]) {
            round->resetRound();
            round->doDealWithCards(cards[0], cards[1], cards[2], cards[3], cards[4]);
            round->doDrawWithHolds(true, true, true, true, true);
            return round->getCurrentHand()->handType;
        };
        for (int column = 0; column < 5; ++column) {
            table->SetSellectedPayTable(column);
            const std::string lowest = v.hands.front().name;
            EXPECT_EQ(table->GetWinHandCoins(2), sheetCell(v.sheet, v.ante, lowest, kColumns[column]))
                << v.id << ": the bet at column " << column;
            for (const Hand& h : v.hands) {
                const int type = typeOf(h.cards);
                EXPECT_EQ(type, h.type) << v.id << " " << h.name;
                EXPECT_EQ(table->GetWinHandCoins(type), sheetCell(v.sheet, v.ante, h.name, kColumns[column]))
                    << v.id << " " << h.name << " at column " << column;
            }
            EXPECT_EQ(table->GetWinHandCoins(typeOf(v.losing)), 0) << v.id << ": a losing hand";
        }
        table->release();
    }
}
