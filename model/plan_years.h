// SPDX-License-Identifier: MIT
// What a plan brings in each year besides the market, worked out once for
// every market: the saving of each saving year, the one-off sums, the other
// income, and the amount savings start to pay in retirement. The year rule
// (year_rule.h) takes these.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "model/life_plan.h"
#include "model/year_rule.h"
#include "number/arith.h"
#include "projection/plan.h"

namespace nestora {

struct PlanYear {
    Extended saving = 0;       // saving years: P·(1 + g)^(k − 1), money of that year
    Extended oneOffToday = 0;  // the year's one-off sums, today's money
    Extended incomeToday = 0;  // retirement years: the other income, today's money
};

// The price level of year y (y = 0 is today): money of that year per unit
// of today's money, (1 + i)^y for a fixed inflation.
using PriceLevel = std::function<Extended(std::int32_t year)>;
PriceLevel FixedInflation(const Plan& plan);

// Years 1 … years of `life` for `plan` (n saving years, the rest retired).
std::vector<PlanYear> PlanYears(const Plan& plan, const LifePlan& life, std::int32_t years,
                                const PriceLevel& priceLevel);

// The other income of years 1 … years in today's money (0 in the n saving
// years) from `incomes`, at the price levels `priceLevel`: PlanYears's
// incomeToday.
std::vector<Extended> IncomesToday(const std::vector<IncomeStream>& incomes, std::int32_t n,
                                   std::int32_t years, const PriceLevel& priceLevel);

// True when some stream's worth in today's money follows the price level
// (a stream that is not indexed).
bool IncomeFollowsPrices(const LifePlan& life);

// True when the saving years are those of the six values alone (no growth
// of the savings, no one-off sum before retirement): the balance at
// retirement is then calculate's.
bool PlainSavingYears(const Plan& plan, const LifePlan& life);

// The balance at retirement in today's money (A) and the spending rule's
// terms for the fixed-return plan: calculate's A and D for plain saving
// years, else the saving years run through the year rule at the plan's
// return, A = Bn ÷ (1 + i)^n and D = d·A.
struct RetirementStart {
    Extended balanceToday = 0;
    RuleTerms<Extended> terms;
};
// `horizon` is the retirement years planned for (vpw and guyton-klinger
// count the years left to it); vpw's expected return is the life plan's, or
// r − i.
RetirementStart StartOfRetirement(const Plan& plan, const Projection& projection,
                                  const LifePlan& life, const std::vector<PlanYear>& years,
                                  std::int32_t horizon = DefaultHorizon);

// vpw's expected real return for `plan`: the life plan's, or r − i.
Extended ExpectedReturn(const Plan& plan, const LifePlan& life);

// The terms in double, for the simulation.
RuleTerms<double> InDouble(const RuleTerms<Extended>& terms);

// The plan's years at its fixed return, as a walk of them (year_walk.h)
// takes them, in checked extended arithmetic: saving years nominal at
// 1 + r, with the growing saving and the one-off sums in money of their
// year, in today's money by (1 + i)^k; retirement years at 1 + (r − i). For
// plain saving years each balance is calculate's own (SavingsAfterYears), so
// that the balance at retirement is SavingsAtRetirement and the walk retires
// with AdjustedSavings. `years` (PlanYears at FixedInflation) and
// `projection` must outlive it.
class FixedReturnYears {
  public:
    FixedReturnYears(const Plan& plan, const Projection& projection, const LifePlan& life,
                     const std::vector<PlanYear>& years);
    Extended saved(std::int32_t k, Extended balance) const;
    Extended today(std::int32_t k, Extended balance) const;
    Extended retiring(Extended balance) const;
    Extended growth(std::int32_t) const { return realGrowth_; }
    YearPrices<Extended> prices(std::int32_t) const {
        return {plan_.InflationRate, plan_.InvestmentReturn < 0};
    }
    Extended income(std::int32_t y) const { return year(y).incomeToday; }
    Extended oneOff(std::int32_t y) const { return year(y).oneOffToday; }

  private:
    const PlanYear& year(std::int32_t y) const { return years_[static_cast<std::size_t>(y - 1)]; }

    const Plan plan_;
    const Projection& projection_;
    const std::vector<PlanYear>& years_;
    bool plain_;
    Extended onePlusR_;
    Extended onePlusI_;
    Extended realGrowth_;
};

}  // namespace nestora
