#pragma once

#include <cstdint>
#include <mutex>
#include <random>

namespace vqr {

// The bonus games' random source: uniform whole numbers from one seeded
// generator, seeded from the system's entropy at first use unless a seed is
// given (tests and tools). One for the process; every operation takes its lock.
class BonusRandom {
public:
    static BonusRandom& shared();

    // Restarts the sequence from the seed.
    void seed(std::uint32_t seed);
    // A number in [0, count), each equally likely; 0 when count is below 1.
    int uniform(int count);

private:
    BonusRandom();
    std::mutex lock_;
    std::mt19937 engine_;
};

} // namespace vqr
