// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>

#include "support/simulation_support.h"
#include "texts/simulation_note.h"
#include "texts/solve_note.h"

namespace nestora {
namespace {

using testing::Grouped;

// Builds an answer over 10,000 markets and a 30-year horizon, measured on simulated markets unless
// told otherwise. The value is in the quantity's own units. A draw is in hundredths of a percent,
// so 587 is 5.87 %. Funded markets set the percent: 9012 becomes 90 %, 8999 becomes 90 % and 9999
// becomes 99 %.
Solution Answer(SolveFor quantity, std::int64_t value, bool found, std::int32_t funded,
                SolvedMarkets on = SolvedMarkets::Simulated) {
    Solution s;
    s.quantity = quantity;
    s.value = value;
    s.found = found;
    s.fundedMarkets = funded;
    s.markets = 10000;
    s.measuredOn = on;
    s.horizon = 30;
    return s;
}

// One sentence case: its name, the answer, and the exact sentence expected from SolveSentence with
// grouped counts.
struct NoteCase {
    const char* name;
    Solution solution;
    const char* sentence;
};

// Sets what the answer pays a year in today's money. A draw answer shows it rounded and grouped,
// so 34119.6 becomes 34,120.
Solution WithYearly(Solution s, Extended yearly) {
    s.yearlyToday = yearly;
    return s;
}

// Marks the answer as a spending amount, so the sentence speaks of spending instead of the draw.
Solution Spending(Solution s) {
    s.spends = true;
    return s;
}

// A retire or saving answer holding a spending of 28,639 a year.
Solution Held(Solution s) {
    s.spends = true;
    s.yearlyToday = 28639;
    return s;
}

// No markets and a Moot reason. The sentence explains why nothing was solved and gives no value or
// percent.
Solution MootAnswer(SolveFor quantity, Moot why) {
    Solution s = Answer(quantity, 0, false, 0);
    s.markets = 0;
    s.moot = why;
    return s;
}

// A failing row prints its name (gtest prints a row through PrintTo).
void PrintTo(const NoteCase& row, std::ostream* os) { *os << row.name; }

class Sentence : public ::testing::TestWithParam<NoteCase> {};

// The measure changes the sentence's wording. Fixed measurement says "the savings" pay, with no
// percent. History speaks of "stretches of history". A saving at MaxSolvedSum is written as
// 1,000,000,000,000.
TEST_P(Sentence, SaysTheAnswer) {
    EXPECT_EQ(SolveSentence(GetParam().solution, Grouped), GetParam().sentence);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    SolveNote, Sentence,
    ::testing::Values(
        NoteCase{"Draw", WithYearly(Answer(SolveFor::Draw, 587, true, 9012), 34119.6L),
                 "You can draw 5.87 % (34,120 a year in today's money): 90 % of markets pay the "
                 "full draw for 30 years."},
        NoteCase{"Spend", Spending(Answer(SolveFor::Spend, 41200, true, 9000)),
                 "You can spend 41,200 a year in today's money: 90 % of markets pay the full "
                 "spending for 30 years."},
        NoteCase{"RetireLater", Held(Answer(SolveFor::Retire, 14, true, 9999)),
                 "You can retire in 14 years spending 28,639 a year in today's money: 99 % of "
                 "markets pay it for 30 years."},
        NoteCase{"RetireNow", Held(Answer(SolveFor::Retire, 0, true, 10000, SolvedMarkets::Fixed)),
                 "You can retire now spending 28,639 a year in today's money: the savings pay it "
                 "for 30 years."},
        NoteCase{"Save", Held(Answer(SolveFor::Saving, 9300, true, 5100, SolvedMarkets::History)),
                 "Save 9,300 a year to spend 28,639 a year in today's money: 51 % of the "
                 "stretches of history pay it for 30 years."},
        NoteCase{"NoSaving", Held(Answer(SolveFor::Saving, 0, true, 10000, SolvedMarkets::Fixed)),
                 "You need not save to spend 28,639 a year in today's money: the savings pay it "
                 "for 30 years."},
        NoteCase{"EvenRetiring", Held(Answer(SolveFor::Retire, 80, false, 7100)),
                 "Even retiring in 80 years, 71 % of markets pay the full spending of 28,639 a "
                 "year in today's money."},
        NoteCase{"EvenRetiringFixed",
                 Held(Answer(SolveFor::Retire, 80, false, 0, SolvedMarkets::Fixed)),
                 "Even retiring in 80 years, the savings do not pay the full spending of 28,639 "
                 "a year in today's money for 30 years."},
        NoteCase{"EvenDrawing", Answer(SolveFor::Draw, 1, false, 0, SolvedMarkets::Fixed),
                 "Even drawing 0.01 %, the savings do not pay the full draw for 30 years."},
        NoteCase{"EvenSaving", Held(Answer(SolveFor::Saving, MaxSolvedSum, false, 8999)),
                 "Even saving 1,000,000,000,000 a year, 90 % of markets pay the full spending of "
                 "28,639 a year in today's money."},
        NoteCase{"EvenSpending", Answer(SolveFor::Spend, 0, false, 1, SolvedMarkets::History),
                 "Even spending nothing, 1 % of the stretches of history pay the full draw."},
        NoteCase{"DrawRateIgnored", MootAnswer(SolveFor::Draw, Moot::DrawRateIgnored),
                 "With a spending amount, the draw rate does not change what savings pay: solve "
                 "for spend instead."},
        NoteCase{"NeverRunsOut", MootAnswer(SolveFor::Saving, Moot::NeverRunsOut),
                 "Under the percent rule savings pay a share of what is left, so the money never "
                 "runs out: there is nothing to solve."}),
    [](const auto& row) { return std::string(row.param.name); });
// clang-format on

TEST(SolveNote, WritesTheValueAsItsFieldTakesIt) {
    // A draw of 587 hundredths is written as 5.87, with no grouping and no percent sign.
    EXPECT_EQ(SolvedValueText(Answer(SolveFor::Draw, 587, true, 1)), "5.87");
    // A comma as the decimal separator gives "12,05" for a draw. A whole sum such as 41200 stays
    // ungrouped.
    EXPECT_EQ(SolvedValueText(Answer(SolveFor::Draw, 1205, true, 1), ','), "12,05");
    EXPECT_EQ(SolvedValueText(Answer(SolveFor::Spend, 41200, true, 1), ','), "41200");
    EXPECT_EQ(SolvedValueText(Answer(SolveFor::Retire, 0, true, 1)), "0");
}

// What an answer pays in its first retirement year, as --spend takes it, and
// the spending held as You spend takes it.
TEST(SolveNote, WritesWhatTheAnswerPays) {
    // A draw answer's yearly amount keeps two decimals (34119.60), while a spending amount is
    // written whole.
    EXPECT_EQ(SpendTodayText(WithYearly(Answer(SolveFor::Draw, 587, true, 1), 34119.6L)),
              "34119.60");
    EXPECT_EQ(SpendTodayText(WithYearly(Answer(SolveFor::Spend, 41200, true, 1), 41200)), "41200");
    EXPECT_EQ(SpendTodayText(Held(Answer(SolveFor::Retire, 14, true, 1))), "28639");
    // With no yearly amount set, the text is "0".
    EXPECT_EQ(SpendTodayText(Answer(SolveFor::Saving, 0, true, 1)), "0");
    EXPECT_EQ(HeldSpendingText(Held(Answer(SolveFor::Saving, 9300, true, 1))), "28639");
}

// Runs the real solver on the default plan, with 2000 paths to keep it quick. The sentence must
// start with the solved value's own text, and the percent funded must be at least 90.
TEST(SolveNote, SaysASolversAnswerWithAtLeastItsLevel) {
    SolveOptions options;
    options.simulation.paths = 2000;
    const Solution s = Solve(DefaultPlan(), {}, SolveFor::Draw, options);
    ASSERT_TRUE(s.found);
    const std::string sentence = SolveSentence(s, Grouped);
    EXPECT_EQ(sentence.rfind("You can draw " + SolvedValueText(s) + " % (", 0), 0u) << sentence;
    EXPECT_GE(FundedPercent(s.fundedMarkets, s.markets), 90);
}

}  // namespace
}  // namespace nestora
