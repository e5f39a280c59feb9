// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>

#include "model/schedule.h"
#include "number/errors.h"
#include "support/schedule_plans.h"

namespace nestora {
namespace {

using testing::Count;
using testing::kSchedulePlans;
using testing::PlanCase;
using testing::Planned;

// Each PlanCase carries a plan, the fault text calculate must report, and a Count saying how its
// retired years should end.
class ScheduleOfPlan : public ::testing::TestWithParam<PlanCase> {};

// The saving years end on the main window's figures, bit for bit: the same
// steps in the same order.
void ExpectSavingYears(const Schedule& s, const Projection& p, std::int32_t n) {
    ASSERT_EQ(s.savingYears, n);
    for (std::int32_t k = 1; k <= n; ++k) {
        EXPECT_EQ(s.rows[k - 1].year, k);
        EXPECT_EQ(s.rows[k - 1].phase, Phase::Saving);
    }
    if (n > 0) {
        // Compared exactly, not within a tolerance: the schedule must repeat the projection's
        // arithmetic step for step.
        EXPECT_EQ(s.rows[n - 1].balance, p.SavingsAtRetirement);
        EXPECT_EQ(s.rows[n - 1].balanceToday, p.AdjustedSavings);
    }
}

// The retirement years pay the main window's draw for as long as it says.
void ExpectRetiredYears(const PlanCase& c, const Schedule& s, const Projection& p, std::int32_t n) {
    // Rows after the n saving rows are the retired years; with n = 20 and 47 rows, retired is 27.
    const std::int32_t retired = static_cast<std::int32_t>(s.rows.size()) - n;
    // Equal and Fewer both run out, Fewer before YearsProvided; BeyondTable and Indefinite both
    // stop at MaxRetirementYears and differ only in the end they report.
    switch (c.count) {
        case Count::Equal:
            EXPECT_EQ(s.fullYears, p.YearsProvided);
            EXPECT_EQ(s.end, ScheduleEnd::RunsOut);
            break;
        case Count::Fewer:
            EXPECT_LT(s.fullYears, p.YearsProvided);
            EXPECT_EQ(s.end, ScheduleEnd::RunsOut);
            break;
        case Count::BeyondTable:
            EXPECT_GT(p.YearsProvided, MaxRetirementYears);
            EXPECT_EQ(s.fullYears, MaxRetirementYears);
            EXPECT_EQ(s.end, ScheduleEnd::YearLimit);
            break;
        case Count::Indefinite:
            EXPECT_EQ(p.YearsProvided, YearsWhenNeverSpent);
            EXPECT_EQ(s.fullYears, MaxRetirementYears);
            EXPECT_EQ(s.end, ScheduleEnd::Indefinite);
            break;
    }
    EXPECT_LE(retired, MaxRetirementYears);
    for (std::int32_t j = 1; j <= retired; ++j) {
        const YearRow& row = s.rows[n + j - 1];
        EXPECT_EQ(row.year, n + j);
        EXPECT_EQ(row.phase, Phase::Retired);
        // Only the full years are held to the whole AdjustedDraw; a row after them is not checked
        // against it.
        if (j <= s.fullYears) {
            EXPECT_EQ(row.drawToday, p.AdjustedDraw);
        }
    }
    if (s.end == ScheduleEnd::RunsOut) {
        EXPECT_EQ(s.rows.back().balanceToday, 0);
    }
}

TEST_P(ScheduleOfPlan, MeetsTheMainWindowsResults) {
    const PlanCase& c = GetParam();
    Planned f(c.plan);
    ASSERT_EQ(f.calculate(), c.fault);
    // An empty fault means calculate succeeded; any other fault, already matched by the assertion
    // above, ends the case.
    if (*c.fault != '\0') return;  // no schedule without the results
    const Projection& p = f.planner.projection;
    const Schedule s = MakeSchedule(f.planner.plan, p);
    const std::int32_t n = c.plan.YearsToRetirement;
    // A fatal failure in the helper, such as the wrong savingYears, stops the test here so the
    // retired checks never index missing rows.
    ASSERT_NO_FATAL_FAILURE(ExpectSavingYears(s, p, n));
    ExpectRetiredYears(c, s, p, n);
}

// Each instance is named after its case's name field.
INSTANTIATE_TEST_SUITE_P(Schedule, ScheduleOfPlan, ::testing::ValuesIn(kSchedulePlans),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace nestora
