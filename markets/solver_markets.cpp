// SPDX-License-Identifier: MIT
#include "markets/solver_markets.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "markets/history.h"
#include "markets/normal_deviates.h"
#include "markets/run_parts.h"
#include "model/schedule.h"
#include "model/year_walk.h"
#include "number/errors.h"
#include "projection/project.h"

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

// A market's retirement years from its balance at retirement, kept: the
// walk of the plan's years without its saving years, retirement year j
// being the plan's year n + j, with the same returns and sums.
class RetiredFrom {
  public:
    RetiredFrom(const SimulatedMarkets& m, const double* factors) : m_(m), factors_(factors) {}
    double saved(std::int32_t, double balance) const { return balance; }
    double today(std::int32_t, double balance) const { return balance; }
    double retiring(double balance) const { return balance; }
    double growth(std::int32_t j) {
        last_ = factors_[j - 1];
        return last_ - m_.i;
    }
    YearPrices<double> prices(std::int32_t) const { return {m_.i, last_ < 1}; }
    double income(std::int32_t j) const { return m_.plan.incomeIn(m_.plan.n + j); }
    double oneOff(std::int32_t j) const { return m_.plan.oneOffIn(m_.plan.n + j); }

  private:
    const SimulatedMarkets& m_;
    const double* factors_;
    double last_ = 1;  // the factor growth() took last, as SimulatedYears keeps it
};

bool PaysFrom(const SimulatedMarkets& m, double retiring, const double* factors, bool& finite) {
    RetiredFrom years(m, factors);
    InRange range;
    const std::int32_t full =
        WalkPlanYears(m.plan.terms, 0, m.plan.horizon, retiring, years, range);
    finite &= range.finite;
    return full == m.plan.horizon;
}

// The saving years as a walk gives them: each year's balance to retire
// with (nominal B and B in today's money, as `retiring` makes it), and the
// year a cost took all there was.
struct SavingYearsKept : WalkSink<double> {
    static constexpr bool KeepsSavingYears = true;
    double* balances = nullptr;  // years first … last, today's money
    char* finite = nullptr;
    std::int32_t first = 0;
    std::int32_t last = 0;
    std::int32_t ranOutIn = 0;
    void saving(std::int32_t k, double balance, double today) {
        if (k < first || k > last) return;
        balances[k - first] = today;
        finite[k - first] = std::isfinite(balance);
    }
    void ranOutSaving(std::int32_t k, double) { ranOutIn = k; }
};

}  // namespace

SolverMarkets::SolverMarkets(const Plan& plan, const Projection& projection, const LifePlan& life,
                             const SimulationOptions& options,
                             std::optional<double> historyStockShare, std::int32_t mostSavingYears,
                             KeptRetirements kept)
    : options_(options), stockShare_(historyStockShare), life_(life) {
    // The factors and the saving years alone: the years of retirement of
    // the plans tried are their own.
    LifePlan anyYears = life;
    anyYears.untilAge.reset();
    const SimulatedMarkets own = MakeSimulatedMarkets(plan, projection, anyYears, options);
    if (stockShare_ || !own.varies) return;
    keeps_ = kept != KeptRetirements::None;
    // The saving years are walked as far as the latest retirement kept, by
    // the plan that saves that long.
    Plan longest = plan;
    if (kept == KeptRetirements::Each) longest.YearsToRetirement = mostSavingYears;
    Projection longestMoney;
    ProjectMoney(longest, longestMoney);
    const SimulatedMarkets m = kept == KeptRetirements::Each
                                   ? MakeSimulatedMarkets(longest, longestMoney, anyYears, options)
                                   : own;
    firstKept_ = kept == KeptRetirements::PlansOwn ? own.plan.n : 0;
    lastKept_ = kept == KeptRetirements::None ? 0 : m.plan.n;
    const std::int32_t saved = keeps_ ? lastKept_ : mostSavingYears;
    // With an until age every plan tried ends in its year.
    const std::int32_t drawn = life.untilAge && life.ageNow
                                   ? std::max(saved, YearOfAge(*life.ageNow, *life.untilAge))
                                   : saved + options.horizon;
    years_ = drawn - firstKept_;
    const auto paths = static_cast<std::size_t>(options.paths);
    const auto stride = static_cast<std::size_t>(years_);
    const auto keptYears = static_cast<std::size_t>(lastKept_ - firstKept_ + 1);
    factors_.resize(paths * stride);
    settled_.assign(paths, 0);
    last_.assign(paths, 0);
    if (keeps_) {
        retiring_.assign(paths * keptYears, 0.0);
        retiringFinite_.assign(paths * keptYears, 1);
        ranOutIn_.assign(paths, lastKept_ + 1);
    }
    const std::int32_t parts =
        ThreadCount(options.threads, paths * static_cast<std::size_t>(drawn));
    RunParts(parts, [&](std::int32_t part) {
        std::vector<double> row(static_cast<std::size_t>(drawn));
        const std::int32_t last = PartStart(part + 1, parts, options.paths);
        for (std::int32_t p = PartStart(part, parts, options.paths); p < last; ++p) {
            StopIfAsked(options.stop);
            NormalDeviates normal(PathStream(options.seed, p));
            // Year y's factor is the y-th deviate of the path's stream, as
            // the simulation draws it.
            for (double& factor : row) factor = m.factor(normal.next());
            const auto at = static_cast<std::size_t>(p);
            std::copy(row.begin() + firstKept_, row.end(), factors_.begin() + at * stride);
            if (!keeps_) continue;
            const double* years = row.data();
            const auto drawnIn = [years](std::int32_t y) { return years[y - 1]; };
            SimulatedYears walk(m, drawnIn);
            SavingYearsKept sink;
            sink.balances = retiring_.data() + at * keptYears;
            sink.finite = retiringFinite_.data() + at * keptYears;
            sink.first = firstKept_;
            sink.last = lastKept_;
            sink.ranOutIn = lastKept_ + 1;
            if (firstKept_ == 0) {
                // Retiring now: the balance as it is.
                sink.balances[0] = m.plan.C * m.toToday[0];
                sink.finite[0] = std::isfinite(m.plan.C);
            }
            WalkPlanYears(m.plan.terms, lastKept_, 0, m.plan.C, walk, sink);
            ranOutIn_[at] = sink.ranOutIn;
        }
    });
}

std::int32_t SolverMarkets::markets(std::int32_t n) const {
    if (!stockShare_) return options_.paths;
    return StretchCount(n + RetirementYears(life_, n, options_.horizon), UsMarkets());
}

MarketTally SolverMarkets::tally(const Plan& plan, const Projection& projection,
                                 const LifePlan& life, bool everyMarket) {
    StopIfAsked(options_.stop);
    lastSimulated_ = false;
    if (stockShare_) {
        const History history =
            RunHistory(plan, projection, HistoryOptions{*stockShare_, options_.horizon}, life);
        return {history.summary.fundedPaths, history.summary.paths};
    }
    if (factors_.empty()) {
        const bool lasts = MakeSchedule(plan, projection, life, options_.horizon).fullYears >=
                           RetirementYears(life, plan.YearsToRetirement, options_.horizon);
        return {lasts ? options_.paths : 0, options_.paths};
    }
    return simulated(MakeSimulatedMarkets(plan, projection, life, options_), everyMarket);
}

MarketTally SolverMarkets::simulated(const SimulatedMarkets& m, bool everyMarket) {
    const std::int32_t paths = options_.paths;
    const auto stride = static_cast<std::size_t>(years_);
    const std::int32_t n = m.plan.n;
    const auto keptYears = static_cast<std::size_t>(lastKept_ - firstKept_ + 1);
    const auto kept = static_cast<std::size_t>(n - firstKept_);
    const std::int32_t walked = keeps_ ? m.plan.horizon : n + m.plan.horizon;
    const std::int32_t parts = ThreadCount(
        options_.threads, static_cast<std::size_t>(paths) * static_cast<std::size_t>(walked));
    std::vector<std::int32_t> funded(static_cast<std::size_t>(parts), 0);
    std::vector<char> finite(static_cast<std::size_t>(parts), 1);
    RunParts(parts, [&](std::int32_t part) {
        bool ok = true;
        std::int32_t count = 0;
        const std::int32_t last = PartStart(part + 1, parts, paths);
        for (std::int32_t p = PartStart(part, parts, paths); p < last; ++p) {
            StopIfAsked(options_.stop);
            const auto at = static_cast<std::size_t>(p);
            if (settled_[at] != 0 && !everyMarket) {
                count += settled_[at] > 0;
                continue;
            }
            bool pays = false;
            if (!keeps_) {
                pays = PaysThrough(m, factors_.data() + at * stride, ok);
            } else if (ranOutIn_[at] > n) {
                // The walk from the balance kept at retirement year n.
                ok &= retiringFinite_[at * keptYears + kept] != 0;
                pays = PaysFrom(m, retiring_[at * keptYears + kept],
                                factors_.data() + at * stride + kept, ok);
            }
            if (!everyMarket) last_[at] = pays;
            count += pays;
        }
        funded[static_cast<std::size_t>(part)] = count;
        finite[static_cast<std::size_t>(part)] = ok;
    });
    MarketTally tally{0, paths};
    for (std::size_t k = 0; k < funded.size(); ++k) {
        if (!finite[k]) throw EOverflow();
        tally.funded += funded[k];
    }
    lastSimulated_ = !everyMarket;
    return tally;
}

void SolverMarkets::settled(bool succeeded) {
    if (!monotone_ || !lastSimulated_) return;
    for (std::size_t p = 0; p < settled_.size(); ++p) {
        if (settled_[p] != 0) continue;
        if (succeeded && last_[p] == 0) settled_[p] = -1;
        if (!succeeded && last_[p] != 0) settled_[p] = 1;
    }
}

void SolverMarkets::forgetSettled() {
    std::fill(settled_.begin(), settled_.end(), 0);
    monotone_ = false;
    lastSimulated_ = false;
}

}  // namespace nestora
