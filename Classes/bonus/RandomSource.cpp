/*
 * Holds one Mersenne Twister engine, seeded from entropy when shared() first builds the source; as
 * all callers draw from it in turn, each draw shifts the ones that follow.
 */
#include "bonus/RandomSource.h"

namespace vqr {

RandomSource& RandomSource::shared() {
    static RandomSource source;
    return source;
}

RandomSource::RandomSource() { reseedFromEntropy(); }

void RandomSource::seed(std::uint64_t value) { engine_.seed(value); }

void RandomSource::reseedFromEntropy() {
    std::random_device device;
    // The seed sequence spreads these four words over the engine's whole state.
    std::seed_seq seeds{device(), device(), device(), device()};
    engine_.seed(seeds);
}

int RandomSource::uniformBelow(int count) {
    if (count <= 0) return 0;
    std::uniform_int_distribution<int> pick(0, count - 1);
    return pick(engine_);
}

} // namespace vqr
