// One step of a particle system at 100, 1,000 and 10,000 live particles in a
// steady state (as many born as die each step), against a plain array of the
// same particles stepped by the same arithmetic in the same run: the counter
// `ratio` is the system's time over the array's, which stays flat when the
// system's cost per particle does not grow with the count.
#include "DNMEngine/display/DNMBasicObjectParticleSystem.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

using dunmere::DNMBasicObjectParticleSystem;
using Clock = std::chrono::steady_clock;

constexpr float kLife = 2.0f, kLifeVar = 1.0f, kStep = 0.1f;

float r() { return static_cast<float>(2 * (static_cast<double>(lrand48()) / 2147483648.0) - 1); }

DNMBasicObjectParticleSystem* steadySystem(unsigned count) {
    auto* s = new DNMBasicObjectParticleSystem();
    s->initWithTotalParticles(count);
    s->setLife(kLife);
    s->setLifeVar(kLifeVar);
    s->setEmissionRate(count / kLife);
    s->setDuration(-1);
    s->setSpeed(40);
    s->setSpeedVar(10);
    s->setAngleVar(180);
    s->setGravity(platform::Point(0, -20));
    s->setRadialAccel(1);
    s->setTangentialAccel(1);
    s->setStartSize(1);
    s->setEndSize(0.5f);
    s->setStartColor(platform::Color4F(1, 1, 1, 1));
    s->setEndColor(platform::Color4F(1, 0.5f, 0, 0));
    for (int i = 0; i < 100; ++i) s->update(kStep);
    return s;
}

// The baseline: the same state and arithmetic in a vector of plain structs,
// the dead removed in one pass that keeps the order of the living.
struct Plain {
    float x, y, dx, dy, r, g, b, a, dr, dg, db, da, size, dsize, ttl, radial, tangential;
};

struct PlainSystem {
    std::vector<Plain> live;
    unsigned budget;
    float emitCounter = 0, rate;
    explicit PlainSystem(unsigned count) : budget(count), rate(count / kLife) {
        live.reserve(count);
        for (int i = 0; i < 100; ++i) step(kStep);
    }
    void born() {
        Plain p{};
        p.ttl = kLife + kLifeVar * r();
        const float angle = 180 * r() * 0.017453292f, speed = 40 + 10 * r();
        p.dx = std::cos(angle) * speed;
        p.dy = std::sin(angle) * speed;
        p.r = p.g = p.b = p.a = 1;
        p.dr = 0;
        p.dg = -0.5f / p.ttl;
        p.db = p.da = -1 / p.ttl;
        p.size = 1;
        p.dsize = -0.5f / p.ttl;
        p.radial = p.tangential = 1;
        live.push_back(p);
    }
    void step(float dt) {
        if (live.size() < budget) emitCounter += dt;
        while (live.size() < budget && emitCounter > 1 / rate) {
            born();
            emitCounter -= 1 / rate;
        }
        std::size_t kept = 0;
        for (Plain p : live) {
            p.ttl -= dt;
            if (!(p.ttl > 0)) continue;
            float rx = 0, ry = 0;
            if (p.x != 0 || p.y != 0) {
                const float length = std::sqrt(p.x * p.x + p.y * p.y);
                rx = p.x / length;
                ry = p.y / length;
            }
            const float ax = rx * p.radial - ry * p.tangential, ay = ry * p.radial + rx * p.tangential - 20;
            p.dx += ax * dt;
            p.dy += ay * dt;
            p.x += p.dx * dt;
            p.y += p.dy * dt;
            p.r += p.dr * dt;
            p.g += p.dg * dt;
            p.b += p.db * dt;
            p.a += p.da * dt;
            p.size += p.dsize * dt;
            if (!(p.size > 0)) p.size = 0;
            live[kept++] = p;
        }
        live.resize(kept);
    }
};

void BM_ParticleStep(benchmark::State& state) {
    const auto count = static_cast<unsigned>(state.range(0));
    DNMBasicObjectParticleSystem* system = steadySystem(count);
    PlainSystem plain(count);
    double systemSeconds = 0, plainSeconds = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        system->update(kStep);
        const auto t1 = Clock::now();
        plain.step(kStep);
        const auto t2 = Clock::now();
        systemSeconds += std::chrono::duration<double>(t1 - t0).count();
        plainSeconds += std::chrono::duration<double>(t2 - t1).count();
        benchmark::DoNotOptimize(plain.live.data());
    }
    state.counters["live"] = system->getParticleCount();
    state.counters["system_us"] = 1e6 * systemSeconds / double(state.iterations());
    state.counters["array_us"] = 1e6 * plainSeconds / double(state.iterations());
    state.counters["ratio"] = systemSeconds / plainSeconds;
    system->release();
}
BENCHMARK(BM_ParticleStep)->Arg(100)->Arg(1000)->Arg(10000);

} // namespace

BENCHMARK_MAIN();
