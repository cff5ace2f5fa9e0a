// vq_payreturn [GameData.json]: the optimal-play return of each pay table of
// the game data (the packaged one unless a file is given), for each bet
// column, scored by the game's own evaluator.
#include "PayTableReturn.h"

#include "DNMEngine/core/DNMJSONParser.h"
#include "DNMEngine/network/DNMFileSaverAdapter.h"
#include "data/GameCategoryVO.h"
#include "data/OstreGameData.h"
#include "data/PayTableVO.h"
#include "poker/HandEvaluator.h"
#include "poker/LocalGamePlayManager.h"

#include "platform/Object.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using ostrelune::OstreGameData;
using ostrelune::PayTableVO;

// What differs between the two games, so that run can handle both. The sheet name serves only for
// messages; the category also decides which category list run reads.
struct Table {
    const char* sheet;
    const char* category;
    int deckSize;
    // The getter of the pay table's rows, called with an ante amount.
    platform::Array* (OstreGameData::*rows)(int);
};

const Table kTables[] = {
    {"payTableJacksOrBetter", "jacksorbetter", 52, &OstreGameData::getPayTableOfJacksOrBetter},
    {"payTableJokersWild", "jokerswild", 53, &OstreGameData::getPayTableOfJokersWild},
};

// Columns count from 1. Any value outside 1 to 4 reads the fifth column; run passes only 1 to 5.
int columnValue(PayTableVO* row, int column) {
    switch (column) {
    case 1: return row->getOne();
    case 2: return row->getTwo();
    case 3: return row->getThree();
    case 4: return row->getFour();
    default: return row->getFive();
    }
}

// Prints the returns of one table. Gives 0 when done, or 1 after a message when the category or
// its rows are missing.
int run(const Table& table) {
    OstreGameData* data = OstreGameData::getInstance();
    // Any category other than "jokerswild" gets the Jacks or Better list, so a further game needs
    // its own branch here.
    platform::Array* categories = std::string(table.category) == "jokerswild" ? data->getJokersWildCategories()
                                                                              : data->getJacksOrBetterCategories();
    if (categories->count() == 0) {
        std::fprintf(stderr, "no \"%s\" row in gameTypes\n", table.category);
        return 1;
    }
    auto* category = static_cast<ostrelune::GameCategoryVO*>(categories->objectAtIndex(0));
    int ante = category->getAnteAmount();
    // The first category's ante selects the rows, and their count then fixes how many hand types
    // pay.
    platform::Array* rows = (data->*table.rows)(ante);
    const int count = static_cast<int>(rows->count());
    if (count == 0) {
        std::fprintf(stderr, "%s has no rows of ante %d\n", table.sheet, ante);
        return 1;
    }

    auto start = std::chrono::steady_clock::now();
    auto* manager = new ostrelune::LocalGamePlayManager();
    // Has to come before the PayTableReturn below, whose constructor already calls the scorer for
    // every deal.
    manager->setSelectedCategory(category);
    auto* evaluator = new ostrelune::HandEvaluator();
    // Scores each five-card set once, 2,598,960 for 52 cards and 2,869,685 for 53, and keeps only
    // the types. The five columns below reuse them, so a column costs sums but no new evaluation.
    vqtools::PayTableReturn game(table.deckSize, [&](const int cards[5]) {
        return manager->evaluateCards(*evaluator, cards).type;
    });

    std::printf("%s: ante %d, %d rows, %d cards, %lld deals\n", table.sheet, ante, count, table.deckSize,
                static_cast<long long>(game.deals()));
    for (int column = 1; column <= 5; ++column) {
        // The pay table's rule: type t pays row count - t + 1 (type 2 the
        // last row), types below 2 nothing; the bet is the last row's payout.
        std::vector<std::int64_t> pay(static_cast<std::size_t>(count + 2), 0);
        // With 9 rows, type 2 reads row 8, the last, and type 10 reads row 0. Entries 0 and 1 stay
        // zero.
        for (int type = 2; type <= count + 1; ++type)
            pay[static_cast<std::size_t>(type)] =
                columnValue(static_cast<PayTableVO*>(rows->objectAtIndex(static_cast<std::size_t>(count - type + 1))), column);
        std::int64_t bet = pay[2];
        long double r = game.returnOf(pay, bet);
        std::printf("  column %d: bet %lld, return %.6Lf\n", column, static_cast<long long>(bet), r);
    }
    // Covers the scoring and all five columns together.
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("  (%.1f s)\n", seconds);
    evaluator->release();
    manager->release();
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    platform::ScopedAutoreleasePool pool;
    OstreGameData* data = OstreGameData::getInstance();
    if (argc > 1) {
        std::string text = dunmere::DNMFileSaverAdapter::GetFileFileContent(argv[1]);
        // The cast gives null both when parsing yields nothing and when the top level is something
        // other than an object, such as an array.
        auto* document = dynamic_cast<platform::Dictionary*>(dunmere::DNMJSONParser::ParseData(text));
        if (!document) {
            std::fprintf(stderr, "%s is not a JSON object\n", argv[1]);
            return 1;
        }
        // run fetches the data through getInstance itself, so a given file has to be loaded before
        // the loop.
        data->gameDataReadComplete(document);
    }
    int status = 0;
    // Or-ing the results lets the second table run even if the first fails, and the exit status is
    // still 1.
    for (const Table& table : kTables) status |= run(table);
    return status;
}
