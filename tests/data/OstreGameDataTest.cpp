/*
 * Checks how the store turns the sheets under a document's "content" key into typed rows, lists
 * and looked-up values. The store is a singleton, so a test first loads its own document, through
 * storeWith or gameDataReadComplete, and only then calls the readers. Most readers work from the
 * current document on every call, but the segmentation table is built at its first lookup and then
 * kept, so tests that touch it clear it again. Scratch rows also write to the shared globals,
 * which is why those are seeded with marker values.
 */
#include "data/AbstractGameDataManager.h"
#include "data/CoinPackageVO.h"
#include "data/GameCategoryVO.h"
#include "data/OstreGameData.h"
#include "data/PayTableVO.h"
#include "data/UserSegmentationVO.h"

#include "DNMEngine/core/DNMJSONParser.h"
#include "bonus/WinObject.h"
#include "screens/GlobalsUtils.h"
#include "services/CrossPromoGame.h"
#include "services/Quest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using ostrelune::OstreGameData;

namespace {

// Both a parse failure and a document whose top level is no object end in null here. The EXPECT
// reports this with the text but does not stop the test, so the caller goes on with the null.
platform::Dictionary* document(const std::string& json) {
    auto* d = dynamic_cast<platform::Dictionary*>(dunmere::DNMJSONParser::ParseData(json));
    EXPECT_NE(d, nullptr) << json;
    return d;
}

// The store with the given document as its game data and its segmentation
// table forgotten.
OstreGameData* storeWith(const std::string& json) {
    OstreGameData* store = OstreGameData::getInstance();
    store->gameDataReadComplete(document(json));
    // Without this a segmentation lookup would be answered from a table built for an earlier
    // document, since loading a new one does not drop it.
    store->setUserSegmentation(nullptr);
    return store;
}

// Keeps the order of the rows, so comparisons check order as well as content. The cast is
// unchecked: the array must hold nothing but PayTableVO objects.
std::vector<std::string> names(platform::Array* rows) {
    std::vector<std::string> out;
    for (platform::Object* o : *rows) out.push_back(static_cast<ostrelune::PayTableVO*>(o)->getName());
    return out;
}

// Takes the getter as a pointer to member, so one helper can read any int column; passing getOne
// gives the one-coin column from the top row down.
std::vector<int> column(platform::Array* rows, int (ostrelune::PayTableVO::*get)() const) {
    std::vector<int> out;
    for (platform::Object* o : *rows) out.push_back((static_cast<ostrelune::PayTableVO*>(o)->*get)());
    return out;
}

// The pool lives as long as the test, so autoreleased arrays and rows can be read until its end
// without being released by hand.
class GameData : public ::testing::Test {
protected:
    platform::ScopedAutoreleasePool pool_;
};

// The packaged document, as the store loads it at start-up.
platform::Dictionary* packaged() {
    // Loaded once per process and never deleted, so the document stays valid however often the
    // tests load others into the store.
    static auto* manager = new ostrelune::AbstractGameDataManager();
    return manager->getGameData();
}

} // namespace

TEST_F(GameData, ThePackageCarriesEverySheet) {
    platform::Dictionary* doc = packaged();
    ASSERT_NE(doc, nullptr) << "the packaged GameData.json did not load";
    OstreGameData* store = OstreGameData::getInstance();
    store->gameDataReadComplete(doc);
    // The row counts are exact: adding a row to a packaged sheet or removing one means changing
    // its number here.
    struct Sheet {
        const char* name;
        std::size_t rows;
    } sheets[] = {{"gameTypes", 2},       {"payTableJacksOrBetter", 9}, {"payTableJokersWild", 10},
                  {"payTableProgressiveJackpot", 3}, {"inAppCredits", 11}, {"scratchers", 6},
                  {"doubleOrNothing", 12}, {"achievements", 13}, {"achievementsInfo", 1},
                  {"userSegmentation", 3}, {"quests", 3}, {"questTags", 5}, {"mobiledefaults", 1}};
    for (const Sheet& s : sheets) {
        platform::Array* rows = store->getSheetData(s.name);
        // Stops at a missing sheet, since the next line would call count() on null.
        ASSERT_NE(rows, nullptr) << s.name;
        EXPECT_EQ(rows->count(), s.rows) << s.name;
    }
    platform::Dictionary* defaults = dynamic_cast<platform::Dictionary*>(store->getSheetData("mobiledefaults")->objectAtIndex(0));
    // The cell is expected to be a platform::String holding the number. A cell of another type
    // would make the cast null.
    EXPECT_EQ(dynamic_cast<platform::String*>(defaults->objectForKey("hourlyBonus"))->intValue(), 1500);
    EXPECT_EQ(dynamic_cast<platform::String*>(defaults->objectForKey("coin"))->intValue(), 50000);
    auto* info = dynamic_cast<platform::Dictionary*>(store->getAchievementInfo()->objectAtIndex(0));
    EXPECT_EQ(dynamic_cast<platform::String*>(info->objectForKey("fileName"))->getString(), "DownloadedAchievementAssets.zip");
}

// Follows the packaged data through the typed readers. It does not use storeWith, so its
// segmentation lookup relies on earlier tests having cleared any table they built.
TEST_F(GameData, ThePackagedPayTablesAndCategories) {
    OstreGameData* store = OstreGameData::getInstance();
    store->gameDataReadComplete(packaged());
    platform::Array* jb = store->getJacksOrBetterCategories();
    platform::Array* jw = store->getJokersWildCategories();
    ASSERT_EQ(jb->count(), 1u);
    ASSERT_EQ(jw->count(), 1u);
    EXPECT_EQ(static_cast<ostrelune::GameCategoryVO*>(jb->objectAtIndex(0))->getAnteAmount(), 500);
    EXPECT_EQ(static_cast<ostrelune::GameCategoryVO*>(jw->objectAtIndex(0))->getAnteAmount(), 1000);
    // The one jacks-or-better and the one jokers-wild category together make up the whole list.
    EXPECT_EQ(store->getGameCategory()->count(), 2u);

    // 500 is the ante of the packaged jacks-or-better category, and the pay table is picked by
    // that number.
    platform::Array* jacks = store->getPayTableOfJacksOrBetter(500);
    EXPECT_EQ(names(jacks), (std::vector<std::string>{"Royal Flush", "Straight Flush", "Four of a Kind", "Full House",
                                                      "Flush", "Straight", "Three of a Kind", "Two Pair",
                                                      "Jacks or Better"}));
    // 9/6, per coin times the column's coins and the ante; the royal's fifth column 4000 x ante
    EXPECT_EQ(column(jacks, &ostrelune::PayTableVO::getOne),
              (std::vector<int>{125000, 25000, 12500, 4500, 3000, 2000, 1500, 1000, 500}));
    // For a full house 9 x 5 coins x 500 gives 22500, and for a flush 6 x 5 x 500 gives 15000. The
    // royal flush breaks the pattern: its one-coin 125000 would give 625000, but the fifth column
    // holds 4000 x 500 = 2000000.
    EXPECT_EQ(column(jacks, &ostrelune::PayTableVO::getFive),
              (std::vector<int>{2000000, 125000, 62500, 22500, 15000, 10000, 7500, 5000, 2500}));
    // An ante without rows gives an empty array, not null, so callers can loop over it unchecked.
    EXPECT_EQ(store->getPayTableOfJacksOrBetter(1000)->count(), 0u);

    platform::Array* jokers = store->getPayTableOfJokersWild(1000);
    EXPECT_EQ(names(jokers), (std::vector<std::string>{"Royal Flush", "Four Jokers", "Wild Royal Flush",
                                                       "Five of a Kind", "Straight Flush", "Four of a Kind",
                                                       "Full House", "Flush", "Straight", "Three of a Kind"}));
    // the lowest row pays back the bet of each column
    EXPECT_EQ(column(jokers, &ostrelune::PayTableVO::getThree).back(), 3000);
    // The sheet has three rows, of which two carry the ante of 500.
    EXPECT_EQ(store->getPayTableOfProgressiveJackpot(500)->count(), 2u);

    // The packages come out in sheet order, and the comparison holds the reader to it.
    std::vector<std::string> ids;
    for (platform::Object* o : *store->getCoinPackages()) ids.push_back(static_cast<ostrelune::CoinPackageVO*>(o)->getId());
    EXPECT_EQ(ids, (std::vector<std::string>{"coinpack1", "coinpack2", "coinpack3", "coinpack4", "coinpack5",
                                             "bonuspack1", "bonuspack2", "bonuspack3", "bonuspack4", "bonuspack5",
                                             "scratcherspack_1"}));
    ASSERT_NE(store->getUserSegmentationFactorVO("monitization_on_coins"), nullptr);
    EXPECT_FLOAT_EQ(store->getUserSegmentationFactorVO("monitization_on_coins")->getMonetization_factor(), 1.0f);
    // Drops the table built from the package, so that a later lookup builds one from its own
    // document.
    store->setUserSegmentation(nullptr);
}

// The ante is compared as an integer after a lenient conversion: "500" and "500x" both read as
// 500, and 500.9 is cut to 500. "5000" is a different number, and an entry that is no object is
// skipped.
TEST_F(GameData, PayTableRowsAreTakenByAnte) {
    OstreGameData* store = storeWith(R"({"content":{"payTableJacksOrBetter":[
        {"anteAmount":500,"name":"A","one":1},{"anteAmount":1000,"name":"B"},{"name":"C"},
        {"anteAmount":"500","name":"D"},{"anteAmount":"500x","name":"E"},{"anteAmount":"5000","name":"F"},
        "not a row",{"anteAmount":500.9,"name":"G"}]}})");
    EXPECT_EQ(names(store->getPayTableOfJacksOrBetter(500)), (std::vector<std::string>{"A", "D", "E", "G"}));
    // Row C has no ante at all and is not treated as having an ante of 0.
    EXPECT_EQ(names(store->getPayTableOfJacksOrBetter(0)), std::vector<std::string>{});
    EXPECT_EQ(store->getPayTableOfJokersWild(500)->count(), 0u);
}

// Upper case, a trailing space or an extra letter keeps a row out of the two filtered lists. The
// unfiltered list still holds all five, unknown ids included.
TEST_F(GameData, CategoriesMatchTheirIdExactly) {
    OstreGameData* store = storeWith(R"({"content":{"gameTypes":[
        {"id":"JokersWild"},{"id":"jokerswild"},{"id":"jokerswild "},{"id":"jacksorbetter","anteAmount":"500"},
        {"id":"jacksorbetterx"}]}})");
    EXPECT_EQ(store->getGameCategory()->count(), 5u);
    EXPECT_EQ(store->getJokersWildCategories()->count(), 1u);
    ASSERT_EQ(store->getJacksOrBetterCategories()->count(), 1u);
    EXPECT_EQ(static_cast<ostrelune::GameCategoryVO*>(store->getJacksOrBetterCategories()->objectAtIndex(0))->getAnteAmount(), 500);
}

// Only the first four rows become cells. The fifth goes to the globals as the free scratch bonus
// and the sixth as the jackpot, and later rows are ignored: of 1, 2, 3, 4, 55, 66, 77 the cells
// take 1 to 4, the bonus 55, the jackpot 66, and 77 is dropped.
TEST_F(GameData, ScratchRows) {
    struct Case {
        const char* rows;
        std::vector<int> cells;
        int freeBonus;  // -1: left as it was
        int jackpot;
    } cases[] = {
        {R"([{"value":10},{"value":20},{"value":30}])", {10, 20, 30}, -1, -1},
        {R"([{"value":1},{"value":2},{"value":3},{"value":4},{"value":55},{"value":66},{"value":77}])", {1, 2, 3, 4}, 55, 66},
        {R"([{"value":1},{"value":2},{"value":3},{"value":4},{"value":"5.9"}])", {1, 2, 3, 4}, 5, -1},
        {"[]", {}, -1, -1},
    };
    vqr::GlobalsUtils* globals = vqr::GlobalsUtils::getInstance();
    for (const Case& c : cases) {
        // No sheet below contains -7, so finding it afterwards means that the reader left the
        // global alone; a 0 could not be told from a written value.
        globals->setFreeScratcherBonusCoins(-7);
        globals->setscratcherJackPotCoins(-7);
        OstreGameData* store = storeWith(std::string(R"({"content":{"scratchers":)") + c.rows + "}}");
        platform::Array* cells = store->getScratchObjectValues();
        std::vector<int> values;
        for (platform::Object* o : *cells) {
            auto* cell = static_cast<dunmere::WinObject*>(o);
            values.push_back(cell->value);
            EXPECT_EQ(cell->type, 100);
            // If the reader kept its own reference after adding the cell, the count would be 2 and
            // the cell would outlive the array.
            EXPECT_EQ(cell->retainCount(), 1u) << "the array is the cell's only holder";
        }
        EXPECT_EQ(values, c.cells) << c.rows;
        // A -1 in the table stands for "not written" and is turned into the marker -7 for the
        // comparison.
        EXPECT_EQ(globals->getFreeScratcherBonusCoins(), c.freeBonus == -1 ? -7 : c.freeBonus) << c.rows;
        EXPECT_EQ(globals->getscratcherJackPotCoins(), c.jackpot == -1 ? -7 : c.jackpot) << c.rows;
    }
}

// Two calls give equal but separate objects, so a pointer from one call cannot be used to find the
// same package in another, and a change to one object does not show in the other.
TEST_F(GameData, ReadersBuildNewObjectsEachCall) {
    OstreGameData* store = storeWith(R"({"content":{"inAppCredits":[{"id":"coinpack1","value":1000,"dollarValue":1.99}]}})");
    platform::Array* a = store->getCoinPackages();
    platform::Array* b = store->getCoinPackages();
    ASSERT_EQ(a->count(), 1u);
    ASSERT_EQ(b->count(), 1u);
    EXPECT_NE(a->objectAtIndex(0), b->objectAtIndex(0));
    auto* pa = static_cast<ostrelune::CoinPackageVO*>(a->objectAtIndex(0));
    auto* pb = static_cast<ostrelune::CoinPackageVO*>(b->objectAtIndex(0));
    EXPECT_EQ(pa->getId(), pb->getId());
    EXPECT_EQ(pa->getValue(), 1000);
    EXPECT_FLOAT_EQ(pb->getDollarValue(), 1.99f);
}

// The first lookup fixes the table. A document loaded later changes no factor until the table is
// cleared, and of two rows with the same action the later one wins.
TEST_F(GameData, SegmentationIsBuiltOnceFromTheDataOfTheFirstLookup) {
    OstreGameData* store = storeWith(R"({"content":{"userSegmentation":[
        {"userAction":"log_into_game","activity_factor":1.5},{"userAction":"log_into_game","activity_factor":2.5},
        {"userAction":"play_session","virality_factor":0.5}]}})");
    // This lookup is the one that builds the table, so it has to come before the second document
    // is loaded.
    ASSERT_NE(store->getUserSegmentationFactorVO("log_into_game"), nullptr);
    EXPECT_FLOAT_EQ(store->getUserSegmentationFactorVO("log_into_game")->getActivity_factor(), 2.5f);  // the later row
    EXPECT_EQ(store->getUserSegmentationFactorVO("log_into"), nullptr);  // a prefix is not the action
    // The new document says 9, yet the answer stays 2.5, because the table already exists.
    store->gameDataReadComplete(document(R"({"content":{"userSegmentation":[{"userAction":"log_into_game","activity_factor":9}]}})"));
    EXPECT_FLOAT_EQ(store->getUserSegmentationFactorVO("log_into_game")->getActivity_factor(), 2.5f);

    storeWith(R"({"content":{"userSegmentation":[]}})");
    EXPECT_EQ(store->getUserSegmentationFactorVO("log_into_game"), nullptr);
    // A lookup that finds nothing still leaves a table behind. An empty one must be told from
    // null, or each later lookup would build it again from whatever document is loaded then.
    platform::Dictionary* table = store->getUserSegmentation();
    ASSERT_NE(table, nullptr) << "an empty sheet still counts as built";
    store->gameDataReadComplete(document(R"({"content":{"userSegmentation":[{"userAction":"log_into_game"}]}})"));
    EXPECT_EQ(store->getUserSegmentationFactorVO("log_into_game"), nullptr);
    EXPECT_EQ(store->getUserSegmentation(), table);
    store->setUserSegmentation(nullptr);
}

// Goes down level by level: no sheets, no content, content as an array, sheets of the wrong type,
// and rows of the wrong type. None of these may yield a row.
TEST_F(GameData, MissingAndMalformedSheetsReadAsEmpty) {
    struct Case {
        const char* json;
    } cases[] = {
        {R"({"content":{}})"},
        {R"({"nocontent":{"inAppCredits":[{"id":"coinpack1"}]}})"},
        {R"({"content":[{"inAppCredits":[]}]})"},
        {R"({"content":{"inAppCredits":{"id":"coinpack1"},"gameTypes":"x","quests":5,"achievements":{}}})"},
        {R"({"content":{"inAppCredits":[1,"two",[3]],"gameTypes":[null],"questTags":[7]}})"},
    };
    for (const Case& c : cases) {
        OstreGameData* store = storeWith(c.json);
        EXPECT_EQ(store->getCoinPackages()->count(), 0u) << c.json;
        EXPECT_EQ(store->getGameCategory()->count(), 0u) << c.json;
        EXPECT_EQ(store->getQuests()->count(), 0u) << c.json;
        EXPECT_EQ(store->getObjectives()->count(), 0u) << c.json;
        // Unlike the list readers above, this one returns null when there is no usable sheet, so
        // its callers have to check before they loop.
        EXPECT_EQ(store->getAchievementObjectValues(), nullptr) << c.json;
        EXPECT_EQ(store->getSheetData("doubleOrNothing"), nullptr) << c.json;
        EXPECT_EQ(store->getUserSegmentationFactorVO("log_into_game"), nullptr) << c.json;
        // The lookup just above may have built an empty table, which would otherwise answer for
        // the next document.
        store->setUserSegmentation(nullptr);
    }
    OstreGameData* store = OstreGameData::getInstance();
    store->AbstractGameDataManager::gameDataReadComplete(nullptr);  // the base clears; the reply handler would refuse
    EXPECT_EQ(store->getGameData(), nullptr);
    // With no document at all the reader still returns an empty array.
    EXPECT_EQ(store->getCoinPackages()->count(), 0u);
}

// Raw sheets are handed out as the document's own arrays, not as copies, so a caller that changes
// one changes the stored document.
TEST_F(GameData, SheetsAreTheDocumentsOwnArrays) {
    OstreGameData* store = storeWith(R"({"content":{"doubleOrNothing":[{"id":1,"limit":5000,"dollarValue":0.99}]}})");
    auto* content = dynamic_cast<platform::Dictionary*>(store->getGameData()->objectForKey("content"));
    EXPECT_EQ(store->getDoubleOrNothingPackValues(), content->objectForKey("doubleOrNothing"));
}

// Loading the document already held must not lose it: a setter that released the old one before
// retaining the new could destroy the very object it was given.
TEST_F(GameData, ReplacingTheDocumentWithItselfKeepsIt) {
    OstreGameData* store = storeWith(R"({"content":{"questTags":[{"id":"o_1"},{"id":"o_2"}]}})");
    platform::Dictionary* doc = store->getGameData();
    store->gameDataReadComplete(doc);
    ASSERT_EQ(store->getGameData(), doc);
    EXPECT_EQ(store->getObjectives()->count(), 2u);
}

// Fields that are missing show up differently here: a quest without a name is kept with a null
// name, an objective without an id is dropped, and a promotion without coins gets a reward of 0.
TEST_F(GameData, QuestsObjectivesAndThePromotedGame) {
    OstreGameData* store = storeWith(R"({"content":{"quests":[{"id":"q_1","name":"Power Up","achievementId":"a_2"},{"id":"q_2"}],
        "questTags":[{"id":"o_1"},{"name":"no id"},{"id":"o_3"}]}})");
    platform::Array* quests = store->getQuests();
    ASSERT_EQ(quests->count(), 2u);
    auto* first = static_cast<dunmere::Quest*>(quests->objectAtIndex(0));
    EXPECT_EQ(first->getName()->getString(), "Power Up");
    EXPECT_EQ(first->getAchievementId()->getString(), "a_2");
    EXPECT_EQ(static_cast<dunmere::Quest*>(quests->objectAtIndex(1))->getName(), nullptr);
    platform::Array* tags = store->getObjectives();
    ASSERT_EQ(tags->count(), 2u);
    // The row without an id leaves no gap: "o_3" is third in the sheet but second in the list.
    EXPECT_EQ(static_cast<platform::String*>(tags->objectAtIndex(1))->getString(), "o_3");

    // The reward is read from the leading digits, so "2500x" gives 2500.
    store->PromoDataReadComplete(document(R"({"id":"p7","package":"com.example.game","url":"promo/p7","coins":"2500x"})"));
    platform::Array* promos = store->getCrossPromoDataValues();
    ASSERT_EQ(promos->count(), 1u);
    auto* game = static_cast<CrossPromoGame*>(promos->objectAtIndex(0));
    EXPECT_EQ(game->getPromoID(), "p7");
    EXPECT_EQ(game->getPackageName(), "com.example.game");
    EXPECT_EQ(game->getURL(), "promo/p7");
    EXPECT_EQ(game->getCoinsReward(), 2500);
    // The array is the game's only holder, so the game goes away with it; its fields are read
    // before the release below.
    EXPECT_EQ(game->retainCount(), 1u);
    // This list is released by hand after each use, also when it is empty, while the lists from
    // the other readers are left to the pool.
    promos->release();
    store->PromoDataReadComplete(document(R"({"id":"p8"})"));
    promos = store->getCrossPromoDataValues();
    EXPECT_EQ(static_cast<CrossPromoGame*>(promos->objectAtIndex(0))->getCoinsReward(), 0);
    promos->release();
    // Clearing the promotion makes the next read an empty array, not null.
    store->PromoDataReadComplete(nullptr);
    promos = store->getCrossPromoDataValues();
    EXPECT_EQ(promos->count(), 0u);
    promos->release();
}

// These are read from the shared store, not from a new one, so they hold only as long as nothing
// earlier in the same process has left other values in it.
TEST_F(GameData, StartingValues) {
    OstreGameData* store = OstreGameData::getInstance();
    EXPECT_EQ(store->getHourlyBonusCoins(), 1500);
    EXPECT_EQ(store->getXpToActivateOfferwall(), 50);
    EXPECT_FALSE(store->getIsNativeXEnabled());
    EXPECT_FALSE(store->getIsPromoRewardScreenShown());
    EXPECT_EQ(store->GetGameVersion(), nullptr);
}
