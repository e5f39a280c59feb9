// SPDX-License-Identifier: MIT
#include "markets/simulation.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <span>
#include <stdexcept>
#include <thread>

#include "markets/balance_row.h"
#include "markets/normal_deviates.h"
#include "markets/percentiles.h"
#include "markets/run_parts.h"
#include "markets/simulated_markets.h"
#include "model/schedule.h"
#include "model/year_walk.h"
#include "number/arith.h"
#include "number/errors.h"

namespace nestora {

namespace {

// Simulates paths [first, last) into `out`, whose balances are all 0;
// false when a balance left the double range.
bool RunPaths(const SimulatedMarkets& m, const SimulationOptions& options, std::int32_t first,
              std::int32_t last, SimulatedPaths& out) {
    // Balances are year-major, so path p's balances sit at p, p + paths, p + 2·paths and so on,
    // one per year.
    const auto stride = static_cast<std::size_t>(out.paths);
    bool finite = true;
    for (std::int32_t p = first; p < last; ++p) {
        StopIfAsked(options.stop);
        // Each path takes its factors from its own block of the stream, so its result is the same
        // whichever part or thread runs it.
        NormalDeviates normal(PathStream(options.seed, p));
        // The year number is ignored: the walk asks once a year in order, so the next deviate is
        // always that year's.
        const auto draw = [&](std::int32_t) { return m.factor(normal.next()); };
        SimulatedYears years(m, draw);
        // Parts take disjoint path ranges, so they write disjoint cells of the shared
        // balanceToday.
        BalanceRow row(out.balanceToday.data() + static_cast<std::size_t>(p), stride,
                       m.plan.horizon);
        out.fullYears[static_cast<std::size_t>(p)] =
            WalkPlanYears(m.plan.terms, m.plan.n, m.plan.horizon, m.plan.C, years, row);
        row.finish(years, m.plan.n);
        out.keep(p, row.tally());
        // A non-finite path is only noted here; the error is raised once every part has finished.
        finite &= row.finite();
    }
    return finite;
}

// With σ = 0 every path is the schedule, taken in its own extended
// arithmetic: money that runs out exactly at a year's end pays that year in
// full here as it does there, where the double comparison could fall a
// rounding short of the draw.
void CopySchedule(const Plan& plan, const Projection& projection, const LifePlan& life,
                  const SimulatedMarkets& m, SimulatedPaths& out) {
    // The schedule is taken in its own extended arithmetic, so a year that ends exactly at zero
    // counts as paid, as it does there.
    const Schedule schedule = MakeSchedule(plan, projection, life, out.horizon);
    SpendingTally tally;
    // Only the first `horizon` retired rows count toward the tally.
    for (const YearRow& row : schedule.rows)
        if (row.phase == Phase::Retired && tally.years < out.horizon)
            tally.add(fp::toDouble(row.spendToday));
    // After the money has run out, the other income alone.
    for (std::int32_t y = out.savingYears + tally.years + 1; y <= out.savingYears + out.horizon;
         ++y)
        tally.add(m.plan.incomeIn(y));
    // Every path is the same, so each one gets the same tally.
    for (std::int32_t p = 0; p < out.paths; ++p) out.keep(p, tally);
    const auto stride = static_cast<std::size_t>(out.paths);
    const std::size_t years = out.balanceToday.size() / stride;
    // Rows past the end of the schedule keep the zeros that makeRoom left.
    for (std::size_t y = 0; y < years && y < schedule.rows.size(); ++y) {
        const double today = fp::toDouble(schedule.rows[y].balanceToday);
        std::fill_n(out.balanceToday.begin() + static_cast<std::ptrdiff_t>(y * stride), stride,
                    today);
    }
    // Capped at horizon, since the schedule's count may run past it.
    std::fill(out.fullYears.begin(), out.fullYears.end(),
              std::min(schedule.fullYears, out.horizon));
}

}  // namespace

SimulatedPaths SimulatePaths(const Plan& plan, const Projection& projection,
                             const SimulationOptions& options, const LifePlan& life) {
    const SimulatedMarkets m = MakeSimulatedMarkets(plan, projection, life, options);
    SimulatedPaths out;
    out.savingYears = m.plan.n;
    out.horizon = m.plan.horizon;
    out.paths = options.paths;
    // Both branches write into the cells prepared here; RunPaths needs every balance to start at
    // 0.
    out.makeRoom();

    if (!m.varies) {
        CopySchedule(plan, projection, life, m, out);
        return out;
    }
    // The part count depends only on the work size and the threads asked for, and the result does
    // not depend on it.
    const std::int32_t parts = ThreadCount(options.threads, out.balanceToday.size());
    // Holds char rather than bool: vector<bool> packs its elements into shared bits, so two parts
    // writing neighbouring flags would race.
    std::vector<char> finite(static_cast<std::size_t>(parts), 1);
    RunParts(parts, [&](std::int32_t part) {
        finite[static_cast<std::size_t>(part)] =
            RunPaths(m, options, PartStart(part, parts, out.paths),
                     PartStart(part + 1, parts, out.paths), out);
    });
    // When any path overflowed, the whole result is dropped and EOverflow is raised.
    if (std::find(finite.begin(), finite.end(), 0) != finite.end()) throw EOverflow();
    return out;
}

void SimulatedPaths::makeRoom() {
    const std::size_t years =
        static_cast<std::size_t>(savingYears) + static_cast<std::size_t>(horizon);
    const auto count = static_cast<std::size_t>(paths);
    balanceToday.assign(years * count, 0.0);
    fullYears.assign(count, 0);
    lowestSpend.assign(count, 0.0);
    averageSpend.assign(count, 0.0);
    yearsCut.assign(count, 0.0);
}

Simulation Simulate(const Plan& plan, const Projection& projection,
                    const SimulationOptions& options, const LifePlan& life) {
    return Summarize(SimulatePaths(plan, projection, options, life), options.threads);
}

// `paths` is taken by value because TakePercentiles reorders each year's row in place; the
// caller's paths keep their path order.
Simulation Summarize(SimulatedPaths paths, std::int32_t threads) {
    Simulation out;
    out.savingYears = paths.savingYears;
    out.horizon = paths.horizon;
    out.paths = paths.paths;

    // Paths still funded after retirement year j: those with at least j full years.
    std::vector<std::int32_t> fundedAfter(static_cast<std::size_t>(paths.horizon) + 1, 0);
    // Counts paths by full years, then sums from the top down. With horizon 3 and fullYears {3, 1,
    // 3, 0}, the counts [1, 1, 0, 2] become [4, 3, 2, 2].
    for (const std::int32_t full : paths.fullYears) ++fundedAfter[static_cast<std::size_t>(full)];
    for (std::int32_t j = paths.horizon; j > 0; --j)
        fundedAfter[static_cast<std::size_t>(j - 1)] += fundedAfter[static_cast<std::size_t>(j)];
    // Paths paid in full through every retirement year.
    out.fundedPaths = fundedAfter[static_cast<std::size_t>(paths.horizon)];

    const std::int32_t years = paths.savingYears + paths.horizon;
    out.years.resize(static_cast<std::size_t>(years));
    const auto stride = static_cast<std::size_t>(paths.paths);
    // Parts take disjoint years, and each year's row is contiguous and independent of the others.
    const std::int32_t parts = ThreadCount(threads, paths.balanceToday.size());
    RunParts(parts, [&](std::int32_t part) {
        for (std::int32_t y = PartStart(part, parts, years); y < PartStart(part + 1, parts, years);
             ++y) {
            const std::span<double> row(
                paths.balanceToday.data() + static_cast<std::size_t>(y) * stride, stride);
            const Percentiles p = TakePercentiles(row);
            SimulatedYear& year = out.years[static_cast<std::size_t>(y)];
            year.year = y + 1;
            year.p10Today = p.p10;
            year.p50Today = p.p50;
            year.p90Today = p.p90;
            const std::int32_t j = year.year - paths.savingYears;
            // In a saving year (j ≤ 0) every path is counted as funded.
            year.fundedPaths = j <= 0 ? paths.paths : fundedAfter[static_cast<std::size_t>(j)];
            year.funded = static_cast<double>(year.fundedPaths) / paths.paths;
        }
    });
    return out;
}

}  // namespace nestora
