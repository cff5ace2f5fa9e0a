#pragma once

#include <cstdint>
#include <random>

namespace vqr {

// The game's source of chance for what pays: the scratch card's shuffle, its
// jackpot draw and the bonus games' draws. One process-wide generator, seeded
// from the operating system's entropy unless a test seeds it; every draw is
// uniform (no modulo bias). Not the generator that deals the cards. GL thread
// only.
class RandomSource {
public:
    // The process-wide source.
    static RandomSource& shared();

    // Restarts the generator from a fixed seed: the same draws follow.
    void seed(std::uint64_t value);
    // Restarts the generator from fresh operating-system entropy.
    void reseedFromEntropy();

    // A whole number drawn uniformly from 0 to count - 1; 0 when count is 0 or less.
    int uniformBelow(int count);

    // A generator for the standard library's algorithms, drawing from this source.
    std::mt19937_64& engine() { return engine_; }

private:
    RandomSource();

    std::mt19937_64 engine_;
};

} // namespace vqr
