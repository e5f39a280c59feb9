// SPDX-License-Identifier: MIT
// The spending methods against their definitions: hand-worked years of each
// method, with and without a floor and a ceiling, walked through a stretch
// of history, a simulated market whose factors are given, and (where the
// returns do not vary) the schedule at the plan's fixed return.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "markets/history.h"
#include "markets/method_table.h"
#include "markets/outcomes.h"
#include "markets/simulated_markets.h"
#include "markets/simulation.h"
#include "model/schedule.h"
#include "model/year_walk.h"

namespace nestora {
namespace {

// Inflation of every year of every case: a real growth g is a market
// factor g + i in the simulation, and a real return g − 1 with that
// inflation in history; both lose money of their year when (1 + real)(1 + i)
// or the factor is below 1.
constexpr double kInflation = 0.02;

struct MethodCase {
    const char* name;
    LifePlan life;
    double draw;  // D, what fixed pays: r0 = D ÷ 1000
    std::int32_t horizon;
    std::vector<double> growth;  // real, of the first years; 1 after them
    std::vector<double> end;     // the balance in today's money after each of them
    std::int32_t fullYears;      // of those years
    bool fixedReturn = false;    // every year at growth[0]: the schedule too
};

LifePlan Method(SpendingRule rule, std::optional<double> floor = std::nullopt,
                std::optional<double> ceiling = std::nullopt) {
    LifePlan life;
    life.rule = rule;
    if (floor) life.floorToday = *floor;
    if (ceiling) life.ceilingToday = *ceiling;
    return life;
}

LifePlan Vpw(double expected, std::optional<double> floor = std::nullopt) {
    LifePlan life = Method(SpendingRule::Vpw, floor);
    life.expectedReturn = expected;
    return life;
}

LifePlan WithIncome(LifePlan life, double income) {
    life.incomes.push_back({"pension", income, 1, std::nullopt, true});
    return life;
}

Plan PlanOf(const MethodCase& c) {
    Plan plan;
    plan.CurrentSavings = 1000;
    plan.RetirementDraw = c.draw / 1000;
    plan.YearsToRetirement = 0;
    plan.InflationRate = kInflation;
    // The fixed return of a case whose returns do not vary.
    plan.InvestmentReturn = c.growth[0] - 1 + kInflation;
    return plan;
}

Projection ProjectionOf(const MethodCase& c) {
    Projection projection;
    projection.AdjustedSavings = 1000;
    projection.AdjustedDraw = c.draw;
    return projection;
}

double GrowthOf(const MethodCase& c, std::int32_t year) {
    return year <= static_cast<std::int32_t>(c.growth.size()) ? c.growth[year - 1]
           : c.fixedReturn                                    ? c.growth[0]
                                                              : 1.0;
}

// clang-format off
const MethodCase kCases[] = {
    // Guyton-Klinger from 40 of 1000 (r0 = 4 %), 30 years: a crash to 750
    // leaves 710. Year 2: the year lost money, and 40 is above 4 % of 710
    // (28.4): no raise for inflation, 40 ÷ 1.02 = 39.215686; above 1.2 ×
    // 28.4 = 34.08 with 29 years left: cut by 10 % to 35.294118, leaving
    // 674.705882. Year 3: no loss before it; 35.294118 above 1.2 × 4 % of
    // 674.705882 = 32.385882: cut to 31.764706.
    {"KlingerNoRaiseAfterALossThenCuts", Method(SpendingRule::GuytonKlinger), 40, 30,
     {0.75, 1.0, 1.0}, {710, 674.705882, 642.941176}, 3},
    // The same in a plan of 16 years: year 2 has 15 left, the last 15, so
    // the no-raise stands and there is no cut: 710 − 39.215686; year 3
    // likewise keeps 39.215686.
    {"KlingerNoCutInTheLast15Years", Method(SpendingRule::GuytonKlinger), 40, 16,
     {0.75, 1.0, 1.0}, {710, 670.784314, 631.568627}, 3},
    // A boom: 1500 − 40 = 1460; 40 below 0.8 × 4 % of 1460 = 46.72: raised
    // to 44, 1416; 44 below 0.8 × 56.64: raised to 48.4.
    {"KlingerRaisesInABoom", Method(SpendingRule::GuytonKlinger), 40, 30,
     {1.5, 1.0, 1.0}, {1460, 1416, 1367.6}, 3},
    // A floor of 45 holds the first year's 40 at 45 (r0 stays 4 %), then
    // the no-raise and the cuts of the crash: 750 − 45; 705 − 45; 660 − 45.
    {"KlingerWithFloor", Method(SpendingRule::GuytonKlinger, 45.0), 40, 30,
     {0.75, 1.0, 1.0}, {705, 660, 615}, 3},
    // VPW at 5 % over 3 years, returns at 5 %: every year pays
    // 1000 × 0.05 ÷ (1 − 1.05^−3) = 367.208565 and the last leaves 0.
    {"VpwEqualPaymentsEndAtZero", Vpw(0.05), 0, 3,
     {1.05}, {682.791435, 349.722443, 0}, 3, true},
    // A bad second year pays less, never runs out: 1050 ÷ 2.859410 =
    // 367.208565; 682.791435 × 0.8 = 546.233148 ÷ 1.952381 = 279.777954;
    // 266.455194 × 1.05 paid whole.
    {"VpwFollowsTheMarket", Vpw(0.05), 0, 3,
     {1.05, 0.8, 1.05}, {682.791435, 266.455194, 0}, 3},
    // A floor of 400 above what VPW pays: 1050 − 400; 682.5 − 400; then
    // 296.625 cannot pay 400: the money runs out in year 3.
    {"VpwFloorRunsOut", Vpw(0.05, 400.0), 0, 3,
     {1.05}, {650, 282.5, 0}, 2, true},
    // Vanguard: 1200 − 40; the target 4 % of 1160 = 46.4 is held to
    // 40 × 1.05 = 42: 580 − 42; the target 21.52 is held to 42 × 0.975 =
    // 40.95.
    {"VanguardRiseAndFallLimits", Method(SpendingRule::Vanguard), 40, 30,
     {1.2, 0.5, 1.0}, {1160, 538, 497.05}, 3},
    // With a ceiling of 41: 42 is spent as 41, and the fall is held from
    // it: 580 − 41; max(21.56, 41 × 0.975 = 39.975).
    {"VanguardWithCeiling", Method(SpendingRule::Vanguard, std::nullopt, 41.0), 40, 30,
     {1.2, 0.5, 1.0}, {1160, 539, 499.025}, 3},
    // 95 %: 46.4 (above 38); 580 − 46.4 = 533.6; max(21.344, 44.08).
    {"NinetyFivePercentFloor", Method(SpendingRule::NinetyFivePercent), 40, 30,
     {1.2, 0.5, 1.0}, {1160, 533.6, 489.52}, 3},
    // A ceiling of 45: 46.4 is spent as 45; then max(21.4, 42.75).
    {"NinetyFivePercentWithCeiling", Method(SpendingRule::NinetyFivePercent, std::nullopt, 45.0),
     40, 30, {1.2, 0.5, 1.0}, {1160, 535, 492.25}, 3},
    // Endowment: 0.7 × 40 + 0.3 × 46.4 = 41.92; 0.7 × 41.92 + 0.3 × 4 % of
    // 538.08 = 35.80096.
    {"EndowmentBlend", Method(SpendingRule::Endowment), 40, 30,
     {1.2, 0.5, 1.0}, {1160, 538.08, 502.27904}, 3},
    // Floor and ceiling on what is spent with other income: percent pays
    // 4 % of 1000 = 40, with 10 of income 50, held at the floor of 60 by
    // paying 50; then 38 + 10 and 36 + 10, each held at 60 the same way.
    {"PercentFloorCountsIncome", WithIncome(Method(SpendingRule::Percent, 60.0, 90.0), 10), 40, 30,
     {1.0}, {950, 900, 850}, 3, true},
    // Income of 100 above a ceiling of 80: savings pay nothing and the 20
    // beyond the ceiling is saved; endowment's next amounts start from 0:
    // 0.3 × 4 % × 1020 = 12.24, spent with 100 as 80 again.
    {"EndowmentIncomeAboveCeiling", WithIncome(Method(SpendingRule::Endowment, 0.0, 80.0), 100),
     40, 30, {1.0}, {1020, 1040, 1060}, 3, true},
    // Guardrails from 100 (s0 = 10 %), held by a ceiling of 95: 1000 − 95;
    // 100 within 80 … 120 % of 90.5 is spent as 95: 633.5 − 95; 100 above
    // 1.2 × 53.85 is cut to 90, below the ceiling: 700.05 − 90.
    {"GuardrailsWithCeiling", Method(SpendingRule::Guardrails, std::nullopt, 95.0), 100, 30,
     {1.0, 0.7, 1.3}, {905, 538.5, 610.05}, 3},
};
// clang-format on

void ExpectEnds(const std::vector<double>& got, const MethodCase& c, std::int32_t full,
                std::int32_t fullOfShown) {
    for (std::size_t y = 0; y < c.end.size(); ++y)
        EXPECT_NEAR(got[y], c.end[y], 1e-6) << "year " << y + 1;
    EXPECT_EQ(fullOfShown, c.fullYears);
    EXPECT_GE(full, fullOfShown);
}

TEST(SpendingMethods, HandWorkedYearsInHistory) {
    for (const MethodCase& c : kCases) {
        SCOPED_TRACE(c.name);
        std::vector<MarketYear> years;
        for (std::int32_t y = 1; y <= c.horizon; ++y)
            years.push_back({2000 + y, GrowthOf(c, y) - 1, 0, kInflation});
        HistoryOptions options;
        options.stockShare = 1;
        options.horizon = c.horizon;
        const History h = RunHistory(PlanOf(c), ProjectionOf(c), options, c.life, years);
        ASSERT_EQ(h.stretches.paths, 1);
        std::vector<double> ends;
        for (std::size_t y = 1; y <= c.end.size(); ++y)
            ends.push_back(h.stretches.at(static_cast<std::int32_t>(y), 0));
        const auto shown = static_cast<std::int32_t>(c.end.size());
        ExpectEnds(ends, c, h.fullYears(0), std::min(h.fullYears(0), shown));
    }
}

// What a walk keeps: each year's balance and whether it was full.
struct Ends : WalkSink<double> {
    std::vector<double> today;
    std::int32_t full = 0;
    void retired(std::int32_t, const RetiredYearResult<double>& paid,
                 const RetiredBalance<double>& state) {
        today.push_back(state.today);
        if (paid.full && today.size() <= 3) ++full;
    }
};

TEST(SpendingMethods, HandWorkedYearsInASimulatedMarket) {
    for (const MethodCase& c : kCases) {
        SCOPED_TRACE(c.name);
        SimulationOptions options;
        options.horizon = c.horizon;
        const SimulatedMarkets m =
            MakeSimulatedMarkets(PlanOf(c), ProjectionOf(c), c.life, options);
        const auto factor = [&c](std::int32_t y) { return GrowthOf(c, y) + kInflation; };
        SimulatedYears years(m, factor);
        Ends ends;
        const std::int32_t full =
            WalkPlanYears(m.plan.terms, m.plan.n, m.plan.horizon, m.plan.C, years, ends);
        ends.today.resize(static_cast<std::size_t>(c.horizon), 0.0);
        ExpectEnds(ends.today, c, full, ends.full);
    }
}

TEST(SpendingMethods, HandWorkedYearsAtAFixedReturn) {
    for (const MethodCase& c : kCases) {
        if (!c.fixedReturn) continue;
        SCOPED_TRACE(c.name);
        const Schedule s = MakeSchedule(PlanOf(c), ProjectionOf(c), c.life, c.horizon);
        std::vector<double> ends;
        for (const YearRow& row : s.rows) ends.push_back(fp::toDouble(row.balanceToday));
        ends.resize(3, 0.0);
        ExpectEnds(ends, c, s.fullYears, std::min(s.fullYears, 3));
    }
}

}  // namespace
}  // namespace nestora

namespace nestora {
namespace {

// Without an expected return of its own, vpw in history amortises at the
// data's own average: over data whose every year returns 5 %, every year of
// a 3-year stretch pays 367.208565 of 1000 and the last leaves 0.
TEST(SpendingMethods, VpwInHistoryAmortisesAtTheDatasAverage) {
    const std::vector<MarketYear> years = {
        {2001, 0.05, 0.0, 0.0}, {2002, 0.05, 0.0, 0.0}, {2003, 0.05, 0.0, 0.0}};
    EXPECT_NEAR(HistoryExpectedReturn(1, years), 0.05, 1e-15);
    Plan plan;
    plan.CurrentSavings = 1000;
    Projection projection;
    projection.AdjustedSavings = 1000;
    HistoryOptions options;
    options.stockShare = 1;
    options.horizon = 3;
    const History h = RunHistory(plan, projection, options, Method(SpendingRule::Vpw), years);
    EXPECT_NEAR(h.stretches.at(1, 0), 682.791435, 1e-6);
    EXPECT_NEAR(h.stretches.at(2, 0), 349.722443, 1e-6);
    EXPECT_NEAR(h.stretches.at(3, 0), 0, 1e-9);
    EXPECT_EQ(h.fullYears(0), 3);
}

}  // namespace
}  // namespace nestora

namespace nestora {
namespace {

// What each market lived through: VPW at 5 % over 3 years pays 367.208565
// each year; with a floor of 400 it pays 400, 400, then the 296.625 that is
// left (a year cut, more than 10 % below 400) and counts as failing; a rule
// that cannot run out shows no success without a floor.
TEST(SpendingMethods, OutcomesOfHandWorkedStretches) {
    const std::vector<MarketYear> years = {
        {2001, 0.05, 0.0, 0.0}, {2002, 0.05, 0.0, 0.0}, {2003, 0.05, 0.0, 0.0}};
    Plan plan;
    plan.CurrentSavings = 1000;
    Projection projection;
    projection.AdjustedSavings = 1000;
    HistoryOptions options;
    options.stockShare = 1;
    options.horizon = 3;
    const LifePlan free = Vpw(0.05);
    const Outcomes even =
        OutcomesOf(RunHistory(plan, projection, options, free, years).stretches, free);
    EXPECT_NEAR(even.lowestSpend.p50, 367.208565, 1e-6);
    EXPECT_NEAR(even.averageSpend.p10, 367.208565, 1e-6);
    EXPECT_EQ(even.yearsCut.p90, 0);
    EXPECT_NEAR(even.endBalance.p50, 0, 1e-9);
    EXPECT_FALSE(even.success.has_value());

    const LifePlan floored = Vpw(0.05, 400.0);
    const Outcomes held =
        OutcomesOf(RunHistory(plan, projection, options, floored, years).stretches, floored);
    EXPECT_NEAR(held.lowestSpend.p50, 296.625, 1e-9);
    EXPECT_NEAR(held.averageSpend.p50, (800 + 296.625) / 3, 1e-9);
    EXPECT_EQ(held.yearsCut.p50, 1);
    EXPECT_EQ(held.success, 0.0);
}

// With returns that do not vary every path is the schedule: each measure's
// percentiles are one figure, after the money runs out the other income.
TEST(SpendingMethods, OutcomesWithoutVaryingReturnsAreTheSchedules) {
    Plan plan;
    plan.CurrentSavings = 1000;
    plan.RetirementDraw = 0.1;
    Projection projection;
    projection.AdjustedSavings = 1000;
    projection.AdjustedDraw = 300;
    SimulationOptions options;
    options.volatility = 0;
    options.paths = 3;
    options.horizon = 5;
    // Fixed 300 a year with 50 of income from year 1: 350, 350, 350, then
    // the 100 left and the income, then the income alone.
    const LifePlan life = WithIncome(Method(SpendingRule::Fixed), 50);
    const Outcomes o = OutcomesOf(SimulatePaths(plan, projection, options, life), life);
    EXPECT_EQ(o.lowestSpend.p10, 50);
    EXPECT_EQ(o.lowestSpend.p90, 50);
    EXPECT_EQ(o.averageSpend.p50, (3 * 350 + 150 + 50) / 5.0);
    EXPECT_EQ(o.yearsCut.p50, 2);
    EXPECT_EQ(o.endBalance.p50, 0);
    EXPECT_EQ(o.success, 0.0);
}

}  // namespace
}  // namespace nestora

namespace nestora {
namespace {

// Every method in the same markets, in the names' order: fixed's success
// is the simulation's funded share, the rules that cannot run out show a
// success only with a floor, and each row is the outcome of its own run.
TEST(SpendingMethods, TheMethodsTableRunsEveryMethodInTheSameMarkets) {
    Plan plan;
    plan.CurrentSavings = 400000;
    plan.InvestmentReturn = 0.06L;
    plan.InflationRate = 0.02L;
    plan.RetirementDraw = 0.045L;
    Projection projection;
    projection.AdjustedSavings = 400000;
    projection.AdjustedDraw = 18000;
    SimulationOptions options;
    options.paths = 400;
    options.threads = 1;
    LifePlan life;
    life.rule = SpendingRule::Vanguard;
    const std::vector<MethodRow> rows = CompareMethods(plan, projection, options, life);
    ASSERT_EQ(rows.size(), SpendingRuleNames.size());
    for (std::size_t k = 0; k < rows.size(); ++k) {
        SCOPED_TRACE(SpendingRuleNames[k].name);
        EXPECT_EQ(rows[k].rule, SpendingRuleNames[k].value);
        EXPECT_EQ(rows[k].outcomes.success.has_value(), !CannotRunOut(rows[k].rule));
        LifePlan alone = life;
        alone.rule = rows[k].rule;
        const Outcomes own = OutcomesOf(SimulatePaths(plan, projection, options, alone), alone);
        EXPECT_EQ(rows[k].outcomes.lowestSpend.p10, own.lowestSpend.p10);
        EXPECT_EQ(rows[k].outcomes.endBalance.p50, own.endBalance.p50);
    }
    EXPECT_EQ(rows[0].outcomes.success, Simulate(plan, projection, options).funded());
    life.floorToday = 15000;
    const std::vector<MethodRow> floored = CompareMethods(plan, projection, options, life);
    for (const MethodRow& row : floored) EXPECT_TRUE(row.outcomes.success.has_value());

    HistoryOptions history;
    const std::vector<MethodRow> stretches =
        CompareMethodsInHistory(plan, projection, history, life);
    ASSERT_EQ(stretches.size(), SpendingRuleNames.size());
    EXPECT_EQ(stretches[0].outcomes.markets, RunHistory(plan, projection, history).stretches.paths);
}

}  // namespace
}  // namespace nestora
