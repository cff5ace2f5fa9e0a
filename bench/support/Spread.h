#pragma once

// The smallest, middle and largest of a run's figures, reported as the
// benchmark's counters `name`_min, `name`_median and `name`_max.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

namespace vqbench {

inline void reportSpread(benchmark::State& state, const std::string& name, std::vector<double> figures) {
    if (figures.empty()) return;
    std::sort(figures.begin(), figures.end());
    state.counters[name + "_min"] = figures.front();
    state.counters[name + "_median"] = figures[figures.size() / 2];
    state.counters[name + "_max"] = figures.back();
}

} // namespace vqbench
