// SPDX-License-Identifier: MIT
// What a simulation of varying returns is asked for (simulation.h): the
// volatility, the horizon, the number of paths, the seed and the threads,
// with their ranges.
#pragma once

#include <cstdint>

#include "markets/stop_flag.h"
#include "model/life_plan.h"

namespace nestora {

inline constexpr double MaxVolatility = 0.5;
inline constexpr std::int32_t DefaultVolatilityPercent = 12;
inline constexpr std::int32_t MinPaths = 1;
inline constexpr std::int32_t MaxPaths = 100000;
inline constexpr std::int32_t DefaultPaths = 10000;
inline constexpr std::uint64_t DefaultSeed = 20261210;
// Every seed that 64 bits hold, as the command line, plan documents and the
// window take it.
inline constexpr std::uint64_t MaxSeed = UINT64_MAX;
// The volatility and history's stock share are inputs of percents with at
// most this many decimals (12.345 %), wherever they are kept.
inline constexpr int MarketPercentDecimals = 3;

struct SimulationOptions {
    double volatility = DefaultVolatilityPercent / 100.0;  // σ as a fraction, 0 … MaxVolatility
    std::int32_t horizon = DefaultHorizon;
    std::int32_t paths = DefaultPaths;
    std::uint64_t seed = DefaultSeed;
    std::int32_t threads = 0;  // 0: one per core; the result is the same for any count
    // Looked at between markets, here and in a solve over these markets: once
    // set, the run raises Stopped. Null: the run goes to its end.
    const StopFlag* stop = nullptr;
};

// Raises std::invalid_argument for options out of range.
void CheckSimulationOptions(const SimulationOptions& options);

}  // namespace nestora
