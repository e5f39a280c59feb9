// SPDX-License-Identifier: MIT
#include "command/schedule_command.h"

#include <functional>
#include <optional>
#include <utility>

#include "command/windowless_plan.h"
#include "markets/outcomes.h"
#include "model/schedule.h"
#include "projection/project.h"
#include "texts/history_table.h"
#include "texts/outcomes_csv.h"
#include "texts/schedule_csv.h"
#include "texts/schedule_table.h"
#include "texts/simulation_table.h"
#include "texts/solve_note.h"

namespace nestora {

namespace {

// What a command makes of the plan: its CSV, and what ends it with status
// 3 (the plan is longer than history's data, or no value reaches the
// success level), reported after the CSV, if any, is written.
struct PlanAnswer {
    // Empty when nothing is to be written: a moot question or a plan longer than history's data.
    std::string csv;
    // What is said on standard error, and the status it ends with.
    std::optional<std::string> shortfall;
    // Read only when `shortfall` is set; 3 unless the maker sets another, as the moot --solve does
    // with 2.
    int status = 3;
};
using AnswerMaker = std::function<PlanAnswer(const Plan&, const Projection&, const LifePlan&)>;
using TableMaker = std::function<ScheduleTable(const Plan&, const Projection&, const LifePlan&)>;

// Writes the CSV; a failed write is reported and gives status 1.
int WriteCsv(const std::string& csv, std::ostream& out, std::ostream& err) {
    out << csv;
    // Flushing makes a failed write show in the stream's state before it is checked, rather than
    // after the status is returned.
    out.flush();
    if (out) return 0;
    err << "nestora: standard output: The CSV could not be written.\n";
    return 1;
}

// Loads the plan, answers for it and writes the answer.
int RunPlanCommand(const std::string& path, bool mustExist, std::ostream& out, std::ostream& err,
                   FileSystem& files, const PlanSource& source, const AnswerMaker& makeAnswer) {
    WindowlessPlan plan(PlanPath(source, path), err);
    const std::optional<LifePlan> life = LoadPlan(plan, source, mustExist, files, err);
    if (!life) return 1;
    PlanAnswer answer;
    // run gives false when the plan cannot be computed, which ends with 1. HistoryTooLong is
    // caught inside so that it becomes a shortfall with status 3 rather than a failure.
    const bool made = plan.run([&] {
        try {
            // The plan's own sums: the four results may have faulted where
            // its years are sound.
            answer = makeAnswer(plan.plan(), ProjectionOfMoney(plan.plan()), *life);
        } catch (const HistoryTooLong& e) {
            // Empty CSV, the exception's text as the shortfall, and the default status 3.
            answer = {{}, e.what()};
        }
    });
    if (!made) return 1;
    // A failed write gives 1 even when a shortfall is pending, and then the shortfall is not
    // reported.
    if (!answer.csv.empty() && WriteCsv(answer.csv, out, err) != 0) return 1;
    if (!answer.shortfall) return 0;
    plan.report(*answer.shortfall);
    if (answer.status == 2) err << "Try 'nestora --help'.\n";  // a question the plan cannot ask
    return answer.status;
}

// Turns a table into an answer with no shortfall, so these commands end with 0 once the CSV is
// written.
AnswerMaker TableOf(TableMaker makeTable) {
    return [makeTable = std::move(makeTable)](const Plan& plan, const Projection& projection,
                                              const LifePlan& life) {
        return PlanAnswer{ScheduleCsv(makeTable(plan, projection, life)), std::nullopt};
    };
}

}  // namespace

int RunScheduleCommand(const std::string& path, bool mustExist, std::ostream& out,
                       std::ostream& err, FileSystem& files,
                       const std::optional<SimulationOptions>& simulation,
                       const std::optional<HistoryOptions>& history, const PlanSource& source) {
    return RunPlanCommand(
        path, mustExist, out, err, files, source,
        TableOf([&](const Plan& plan, const Projection& projection, const LifePlan& life) {
            // When both are given, the simulation's horizon is the one used for the schedule.
            const std::int32_t horizon = simulation ? simulation->horizon
                                         : history  ? history->horizon
                                                    : DefaultHorizon;
            ScheduleTable table =
                MakeScheduleTable(MakeSchedule(plan, projection, life, horizon), CalendarYearNow());
            // Both column sets go onto the same table, so --schedule can carry the simulation's
            // and history's columns side by side.
            if (simulation)
                AddSimulationColumns(table, Simulate(plan, projection, *simulation, life));
            if (history) AddHistoryColumns(table, RunHistory(plan, projection, *history, life));
            return table;
        }));
}

int RunOutcomesCommand(const std::string& path, bool mustExist, std::ostream& out,
                       std::ostream& err, FileSystem& files,
                       const std::optional<SimulationOptions>& simulation,
                       const std::optional<HistoryOptions>& history, const PlanSource& source) {
    return RunPlanCommand(
        path, mustExist, out, err, files, source,
        [&](const Plan& plan, const Projection& projection, const LifePlan& life) {
            // History takes precedence over the simulation when both are given.
            if (history)
                return PlanAnswer{
                    OutcomesCsv(
                        OutcomesOf(RunHistory(plan, projection, *history, life).stretches, life)),
                    std::nullopt};
            // Apart from the two fields set below, the other settings keep SimulationOptions'
            // defaults. With volatility 0 and 1 path there is one market at the plan's fixed
            // return.
            SimulationOptions markets;
            if (simulation) {
                markets = *simulation;
            } else {
                // Returns that do not vary: one market, the schedule.
                markets.volatility = 0;
                markets.paths = 1;
            }
            return PlanAnswer{
                OutcomesCsv(OutcomesOf(SimulatePaths(plan, projection, markets, life), life)),
                std::nullopt};
        });
}

int RunHistoryStartsCommand(const std::string& path, bool mustExist, std::ostream& out,
                            std::ostream& err, const HistoryOptions& history, FileSystem& files,
                            const PlanSource& source) {
    return RunPlanCommand(
        path, mustExist, out, err, files, source,
        TableOf([&](const Plan& plan, const Projection& projection, const LifePlan& life) {
            return MakeHistoryStartsTable(RunHistory(plan, projection, history, life));
        }));
}

int RunSolveCommand(const std::string& path, bool mustExist, std::ostream& out, std::ostream& err,
                    SolveFor quantity, const SolveOptions& options, FileSystem& files,
                    const PlanSource& source) {
    return RunPlanCommand(
        path, mustExist, out, err, files, source,
        [&](const Plan& plan, const Projection&, const LifePlan& life) {
            // Solve works from the plan and life alone; the projection is not used.
            const Solution solution = Solve(plan, life, quantity, options);
            PlanAnswer answer;
            // A moot question writes no CSV; its sentence goes to `err`, followed by the help hint
            // that status 2 brings.
            if (solution.moot) {
                // Not an answer: the question does not fit the plan.
                answer.shortfall =
                    SolveSentence(solution, [](std::int64_t n) { return std::to_string(n); });
                answer.status = 2;
                return answer;
            }
            answer.csv = std::string("quantity,value,success,spend_today\n") +
                         SolveForName(quantity) + "," + SolvedValueText(solution) + "," +
                         FundedText(solution.fundedMarkets, solution.markets) + "," +
                         SpendTodayText(solution) + "\n";
            // The line with the best value is still written, and then the sentence with the
            // default status 3.
            if (!solution.found)
                answer.shortfall =
                    SolveSentence(solution, [](std::int64_t n) { return std::to_string(n); });
            return answer;
        });
}

}  // namespace nestora
