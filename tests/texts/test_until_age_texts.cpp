// SPDX-License-Identifier: MIT
// The texts of a plan until an age: an answer about retiring gives the age
// at retirement, an answer's years of retirement run to the age, and the
// schedule's notes say that the money lasts until the plan ends.
#include <gtest/gtest.h>

#include <string>

#include "model/schedule.h"
#include "projection/project.h"
#include "support/simulation_support.h"
#include "texts/schedule_note.h"
#include "texts/solve_note.h"

namespace nestora {
namespace {

using testing::Grouped;
using testing::MakePlan;

// Builds a retire answer that holds a spending of 28,639. A found answer has 9000 of 10,000
// markets funded (90 %); otherwise 7100 (71 %). The current age and the age the plan runs until
// are both optional.
Solution Retiring(std::int64_t years, bool found, std::optional<std::int32_t> ageNow,
                  std::optional<std::int32_t> untilAge, std::int32_t horizon) {
    Solution s;
    s.quantity = SolveFor::Retire;
    s.measuredOn = SolvedMarkets::Simulated;
    s.value = years;
    s.found = found;
    s.fundedMarkets = found ? 9000 : 7100;
    s.markets = 10000;
    s.horizon = horizon;
    s.ageNow = ageNow;
    s.untilAge = untilAge;
    s.yearlyToday = 28639;  // the spending held
    return s;
}

TEST(UntilAgeTexts, AnAnswerAboutRetiringGivesTheAge) {
    struct Case {
        const char* name;
        Solution solution;
        const char* sentence;
    };
    // Worked ages. At 45, retiring in 14 years is retiring at 59. Until 95, that leaves 36 years
    // of retirement, which is the horizon given. Retiring in 49 years is at 94, one year before
    // the end.
    const Case cases[] = {
        {"WithoutAnAge", Retiring(14, true, std::nullopt, std::nullopt, 30),
         "You can retire in 14 years spending 28,639 a year in today's money: 90 % of markets "
         "pay it for 30 years."},
        {"WithAnAge", Retiring(14, true, 45, std::nullopt, 30),
         "You can retire in 14 years, at 59, spending 28,639 a year in today's money: 90 % of "
         "markets pay it for 30 years."},
        {"Now", Retiring(0, true, 45, std::nullopt, 30),
         "You can retire now, at 45, spending 28,639 a year in today's money: 90 % of markets pay "
         "it for 30 years."},
        {"UntilAnAge", Retiring(14, true, 45, 95, 36),
         "You can retire in 14 years, at 59, spending 28,639 a year in today's money: 90 % of "
         "markets pay it for 36 years, to age 95."},
        {"NoAnswerBeforeTheAge", Retiring(49, false, 45, 95, 1),
         "Even retiring in 49 years, at 94, 71 % of markets pay the full spending of 28,639 a "
         "year in today's money."},
    };
    for (const Case& c : cases) {
        // Names the failing case in gtest's output.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SolveSentence(c.solution, Grouped), c.sentence);
    }
}

TEST(UntilAgeTexts, TheScheduleSaysTheMoneyLastsUntilThePlanEnds) {
    const Plan plan = MakePlan(500000, 5000, 0.09L, 0.02L, 0.03L, 10);
    LifePlan life;
    life.ageNow = 60;
    // From age 60 until 95 is 35 years, so the plan ends in 2026 + 35 = 2061.
    life.untilAge = 95;
    const Schedule plain = MakeSchedule(plan, ProjectionOf(plan), life);
    EXPECT_EQ(ScheduleNotes(plan, plain, 2026),
              std::vector<std::string>{"The money lasts until the plan ends at age 95, in 2061."});
    // With a spending amount, Your plan changes the money, so the figures note applies. It ends
    // with the same phrase about lasting until the plan ends.
    life.spendToday = Extended(20000);
    const Schedule spending = MakeSchedule(plan, ProjectionOf(plan), life);
    const std::string figures = LifePlanFiguresNote(plan, spending, 2026, Grouped);
    EXPECT_TRUE(figures.ends_with(" and the money lasts until the plan ends at age 95, in 2061."))
        << figures;
}

}  // namespace
}  // namespace nestora
