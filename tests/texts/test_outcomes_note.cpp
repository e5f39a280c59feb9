// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>

#include "markets/outcomes.h"
#include "texts/outcomes_csv.h"
#include "texts/outcomes_note.h"

namespace nestora {
namespace {

// Ten thousand markets, with each measure given as three values in the order the CSV header names
// them: p10, p50, p90. The fractions check rounding: 31200.4 and 36500.5 both lose their
// fractions.
Outcomes Some() {
    Outcomes o;
    o.markets = 10000;
    o.lowestSpend = {31200.4, 36500.5, 40100};
    o.averageSpend = {35800, 41900, 52300};
    o.yearsCut = {0, 2, 11.44};
    o.endBalance = {0, 412000, 1980500};
    return o;
}

// Plain digits with no grouping, so each figure in the expected sentence is matched exactly.
std::string OutcomeDigits(std::int64_t n) { return std::to_string(n); }

TEST(OutcomesTexts, TheSentenceGivesEachMedianWithItsSpread) {
    Outcomes o = Some();
    const std::string figures =
        "Spending in today's money: at its lowest 36500 (31200 to 40100), on average 41900 "
        "(35800 to 52300); years cut by more than 10 %: 2 (0 to 11); left at the horizon 412000 "
        "(0 to 1980500)";
    EXPECT_EQ(OutcomesSentence(o, false, OutcomeDigits), figures + ".");
    // 0.9312 shows as 93 %. Passing true turns the ending into a floor that held; passing false
    // turns it into full payment.
    o.success = 0.9312;
    EXPECT_EQ(OutcomesSentence(o, true, OutcomeDigits),
              figures + "; the floor held in 93 % of markets.");
    o.success = 0.9999;
    // 0.9999 is written as 99 %, not 100 %.
    EXPECT_EQ(OutcomesSentence(o, false, OutcomeDigits),
              figures + "; paid in full in 99 % of markets.");
}

TEST(OutcomesTexts, TheCsvHasOneLinePerMeasure) {
    // Years cut keep one decimal (11.44 becomes 11.4), while the money columns drop their
    // fractions.
    EXPECT_EQ(OutcomesCsv(Some()),
              "measure,p10,p50,p90\n"
              "lowest_spend_today,31200,36500,40100\n"
              "average_spend_today,35800,41900,52300\n"
              "years_cut,0,2,11.4\n"
              "end_balance_today,0,412000,1980500\n");
}

}  // namespace
}  // namespace nestora
