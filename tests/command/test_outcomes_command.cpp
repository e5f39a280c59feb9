// SPDX-License-Identifier: MIT
// nestora --outcomes: with returns that do not vary every column is the
// schedule's own figure, for every rule; with markets that vary the
// percentiles are in order.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "command/command_line.h"
#include "model/life_plan.h"
#include "support/first_run.h"
#include "support/scratch_folder.h"

namespace nestora::testing {
namespace {

struct Answer {
    int status;
    std::string out;
    std::string err;
};

Answer RunOn(const std::vector<std::string>& arguments, const std::string& ownSettings) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = RunCommandLine(arguments, "nestora", ownSettings, out, err);
    return {status, out.str(), err.str()};
}

std::vector<std::string> Split(const std::string& line) {
    std::vector<std::string> cells;
    std::istringstream in(line);
    for (std::string cell; std::getline(in, cell, ',');) cells.push_back(cell);
    return cells;
}

std::vector<std::vector<std::string>> Lines(const std::string& csv) {
    std::vector<std::vector<std::string>> lines;
    std::istringstream in(csv);
    for (std::string line; std::getline(in, line);) lines.push_back(Split(line));
    return lines;
}

// The schedule's own figures over the horizon's retirement years, from its
// CSV: each row's spend_today (draw_today for a plan Your plan leaves
// alone) and the balance at the horizon.
struct Figures {
    double lowest = 0, average = 0, cut = 0, end = 0;
};

Figures FiguresOf(const std::string& scheduleCsv, std::int32_t horizon) {
    const auto lines = Lines(scheduleCsv);
    const std::vector<std::string>& head = lines.front();
    const auto column = [&head](const std::string& key) {
        for (std::size_t c = 0; c < head.size(); ++c)
            if (head[c] == key) return c;
        return head.size();
    };
    std::size_t spent = column("spend_today");
    if (spent == head.size()) spent = column("draw_today");
    const std::size_t phase = column("phase"), balance = column("balance_today");
    Figures f;
    std::vector<double> years;
    for (std::size_t r = 1; r < lines.size(); ++r) {
        if (lines[r][phase] != "retired") continue;
        if (static_cast<std::int32_t>(years.size()) == horizon) break;
        years.push_back(std::stod(lines[r][spent]));
        f.end = std::stod(lines[r][balance]);
    }
    // After the money has run out nothing more is spent (no other income
    // here), and nothing is left.
    if (static_cast<std::int32_t>(years.size()) < horizon) f.end = 0;
    while (static_cast<std::int32_t>(years.size()) < horizon) years.push_back(0);
    f.lowest = years.front();
    for (const double y : years) {
        f.lowest = std::min(f.lowest, y);
        f.average += y / horizon;
        // The cells are whole units: a cut of exactly 10 % may show a unit below.
        if (y < 0.9 * years.front() - 0.5) ++f.cut;
    }
    return f;
}

TEST(OutcomesCommand, WithReturnsThatDoNotVaryEachColumnIsTheSchedulesFigure) {
    ScratchFolder folder;
    const std::string settings = folder.write("nestora.fig", DefaultSettingsFile);
    for (const auto& [rule, name] : SpendingRuleNames) {
        for (const bool held : {false, true}) {
            std::vector<std::string> life = {"--rule", name};
            if (held) life.insert(life.end(), {"--floor", "20000", "--ceiling", "30000"});
            SCOPED_TRACE(std::string(name) + (held ? " held" : ""));
            std::vector<std::string> outcomes = {"--outcomes"};
            outcomes.insert(outcomes.end(), life.begin(), life.end());
            const Answer run = RunOn(outcomes, settings);
            ASSERT_EQ(run.status, 0) << run.err;
            std::vector<std::string> schedule = {"--schedule"};
            schedule.insert(schedule.end(), life.begin(), life.end());
            const Answer table = RunOn(schedule, settings);
            ASSERT_EQ(table.status, 0) << table.err;
            const Figures f = FiguresOf(table.out, DefaultHorizon);

            const auto lines = Lines(run.out);
            ASSERT_EQ(lines.size(), 5U) << run.out;
            EXPECT_EQ(lines[0], (std::vector<std::string>{"measure", "p10", "p50", "p90"}));
            const double expected[] = {f.lowest, f.average, f.cut, f.end};
            const char* measures[] = {"lowest_spend_today", "average_spend_today", "years_cut",
                                      "end_balance_today"};
            for (std::size_t m = 0; m < 4; ++m) {
                SCOPED_TRACE(measures[m]);
                ASSERT_EQ(lines[m + 1].size(), 4U);
                EXPECT_EQ(lines[m + 1][0], measures[m]);
                EXPECT_EQ(lines[m + 1][1], lines[m + 1][2]);
                EXPECT_EQ(lines[m + 1][2], lines[m + 1][3]);
                // The schedule's cells are whole units; an average of them
                // may differ from the rounded average by one.
                EXPECT_NEAR(std::stod(lines[m + 1][2]), expected[m], m == 1 ? 1.0 : 0.0);
            }
        }
    }
}

TEST(OutcomesCommand, VaryingMarketsGiveOrderedPercentiles) {
    ScratchFolder folder;
    const std::string settings = folder.write("nestora.fig", DefaultSettingsFile);
    for (const std::vector<std::string>& markets :
         {std::vector<std::string>{"--volatility", "15", "--paths", "2000"}, {"--history"}}) {
        const std::vector<std::string> base = {"--outcomes", "--rule", "guyton-klinger"};
        std::vector<std::string> arguments = base;
        arguments.insert(arguments.end(), markets.begin(), markets.end());
        SCOPED_TRACE(markets.front());
        const Answer run = RunOn(arguments, settings);
        ASSERT_EQ(run.status, 0) << run.err;
        const auto lines = Lines(run.out);
        ASSERT_EQ(lines.size(), 5U);
        for (std::size_t m = 1; m < 5; ++m) {
            EXPECT_LE(std::stod(lines[m][1]), std::stod(lines[m][2])) << run.out;
            EXPECT_LE(std::stod(lines[m][2]), std::stod(lines[m][3])) << run.out;
        }
        // Markets differ: the balance at the horizon spreads.
        EXPECT_LT(std::stod(lines[4][1]), std::stod(lines[4][3])) << run.out;
    }
    const Answer misplaced = RunOn({"--outcomes", "--success", "90"}, settings);
    EXPECT_EQ(misplaced.status, 2);
    EXPECT_EQ(misplaced.err, "nestora: --success goes with --solve.\nTry 'nestora --help'.\n");
}

}  // namespace
}  // namespace nestora::testing
