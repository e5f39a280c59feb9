// SPDX-License-Identifier: MIT
#include "markets/solver_markets.h"

#include <cmath>
#include <cstddef>

#include "markets/history.h"
#include "markets/normal_deviates.h"
#include "markets/run_parts.h"
#include "model/schedule.h"
#include "model/year_walk.h"
#include "number/errors.h"

namespace nestora {

namespace {

// What the solver keeps of a walk: whether the balances stayed in the
// double range, at the end of the saving years and after each year paid in
// full, as the simulation finds it.
struct InRange : WalkSink<double> {
    bool finite = true;
    void retiring(double balance, double) { finite &= std::isfinite(balance); }
    void retired(std::int32_t, const RetiredYearResult<double>& paid,
                 const RetiredBalance<double>& state) {
        if (paid.full) finite &= std::isfinite(state.today);
    }
};

// Whether one market, its factors drawn before, pays in full each of the
// horizon's years.
bool PaysThrough(const SimulatedMarkets& m, const double* factors, bool& finite) {
    const auto kept = [factors](std::int32_t y) { return factors[y - 1]; };
    SimulatedYears years(m, kept);
    InRange range;
    const std::int32_t full =
        WalkPlanYears(m.plan.terms, m.plan.n, m.plan.horizon, m.plan.C, years, range);
    finite &= range.finite;
    return full == m.plan.horizon;
}

}  // namespace

SolverMarkets::SolverMarkets(const Plan& plan, const Projection& projection, const LifePlan& life,
                             const SimulationOptions& options,
                             std::optional<double> historyStockShare, std::int32_t mostSavingYears)
    : options_(options), stockShare_(historyStockShare) {
    const SimulatedMarkets m = MakeSimulatedMarkets(plan, projection, life, options);
    if (stockShare_ || !m.varies) return;
    years_ = mostSavingYears + options.horizon;
    const auto stride = static_cast<std::size_t>(years_);
    factors_.resize(static_cast<std::size_t>(options.paths) * stride);
    const std::int32_t parts = ThreadCount(options.threads, factors_.size());
    RunParts(parts, [&](std::int32_t part) {
        const std::int32_t last = PartStart(part + 1, parts, options.paths);
        for (std::int32_t p = PartStart(part, parts, options.paths); p < last; ++p) {
            StopIfAsked(options.stop);
            NormalDeviates normal(PathStream(options.seed, p));
            double* factor = factors_.data() + static_cast<std::size_t>(p) * stride;
            for (std::int32_t y = 0; y < years_; ++y) factor[y] = m.factor(normal.next());
        }
    });
}

std::int32_t SolverMarkets::markets(std::int32_t n) const {
    if (!stockShare_) return options_.paths;
    return StretchCount(n + options_.horizon, UsMarkets());
}

MarketTally SolverMarkets::tally(const Plan& plan, const Projection& projection,
                                 const LifePlan& life) const {
    StopIfAsked(options_.stop);
    if (stockShare_) {
        const History history =
            RunHistory(plan, projection, HistoryOptions{*stockShare_, options_.horizon}, life);
        return {history.summary.fundedPaths, history.summary.paths};
    }
    if (factors_.empty()) {
        const bool lasts = MakeSchedule(plan, projection, life).fullYears >= options_.horizon;
        return {lasts ? options_.paths : 0, options_.paths};
    }
    return simulated(MakeSimulatedMarkets(plan, projection, life, options_));
}

MarketTally SolverMarkets::simulated(const SimulatedMarkets& m) const {
    const std::int32_t paths = options_.paths;
    const auto stride = static_cast<std::size_t>(years_);
    const std::int32_t parts =
        ThreadCount(options_.threads, static_cast<std::size_t>(paths) *
                                          static_cast<std::size_t>(m.plan.n + m.plan.horizon));
    std::vector<std::int32_t> funded(static_cast<std::size_t>(parts), 0);
    std::vector<char> finite(static_cast<std::size_t>(parts), 1);
    RunParts(parts, [&](std::int32_t part) {
        bool ok = true;
        std::int32_t count = 0;
        const std::int32_t last = PartStart(part + 1, parts, paths);
        for (std::int32_t p = PartStart(part, parts, paths); p < last; ++p) {
            StopIfAsked(options_.stop);
            count += PaysThrough(m, factors_.data() + static_cast<std::size_t>(p) * stride, ok);
        }
        funded[static_cast<std::size_t>(part)] = count;
        finite[static_cast<std::size_t>(part)] = ok;
    });
    MarketTally tally{0, paths};
    for (std::size_t k = 0; k < funded.size(); ++k) {
        if (!finite[k]) throw EOverflow();
        tally.funded += funded[k];
    }
    return tally;
}

}  // namespace nestora
