// SPDX-License-Identifier: MIT
// The solver's answers: the draw a balance pays for exactly the horizon
// when returns do not vary, and for every quantity, with and without varying
// returns, a success of at least the level at the answer and below it one
// step further, each measured again by the simulation of the answer's plan.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "markets/history.h"
#include "markets/simulation.h"
#include "markets/solver.h"
#include "number/extended_bits.h"
#include "projection/project.h"
#include "support/simulation_support.h"

namespace nestora {
namespace {

using testing::MakePlan;

SolveOptions Options(double volatility, std::int32_t horizon, std::int32_t percent = 90) {
    SolveOptions options;
    options.successPercent = percent;
    options.simulation.volatility = volatility;
    options.simulation.horizon = horizon;
    options.simulation.paths = 2000;
    return options;
}

// The share of markets that the simulation (or history) finds for a plan.
double SuccessOf(const SolvedPlan& solved, const SolveOptions& options) {
    const Projection projection = ProjectionOf(solved.plan);
    if (options.historyStockShare) {
        HistoryOptions history;
        history.stockShare = *options.historyStockShare;
        history.horizon = options.simulation.horizon;
        return RunHistory(solved.plan, projection, history, solved.life).summary.funded();
    }
    return Simulate(solved.plan, projection, options.simulation, solved.life).funded();
}

struct ClosedFormCase {
    const char* name;
    Plan plan;
    std::int32_t horizon;
};

// A failing row prints its name (gtest prints a row through PrintTo).
void PrintTo(const ClosedFormCase& row, std::ostream* os) { *os << row.name; }

// A balance A earning e a year pays D = A·e·(1 + e)^H ÷ ((1 + e)^H − 1) at
// each year's end for exactly H years (A ÷ H when e = 0).
long double ExactDraw(long double A, long double e, std::int32_t H) {
    if (e == 0) return A / H;
    const long double g = std::pow(1 + e, static_cast<long double>(H));
    return A * e * g / (g - 1);
}

class DrawClosedForm : public ::testing::TestWithParam<ClosedFormCase> {};

TEST_P(DrawClosedForm, IsTheLargestStepBelowTheExactDraw) {
    const ClosedFormCase& c = GetParam();
    const Projection projection = ProjectionOf(c.plan);
    const long double A = testing::ToLongDouble(projection.AdjustedSavings);
    const long double e = testing::ToLongDouble(c.plan.InvestmentReturn) -
                          testing::ToLongDouble(c.plan.InflationRate);
    const long double rate = ExactDraw(A, e, c.horizon) / A;
    const auto expected = static_cast<std::int64_t>(std::floor(rate * 10000));
    ASSERT_GT(expected, 1);
    ASSERT_LT(expected, MaxDrawHundredths);

    const Solution s = Solve(c.plan, {}, SolveFor::Draw, Options(0, c.horizon));
    EXPECT_TRUE(s.found);
    EXPECT_EQ(s.value, expected) << "exact rate " << static_cast<double>(rate);
    EXPECT_EQ(s.success(), 1);
    EXPECT_EQ(s.nextSuccess, 0.0);
    EXPECT_NEAR(fp::toDouble(s.yearlyToday), static_cast<double>(A) * expected / 10000, 0.01);
}

INSTANTIATE_TEST_SUITE_P(
    Solver, DrawClosedForm,
    ::testing::Values(
        ClosedFormCase{"RealReturnAbove", MakePlan(65000, 12000, 0.075L, 0.03L, 0.065L, 20), 30},
        // 1/24 of the balance: 4.1666… %. (Over 25 years the exact rate, 4.00 %, is a step
        // itself, and whether its last year is paid in full is the schedule's rounding.)
        ClosedFormCase{"NoRealReturn", MakePlan(40000, 9000, 0.03L, 0.03L, 0.05L, 12), 24},
        ClosedFormCase{"RealReturnBelow", MakePlan(500000, 0, 0.02L, 0.04L, 0.05L, 5), 20},
        ClosedFormCase{"RetiringNow", MakePlan(250000, 7000, 0.06L, 0.02L, 0.04L, 0), 40},
        ClosedFormCase{"ShortHorizon", MakePlan(120000, 0, 0.05L, 0.01L, 0.04L, 0), 7}),
    [](const auto& row) { return std::string(row.param.name); });

LifePlan Income() {
    LifePlan life;
    life.incomes = {{"Pension", 9000, 1, {}, true}};
    return life;
}

LifePlan Spending(Extended amount) {
    LifePlan life = Income();
    life.spendToday = amount;
    return life;
}

struct BoundaryCase {
    const char* name;
    SolveFor quantity;
    LifePlan life;
    double volatility;
    std::int32_t percent;
};

void PrintTo(const BoundaryCase& row, std::ostream* os) { *os << row.name; }

class Boundary : public ::testing::TestWithParam<BoundaryCase> {};

TEST_P(Boundary, HoldsAtTheAnswerAndFailsOneStepFurther) {
    const BoundaryCase& c = GetParam();
    const Plan plan = DefaultPlan();
    const SolveOptions options = Options(c.volatility, 30, c.percent);
    const Solution s = Solve(plan, c.life, c.quantity, options);
    ASSERT_TRUE(s.found);
    const double level = c.percent / 100.0;
    const SolvedPlan at = WithValue(plan, c.life, c.quantity, s.value);
    EXPECT_EQ(SuccessOf(at, options), s.success());
    EXPECT_GE(s.success(), level);

    const std::int64_t step =
        c.quantity == SolveFor::Draw || c.quantity == SolveFor::Spend ? 1 : -1;
    const SolvedPlan further = WithValue(plan, c.life, c.quantity, s.value + step);
    ASSERT_TRUE(s.nextSuccess.has_value());
    EXPECT_EQ(SuccessOf(further, options), *s.nextSuccess);
    EXPECT_LT(*s.nextSuccess, level);
}

// The spending amount makes the plan's draw a sum that the years and the
// saving do not change, so the answer's plan is the plan typed.
INSTANTIATE_TEST_SUITE_P(
    Solver, Boundary,
    ::testing::Values(BoundaryCase{"DrawFixed", SolveFor::Draw, {}, 0, 90},
                      BoundaryCase{"DrawVarying", SolveFor::Draw, Income(), 0.12, 90},
                      BoundaryCase{"SpendFixed", SolveFor::Spend, Income(), 0, 90},
                      BoundaryCase{"SpendVarying", SolveFor::Spend, Income(), 0.12, 75},
                      BoundaryCase{"RetireFixed", SolveFor::Retire, Spending(60000), 0, 90},
                      BoundaryCase{"RetireVarying", SolveFor::Retire, Spending(45000), 0.12, 90},
                      BoundaryCase{"SavingFixed", SolveFor::Saving, Spending(60000), 0, 90},
                      BoundaryCase{"SavingVarying", SolveFor::Saving, Spending(45000), 0.12, 50}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(Solver, KeepsThePlansDrawWhileTheYearsChange) {
    // 65,000 now, 12,000 a year at a real 4.5 %: the default plan's draw of
    // 16,339 a year lasts 30 years from the balance of 21 saving years, not 20.
    const Plan plan = DefaultPlan();
    const Extended draw = ProjectionOf(plan).AdjustedDraw;
    const Solution s = Solve(plan, {}, SolveFor::Retire, Options(0, 30));
    ASSERT_TRUE(s.found);
    EXPECT_EQ(fp::toDouble(s.yearlyToday), fp::toDouble(draw));
    for (const auto& [years, lasts] : {std::pair{s.value, true}, std::pair{s.value - 1, false}}) {
        Plan tried = plan;
        tried.YearsToRetirement = static_cast<std::int32_t>(years);
        LifePlan spending;
        spending.spendToday = draw;
        EXPECT_EQ(SuccessOf({tried, spending}, Options(0, 30)), lasts ? 1 : 0) << years;
    }
}

TEST(Solver, SaysWhenNothingInRangeSucceeds) {
    // A draw of 0.01 % still runs out when inflation eats a quarter a year.
    const Plan shrinking = MakePlan(100000, 0, 0, 0.25L, 0.05L, 0);
    const Solution draw = Solve(shrinking, {}, SolveFor::Draw, Options(0, 80));
    EXPECT_FALSE(draw.found);
    EXPECT_EQ(draw.value, MinDrawHundredths);
    EXPECT_EQ(draw.success(), 0);

    const Solution retire =
        Solve(DefaultPlan(), Spending(400000), SolveFor::Retire, Options(0.12, 30));
    EXPECT_FALSE(retire.found);
    EXPECT_EQ(retire.value, MaxSolvedYears);
    EXPECT_LT(retire.success(), 0.9);
    EXPECT_FALSE(retire.nextSuccess.has_value());

    const Solution saving = Solve(shrinking, Spending(200000), SolveFor::Saving, Options(0, 30));
    EXPECT_FALSE(saving.found);
    EXPECT_EQ(saving.value, MaxSolvedSum);
}

TEST(Solver, AnswersWhenTheWholeRangeSucceeds) {
    const Solution retire =
        Solve(DefaultPlan(), Spending(9000), SolveFor::Retire, Options(0.12, 30));
    EXPECT_TRUE(retire.found);
    EXPECT_EQ(retire.value, 0);
    const Solution saving =
        Solve(DefaultPlan(), Spending(9000), SolveFor::Saving, Options(0.12, 30));
    EXPECT_TRUE(saving.found);
    EXPECT_EQ(saving.value, 0);
}

// With a spending amount the draw rate pays nothing (unless the percent rule
// pays it), so solving for it answers nothing; the other quantities do.
TEST(Solver, SaysWhenTheDrawRateDoesNotCount) {
    LifePlan percent = Spending(9000);
    percent.rule = SpendingRule::Percent;
    LifePlan guardrails = Spending(9000);
    guardrails.rule = SpendingRule::Guardrails;
    const struct {
        const char* name;
        LifePlan life;
        SolveFor quantity;
        bool moot;
    } cases[] = {{"spending, fixed", Spending(9000), SolveFor::Draw, true},
                 {"spending, guardrails", guardrails, SolveFor::Draw, true},
                 {"spending, percent", percent, SolveFor::Draw, false},
                 {"no spending", Income(), SolveFor::Draw, false},
                 {"spending, solving for spend", Spending(9000), SolveFor::Spend, false},
                 {"spending, solving for years", Spending(9000), SolveFor::Retire, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Solve(DefaultPlan(), c.life, c.quantity, Options(0, 30)).moot, c.moot);
    }
}

TEST(Solver, AnswersOverHistory) {
    SolveOptions options = Options(0, 30);
    options.historyStockShare = 0.6;
    const Plan plan = DefaultPlan();
    const Solution s = Solve(plan, {}, SolveFor::Draw, options);
    ASSERT_TRUE(s.found);
    EXPECT_EQ(SuccessOf(WithValue(plan, {}, SolveFor::Draw, s.value), options), s.success());
    EXPECT_GE(s.success(), 0.9);
    ASSERT_TRUE(s.nextSuccess.has_value());
    EXPECT_EQ(SuccessOf(WithValue(plan, {}, SolveFor::Draw, s.value + 1), options), *s.nextSuccess);
    EXPECT_LT(*s.nextSuccess, 0.9);
}

TEST(Solver, AnswersOverHistoryWithTheLifeAroundThePlan) {
    SolveOptions options = Options(0, 30);
    options.historyStockShare = 0.6;
    const Plan plan = DefaultPlan();
    LifePlan life;
    life.incomes = {{"pension", 8000, 25, std::nullopt, true}};
    life.oneOffs = {{-20000, 30}};
    const Solution s = Solve(plan, life, SolveFor::Spend, options);
    ASSERT_TRUE(s.found);
    EXPECT_EQ(SuccessOf(WithValue(plan, life, SolveFor::Spend, s.value), options), s.success());
    EXPECT_GE(s.success(), 0.9);
    ASSERT_TRUE(s.nextSuccess.has_value());
    EXPECT_EQ(SuccessOf(WithValue(plan, life, SolveFor::Spend, s.value + 1), options),
              *s.nextSuccess);
    EXPECT_LT(*s.nextSuccess, 0.9);
}

TEST(Solver, RefusesOptionsOutOfRange) {
    for (const std::int32_t percent : {49, 100})
        EXPECT_THROW(Solve(DefaultPlan(), {}, SolveFor::Draw, Options(0.12, 30, percent)),
                     std::invalid_argument);
    EXPECT_THROW(Solve(DefaultPlan(), {}, SolveFor::Draw, Options(0.12, 0)), std::invalid_argument);
    EXPECT_THROW(Solve(DefaultPlan(), {}, SolveFor::Draw, Options(0.6, 30)), std::invalid_argument);
}

TEST(Solver, NamesItsQuantities) {
    for (const SolveFor q : {SolveFor::Draw, SolveFor::Spend, SolveFor::Retire, SolveFor::Saving})
        EXPECT_EQ(SolveForNamed(SolveForName(q)), q);
    EXPECT_FALSE(SolveForNamed("years").has_value());
    EXPECT_EQ(DrawRateText(657), "6.57");
    EXPECT_EQ(DrawRateText(1), "0.01");
    EXPECT_EQ(DrawRate(650), DefaultPlan().RetirementDraw);
}

}  // namespace
}  // namespace nestora
