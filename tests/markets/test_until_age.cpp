// SPDX-License-Identifier: MIT
// Plan until an age: one rule gives the years of retirement (the age to
// plan until less the age at retirement), and the schedule, simulated
// markets, history and the solver all end there. Each market until an age
// is the market of that many years of retirement; an age not after
// retirement is said, and a solve never answers with a retirement at or
// past the age.
#include <gtest/gtest.h>

#include <string>

#include "markets/history.h"
#include "markets/simulation.h"
#include "markets/solver.h"
#include "model/schedule.h"
#include "projection/project.h"
#include "support/simulation_support.h"

namespace nestora {
namespace {

using testing::MakePlan;

LifePlan Aged(std::int32_t now, std::optional<std::int32_t> until) {
    LifePlan life;
    life.ageNow = now;
    life.untilAge = until;
    return life;
}

TEST(UntilAge, GivesTheYearsOfRetirement) {
    struct Case {
        const char* name;
        std::optional<std::int32_t> now, until;
        std::int32_t savingYears;
        std::int32_t years;  // -1: no years of retirement
    };
    const Case cases[] = {
        {"NoUntilAgeKeepsTheYearsAsked", 45, std::nullopt, 20, 30},
        {"NoAgeKeepsTheYearsAsked", std::nullopt, std::nullopt, 20, 30},
        {"ToNinetyFive", 45, 95, 14, 36},
        {"RetiringNow", 45, 95, 0, 50},
        {"OneYearOfRetirement", 45, 66, 20, 1},
        {"BeyondTheLongestHorizon", 15, 110, 0, 95},
        {"AtTheAgeOfRetirement", 45, 65, 20, -1},
        {"BeforeRetirement", 45, 60, 20, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LifePlan life;
        life.ageNow = c.now;
        life.untilAge = c.until;
        if (c.years > 0) {
            EXPECT_EQ(RetirementYears(life, c.savingYears, 30), c.years);
            continue;
        }
        try {
            RetirementYears(life, c.savingYears, 30);
            ADD_FAILURE() << "no years of retirement, and no word";
        } catch (const NoRetirementYears& e) {
            EXPECT_EQ(std::string(e.what()), "Plan until age " + std::to_string(*c.until) +
                                                 " is not after retirement at " +
                                                 std::to_string(*c.now + c.savingYears) +
                                                 ": plan until a later age, or retire sooner.");
        }
    }
}

TEST(UntilAge, IsRefusedWithoutAnAgeOrOutOfRange) {
    const auto message = [](LifePlan life) {
        try {
            CheckLifePlan(life);
        } catch (const std::invalid_argument& e) {
            return std::string(e.what());
        }
        return std::string();
    };
    EXPECT_EQ(message(Aged(45, 95)), "");
    EXPECT_EQ(message(Aged(45, 110)), "");
    EXPECT_EQ(message(Aged(45, 111)), "plan until age must lie between 46 and 110");
    EXPECT_EQ(message(Aged(45, 45)), "plan until age must lie between 46 and 110");
    LifePlan noAge;
    noAge.untilAge = 95;
    EXPECT_EQ(message(noAge), "plan until age needs the age now");
    // Without an age it means nothing, and goes with the age.
    LifePlan moved = Aged(45, 95);
    SetAgeNow(moved, 50);
    EXPECT_EQ(moved.untilAge, 95);
    SetAgeNow(moved, std::nullopt);
    EXPECT_FALSE(moved.untilAge);
}

// The schedule ends at the age, or sooner when the money runs out first.
TEST(UntilAge, EndsTheSchedule) {
    const Plan lasting = MakePlan(500000, 5000, 0.09L, 0.02L, 0.03L, 10);    // never runs out
    const Plan running = MakePlan(65000, 12000, 0.075L, 0.03L, 0.065L, 20);  // out in year 47
    struct Case {
        const char* name;
        const Plan& plan;
        LifePlan life;
        std::int32_t lastYear;
        ScheduleEnd end;
        std::int32_t fullYears;
    };
    const Case cases[] = {
        {"LastingToTheAge", lasting, Aged(60, 95), 35, ScheduleEnd::UntilAge, 25},
        {"LastingWithoutOne", lasting, Aged(60, std::nullopt), 110, ScheduleEnd::Indefinite, 100},
        {"RunsOutBeforeTheAge", running, Aged(45, 95), 47, ScheduleEnd::RunsOut, 26},
        {"TheAgeBeforeItRunsOut", running, Aged(45, 85), 40, ScheduleEnd::UntilAge, 20},
        {"RunsOutInItsLastYear", running, Aged(45, 92), 47, ScheduleEnd::RunsOut, 26},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Schedule schedule = MakeSchedule(c.plan, ProjectionOf(c.plan), c.life);
        ASSERT_FALSE(schedule.rows.empty());
        EXPECT_EQ(schedule.rows.back().year, c.lastYear);
        EXPECT_EQ(schedule.end, c.end);
        EXPECT_EQ(schedule.fullYears, c.fullYears);
        // To its last year the schedule is the one without the age.
        const Schedule plain = MakeSchedule(c.plan, ProjectionOf(c.plan));
        for (std::size_t k = 0; k < schedule.rows.size(); ++k)
            EXPECT_EQ(schedule.rows[k].balance, plain.rows[k].balance) << k;
    }
    EXPECT_THROW(MakeSchedule(running, ProjectionOf(running), Aged(45, 65)), NoRetirementYears);
}

// Simulated markets and history until an age are those of as many years of
// retirement, market for market.
TEST(UntilAge, SetsTheYearsOfEveryMarket) {
    const Plan plan = MakePlan(65000, 12000, 0.075L, 0.03L, 0.065L, 20);
    const Projection projection = ProjectionOf(plan);
    struct Case {
        std::int32_t now, until, years;
    };
    for (const Case& c : {Case{45, 95, 30}, Case{30, 56, 6}, Case{20, 110, 70}}) {
        SCOPED_TRACE(c.until);
        SimulationOptions asked;
        asked.paths = 500;
        asked.threads = 1;
        SimulationOptions years = asked;
        years.horizon = c.years;
        const Simulation until = Simulate(plan, projection, asked, Aged(c.now, c.until));
        const Simulation plain = Simulate(plan, projection, years, Aged(c.now, std::nullopt));
        EXPECT_EQ(until.horizon, c.years);
        EXPECT_EQ(until.fundedPaths, plain.fundedPaths);
        ASSERT_EQ(until.years.size(), plain.years.size());
        EXPECT_EQ(until.years.back().p50Today, plain.years.back().p50Today);

        HistoryOptions history;
        history.horizon = MaxHorizon;  // unused: the age sets the years
        HistoryOptions historyYears;
        historyYears.horizon = c.years;
        const History stretches = RunHistory(plan, projection, history, Aged(c.now, c.until));
        const History plainStretches = RunHistory(plan, projection, historyYears);
        EXPECT_EQ(stretches.summary.horizon, c.years);
        EXPECT_EQ(stretches.stretches.fullYears, plainStretches.stretches.fullYears);
    }
    SimulationOptions options;
    EXPECT_THROW(Simulate(plan, projection, options, Aged(45, 60)), NoRetirementYears);
    EXPECT_THROW(RunHistory(plan, projection, HistoryOptions{}, Aged(45, 65)), NoRetirementYears);
}

// Retiring at or past the age is no answer: the solve for the years to
// retirement goes to the year before it, and each answer's years of
// retirement run to the age.
TEST(UntilAge, BoundsTheSolveForRetiring) {
    const Plan plan = MakePlan(65000, 12000, 0.075L, 0.03L, 0.065L, 20);
    SolveOptions fixed;
    fixed.simulation.volatility = 0;
    SolveOptions simulated;
    simulated.simulation.volatility = 0.12;
    simulated.simulation.paths = 500;
    for (const SolveOptions& options : {fixed, simulated}) {
        SCOPED_TRACE(options.simulation.volatility);
        // A spending amount: the plan of each value tried is WithValue's.
        LifePlan life = Aged(45, 95);
        life.spendToday = Extended(40000);
        const Solution s = Solve(plan, life, SolveFor::Retire, options);
        ASSERT_TRUE(s.found);
        EXPECT_LT(s.value, 50);
        EXPECT_EQ(s.horizon, 50 - s.value);
        EXPECT_EQ(s.ageNow, 45);
        EXPECT_EQ(s.untilAge, 95);
        // The answer holds, one year sooner does not, each until the age.
        const auto success = [&](std::int64_t years) {
            const SolvedPlan solved = WithValue(plan, life, SolveFor::Retire, years);
            return Simulate(solved.plan, ProjectionOf(solved.plan), options.simulation, solved.life)
                .funded();
        };
        EXPECT_GE(success(s.value), 0.9);
        ASSERT_GT(s.value, 0);
        EXPECT_LT(success(s.value - 1), 0.9);

        // A spending nothing pays: the latest retirement, the year before
        // the age, is tried and is no answer.
        LifePlan lavish = life;
        lavish.spendToday = Extended(1e9);
        const Solution none = Solve(plan, lavish, SolveFor::Retire, options);
        EXPECT_FALSE(none.found);
        EXPECT_EQ(none.value, 49);
        EXPECT_EQ(none.horizon, 1);
    }
}

}  // namespace
}  // namespace nestora
