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
#include "support/solved_success.h"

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

using testing::SuccessOf;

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

TEST(Solver, HoldsThePlansDrawAsASpendingWhileTheYearsChange) {
    // 65,000 now, 12,000 a year at a real 4.5 %: the default plan's draw of
    // 16,339 a year lasts 30 years from the balance of 21 saving years, not 20.
    const Plan plan = DefaultPlan();
    const Extended draw = ProjectionOf(plan).AdjustedDraw;
    const Solution s = Solve(plan, {}, SolveFor::Retire, Options(0, 30));
    ASSERT_TRUE(s.found);
    EXPECT_TRUE(s.holdsNewSpending);
    EXPECT_EQ(fp::toDouble(s.yearlyToday), std::round(fp::toDouble(draw)));
    EXPECT_EQ(fp::toDouble(HeldSpending(plan, {})), std::round(fp::toDouble(draw)));
    for (const auto& [years, lasts] : {std::pair{s.value, true}, std::pair{s.value - 1, false}}) {
        Plan tried = plan;
        tried.YearsToRetirement = static_cast<std::int32_t>(years);
        LifePlan spending;
        spending.spendToday = s.yearlyToday;
        EXPECT_EQ(SuccessOf({tried, spending}, Options(0, 30)), lasts ? 1 : 0) << years;
    }
}

// Each quantity on each kind of market under each rule that can run out:
// the plan that Apply leaves (the value, and the spending held when the
// plan had none) has the success the answer states, at least the level,
// and one step further it has less. Without a spending amount retire and
// saving once held the draw by a rate that Apply did not type: the plan
// applied then missed the level (34,071 of saving at 90 % gave 59 %).
TEST(Solver, EveryAnswerHoldsOnceApplied) {
    const Plan plan = DefaultPlan();
    struct Markets {
        const char* name;
        SolveOptions options;
    };
    SolveOptions history = Options(0, 30);
    history.historyStockShare = 0.6;
    const Markets markets[] = {
        {"fixed", Options(0, 30)}, {"simulated", Options(0.12, 30)}, {"history", history}};
    for (const SpendingRule rule : {SpendingRule::Fixed, SpendingRule::Guardrails})
        for (const Markets& m : markets)
            for (const SolveFor q :
                 {SolveFor::Draw, SolveFor::Spend, SolveFor::Retire, SolveFor::Saving}) {
                SCOPED_TRACE(std::string(SpendingRuleName(rule)) + ", " + m.name + ", " +
                             SolveForName(q));
                // A pension from the tenth year of retirement.
                LifePlan life;
                life.incomes = {{"Pension", 6000, 30, {}, true}};
                life.rule = rule;
                const Solution s = Solve(plan, life, q, m.options);
                ASSERT_TRUE(s.found);
                EXPECT_EQ(s.holdsNewSpending, q == SolveFor::Retire || q == SolveFor::Saving);
                const double level = m.options.successPercent / 100.0;
                const double at = SuccessOf(testing::Applied(plan, life, s), m.options);
                EXPECT_EQ(at, s.success());
                EXPECT_GE(at, level);
                ASSERT_TRUE(s.nextSuccess.has_value());
                const double further =
                    SuccessOf(testing::Applied(plan, life, s, testing::StepFurther(q)), m.options);
                EXPECT_EQ(further, *s.nextSuccess);
                EXPECT_LT(further, level);
                if (q == SolveFor::Spend) {
                    EXPECT_EQ(s.yearlyToday, Extended(s.value));
                } else if (q == SolveFor::Draw) {
                    EXPECT_NEAR(fp::toDouble(s.yearlyToday),
                                fp::toDouble(ProjectionOf(plan).AdjustedSavings) * s.value / 1e4,
                                0.01);
                }
            }
}

// The answer never depends on the value its own field holds: the brackets
// start from the plan's draw, not from the value typed (under guardrails
// 40,000 typed once gave 71,672 and 71,672 typed gave 71,706).
TEST(Solver, DoesNotDependOnTheValueItSolvesFor) {
    const Plan plan = DefaultPlan();
    LifePlan guardrails;
    guardrails.rule = SpendingRule::Guardrails;
    for (const SolveOptions& options : {Options(0.12, 30), Options(0.2, 40, 75)}) {
        std::optional<std::int64_t> spend;
        for (const Extended typed : {Extended(40000), Extended(71672), Extended(71706)}) {
            LifePlan life = guardrails;
            life.spendToday = typed;
            const Solution s = Solve(plan, life, SolveFor::Spend, options);
            if (spend) {
                EXPECT_EQ(s.value, *spend) << fp::toDouble(typed);
            }
            spend = s.value;
        }
        std::optional<std::int64_t> saving;
        for (const Extended typed :
             {Extended(0), Extended(3000), Extended(12000), Extended(90000)}) {
            Plan tried = plan;
            tried.AnnualSavings = typed;
            LifePlan life = guardrails;
            life.spendToday = 30000;
            const Solution s = Solve(tried, life, SolveFor::Saving, options);
            if (saving) {
                EXPECT_EQ(s.value, *saving) << fp::toDouble(typed);
            }
            saving = s.value;
        }
    }
}

// The percent rule pays a share of what is left and never runs out: no
// quantity has anything to solve (the draw once answered 25.00 % and the
// spending 1,000,000,000,000, each at a success of 1).
TEST(Solver, HasNothingToSolveForARuleThatCannotRunOut) {
    LifePlan percent;
    percent.rule = SpendingRule::Percent;
    EXPECT_FALSE(RuleCanRunOut(percent));
    for (const SpendingRule rule : {SpendingRule::Fixed, SpendingRule::Guardrails}) {
        LifePlan life;
        life.rule = rule;
        EXPECT_TRUE(RuleCanRunOut(life));
    }
    LifePlan spending = percent;
    spending.spendToday = 30000;
    for (const LifePlan& life : {percent, spending})
        for (const SolveFor q :
             {SolveFor::Draw, SolveFor::Spend, SolveFor::Retire, SolveFor::Saving})
            for (const double volatility : {0.0, 0.12}) {
                SCOPED_TRACE(SolveForName(q));
                const Solution s = Solve(DefaultPlan(), life, q, Options(volatility, 30));
                EXPECT_EQ(s.moot, Moot::NeverRunsOut);
                EXPECT_FALSE(s.found);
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

// With a spending amount the draw rate pays nothing, so solving for it
// answers nothing; the other quantities do.
TEST(Solver, SaysWhenTheDrawRateDoesNotCount) {
    LifePlan guardrails = Spending(9000);
    guardrails.rule = SpendingRule::Guardrails;
    const struct {
        const char* name;
        LifePlan life;
        SolveFor quantity;
        bool moot;
    } cases[] = {{"spending, fixed", Spending(9000), SolveFor::Draw, true},
                 {"spending, guardrails", guardrails, SolveFor::Draw, true},
                 {"no spending", Income(), SolveFor::Draw, false},
                 {"spending, solving for spend", Spending(9000), SolveFor::Spend, false},
                 {"spending, solving for years", Spending(9000), SolveFor::Retire, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Solution s = Solve(DefaultPlan(), c.life, c.quantity, Options(0, 30));
        EXPECT_EQ(s.moot == Moot::DrawRateIgnored, c.moot);
        EXPECT_EQ(s.moot.has_value(), c.moot);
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
