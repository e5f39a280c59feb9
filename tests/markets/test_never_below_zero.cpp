// SPDX-License-Identifier: MIT
// Money never comes from nothing: a cost the savings cannot pay takes what
// is there and ends the plan, a sum in the year the money runs out is
// counted, and income beyond the spending is saved, in the one year rule
// that the schedule, the simulation and history all follow (the sentence
// that names the sum unpaid: test_schedule_note.cpp).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "markets/history.h"
#include "markets/simulation.h"
#include "model/schedule.h"
#include "model/year_rule.h"
#include "support/simulation_support.h"

namespace nestora {
namespace {

using testing::MakePlan;
using testing::Projected;

struct RetiredCase {
    const char* name;
    double start, growth, income, oneOff;
    bool spends;
    double spendOrDraw;
    double paid, saved, unpaid, left;
    bool full, ranOut;
};

TEST(NeverBelowZero, OneRetirementYear) {
    // clang-format off
    const RetiredCase cases[] = {
        {"Paid",                 1000, 1.0,   0,     0, false, 300, 300,   0,   0, 700,  true, false},
        {"CostBeyondTheBalance", 1000, 1.0,   0, -1000, false, 300, 300,   0, 300,   0, false, true},
        {"SumPaysTheShortYear",   100, 1.0,   0,   500, false, 300, 300,   0,   0, 300,  true, false},
        {"SumPaysPartOfIt",       100, 1.0,   0,    50, false, 300, 150,   0, 150,   0, false, true},
        {"IncomeBeyondIsSaved",  1000, 1.1, 500,     0, true,  200,   0, 300,   0, 1400, true, false},
        {"SavedIncomePaysACost",    0, 1.0, 500,  -200, true,  200,   0, 300,   0, 100,  true, false},
        {"SpendingAndCostUnpaid", 100, 1.0,   0,  -500, false, 300, 100,   0, 700,   0, false, true},
    };
    // clang-format on
    for (const RetiredCase& c : cases) {
        SCOPED_TRACE(c.name);
        RuleTerms<double> terms;
        terms.spends = c.spends;
        (c.spends ? terms.spend : terms.draw) = c.spendOrDraw;
        RetiredBalance<double> state;
        state.today = c.start;
        const RetiredYearResult<double> r = RetiredYear(terms, state, c.growth, c.income, c.oneOff);
        EXPECT_DOUBLE_EQ(r.paid, c.paid);
        EXPECT_DOUBLE_EQ(r.saved, c.saved);
        EXPECT_DOUBLE_EQ(r.unpaid, c.unpaid);
        EXPECT_DOUBLE_EQ(state.today, c.left);
        EXPECT_EQ(r.full, c.full);
        EXPECT_EQ(state.ranOut, c.ranOut);
    }
}

// 1000 saved, nothing more, 5 % return, 2 % inflation, a draw of 4 % after
// 3 years, and a cost of 5000 in the first year.
const Plan kSmall = MakePlan(1000, 0, 0.05L, 0.02L, 0.04L, 3);

LifePlan CostInYearOne() {
    LifePlan life;
    life.oneOffs = {{-5000, 1}};
    return life;
}

TEST(NeverBelowZero, ACostBeyondTheSavingsWhileSavingEndsThePlanThere) {
    const Projected p(kSmall);
    const Schedule s = MakeSchedule(p.plan(), p.projection(), CostInYearOne());
    ASSERT_EQ(s.rows.size(), 1u);
    EXPECT_EQ(s.rows[0].balance, 0);
    EXPECT_EQ(s.rows[0].balanceToday, 0);
    EXPECT_EQ(s.end, ScheduleEnd::RunsOut);
    EXPECT_EQ(s.fullYears, 0);
    // 1000·1.05 − 5000·1.02 = −4050 in money of year 1, 3970.59 today.
    ASSERT_TRUE(s.unpaidToday.has_value());
    EXPECT_NEAR(fp::toDouble(*s.unpaidToday), 4050 / 1.02, 1e-9);
    // Every simulated market and every stretch of history: nothing below 0,
    // and no market pays a retirement year.
    SimulationOptions options;
    options.paths = 200;
    options.volatility = 0.12;
    const SimulatedPaths paths = SimulatePaths(p.plan(), p.projection(), options, CostInYearOne());
    for (const double b : paths.balanceToday) ASSERT_GE(b, 0);
    for (const std::int32_t full : paths.fullYears) ASSERT_EQ(full, 0);
    const History h =
        RunHistory(p.plan(), p.projection(), HistoryOptions{0.6, 30}, CostInYearOne());
    for (const double b : h.stretches.balanceToday) ASSERT_GE(b, 0);
    EXPECT_EQ(h.summary.fundedPaths, 0);
}

// A cost beyond the balance in retirement used to leave a debt that grew
// and was later "drawn" back; now the plan ends in that year with nothing.
TEST(NeverBelowZero, NoBalanceOrPaymentBelowZeroInRetirement) {
    const Projected p(MakePlan(65000, 12000, 0.075L, 0.03L, 0.065L, 20));
    for (const double cost : {-400000.0, -2000000.0}) {
        LifePlan life;
        life.oneOffs = {{Extended(cost), 24}};
        const Schedule s = MakeSchedule(p.plan(), p.projection(), life);
        for (const YearRow& row : s.rows) {
            EXPECT_GE(row.balance, 0) << cost << " year " << row.year;
            EXPECT_GE(row.drawToday, 0) << cost << " year " << row.year;
        }
        EXPECT_EQ(s.end, ScheduleEnd::RunsOut);
        EXPECT_LE(s.rows.back().year, 24 + 30);
    }
    LifePlan life;
    life.oneOffs = {{-2000000, 24}};
    const Schedule s = MakeSchedule(p.plan(), p.projection(), life);
    EXPECT_EQ(s.rows.back().year, 24);
    EXPECT_EQ(s.fullYears, 3);
}

// Income beyond the spending is saved; what was spent is the spending.
TEST(NeverBelowZero, IncomeBeyondTheSpendingIsSaved) {
    const Projected p(MakePlan(65000, 12000, 0.05L, 0.03L, 0.065L, 20));
    LifePlan life;
    life.spendToday = 18000;
    life.incomes = {{"", 30000, 21, std::nullopt, true}};
    const Schedule s = MakeSchedule(p.plan(), p.projection(), life);
    ASSERT_GT(s.rows.size(), 22u);
    for (std::size_t y = 20; y < 23; ++y) {
        const YearRow& row = s.rows[y];
        EXPECT_EQ(row.drawToday, 0);
        EXPECT_NEAR(fp::toDouble(row.spendToday), 18000, 1e-6);
        // The real return is 2 %, and 12000 is saved at the year's end.
        EXPECT_NEAR(fp::toDouble(row.balanceToday),
                    fp::toDouble(s.rows[y - 1].balanceToday) * 1.02 + 12000, 1e-6);
    }
}

}  // namespace
}  // namespace nestora
