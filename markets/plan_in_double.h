// SPDX-License-Identifier: MIT
// A plan in double, as every market in double takes it: each simulated
// market, each stretch of history and each market the solver tries. The
// markets differ only in where each year's return and inflation come from;
// what the plan brings is worked out here once, from the plan at its fixed
// return and inflation.
#pragma once

#include <cstdint>
#include <vector>

#include "model/life_plan.h"
#include "model/plan_years.h"
#include "model/year_rule.h"
#include "projection/plan.h"

namespace nestora {

struct PlanInDouble {
    std::int32_t n = 0;        // saving years
    std::int32_t horizon = 0;  // retirement years
    double C = 0;
    // The spending rule's terms of the plan at its fixed return: the draw D
    // and the spending amount every market pays (StartOfRetirement).
    RuleTerms<double> terms;
    // Years 1 … n + horizon at the plan's fixed inflation (PlanYears), in
    // extended, from which a market takes sums in its own money.
    std::vector<PlanYear> years;
    // The same made doubles: the saving (money of its year), the one-off
    // sums and the other income, both in today's money.
    std::vector<double> saving;
    std::vector<double> oneOffToday;
    std::vector<double> income;
    // The income streams, when the worth of some of them follows the price
    // level (IncomeFollowsPrices), so that a market with its own inflation
    // works their income out again; empty otherwise.
    std::vector<IncomeStream> pricedIncomes;

    double savingIn(std::int32_t year) const { return saving[Index(year)]; }
    double oneOffIn(std::int32_t year) const { return oneOffToday[Index(year)]; }
    double incomeIn(std::int32_t year) const { return income[Index(year)]; }
    static std::size_t Index(std::int32_t year) { return static_cast<std::size_t>(year - 1); }
};

// The plan for markets of `horizon` retirement years, or of those up to
// the plan's until age (RetirementYears). `plan` must have no negative
// years; raises the arithmetic faults of PlanYears and StartOfRetirement,
// and NoRetirementYears.
PlanInDouble MakePlanInDouble(const Plan& plan, const Projection& projection, const LifePlan& life,
                              std::int32_t horizon);

}  // namespace nestora
