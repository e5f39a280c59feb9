// SPDX-License-Identifier: MIT
// The schedule of a plan with its LifePlan against a reference written here
// from the plan's description alone, in plain long double and one loop per
// phase: the same years, full years, payments, income and balances.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "model/schedule.h"
#include "support/simulation_support.h"

namespace nestora {
namespace {

using testing::MakePlan;
using testing::Projected;

struct ReferenceYear {
    long double saving = 0, paid = 0, income = 0, spent = 0, balanceToday = 0;
    bool full = true;
};

long double Ld(Extended x) { return static_cast<long double>(fp::toDouble(x)); }

// The plan as a person would work it out, year by year.
std::vector<ReferenceYear> Reference(const Plan& plan, const LifePlan& life) {
    const long double r = Ld(plan.InvestmentReturn), i = Ld(plan.InflationRate);
    const long double d = Ld(plan.RetirementDraw), g = Ld(life.savingGrowth);
    const int n = plan.YearsToRetirement;
    const auto oneOff = [&](int year) {
        long double sum = 0;
        for (const OneOffSum& s : life.oneOffs)
            if (s.year == year) sum += Ld(s.amountToday);
        return sum;
    };
    std::vector<ReferenceYear> years;
    long double nominal = Ld(plan.CurrentSavings);
    for (int k = 1; k <= n; ++k) {
        ReferenceYear y;
        y.saving = Ld(plan.AnnualSavings) * std::pow(1 + g, k - 1);
        nominal = nominal * (1 + r) + y.saving + oneOff(k) * std::pow(1 + i, k);
        // A cost beyond the savings takes what is there, and the plan ends.
        if (nominal < 0) nominal = 0;
        y.balanceToday = nominal / std::pow(1 + i, k);
        years.push_back(y);
        if (nominal == 0 && oneOff(k) < 0) {
            years.back().full = false;
            return years;
        }
    }
    const long double atRetirement = nominal / std::pow(1 + i, n);
    const long double D = d * atRetirement;
    long double balance = atRetirement;
    long double level = life.spendToday ? Ld(*life.spendToday) : D;
    long double startRate = 0;
    for (int j = 1; j <= MaxRetirementYears; ++j) {
        const int year = n + j;
        ReferenceYear y;
        for (const IncomeStream& s : life.incomes) {
            if (year < s.firstYear || (s.lastYear && year > *s.lastYear)) continue;
            const long double amount = Ld(s.amountToday);
            // A fixed income is its amount in money of every year it is paid.
            y.income += s.indexed ? amount : amount / std::pow(1 + i, year);
        }
        const auto fromSavings = [&](long double spending) {
            return life.spendToday ? std::max(0.0L, spending - y.income) : spending;
        };
        // With a spending amount, income beyond it is saved.
        const auto saved = [&](long double spending) {
            return life.spendToday ? std::max(0.0L, y.income - spending) : 0.0L;
        };
        long double amount = fromSavings(level);
        if (life.rule == SpendingRule::Percent) amount = d * balance;
        if (life.rule == SpendingRule::Guardrails) {
            if (j == 1) {
                startRate = balance > 0 ? amount / balance : 0;
            } else if (startRate > 0 && amount > 1.2L * startRate * balance) {
                level *= 0.9L;
            } else if (startRate > 0 && amount < 0.8L * startRate * balance) {
                level *= 1.1L;
            }
            amount = fromSavings(level);
        }
        const long double grown = balance * (1 + r - i);
        // At the year's end what is there, with the year's sums and the
        // income saved, pays what is due; what it cannot pay is unpaid.
        const long double surplus = life.rule == SpendingRule::Percent ? 0 : saved(level);
        const long double there = grown + surplus + oneOff(year);
        y.full = there >= amount;
        y.paid = y.full ? amount : std::clamp(grown + std::max(0.0L, oneOff(year)), 0.0L, amount);
        y.spent = y.paid + y.income - surplus;
        balance = std::max(0.0L, there - amount);
        y.balanceToday = balance;
        years.push_back(y);
        if (!y.full || (balance <= 0 && amount > 0)) break;
    }
    return years;
}

IncomeStream Income(Extended amount, std::int32_t first, std::optional<std::int32_t> last = {},
                    bool indexed = true) {
    return IncomeStream{"", amount, first, last, indexed};
}

struct LifeCase {
    const char* name;
    Plan plan;
    LifePlan life;
    std::int32_t lastYear;  // the table's last year: 20 + 100 when the money lasts
    bool runsOut;
};

void PrintTo(const LifeCase& c, std::ostream* os) { *os << c.name; }

const Plan kDefaults = MakePlan(65000, 12000, 0.075L, 0.03L, 0.065L, 20);
const Plan kLean = MakePlan(65000, 12000, 0.05L, 0.03L, 0.065L, 20);

LifePlan With(void (*edit)(LifePlan&)) {
    LifePlan life;
    edit(life);
    return life;
}

// clang-format off
const LifeCase kLifeCases[] = {
    // The draw is a share of the balance at retirement, so its years stay 27.
    {"SavingsGrow", kDefaults, With([](LifePlan& l) { l.savingGrowth = 0.03L; }), 47, true},
    {"SavingsShrink", kDefaults, With([](LifePlan& l) { l.savingGrowth = -0.2L; }), 47, true},
    {"SavingsGrowForASpending", kDefaults,
     With([](LifePlan& l) { l.savingGrowth = 0.04L; l.spendToday = 70000; }), 0, true},
    {"IndexedIncomeOnTop", kDefaults,
     With([](LifePlan& l) { l.incomes = {Income(15000, 22)}; }), 47, true},
    // A pension from year 12 that is not indexed: counted from year 21,
    // 15000 in money of each year, worth 15000 ÷ 1.03^21 in today's money
    // then, and less each year.
    {"FixedIncomeFromBeforeRetirement", kLean,
     With([](LifePlan& l) { l.incomes = {Income(15000, 12, 60, false)}; l.spendToday = 40000; }),
     0, true},
    {"SpendCovered", kLean,
     With([](LifePlan& l) { l.incomes = {Income(20000, 21), Income(10000, 25)}; l.spendToday = 18000; }),
     120, false},
    {"SpendNotCovered", kLean,
     With([](LifePlan& l) { l.incomes = {Income(12000, 21, 30)}; l.spendToday = 50000; }), 0, true},
    {"OneOffsInBothPhases", kDefaults,
     With([](LifePlan& l) { l.oneOffs = {{50000, 10}, {-20000, 15}, {-150000, 30}, {80000, 40}}; }),
     0, true},
    {"SumTakenBeyondTheBalance", kDefaults,
     With([](LifePlan& l) { l.oneOffs = {{-2000000, 25}}; }), 25, true},
    // The money runs out after the full year 25; from year 26 the income
    // covers the spending, and still no later year pays or receives anything.
    {"RunsOutAfterAFullYearBeforeAnIncomeCovers", kDefaults,
     With([](LifePlan& l) { l.spendToday = 30000; l.incomes = {Income(30000, 26)};
                            l.oneOffs = {{-2000000, 25}, {50000, 27}}; }), 25, true},
    // At no return and no inflation the spending takes the last of the
    // savings in the full year 2: the money has run out there, though the
    // income covers the spending from year 3.
    {"RunsOutInAFullYearThatLeavesNothing", MakePlan(100000, 0, 0, 0, 0.05L, 0),
     With([](LifePlan& l) { l.spendToday = 50000; l.incomes = {Income(50000, 3)}; }), 2, true},
    // A sum that arrives in the year the money would run out pays that year.
    {"SumInTheYearTheMoneyRunsOut", kDefaults,
     With([](LifePlan& l) { l.oneOffs = {{60000, 47}}; }), 0, true},
    {"CostBeyondTheSavingsWhileSaving", kDefaults,
     With([](LifePlan& l) { l.oneOffs = {{-400000, 8}}; }), 8, true},
    // The only sum before retirement, in the last saving year.
    {"SumInTheLastSavingYear", kDefaults,
     With([](LifePlan& l) { l.oneOffs = {{100000, 20}}; }), 0, true},
    // An income paid in one year only, the third of retirement.
    {"OneYearIncome", kLean,
     With([](LifePlan& l) { l.spendToday = 30000; l.incomes = {Income(25000, 23, 23)}; }), 0, true},
    {"Percent", kLean, With([](LifePlan& l) { l.rule = SpendingRule::Percent; }), 120, false},
    {"PercentWithIncomeAndSums", kLean,
     With([](LifePlan& l) { l.rule = SpendingRule::Percent; l.incomes = {Income(9000, 30)};
                            l.oneOffs = {{30000, 5}, {-40000, 33}}; }), 120, false},
    // Where the fixed draw runs out, the cuts make the money last.
    {"Guardrails", kLean, With([](LifePlan& l) { l.rule = SpendingRule::Guardrails; }), 120, false},
    {"GuardrailsRaise", MakePlan(65000, 12000, 0.09L, 0.02L, 0.04L, 20),
     With([](LifePlan& l) { l.rule = SpendingRule::Guardrails; }), 120, false},
    {"GuardrailsWithSpendAndIncome", kDefaults,
     With([](LifePlan& l) { l.rule = SpendingRule::Guardrails; l.spendToday = 70000;
                            l.incomes = {Income(20000, 25, {}, false)}; }), 120, false},
};
// clang-format on

class LifePlanSchedule : public ::testing::TestWithParam<LifeCase> {};

TEST_P(LifePlanSchedule, FollowsTheReference) {
    const LifeCase& c = GetParam();
    CheckLifePlan(c.life);
    const Projected p(c.plan);
    const Schedule s = MakeSchedule(p.plan(), p.projection(), c.life);
    const std::vector<ReferenceYear> ref = Reference(c.plan, c.life);
    ASSERT_EQ(s.rows.size(), ref.size());
    if (c.lastYear != 0) {
        EXPECT_EQ(s.rows.back().year, c.lastYear);
    }
    EXPECT_EQ(s.end == ScheduleEnd::RunsOut, c.runsOut);
    std::int32_t full = 0;
    for (std::size_t y = 0; y < ref.size(); ++y) {
        const YearRow& row = s.rows[y];
        const auto near = [](Extended got, long double want) {
            return std::fabs(Ld(got) - want) <= 1e-9L * std::max(1.0L, std::fabs(want));
        };
        EXPECT_TRUE(near(row.saving, ref[y].saving)) << "year " << row.year;
        EXPECT_TRUE(near(row.drawToday, ref[y].paid)) << "year " << row.year;
        EXPECT_TRUE(near(row.incomeToday, ref[y].income)) << "year " << row.year;
        EXPECT_TRUE(near(row.spendToday, ref[y].spent)) << "year " << row.year;
        EXPECT_TRUE(near(row.balanceToday, ref[y].balanceToday))
            << "year " << row.year << ": " << Ld(row.balanceToday) << " against "
            << ref[y].balanceToday;
        if (row.phase == Phase::Retired && ref[y].full) ++full;
    }
    EXPECT_EQ(s.fullYears, full);
}

INSTANTIATE_TEST_SUITE_P(Schedule, LifePlanSchedule, ::testing::ValuesIn(kLifeCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(LifePlanRules, PercentNeverRunsOutAndGuardrailsMoveAtMostATenthAYear) {
    for (const Plan& plan : {kDefaults, kLean, MakePlan(0, 30000, 0.02L, 0.04L, 0.25L, 30)}) {
        const Projected p(plan);
        LifePlan percent;
        percent.rule = SpendingRule::Percent;
        const Schedule kept = MakeSchedule(p.plan(), p.projection(), percent);
        EXPECT_EQ(kept.fullYears, MaxRetirementYears);
        EXPECT_NE(kept.end, ScheduleEnd::RunsOut);

        LifePlan guarded;
        guarded.rule = SpendingRule::Guardrails;
        const Schedule s = MakeSchedule(p.plan(), p.projection(), guarded);
        const auto n = static_cast<std::size_t>(plan.YearsToRetirement);
        bool moved = false;
        for (std::size_t y = n + 1; y < n + static_cast<std::size_t>(s.fullYears); ++y) {
            const long double change = Ld(s.rows[y].drawToday) / Ld(s.rows[y - 1].drawToday);
            EXPECT_GE(change, 0.9L - 1e-12L) << "year " << s.rows[y].year;
            EXPECT_LE(change, 1.1L + 1e-12L) << "year " << s.rows[y].year;
            moved |= change != 1;
        }
        EXPECT_TRUE(moved);
    }
}

// A pension contract of 6000 a year from year 21 pays 6000 in money of each
// year (not 6000 in today's money of its first year, 10,078 then at 2.5 %);
// an indexed income is its amount in today's money.
TEST(LifePlanRules, AFixedIncomeIsTheContractsSumInEveryYearItIsPaid) {
    const Projected p(MakePlan(65000, 12000, 0.075L, 0.025L, 0.065L, 20));
    LifePlan life;
    life.spendToday = 40000;
    life.incomes = {Income(6000, 21, {}, false), Income(1000, 21)};
    const Schedule s = MakeSchedule(p.plan(), p.projection(), life);
    ASSERT_GT(s.rows.size(), 30u);
    for (std::size_t y = 20; y < 30; ++y) {
        const YearRow& row = s.rows[y];
        const long double price = std::pow(1.025L, static_cast<long double>(row.year));
        EXPECT_NEAR((Ld(row.incomeToday) - 1000) * price, 6000, 1e-6) << "year " << row.year;
    }
}

TEST(LifePlanRules, CheckNamesTheFieldOutOfRange) {
    const auto message = [](void (*edit)(LifePlan&)) {
        try {
            CheckLifePlan(With(edit));
        } catch (const std::invalid_argument& e) {
            return std::string(e.what());
        }
        return std::string();
    };
    EXPECT_EQ(message([](LifePlan&) {}), "");
    EXPECT_NE(message([](LifePlan& l) { l.ageNow = 14; }).find("age"), std::string::npos);
    EXPECT_NE(message([](LifePlan& l) { l.savingGrowth = 0.51L; }).find("growth"),
              std::string::npos);
    EXPECT_NE(message([](LifePlan& l) { l.incomes = {Income(-1, 3)}; }).find("income"),
              std::string::npos);
    EXPECT_NE(message([](LifePlan& l) { l.incomes = {Income(1, 30, 29)}; }).find("last year"),
              std::string::npos);
    EXPECT_NE(message([](LifePlan& l) { l.spendToday = -5; }).find("spending"), std::string::npos);
    EXPECT_NE(message([](LifePlan& l) {
                  l.oneOffs = {{5, 0}};
              }).find("one-off"),
              std::string::npos);
    EXPECT_EQ(SpendingRuleNamed("guardrails"), SpendingRule::Guardrails);
    EXPECT_EQ(SpendingRuleNamed("Fixed"), std::nullopt);
}

}  // namespace
}  // namespace nestora
