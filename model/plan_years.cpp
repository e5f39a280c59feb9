// SPDX-License-Identifier: MIT
#include "model/plan_years.h"

#include <algorithm>

#include "model/year_walk.h"
#include "number/whole_power.h"
#include "projection/savings_rules.h"

namespace nestora {

PriceLevel FixedInflation(const Plan& plan) {
    // The price level of year y is (1 + i)^y, so year 0 is 1. The lambda captures onePlusI by
    // value, so it does not refer back to `plan`.
    const Extended onePlusI = fp::add(1, plan.InflationRate);
    return [onePlusI](std::int32_t year) { return PowerOf(onePlusI, year); };
}

namespace {

// A stream's worth in today's money in year y (a retirement year within its years).
Extended IncomeInYear(const IncomeStream& stream, std::int32_t year, const PriceLevel& priceLevel) {
    // Indexed streams are already in today's money; only the others need deflating by the year's
    // price level.
    if (stream.indexed) return stream.amountToday;
    // The sum its contract states, the same in money of every year it is paid.
    return fp::div(stream.amountToday, priceLevel(year));
}

}  // namespace

std::vector<Extended> IncomesToday(const std::vector<IncomeStream>& incomes, std::int32_t n,
                                   std::int32_t years, const PriceLevel& priceLevel) {
    // One entry per year 1 … years, at index y − 1; a zero or negative `years` gives an empty
    // vector.
    std::vector<Extended> out(static_cast<std::size_t>(years > 0 ? years : 0), Extended(0));
    // Starting at n + 1 leaves the saving years at 0 and pays a stream that began earlier from the
    // first retirement year. With n 10, years 30 and a stream from year 5 to year 12, only years
    // 11 and 12 get it.
    for (std::int32_t y = n + 1; y <= years; ++y) {
        Extended& income = out[static_cast<std::size_t>(y - 1)];
        for (const IncomeStream& stream : incomes) {
            const bool paid = y >= stream.firstYear && (!stream.lastYear || y <= *stream.lastYear);
            if (paid) income = fp::add(income, IncomeInYear(stream, y, priceLevel));
        }
    }
    return out;
}

bool IncomeFollowsPrices(const LifePlan& life) {
    // An unindexed stream's worth in today's money depends on the price level of each year, so a
    // change in inflation changes the income.
    for (const IncomeStream& stream : life.incomes)
        if (!stream.indexed) return true;
    return false;
}

std::vector<PlanYear> PlanYears(const Plan& plan, const LifePlan& life, std::int32_t years,
                                const PriceLevel& priceLevel) {
    // A negative YearsToRetirement counts as 0 saving years.
    const std::int32_t n = plan.YearsToRetirement > 0 ? plan.YearsToRetirement : 0;
    std::vector<PlanYear> out(static_cast<std::size_t>(years > 0 ? years : 0));
    const Extended growth = fp::add(1, life.savingGrowth);
    // When savingGrowth is 0 the saving is AnnualSavings itself, with no power taken, so the
    // neutral plan keeps the schedule's figures exactly; else year 3 with P 10000 and growth 0.03
    // saves 10000 × 1.03² = 10609.
    for (std::int32_t y = 1; y <= n && y <= years; ++y)
        out[static_cast<std::size_t>(y - 1)].saving =
            life.savingGrowth == 0 ? plan.AnnualSavings
                                   : fp::mul(plan.AnnualSavings, PowerOf(growth, y - 1));
    const std::vector<Extended> incomes = IncomesToday(life.incomes, n, years, priceLevel);
    for (std::size_t y = 0; y < out.size(); ++y) out[y].incomeToday = incomes[y];
    // One-offs outside 1 … years are dropped; several in the same year add up.
    for (const OneOffSum& sum : life.oneOffs)
        if (sum.year >= 1 && sum.year <= years) {
            PlanYear& year = out[static_cast<std::size_t>(sum.year - 1)];
            year.oneOffToday = fp::add(year.oneOffToday, sum.amountToday);
        }
    return out;
}

bool PlainSavingYears(const Plan& plan, const LifePlan& life) {
    // Saving years count as plain only when savings do not grow and every one-off in years 1 …
    // YearsToRetirement is 0; the closed forms and the projection's figures then hold.
    if (life.savingGrowth != 0) return false;
    for (const OneOffSum& sum : life.oneOffs)
        if (sum.year <= plan.YearsToRetirement && sum.amountToday != 0) return false;
    return true;
}

Extended ExpectedReturn(const Plan& plan, const LifePlan& life) {
    // A plain difference of rates: a 0.07 return and 0.02 inflation give 0.05.
    return life.expectedReturn ? *life.expectedReturn
                               : fp::sub(plan.InvestmentReturn, plan.InflationRate);
}

RetirementStart StartOfRetirement(const Plan& plan, const Projection& projection,
                                  const LifePlan& life, const std::vector<PlanYear>& years,
                                  std::int32_t horizon) {
    RetirementStart start;
    RuleTerms<Extended>& terms = start.terms;
    terms.rule = life.rule;
    terms.drawRate = plan.RetirementDraw;
    terms.spends = life.spendToday.has_value();
    terms.spend = life.spendToday.value_or(0);
    terms.hasFloor = life.floorToday.has_value();
    terms.floor = life.floorToday.value_or(0);
    terms.hasCeiling = life.ceilingToday.has_value();
    terms.ceiling = life.ceilingToday.value_or(0);
    terms.horizon = horizon;
    // The vpw divisors are computed once here for the whole horizon, from the expected return.
    if (life.rule == SpendingRule::Vpw)
        terms.vpwDivisor = VpwDivisors(ExpectedReturn(plan, life), horizon);
    // In the plain case the projection already holds the balance at retirement and the draw, so
    // the saving years are not walked.
    if (PlainSavingYears(plan, life)) {
        start.balanceToday = projection.AdjustedSavings;
        terms.draw = projection.AdjustedDraw;
        return start;
    }
    // The saving years alone: what the walk retires with.
    struct Retiring : WalkSink<Extended> {
        Extended today = 0;
        void retiring(Extended, Extended balanceToday) { today = balanceToday; }
    } retiring;
    const FixedReturnYears fixed(plan, projection, life, years);
    WalkPlanYears(terms, std::max(plan.YearsToRetirement, 0), 0, plan.CurrentSavings, fixed,
                  retiring);
    start.balanceToday = retiring.today;
    // The draw is the draw rate times the walked balance in today's money, as the projection's
    // draw is in the plain case.
    terms.draw = fp::mul(start.balanceToday, plan.RetirementDraw);
    return start;
}

RuleTerms<double> InDouble(const RuleTerms<Extended>& terms) {
    RuleTerms<double> out;
    out.rule = terms.rule;
    out.draw = fp::toDouble(terms.draw);
    out.drawRate = fp::toDouble(terms.drawRate);
    out.spends = terms.spends;
    out.spend = fp::toDouble(terms.spend);
    out.hasFloor = terms.hasFloor;
    out.floor = fp::toDouble(terms.floor);
    out.hasCeiling = terms.hasCeiling;
    out.ceiling = fp::toDouble(terms.ceiling);
    out.horizon = terms.horizon;
    // vpwDivisor is appended in order to the empty vector of `out`; every other field converts one
    // for one.
    for (const Extended divisor : terms.vpwDivisor) out.vpwDivisor.push_back(fp::toDouble(divisor));
    return out;
}

// 1 + r, 1 + i, the real growth 1 + (r − i) and whether the saving years are plain are fixed at
// construction, so each year's call reuses them.
FixedReturnYears::FixedReturnYears(const Plan& plan, const Projection& projection,
                                   const LifePlan& life, const std::vector<PlanYear>& years)
    : plan_(plan),
      projection_(projection),
      years_(years),
      plain_(PlainSavingYears(plan, life)),
      onePlusR_(fp::add(1, plan.InvestmentReturn)),
      onePlusI_(fp::add(1, plan.InflationRate)),
      realGrowth_(fp::add(1, fp::sub(plan.InvestmentReturn, plan.InflationRate))) {}

Extended FixedReturnYears::saved(std::int32_t k, Extended balance) const {
    if (plain_)
        return SavingsAfterYears<CheckedArithmetic>(plan_.CurrentSavings, plan_.AnnualSavings,
                                                    plan_.InvestmentReturn, k);
    const PlanYear& y = year(k);
    // The one-off enters in money of year k: 1000 in today's money with 0.02 inflation is 1000 ×
    // 1.02² = 1040.4 in year 2.
    return SavingYear(balance, onePlusR_, y.saving, fp::mul(y.oneOffToday, PowerOf(onePlusI_, k)));
}

Extended FixedReturnYears::today(std::int32_t k, Extended balance) const {
    return fp::div(balance, PowerOf(onePlusI_, k));
}

Extended FixedReturnYears::retiring(Extended balance) const {
    // The plain case returns the projection's figure, so a neutral plan retires with exactly the
    // schedule's balance.
    if (plain_) return projection_.AdjustedSavings;
    return fp::div(balance, PowerOf(onePlusI_, plan_.YearsToRetirement));
}

}  // namespace nestora
