// SPDX-License-Identifier: MIT
// The walk of a plan's years over returns given by hand: which years it
// asks for and in what order, what each sink is told, and where it stops.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/year_walk.h"

namespace nestora {
namespace {

// Two saving years at 1.1 and 1.0 with a saving of 100 and a sum of 50 in
// the second; today's money is half the walk's; retirement years at 1.2,
// then 1.0, with a sum of −250 in year 4.
struct GivenYears {
    std::vector<std::string>* asked;
    double saved(std::int32_t k, double b) {
        asked->push_back("saved " + std::to_string(k));
        return SavingYear(b, k == 1 ? 1.1 : 1.0, 100.0, k == 2 ? 50.0 : 0.0);
    }
    double today(std::int32_t, double b) const { return b / 2; }
    double retiring(double b) const { return b / 2; }
    double growth(std::int32_t y) {
        asked->push_back("growth " + std::to_string(y));
        return y == 3 ? 1.2 : 1.0;
    }
    YearPrices<double> prices(std::int32_t) const { return {}; }
    double income(std::int32_t) const { return 0; }
    double oneOff(std::int32_t y) const { return y == 4 ? -250.0 : 0.0; }
};

struct Told : WalkSink<double> {
    static constexpr bool KeepsSavingYears = true;
    std::vector<std::string> lines;
    void saving(std::int32_t k, double b, double today) {
        lines.push_back("saving " + std::to_string(k) + ": " + std::to_string(b) + " " +
                        std::to_string(today));
    }
    void retiring(double b, double today) {
        lines.push_back("retiring: " + std::to_string(b) + " " + std::to_string(today));
    }
    void retired(std::int32_t y, const RetiredYearResult<double>& paid,
                 const RetiredBalance<double>& state) {
        lines.push_back("retired " + std::to_string(y) + ": " + std::to_string(paid.paid) +
                        (paid.full ? " full " : " short ") + std::to_string(state.today) +
                        (state.ranOut ? " ran out" : ""));
    }
};

TEST(YearWalk, WalksSavingThenRetirementYearsAndStopsWhereTheMoneyRunsOut) {
    RuleTerms<double> terms;
    terms.draw = 300;
    std::vector<std::string> asked;
    GivenYears years{&asked};
    Told told;
    // 1000·1.1 + 100 = 1200; 1200 + 100 + 50 = 1350, 675 in today's money;
    // 675·1.2 − 300 = 510; 510 − 300 = 210, less 250: the cost takes what
    // is there and 40 is unpaid, so year 4 is short and year 5 is never
    // walked.
    EXPECT_EQ(WalkPlanYears(terms, 2, 5, 1000.0, years, told), 1);
    EXPECT_EQ(told.lines, (std::vector<std::string>{
                              "saving 1: 1200.000000 600.000000",
                              "saving 2: 1350.000000 675.000000",
                              "retiring: 1350.000000 675.000000",
                              "retired 3: 300.000000 full 510.000000",
                              "retired 4: 300.000000 short 0.000000 ran out",
                          }));
    EXPECT_EQ(asked, (std::vector<std::string>{"saved 1", "saved 2", "growth 3", "growth 4"}));

    // A draw of 100 lasts: the walk ends after the retirement years asked for.
    terms.draw = 100;
    asked.clear();
    WalkSink<double> nothing;
    EXPECT_EQ(WalkPlanYears(terms, 2, 2, 1000.0, years, nothing), 2);
    EXPECT_EQ(asked, (std::vector<std::string>{"saved 1", "saved 2", "growth 3", "growth 4"}));
    // Retiring at once: the start is the balance to retire with.
    Told atOnce;
    EXPECT_EQ(WalkPlanYears(terms, 0, 1, 1000.0, years, atOnce), 1);
    EXPECT_EQ(atOnce.lines.front(), "retiring: 1000.000000 500.000000");
}

}  // namespace
}  // namespace nestora
