/*
 * Keeps one Mersenne Twister for the process behind a lock; a count below 1 returns before the
 * engine is touched, leaving the sequence unmoved.
 */
#include "bonus/BonusRandom.h"

namespace vqr {

BonusRandom& BonusRandom::shared() {
    static BonusRandom instance;
    return instance;
}

BonusRandom::BonusRandom() : engine_(std::random_device{}()) {}

void BonusRandom::seed(std::uint32_t seed) {
    std::lock_guard<std::mutex> hold(lock_);
    engine_.seed(seed);
}

int BonusRandom::uniform(int count) {
    if (count < 1) return 0;
    std::lock_guard<std::mutex> hold(lock_);
    return std::uniform_int_distribution<int>(0, count - 1)(engine_);
}

} // namespace vqr
