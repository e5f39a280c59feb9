// SPDX-License-Identifier: MIT
// The sentences under the schedule's table: how the table ends for plans of
// the six values alone, the age and year the money runs out, and Year by
// Year's line of Your plan's own figures.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "model/schedule.h"
#include "support/schedule_plans.h"
#include "support/simulation_support.h"
#include "texts/schedule_note.h"
#include "texts/schedule_table.h"

namespace nestora {
namespace {

using testing::Count;
using testing::PlanCase;
using testing::Planned;
using testing::Projected;

// The sentences under the table: the end, and the shrinking for e < 0.
void ExpectNotes(const PlanCase& c, const Schedule& s) {
    const std::vector<std::string> notes = ScheduleNotes(c.plan, s, 2026);
    ASSERT_FALSE(notes.empty());
    if (c.count == Count::Indefinite) {
        EXPECT_EQ(notes[0], "The savings last indefinitely: the real return covers the draw.");
    } else if (c.count == Count::BeyondTable) {
        EXPECT_EQ(notes[0], "The table stops after 100 retirement years; the money lasts longer.");
    } else {
        EXPECT_EQ(notes[0],
                  "The money runs out in year " + std::to_string(s.rows.back().year) + ".");
    }
    EXPECT_EQ(notes.size() == 2 && notes[1] == ShrinkingNote, c.count == Count::Fewer);
}

class ScheduleNotesOfPlan : public ::testing::TestWithParam<PlanCase> {};

TEST_P(ScheduleNotesOfPlan, SayHowTheTableEnds) {
    const PlanCase& c = GetParam();
    Planned f(c.plan);
    if (!f.calculate().empty()) return;  // no schedule without the results
    ExpectNotes(c, MakeSchedule(f.planner.plan, f.planner.projection));
}

INSTANTIATE_TEST_SUITE_P(Schedule, ScheduleNotesOfPlan,
                         ::testing::ValuesIn(testing::kSchedulePlans),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(LifePlanRules, TheYearAndAgeTheMoneyRunsOut) {
    const Projected p(DefaultPlan());
    LifePlan life;
    life.ageNow = 40;
    const Schedule s = MakeSchedule(p.plan(), p.projection(), life);
    ASSERT_EQ(s.end, ScheduleEnd::RunsOut);
    ASSERT_EQ(s.rows.back().year, 47);
    EXPECT_EQ(ScheduleNotes(p.plan(), s, 2026)[0], "The money runs out at age 87, in 2073.");
    // The age alone changes no money.
    const Schedule plain = MakeSchedule(p.plan(), p.projection());
    ASSERT_EQ(plain.rows.size(), s.rows.size());
    for (std::size_t y = 0; y < s.rows.size(); ++y)
        EXPECT_EQ(plain.rows[y].balance, s.rows[y].balance);
}

// Year by Year's line for a Your plan that changes the money gives the
// plan's own figures; with the six values alone there is none, and the
// window's notes are the schedule's own.
TEST(LifePlanRules, TheFiguresNoteGivesYourPlansOwnFigures) {
    const Projected p(DefaultPlan());
    const auto count = [](std::int64_t n) { return "<" + std::to_string(n) + ">"; };
    const std::string alone = "The main window's four results are of the six values alone. ";
    struct Row {
        const char* name;
        void (*edit)(LifePlan&);
        std::string note;  // after `alone`; empty: no note
    };
    const Row rows[] = {
        {"SixValuesAlone", [](LifePlan& l) { l.ageNow = 40; }, ""},
        {"GrowingSavings",
         [](LifePlan& l) {
             l.ageNow = 40;
             l.savingGrowth = 0.03L;
         },
         // A draw rate of a larger balance: more at retirement, the same years.
         "With Your plan the savings at retirement are <927241> and the money runs out at age "
         "87, in 2073."},
        {"IncomeForever",
         [](LifePlan& l) {
             l.spendToday = 20000;
             l.incomes = {{"", 30000, 21, {}, true}};
         },
         "With Your plan the savings at retirement are <795766> and the money lasts beyond the "
         "table's 100 retirement years."},
        {"Percent", [](LifePlan& l) { l.rule = SpendingRule::Percent; },
         "With Your plan the savings at retirement are <795766> and savings pay a share of what "
         "is left each year, so the money never runs out."},
    };
    for (const Row& row : rows) {
        LifePlan life;
        row.edit(life);
        const Schedule s = MakeSchedule(p.plan(), p.projection(), life);
        const std::string note = LifePlanFiguresNote(p.plan(), s, 2026, count);
        EXPECT_EQ(note, row.note.empty() ? "" : alone + row.note) << row.name;
        const std::vector<std::string> notes = YearByYearNotes(p.plan(), s, 2026, count);
        if (row.note.empty()) {
            EXPECT_EQ(notes, ScheduleNotes(p.plan(), s, 2026)) << row.name;
        } else {
            // The figure is the table's own balance at retirement.
            EXPECT_NE(note.find("<" + MoneyCell(s.rows[19].balance).text + ">"), std::string::npos)
                << row.name;
            EXPECT_EQ(notes, std::vector<std::string>{note}) << row.name;
        }
    }
}

// A cost beyond the savings in the first of three saving years (1000 saved,
// 5 %, 2 %): the plan ends there, and the sentence names what was unpaid,
// (5000·1.02 − 1050) ÷ 1.02 = 3970.59 in today's money.
TEST(LifePlanRules, ACostBeyondTheSavingsIsNamed) {
    const Projected p(testing::MakePlan(1000, 0, 0.05L, 0.02L, 0.04L, 3));
    LifePlan life;
    life.oneOffs = {{-5000, 1}};
    const Schedule s = MakeSchedule(p.plan(), p.projection(), life);
    const auto count = [](std::int64_t n) { return testing::Grouped(n); };
    EXPECT_EQ(YearByYearNotes(p.plan(), s, 2026, count),
              (std::vector<std::string>{
                  "The main window's four results are of the six values alone. With Your plan "
                  "the savings at retirement are 0 and the money runs out in year 1.",
                  "The savings could not pay 3,971 of what was due in year 1, in today's money."}));
    // A cost the savings pay leaves no such sentence.
    life.oneOffs = {{-500, 1}};
    EXPECT_EQ(UnpaidNote(MakeSchedule(p.plan(), p.projection(), life), 2026, count), "");
}

}  // namespace
}  // namespace nestora
