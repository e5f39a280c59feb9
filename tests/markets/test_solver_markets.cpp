// SPDX-License-Identifier: MIT
// The markets the solver counts: for every plan tried, as many simulated
// markets pay the whole horizon as the simulation of that plan finds, with
// the life around the plan at the places where a walk of the years can go
// wrong: money that runs out after a full year, one-off sums in the years
// around the end of saving and in retirement, an income of one year.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "markets/simulation.h"
#include "markets/solver_markets.h"
#include "model/schedule.h"
#include "projection/project.h"
#include "support/simulation_support.h"

namespace nestora {
namespace {

using testing::MakePlan;

struct CountCase {
    const char* name;
    Plan plan;
    LifePlan life;
    std::int32_t horizon;
    // What the count must be, where it can be told without the simulation.
    std::optional<std::int32_t> funded;
};

// A failing row prints its name (gtest prints a row through PrintTo).
void PrintTo(const CountCase& row, std::ostream* os) { *os << row.name; }

LifePlan Life(std::optional<Extended> spend, std::vector<IncomeStream> incomes,
              std::vector<OneOffSum> sums, SpendingRule rule = SpendingRule::Fixed) {
    LifePlan life;
    life.spendToday = spend;
    life.incomes = std::move(incomes);
    life.oneOffs = std::move(sums);
    life.rule = rule;
    return life;
}

const Plan kDesigned = MakePlan(65000, 12000, 0.075L, 0.03L, 0.065L, 20);
const Plan kRetired = MakePlan(400000, 0, 0.05L, 0.02L, 0.05L, 0);

// clang-format off
const CountCase kCountCases[] = {
    // Every market runs out after the full year 24, when a withdrawal takes
    // more than any balance; from year 25 an income covers the spending, so
    // the years after would pay nothing and be full if the walk went on.
    {"RunsOutAfterAFullYearBeforeTheHorizonEnds", kDesigned,
     Life(30000, {{"", 30000, 25, {}, true}}, {{-100000000, 24}}), 30, 0},
    // The same in the horizon's last year: no market can pay it, so none lasts.
    {"RunsOutAfterTheHorizonsLastYear", kRetired,
     Life(30000, {}, {{-100000000, 10}}), 10, 0},
    // A spending that many markets cannot pay for the whole horizon.
    {"ManyRunOut", kDesigned, Life(52000, {{"", 6000, 24, {}, false}}, {}), 30, std::nullopt},
    // Sums in retirement one year apart, each of which ends some markets.
    {"SumsYearByYear", kRetired,
     Life(std::nullopt, {}, {{-120000, 3}, {60000, 4}, {-90000, 6}, {-60000, 12}}), 15,
     std::nullopt},
    // A sum in the last saving year and none before it.
    {"SumInTheLastSavingYear", kDesigned, Life(40000, {}, {{150000, 20}}), 30, std::nullopt},
    // An income of one year, the last of the horizon's first ten.
    {"OneYearIncome", kRetired, Life(32000, {{"", 200000, 10, 10, true}}, {}), 20, std::nullopt},
    {"GuardrailsWithSums", kDesigned,
     Life(std::nullopt, {{"", 9000, 23, {}, true}}, {{-15000, 26}, {20000, 20}},
          SpendingRule::Guardrails), 30, std::nullopt},
};
// clang-format on

class SolverCount : public ::testing::TestWithParam<CountCase> {};

TEST_P(SolverCount, IsTheSimulationsFundedMarkets) {
    const CountCase& c = GetParam();
    CheckLifePlan(c.life);
    const Projection projection = ProjectionOf(c.plan);
    SimulationOptions options;
    options.volatility = 0.12;
    options.horizon = c.horizon;
    options.paths = 400;
    const SimulatedPaths paths = SimulatePaths(c.plan, projection, options, c.life);
    std::int32_t lasting = 0;
    for (const std::int32_t full : paths.fullYears) lasting += full == c.horizon;
    // Walking every year, or the saving years once and the retirement
    // years from the balance kept.
    for (const KeptRetirements kept :
         {KeptRetirements::None, KeptRetirements::PlansOwn, KeptRetirements::Each}) {
        SolverMarkets markets(c.plan, projection, c.life, options, std::nullopt,
                              c.plan.YearsToRetirement + (kept == KeptRetirements::Each ? 7 : 0),
                              kept);
        const MarketTally tally = markets.tally(c.plan, projection, c.life);
        EXPECT_EQ(tally.markets, options.paths) << static_cast<int>(kept);
        EXPECT_EQ(tally.funded, lasting) << static_cast<int>(kept);
    }
    if (c.funded) {
        EXPECT_EQ(lasting, *c.funded);
    } else {
        // Neither all nor none, so that the count tells something.
        EXPECT_GT(lasting, 0);
        EXPECT_LT(lasting, options.paths);
    }
}

// Every retirement after 0 … 25 saving years, from the balances kept at
// each, is the simulation's count for the plan that retires then.
TEST(SolverCount, EachRetirementKeptIsTheSimulations) {
    const LifePlan life = Life(36000, {{"", 6000, 18, {}, false}}, {{-30000, 6}, {20000, 14}});
    SimulationOptions options;
    options.volatility = 0.15;
    options.horizon = 25;
    options.paths = 500;
    const Projection projection = ProjectionOf(kDesigned);
    SolverMarkets markets(kDesigned, projection, life, options, std::nullopt, 25,
                          KeptRetirements::Each);
    for (std::int32_t n = 0; n <= 25; ++n) {
        Plan plan = kDesigned;
        plan.YearsToRetirement = n;
        const Projection money = ProjectionOf(plan);
        std::int32_t lasting = 0;
        for (const std::int32_t full : SimulatePaths(plan, money, options, life).fullYears)
            lasting += full == options.horizon;
        EXPECT_EQ(markets.tally(plan, money, life).funded, lasting) << n;
    }
}

INSTANTIATE_TEST_SUITE_P(Solver, SolverCount, ::testing::ValuesIn(kCountCases),
                         [](const auto& row) { return std::string(row.param.name); });

// Under the fixed rule a market that paid a spending pays every smaller one
// and one that failed fails every larger one: once a count settles a
// question, the markets it settles are not walked again, and every later
// count, over the values a bisection tries, is the simulation's.
TEST(SolverCount, SettledMarketsCountAsTheSimulationFindsThem) {
    const Plan plan = kDesigned;
    const LifePlan life = Life(40000, {{"", 6000, 24, {}, false}}, {{-20000, 27}});
    const Projection projection = ProjectionOf(plan);
    SimulationOptions options;
    options.volatility = 0.15;
    options.horizon = 30;
    options.paths = 1000;
    for (const KeptRetirements kept : {KeptRetirements::None, KeptRetirements::PlansOwn}) {
        SolverMarkets markets(plan, projection, life, options, std::nullopt, plan.YearsToRetirement,
                              kept);
        markets.settleAsMonotone();
        // A bisection for the spending that half the markets pay.
        std::int64_t good = 0;
        std::int64_t bad = 200000;
        while (bad - good > 1) {
            const std::int64_t mid = good + (bad - good) / 2;
            LifePlan tried = life;
            tried.spendToday = Extended(mid);
            const MarketTally tally = markets.tally(plan, projection, tried);
            std::int32_t lasting = 0;
            for (const std::int32_t full :
                 SimulatePaths(plan, projection, options, tried).fullYears)
                lasting += full == options.horizon;
            ASSERT_EQ(tally.funded, lasting) << mid << ", " << static_cast<int>(kept);
            const bool succeeded = tally.funded * 2 >= tally.markets;
            markets.settled(succeeded);
            (succeeded ? good : bad) = mid;
        }
        EXPECT_GT(good, 0);
    }
}

}  // namespace
}  // namespace nestora
