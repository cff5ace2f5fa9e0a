// The winning frame on the real table: runs the host runner headless from a
// real start-up on a fresh documents folder on disk (so each save's fsync
// counts), opens Jacks or Better and plays hands whose seeded deals the
// scripted holds turn into a win. The runner's frame hook measures each
// frame's wall time and GL-thread CPU time (WinningFramePlugin.cpp). Five
// runs; over every hand of them it prints min / median / max of the hand's
// worst frame, of the frame that settles the win (wall and CPU), of the
// user-defaults saves a hand costs, the worst frame against the 16.7 ms
// budget, and the frame that opens the achievement announcement (once a run,
// after the first win).
//   bench_winning_frame [--runs N] [--hands N] [--folder DIR] [--log FILE]
//                       [--script FILE]
// DIR (default /var/tmp) must be on a real disk, not a memory file system.
// --log appends each run's whole output to FILE; --script writes the
// session's script to FILE and says the seed it needs, for a run by hand
// (under a profiler, say), and exits.
#include "PayingDeals.h"
#include "ProbedRun.h"
#include "TableRunSupport.h"
#include "ThreadCpu.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

using namespace vqtest;

namespace {

// The frames of the session: the first-time question answered, the table
// opened, then a hand every kHandFrames: New Hand, the holds, the draw, and
// Awesome twice (it closes an achievement announcement, or stops the banner).
const long kAnswer = 1600, kTable = 1640, kFirstHand = kTable + 100;
constexpr long kHandFrames = 310, kDealAt = 50, kHoldAt = 80, kDrawAt = 110;

long dealFrame(int hand) { return kFirstHand + hand * kHandFrames + kDealAt; }

std::string session(const std::vector<int>& holds) {
    std::string s = tapAt(kAnswer, kNoX, kAnswerY) + tapAt(kTable, kJacksX, kGameY);
    for (std::size_t k = 0; k < holds.size(); ++k) {
        const long b = kFirstHand + long(k) * kHandFrames;
        s += tapAt(b + kDealAt, kNewHandX, kButtonY) + holdTaps(b + kHoldAt, holds[k]) +
             tapAt(b + kDrawAt, kNewHandX, kButtonY) + tapAt(b + 260, kAwesomeX, kAwesomeY) +
             tapAt(b + 280, kAwesomeX, kAwesomeY);
    }
    return s;
}

struct Frame {
    double wall = 0, cpu = 0;
    int state = 0, type = 0, coins = 0, saves = 0;
};

// One hand, from its New Hand frame to the next hand's.
struct Hand {
    double worstWall = 0, worstCpu = 0, settleWall = 0, settleCpu = 0;
    long worstAfterDeal = 0, settleAfterDeal = 0;
    int saves = 0;
};

std::map<long, Frame> framesOf(const std::string& out) {
    std::map<long, Frame> frames;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        long n = 0;
        Frame f;
        if (std::sscanf(line.c_str(), "BENCH: frame %ld wall %lf cpu %lf state %d type %d coins %d saves %d", &n, &f.wall,
                        &f.cpu, &f.state, &f.type, &f.coins, &f.saves) == 7)
            frames[n] = f;
    }
    return frames;
}

// The hand's figures; false when it did not settle on a win that paid.
bool measure(const std::map<long, Frame>& frames, int index, Hand& h, std::string& why) {
    const long deal = dealFrame(index);
    long settle = -1;
    int before = 0;
    for (long n = deal; n < deal + kHandFrames; ++n) {
        auto f = frames.find(n), previous = frames.find(n - 1);
        if (f == frames.end() || previous == frames.end()) {
            why = "frame " + std::to_string(n) + " was not measured";
            return false;
        }
        const Frame& x = f->second;
        if (x.wall > h.worstWall) {
            h.worstWall = x.wall;
            h.worstAfterDeal = n - deal;
        }
        h.worstCpu = std::max(h.worstCpu, x.cpu);
        h.saves += x.saves;
        if (settle < 0 && x.state == ostrelune::LocalGamePlayManager::STATE_DRAWN &&
            previous->second.state == ostrelune::LocalGamePlayManager::STATE_DEALT) {
            settle = n;
            before = previous->second.coins;
            h.settleWall = x.wall;
            h.settleCpu = x.cpu;
            h.settleAfterDeal = n - deal;
            if (x.type <= 1 || x.coins <= before) {
                why = "the hand settled at frame " + std::to_string(n) + " without a win (type " +
                      std::to_string(x.type) + ", coins " + std::to_string(before) + " to " + std::to_string(x.coins) +
                      ")";
                return false;
            }
        }
    }
    if (settle < 0) why = "no draw settled between frames " + std::to_string(deal) + " and " +
                          std::to_string(deal + kHandFrames - 1);
    return settle >= 0;
}

void report(const char* what, std::vector<double> v, const char* unit) {
    std::sort(v.begin(), v.end());
    std::printf("%-44s min %8.2f  median %8.2f  max %8.2f %s\n", what, v.front(), v[v.size() / 2], v.back(), unit);
}

} // namespace

int main(int argc, char** argv) {
    int runs = 5, hands = 6;
    std::string folder = "/var/tmp", log, scriptFile;
    bool known = argc % 2 == 1;
    for (int i = 1; known && i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--runs") runs = std::max(1, std::atoi(argv[i + 1]));
        else if (a == "--hands") hands = std::max(1, std::atoi(argv[i + 1]));
        else if (a == "--folder") folder = argv[i + 1];
        else if (a == "--log") log = argv[i + 1];
        else if (a == "--script") scriptFile = argv[i + 1];
        else known = false;
    }
    if (!known) {
        std::fprintf(stderr, "usage: bench_winning_frame [--runs N] [--hands N] [--folder DIR] [--log FILE] "
                             "[--script FILE]\n");
        return 2;
    }
    // Each run's documents and game-server folders go under DIR.
    setenv("VELQORA_TEST_TMP", (std::filesystem::path(folder) / "vq-bench-winning-frame").c_str(), 1);
    std::vector<int> holds;
    const long seed = payingSeed("jacksorbetter", hands, 1, holds);
    if (!scriptFile.empty()) {
        writeFile(scriptFile, session(holds));
        std::printf("%s: %ld frames with VQ_PROBE_SEEDS=%ld and the plugin %s\n", scriptFile.c_str(),
                    dealFrame(hands) + 20, seed, VQ_PLUGIN);
        return 0;
    }

    std::vector<double> worstWall, worstCpu, settleWall, settleCpu, saves, budget, announceWall, announceCpu;
    std::printf("the winning frame on the Jacks or Better table, headless, %d runs of %d won hands (seed %ld)\n", runs,
                hands, seed);
    for (int r = 0; r < runs; ++r) {
        ProbedRun run;
        run.setEnv("VQ_PROBE_SEEDS", std::to_string(seed));
        const ::testing::AssertionResult ran =
            run.run(VQ_RUNNER, VQ_PLUGIN, dealFrame(hands) + 20, session(holds), {});
        if (!log.empty()) std::ofstream(log, std::ios::app) << run.out();
        if (!ran) {
            std::fprintf(stderr, "run %d failed: %s\n", r + 1, ran.message());
            return 1;
        }
        const std::map<long, Frame> frames = framesOf(run.out());
        // The probe sees the new top screen at the tick of the frame after
        // the one that pushed it and loaded its art.
        const ProbedRun::Top* announced = run.topFrom("vqr::AchievementDisplayScreen");
        const auto opening = announced ? frames.find(announced->frame - 1) : frames.end();
        if (opening == frames.end()) {
            std::fprintf(stderr, "run %d: no achievement announcement was measured\n%s", r + 1, run.out().c_str());
            return 1;
        }
        std::printf("run %d: the announcement opens at frame %ld, %7.2f ms wall, %6.2f ms CPU\n", r + 1, opening->first,
                    opening->second.wall, opening->second.cpu);
        announceWall.push_back(opening->second.wall);
        announceCpu.push_back(opening->second.cpu);
        for (int k = 0; k < hands; ++k) {
            Hand h;
            std::string why;
            if (!measure(frames, k, h, why)) {
                std::fprintf(stderr, "run %d, hand %d: %s\n%s", r + 1, k + 1, why.c_str(), run.out().c_str());
                return 1;
            }
            std::printf("run %d hand %d: worst frame %7.2f ms wall (deal + %ld), %6.2f ms CPU; settling frame (deal + "
                        "%ld) %7.2f ms wall, %6.2f ms CPU; %d saves\n",
                        r + 1, k + 1, h.worstWall, h.worstAfterDeal, h.worstCpu, h.settleAfterDeal, h.settleWall,
                        h.settleCpu, h.saves);
            worstWall.push_back(h.worstWall);
            worstCpu.push_back(h.worstCpu);
            settleWall.push_back(h.settleWall);
            settleCpu.push_back(h.settleCpu);
            saves.push_back(h.saves);
            budget.push_back(h.worstWall / vqbench::kFrameBudgetMs);
        }
    }
    std::printf("over the %zu hands:\n", worstWall.size());
    report("worst frame of a hand, wall", worstWall, "ms");
    report("worst frame of a hand, GL-thread CPU", worstCpu, "ms");
    report("frame that settles the win, wall", settleWall, "ms");
    report("frame that settles the win, GL-thread CPU", settleCpu, "ms");
    report("user-defaults saves per hand", saves, "");
    report("worst frame / 16.7 ms budget", budget, "x");
    std::printf("over the %zu runs:\n", announceCpu.size());
    report("frame that opens the announcement, wall", announceWall, "ms");
    report("frame that opens the announcement, GL-thread CPU", announceCpu, "ms");
    return 0;
}
