// SPDX-License-Identifier: MIT
#include "markets/history.h"

#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "markets/balance_row.h"
#include "markets/plan_in_double.h"
#include "model/plan_years.h"
#include "model/year_walk.h"
#include "number/arith.h"
#include "number/errors.h"

namespace nestora {

namespace {

// The plan in double, which every stretch walks, and the stock share.
struct Model {
    PlanInDouble plan;
    double w = 0;
};

Model MakeModel(const Plan& plan, const Projection& projection, const HistoryOptions& options,
                const LifePlan& life, std::span<const MarketYear> markets) {
    if (!(options.stockShare >= 0 && options.stockShare <= 1))
        throw std::invalid_argument("stock share out of range");
    if (options.horizon < MinHorizon || options.horizon > MaxHorizon)
        throw std::invalid_argument("horizon out of range");
    if (plan.YearsToRetirement < 0) throw std::invalid_argument("negative years to retirement");
    const std::int32_t years =
        plan.YearsToRetirement + RetirementYears(life, plan.YearsToRetirement, options.horizon);
    if (StretchCount(years, markets) == 0) throw HistoryTooLong(years, markets);
    Model m;
    // The draw and the spending of the plan at its own return, as every
    // simulated market takes them.
    m.plan = MakePlanInDouble(plan, projection, life, options.horizon);
    m.w = options.stockShare;
    if (life.rule == SpendingRule::Vpw && !life.expectedReturn)
        m.plan.terms.vpwDivisor = VpwDivisors(HistoryExpectedReturn(m.w, markets), options.horizon);
    if (!std::isfinite(m.plan.C + fp::toDouble(plan.AnnualSavings) + m.plan.terms.draw))
        throw EInvalidOp();
    return m;
}

// 1 + the year's real return of the mix.
double Growth(const MarketYear& year, double w) {
    return 1 + (w * year.stocks + (1 - w) * year.bonds);
}

// One stretch's years as a walk takes them (year_walk.h), all in today's
// money: each year grows by the mix's real return, and the saving, a sum in
// money of its year, enters at its value after the stretch's own inflation
// so far. The other income of a stream that is not indexed loses the
// stretch's inflation.
class StretchYears {
  public:
    StretchYears(const Model& m, const MarketYear* years) : m_(m), years_(years) {
        const auto count = static_cast<std::size_t>(m.plan.n + m.plan.horizon);
        prices_.assign(count + 1, 1.0);  // of each year's end, against today's
        for (std::size_t y = 1; y <= count; ++y)
            prices_[y] = prices_[y - 1] * (1 + years[y - 1].inflation);
        if (m.plan.pricedIncomes.empty()) return;
        const std::vector<Extended> incomes = IncomesToday(
            m.plan.pricedIncomes, m.plan.n, m.plan.n + m.plan.horizon,
            [this](std::int32_t y) { return Extended(prices_[static_cast<std::size_t>(y)]); });
        for (const Extended income : incomes) income_.push_back(fp::toDouble(income));
    }
    double saved(std::int32_t k, double balance) const {
        return SavingYear(balance, growth(k),
                          m_.plan.savingIn(k) / prices_[static_cast<std::size_t>(k)],
                          m_.plan.oneOffIn(k));
    }
    double today(std::int32_t, double balance) const { return balance; }
    double retiring(double balance) const { return balance; }
    double growth(std::int32_t y) const { return Growth(years_[y - 1], m_.w); }
    YearPrices<double> prices(std::int32_t y) const {
        const MarketYear& year = years_[y - 1];
        return {year.inflation, growth(y) * (1 + year.inflation) < 1};
    }
    double income(std::int32_t y) const {
        return income_.empty() ? m_.plan.incomeIn(y) : income_[PlanInDouble::Index(y)];
    }
    double oneOff(std::int32_t y) const { return m_.plan.oneOffIn(y); }

  private:
    const Model& m_;
    const MarketYear* years_;
    std::vector<double> prices_;
    std::vector<double> income_;  // of this stretch, when some stream is not indexed
};

// One stretch through `years` (n + horizon of them) into column `p` of
// `out`, whose balances are all 0; false when a balance left the double
// range.
bool RunStretch(const Model& m, const MarketYear* years, std::int32_t p, SimulatedPaths& out) {
    const StretchYears stretch(m, years);
    BalanceRow row(out.balanceToday.data() + static_cast<std::size_t>(p),
                   static_cast<std::size_t>(out.paths), m.plan.horizon);
    out.fullYears[static_cast<std::size_t>(p)] =
        WalkPlanYears(m.plan.terms, m.plan.n, m.plan.horizon, m.plan.C, stretch, row);
    row.finish(stretch, m.plan.n);
    out.keep(p, row.tally());
    return row.finite();
}

std::int32_t WorstStretch(const History& h) {
    std::int32_t worst = 0;
    for (std::int32_t p = 1; p < h.stretches.paths; ++p) {
        const std::int32_t years = h.fullYears(p);
        const std::int32_t worstYears = h.fullYears(worst);
        if (years < worstYears || (years == worstYears && h.endBalance(p) < h.endBalance(worst)))
            worst = p;
    }
    return worst;
}

}  // namespace

HistoryTooLong::HistoryTooLong(std::int32_t needed, std::span<const MarketYear> markets)
    : std::runtime_error("The plan needs " + std::to_string(needed) +
                         " years of market history, but the data " + "holds " +
                         std::to_string(markets.size()) + " years" +
                         (markets.empty() ? std::string()
                                          : " (" + std::to_string(markets.front().year) + " to " +
                                                std::to_string(markets.back().year) + ")") +
                         "."),
      yearsNeeded(needed),
      yearsHeld(static_cast<std::int32_t>(markets.size())) {}

double HistoryExpectedReturn(double stockShare, std::span<const MarketYear> markets) {
    if (markets.empty()) return 0;
    double logs = 0;
    for (const MarketYear& year : markets) logs += std::log(Growth(year, stockShare));
    return std::expm1(logs / static_cast<double>(markets.size()));
}

std::int32_t StretchCount(std::int32_t years, std::span<const MarketYear> markets) {
    const auto held = static_cast<std::int32_t>(markets.size());
    return years > held ? 0 : held - years + 1;
}

History RunHistory(const Plan& plan, const Projection& projection, const HistoryOptions& options,
                   const LifePlan& life, std::span<const MarketYear> markets) {
    const Model m = MakeModel(plan, projection, options, life, markets);
    History h;
    h.firstYear = markets.front().year;
    h.lastYear = markets.back().year;
    h.firstStart = h.firstYear;
    SimulatedPaths& out = h.stretches;
    out.savingYears = m.plan.n;
    out.horizon = m.plan.horizon;
    out.paths = StretchCount(m.plan.n + m.plan.horizon, markets);
    out.makeRoom();

    bool finite = true;
    for (std::int32_t p = 0; p < out.paths; ++p)
        finite &= RunStretch(m, markets.data() + p, p, out);
    if (!finite) throw EOverflow();

    // A few thousand cells: one thread is quicker than starting another.
    h.summary = Summarize(out, 1);
    h.worstStretch = WorstStretch(h);
    return h;
}

}  // namespace nestora
