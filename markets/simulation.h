// SPDX-License-Identifier: MIT
// When returns vary: many simulated markets for one plan, and how many of
// them let the savings pay in full through the years planned for.
//
// Each path draws one growth factor a year, independently: 1 + R is
// lognormal with mean 1 + r and standard deviation σ, that is ln(1 + R) is
// normal with σl² = ln(1 + σ²/(1 + r)²) and μ = ln(1 + r) − σl²/2. A path is
// one walk of the plan's years (year_walk.h) by the year rule (year_rule.h),
// as the schedule and every stretch of history are:
//   Saving years k = 1 … n, nominal from B0 = C: Bk = B(k−1)·(1 + Rk) + the
//   year's saving and one-off sums in money of that year; in today's money
//   Tk = Bk ÷ (1 + i)^k.
//   Retirement years j = 1 … horizon (the options' years, or those up to
//   the plan's until age: RetirementYears), in today's money from Tn: the year
//   earns its return less inflation, 1 + Rk − i, as the four results count
//   the real return (e = r − i), and savings pay at its end what the
//   spending rule asks beside the other income, with the draw D and the
//   spending of the plan at its fixed return (StartOfRetirement). A year is
//   funded when it is paid in full; from the first that is not, or after one
//   that leaves nothing, the balance is 0.
// With σ = 0 every path is the year-by-year schedule (MakeSchedule), taken
// from it: a year it pays in full is paid in full here.
//
// Path p takes its returns from its own block of one PCG stream (the
// seed's sequence advanced by p blocks), so the result depends on the plan,
// σ, the horizon, the number of paths and the seed, and on nothing else:
// not on the number of threads, the compiler or the standard library.
//
// The arithmetic is double. The answer is an estimate whose sampling error
// (about σ/√paths of a balance) is many orders above double's rounding, and
// a path's rounding stays near 10^-14 of its balance, far below the whole
// unit the figures are shown to. The plan's values are made doubles
// (EOverflow beyond that range), and a path that leaves the double range
// raises EOverflow.
#pragma once

#include <cstdint>
#include <vector>

#include "markets/simulation_options.h"
#include "model/life_plan.h"
#include "model/spending_tally.h"
#include "projection/plan.h"

namespace nestora {

// Every path's balance in today's money at the end of every year, and how
// many retirement years it paid in full.
struct SimulatedPaths {
    std::int32_t savingYears = 0;  // n
    std::int32_t horizon = 0;
    std::int32_t paths = 0;
    std::vector<double> balanceToday;     // year-major: [(year − 1)·paths + path]
    std::vector<std::int32_t> fullYears;  // per path, 0 … horizon
    // Per path, what was spent over the horizon's retirement years in
    // today's money, other income included (SpendingTally): the lowest
    // year's, the average and the years cut.
    std::vector<double> lowestSpend;
    std::vector<double> averageSpend;
    std::vector<double> yearsCut;
    void keep(std::int32_t path, const SpendingTally& tally) {
        const auto p = static_cast<std::size_t>(path);
        lowestSpend[p] = tally.lowest;
        averageSpend[p] = tally.average();
        yearsCut[p] = tally.cut;
    }
    // Room for `paths` paths of n + horizon years, every cell 0.
    void makeRoom();
    double at(std::int32_t year, std::int32_t path) const {
        return balanceToday[static_cast<std::size_t>(year - 1) * static_cast<std::size_t>(paths) +
                            static_cast<std::size_t>(path)];
    }
};

struct SimulatedYear {
    std::int32_t year = 0;  // k for a saving year, n + j for retirement year j
    double p10Today = 0;
    double p50Today = 0;
    double p90Today = 0;
    // Paths that have paid every draw up to and including this year (all
    // paths in a saving year), and their share of all paths.
    std::int32_t fundedPaths = 0;
    double funded = 0;
};

struct Simulation {
    std::int32_t savingYears = 0;
    std::int32_t horizon = 0;
    std::int32_t paths = 0;
    std::vector<SimulatedYear> years;  // years 1 … n + horizon
    // Paths that pay the full draw in every year of the horizon.
    std::int32_t fundedPaths = 0;
    double funded() const { return paths == 0 ? 0 : static_cast<double>(fundedPaths) / paths; }
};

// Raises std::invalid_argument for options out of range, EOverflow as above.
// `life` must pass CheckLifePlan.
SimulatedPaths SimulatePaths(const Plan& plan, const Projection& projection,
                             const SimulationOptions& options, const LifePlan& life = {});
Simulation Simulate(const Plan& plan, const Projection& projection,
                    const SimulationOptions& options, const LifePlan& life = {});

// The percentiles and the funded counts of every year across `paths` (the
// paths of one simulation, or any other set of paths alike), on up to
// `threads` threads (0: one per core).
Simulation Summarize(SimulatedPaths paths, std::int32_t threads = 0);

}  // namespace nestora
