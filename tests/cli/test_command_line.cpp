// SPDX-License-Identifier: MIT
// The real program's command line: every argument list gives a status and,
// on failure, a first line of standard error that begins "nestora: " and
// names what it is about.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "cli/plan_document_text.h"
#include "cli/program_run.h"
#include "markets/solver.h"
#include "model/schedule.h"
#include "number/real_item.h"
#include "number/text_to_real.h"
#include "support/first_run.h"
#include "support/scratch_folder.h"
#include "support/simulation_support.h"
#include "texts/history_table.h"
#include "texts/schedule_csv.h"
#include "texts/simulation_table.h"
#include "texts/solve_note.h"

namespace nestora::testing {
namespace {

// "{dir}" in a case's texts stands for its scratch folder.
std::string InFolder(std::string text, const std::string& folder) {
    // Every "{dir}" (five characters) is replaced by the scratch folder, so "{dir}/none.fig"
    // becomes "<folder>/none.fig" in arguments and expected messages alike.
    for (std::size_t at = text.find("{dir}"); at != std::string::npos; at = text.find("{dir}"))
        text.replace(at, 5, folder);
    return text;
}

// The designed plan with 80 years to retirement in place of 20.
const std::string LongPlanFile =
    DefaultSettingsFile.substr(0, DefaultSettingsFile.size() - 4) + "80\r\n";

// None sets no display variable, Unreachable points DISPLAY at display :4093, and Offscreen asks
// Qt for its offscreen platform.
enum class Display { None, Unreachable, Offscreen };
// With Full, standard output is /dev/full, so every write to it fails with "No space left on
// device".
enum class Output { File, Full };

struct Case {
    std::vector<std::string> arguments;
    // 0 is success and 2 a usage error; 1 and 3 are the other failures the cases list, such as
    // unreadable files or a plan the data cannot cover.
    int status;
    std::string firstErrLine;  // empty: nothing on standard error
    Display display = Display::None;
    Output output = Output::File;
};

std::vector<std::string> Environment(Display display, const std::string& folder) {
    // HOME and XDG_CONFIG_HOME both point into the scratch folder, so any per-user settings path
    // lands there too; LC_ALL fixes the locale for the run.
    std::vector<std::string> env{"HOME=" + folder, "XDG_CONFIG_HOME=" + folder, "LC_ALL=C.UTF-8"};
    // Expected to fail with "could not connect to display :4093", as the last case shows.
    if (display == Display::Unreachable) env.push_back("DISPLAY=:4093");
    if (display == Display::Offscreen) env.push_back("QT_QPA_PLATFORM=offscreen");
    return env;
}

TEST(CommandLine, EveryArgumentListGivesItsStatusAndMessage) {
    const std::vector<Case> cases = {
        // Arguments it does not know are usage errors, with or without a display.
        {{"plan.fig"},
         2,
         "nestora: Unexpected argument 'plan.fig': FILE goes with --schedule, --solve, "
         "--history-starts or --outcomes."},
        {{"plan.fig"},
         2,
         "nestora: Unexpected argument 'plan.fig': FILE goes with --schedule, --solve, "
         "--history-starts or --outcomes.",
         Display::Offscreen},
        {{"-x"}, 2, "nestora: Unknown option '-x'."},
        {{"-schedule"}, 2, "nestora: Unknown option '-schedule'."},
        {{"-h", "-schedule"}, 2, "nestora: Unknown option '-schedule'."},
        {{"--bogus"}, 2, "nestora: Unknown option '--bogus'."},
        {{"--"},
         2,
         "nestora: No command given: --schedule writes the schedule, --solve a value that the "
         "markets bear, --history-starts history's start years, --outcomes what the spending "
         "rule feels like."},
        {{"--schedule=yes"}, 2, "nestora: Unexpected value after '--schedule'."},
        {{"--schedule", "a.fig", "b.fig"},
         2,
         "nestora: Unexpected argument 'b.fig': --schedule takes one FILE at most."},
        {{"--volatility", "12"},
         2,
         "nestora: --volatility goes with --schedule or --solve, not with --history."},
        {{"--history"}, 2, "nestora: --history goes with --schedule or --solve."},
        {{"--history-starts", "--schedule"},
         2,
         "nestora: --schedule and --history-starts go one at a time."},
        {{"--history-starts", "a.fig", "b.fig"},
         2,
         "nestora: Unexpected argument 'b.fig': --history-starts takes one FILE at most."},
        {{"--schedule", "--stocks", "60"},
         2,
         "nestora: --stocks goes with --history or --history-starts."},
        {{"--schedule", "--history", "--seed", "5"},
         2,
         "nestora: --seed goes with --schedule or --solve, not with --history."},
        {{"--history-starts", "--paths", "5"},
         2,
         "nestora: --paths goes with --schedule or --solve, not with --history."},
        {{"--schedule", "--history", "--stocks", "101"},
         2,
         "nestora: --stocks takes a percent from 0 to 100."},
        {{"--history-starts", "--stocks", "-1"},
         2,
         "nestora: --stocks takes a percent from 0 to 100."},
        {{"--history-starts", "--stocks", "sixty"},
         2,
         "nestora: --stocks takes a percent from 0 to 100."},
        {{"--history-starts", "--horizon", "81"},
         2,
         "nestora: --horizon takes whole years from 1 to 80."},
        {{"--schedule", "--volatility", "51"},
         2,
         "nestora: --volatility takes a percent from 0 to 50."},
        {{"--schedule", "--horizon", "0"}, 2, "nestora: --horizon takes whole years from 1 to 80."},
        {{"--schedule", "--paths", "1e3"},
         2,
         "nestora: --paths takes a whole number from 1 to 100000."},
        {{"--schedule", "--seed", "-1"},
         2,
         "nestora: --seed takes a whole number from 0 to 18446744073709551615."},
        {{"--schedule", "--horizon"}, 2, "nestora: Missing value after '--horizon'."},
        // --solve and its options.
        {{"--solve"}, 2, "nestora: Missing value after '--solve'."},
        {{"--solve", "wealth"}, 2, "nestora: --solve takes draw, spend, retire or saving."},
        {{"--solve", "draw", "--schedule"}, 2, "nestora: --schedule and --solve go one at a time."},
        {{"--solve", "draw", "a.fig", "b.fig"},
         2,
         "nestora: Unexpected argument 'b.fig': --solve takes one FILE at most."},
        {{"--schedule", "--success", "90"}, 2, "nestora: --success goes with --solve."},
        {{"--solve", "spend", "--success", "100"},
         2,
         "nestora: --success takes a whole percent from 50 to 99."},
        {{"--solve", "spend", "--success", "49"},
         2,
         "nestora: --success takes a whole percent from 50 to 99."},
        {{"--solve", "spend", "--success", "90.5"},
         2,
         "nestora: --success takes a whole percent from 50 to 99."},
        {{"--solve", "retire", "--history", "--paths", "100"},
         2,
         "nestora: --paths goes with --schedule or --solve, not with --history."},
        {{"--solve", "retire", "--stocks", "40"},
         2,
         "nestora: --stocks goes with --history or --history-starts."},
        {{"--solve", "saving", "--volatility", "60"},
         2,
         "nestora: --volatility takes a percent from 0 to 50."},
        {{"--solve", "saving", "--history", "--horizon", "81"},
         2,
         "nestora: --horizon takes whole years from 1 to 80."},
        // Files it cannot read name the file.
        {{"--schedule", "{dir}/none.fig"}, 1, "nestora: {dir}/none.fig: File not found."},
        {{"--schedule", "{dir}/bad.fig"}, 1, "nestora: {dir}/bad.fig: Invalid numeric input."},
        {{"--schedule", "{dir}/plan.fig"}, 0, ""},
        {{"--schedule", "{dir}/plan.fig", "--horizon", "5", "--paths", "10"}, 0, ""},
        {{"--history-starts", "{dir}/none.fig"}, 1, "nestora: {dir}/none.fig: File not found."},
        {{"--solve", "draw", "{dir}/bad.fig"}, 1, "nestora: {dir}/bad.fig: Invalid numeric input."},
        {{"--solve", "draw", "{dir}/plan.fig", "--success", "50", "--seed", "3"}, 0, ""},
        // No value in the range reaches the success level.
        {{"--solve", "retire", "{dir}/plan.fig", "--volatility", "50", "--success", "99",
          "--horizon", "80"},
         3,
         "nestora: {dir}/plan.fig: Even retiring in 80 years, 3 % of markets pay the full "
         "spending of 28639 a year in today's money."},
        // A question the plan cannot ask: a spending amount sets what savings
        // pay, or the rule never runs out (the draw once answered 25.00 %).
        {{"--solve", "draw", "{dir}/plan.fig", "--spend", "30000"},
         2,
         "nestora: {dir}/plan.fig: With a spending amount, the draw rate does not change what "
         "savings pay: solve for spend instead."},
        {{"--solve", "draw", "{dir}/plan.fig", "--spend", "30000", "--rule", "percent"},
         2,
         "nestora: {dir}/plan.fig: Under the percent rule savings pay a share of what is left, "
         "so the money never runs out: there is nothing to solve."},
        {{"--solve", "spend", "{dir}/plan.fig", "--rule", "percent", "--volatility", "12"},
         2,
         "nestora: {dir}/plan.fig: Under the percent rule savings pay a share of what is left, "
         "so the money never runs out: there is nothing to solve."},
        // A plan longer than history's data.
        {{"--schedule", "{dir}/long.fig", "--history", "--horizon", "80"},
         3,
         "nestora: {dir}/long.fig: The plan needs 160 years of market history, but the data "
         "holds 152 years (1871 to 2022)."},
        {{"--solve", "draw", "{dir}/long.fig", "--history", "--horizon", "80"},
         3,
         "nestora: {dir}/long.fig: The plan needs 160 years of market history, but the data "
         "holds 152 years (1871 to 2022)."},
        // The life around the plan, and a plan document in place of a settings file.
        {{"--age", "45"},
         2,
         "nestora: --age goes with --schedule, --solve, --history-starts or --outcomes."},
        {{"--solve", "spend", "{dir}/plan.fig", "--age", "45", "--income", "12000,a67", "--rule",
          "guardrails"},
         0,
         ""},
        {{"--schedule", "--age", "14"}, 2, "nestora: --age takes whole years from 15 to 100."},
        {{"--schedule", "--age", "45.5"}, 2, "nestora: --age takes whole years from 15 to 100."},
        {{"--schedule", "--saving-growth", "50.5"},
         2,
         "nestora: --saving-growth takes a percent from -20 to 50."},
        {{"--schedule", "--saving-growth", "2%"},
         2,
         "nestora: --saving-growth takes a percent from -20 to 50, not '2%': write 2, without %."},
        {{"--schedule", "--spend", "-1"}, 2, "nestora: --spend takes a sum of 0 or more."},
        {{"--schedule", "--spend", ""}, 2, "nestora: --spend takes a sum of 0 or more."},
        {{"--schedule", "--rule", "Fixed"},
         2,
         "nestora: --rule takes fixed, percent, guardrails, guyton-klinger, vpw, vanguard, "
         "95-percent or endowment."},
        {{"--schedule", "--income", "12000"},
         2,
         "nestora: --income takes AMOUNT,FROM[,TO][,fixed], not '12000'."},
        {{"--schedule", "--income", "12000,20,30,40"},
         2,
         "nestora: --income takes AMOUNT,FROM[,TO][,fixed], not '12000,20,30,40'."},
        {{"--schedule", "--income", "-5,20"},
         2,
         "nestora: --income: '-5' is not a sum of 0 or more."},
        {{"--schedule", "--income", "12000,a67"},
         2,
         "nestora: --income: the age 'a67' needs --age."},
        {{"--schedule", "--age", "45", "--income", "12000,a45"},
         2,
         "nestora: --income: the age 'a45' lies outside the years of the plan (a46 to a1045)."},
        {{"--schedule", "--income", "12000,30,20"},
         2,
         "nestora: --income: the last year '20' comes before the first, '30'."},
        {{"--schedule", "--income", "12000,0"},
         2,
         "nestora: --income: '0' is not a year from 1 to 1000 or an age with --age (a67)."},
        {{"--schedule", "--lump", "5000"}, 2, "nestora: --lump takes AMOUNT,AT, not '5000'."},
        {{"--schedule", "--lump", "5e,3"}, 2, "nestora: --lump: '5e' is not a sum."},
        {{"--schedule", "--lump", "5000,1001"},
         2,
         "nestora: --lump: '1001' is not a year from 1 to 1000 or an age with --age (a67)."},
        {{"--schedule", "--lump", "-5000,3", "--income", "100,22,fixed"}, 0, ""},
        {{"--history-starts", "--age", "45", "--lump=-5000,a50"}, 0, ""},
        {{"--schedule", "{dir}/plan.fig", "--plan", "{dir}/plan.nestora"},
         2,
         "nestora: --plan takes the place of a settings FILE: give one of them."},
        {{"--schedule", "--plan", "{dir}/plan.nestora", "--age", "50"}, 0, ""},
        {{"--schedule", "--plan", "{dir}/none.nestora"},
         1,
         "nestora: {dir}/none.nestora: The plan document could not be read: File not found."},
        {{"--history-starts", "--plan", "{dir}/bad.nestora"},
         1,
         "nestora: {dir}/bad.nestora, line 2: This is not a plan document: unterminated object."},
        // A value out of its field's range is used in range, and said.
        {{"--schedule", "--plan", "{dir}/far.nestora"},
         0,
         "nestora: {dir}/far.nestora: draw_percent 30 is above 25; 25 is used."},
        // A number the plan's arithmetic cannot take names its key.
        {{"--schedule", "--plan", "{dir}/huge.nestora"},
         1,
         "nestora: {dir}/huge.nestora: \"plan.return_percent\": Floating point overflow. The "
         "plan cannot be worked out with this value: write a smaller one."},
        // The four results cannot show savings beyond 2^63 (the window's
        // box), but the schedule takes them.
        {{"--schedule", "--plan", "{dir}/digits.nestora"}, 0, ""},
        {{"--schedule", "--plan", "{dir}/badtext.nestora"},
         1,
         "nestora: {dir}/badtext.nestora: \"plan.annual_savings\" must be a number as its field "
         "takes it, not \"12x\"."},
        // A failed write is a failure.
        {{"--schedule", "{dir}/plan.fig"},
         1,
         "nestora: standard output: The CSV could not be written.",
         Display::None,
         Output::Full},
        {{"--solve", "draw", "{dir}/plan.fig"},
         1,
         "nestora: standard output: The CSV could not be written.",
         Display::None,
         Output::Full},
        {{"--help"},
         1,
         "nestora: standard output: The help could not be written: No space left on device.",
         Display::None,
         Output::Full},
        {{"--version"},
         1,
         "nestora: standard output: The version could not be written: No space left on device.",
         Display::None,
         Output::Full},
        {{"--help"}, 0, ""},
        {{"-v"}, 0, ""},
        // The window without a display says so and ends.
        {{}, 1, "nestora: cannot open the window: no display (DISPLAY is not set)"},
        {{"-style", "fusion"},
         1,
         "nestora: cannot open the window: no display (DISPLAY is not set)"},
        {{},
         1,
         "nestora: cannot open the window: could not connect to display :4093",
         Display::Unreachable},
    };
    // Each case gets a fresh folder with every input file written again, so no case sees files
    // that an earlier run left or changed.
    for (const Case& c : cases) {
        ScratchFolder folder;
        const std::string dir = folder.path().string();
        // plan.fig holds the designed plan; bad.fig starts with "abc", which gives "Invalid
        // numeric input".
        folder.write("plan.fig", DefaultSettingsFile);
        folder.write("bad.fig", "abc\n");
        // long.fig has 80 saving years, so --history with --horizon 80 needs 160 years of market
        // history, more than the 152 the data holds.
        folder.write("long.fig", LongPlanFile);
        folder.write("plan.nestora", PlanDocumentText({"65000", "12000", "7.5", "3", "6.5", "20"}));
        folder.write("bad.nestora", "{\"format\": \"nestora-plan\",\n");
        // The current savings are written as one hundred '1' digits, far beyond 2^63; --schedule
        // still takes them with status 0.
        folder.write("digits.nestora",
                     PlanDocumentText({std::string(100, '1'), "12000", "7.5", "3", "6.5", "20"}));
        // 1e4930 with a 100 % return overflows the plan's arithmetic, and the message names the
        // key "plan.return_percent".
        folder.write("huge.nestora",
                     PlanDocumentText({"1e4930", "12000", "100", "3", "6.5", "20"}));
        // A draw of 30 is above the 25 cap and 200 years is also out of range; the first line of
        // standard error names the draw, and the run still ends with 0.
        folder.write("far.nestora", PlanDocumentText({"65000", "12000", "7.5", "3", "30", "200"}));
        // "12x" in annual_savings is not a number that the field accepts.
        folder.write("badtext.nestora",
                     PlanDocumentText({"65000", "12x", "7.5", "3", "6.5", "20"}));
        std::vector<std::string> arguments;
        std::string shown;
        for (const std::string& a : c.arguments) {
            arguments.push_back(InFolder(a, dir));
            // The trace keeps "{dir}" as written, so a failure names the case in the same words as
            // the table.
            shown += " " + a;
        }
        SCOPED_TRACE("nestora" + shown);
        // The program runs in the scratch folder with the case's environment only; Output::Full
        // passes /dev/full as its standard output.
        const ProgramRun run = RunProgram(arguments, Environment(c.display, dir), dir,
                                          c.output == Output::Full ? "/dev/full" : "");
        // On a wrong status, standard error is printed to show why.
        EXPECT_EQ(run.status, c.status) << run.err;
        EXPECT_EQ(run.firstErrLine(), InFolder(c.firstErrLine, dir));
        // Every usage error must end standard error with the hint line.
        if (c.status == 2) {
            EXPECT_TRUE(run.err.ends_with("\nTry 'nestora --help'.\n")) << run.err;
        }
        // Without a display: that one line and nothing of Qt's.
        if (c.arguments.empty() || c.arguments.front() == "-style") {
            // The window cases, with no arguments or with Qt's "-style", must print exactly the
            // one line: no Qt warnings may follow it.
            EXPECT_EQ(run.err, run.firstErrLine() + "\n");
        }
    }
}

TEST(CommandLine, AnswersOnStandardOutput) {
    ScratchFolder folder;
    const std::string dir = folder.path().string();
    const std::string plan = folder.write("plan.fig", DefaultSettingsFile);
    const std::vector<std::string> env = Environment(Display::None, dir);

    const ProgramRun help = RunProgram({"--help"}, env, dir);
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.starts_with("Usage: ")) << help.out;
    EXPECT_NE(help.out.find("--schedule"), std::string::npos);
    EXPECT_NE(help.out.find("--solve <QUANTITY>"), std::string::npos);
    EXPECT_NE(help.out.find("--success <PCT>"), std::string::npos);
    const ProgramRun version = RunProgram({"--version"}, env, dir);
    EXPECT_TRUE(version.out.starts_with("nestora ")) << version.out;
    EXPECT_TRUE(version.out.ends_with("\n"));
    const ProgramRun schedule = RunProgram({"--schedule", plan}, env, dir);
    EXPECT_EQ(schedule.status, 0);
    EXPECT_EQ(schedule.err, "");
    // The first row is the designed plan's first year: 65000 × 1.075 + 12000 = 81875, and 81875 ÷
    // 1.03 ≈ 79490 in today's money.
    EXPECT_TRUE(
        schedule.out.starts_with("year,phase,saving,draw_today,balance,balance_today\n"
                                 "1,saving,12000,0,81875,79490\n"))
        << schedule.out;
}

// History's tables on the command line are RunHistory's for the plan the
// settings file holds, with the stock share and horizon given.
TEST(CommandLine, HistorysTablesAreThePlansOwn) {
    ScratchFolder folder;
    const std::string dir = folder.path().string();
    const std::string plan = folder.write("plan.fig", DefaultSettingsFile);
    const std::vector<std::string> env = Environment(Display::None, dir);
    const Projected designed(DefaultPlan());
    HistoryOptions options;
    // The same stock share and horizon as "--stocks 40 --horizon 40" in the run below.
    options.stockShare = 0.4;
    options.horizon = 40;
    const History history = RunHistory(designed.plan(), designed.projection(), options);

    const ProgramRun schedule = RunProgram(
        {"--schedule", plan, "--history", "--stocks", "40", "--horizon", "40"}, env, dir);
    ASSERT_EQ(schedule.status, 0) << schedule.err;
    EXPECT_TRUE(
        schedule.out.starts_with("year,phase,saving,draw_today,balance,balance_today,"
                                 "hist_p10_today,hist_p50_today,hist_p90_today,hist_funded\n"))
        << schedule.out;
    // The expected CSV is built in-process from the same plan and history, using the current
    // calendar year as the program does.
    ScheduleTable table =
        MakeScheduleTable(MakeSchedule(designed.plan(), designed.projection()), CalendarYearNow());
    AddHistoryColumns(table, history);
    EXPECT_EQ(schedule.out, ScheduleCsv(table));
    // 20 saving years and 40 planned in retirement, past the 27 the money lasts.
    EXPECT_NE(schedule.out.find("\n60,retired,"), std::string::npos);
    EXPECT_EQ(schedule.out.find("\n61,"), std::string::npos);

    const ProgramRun starts =
        RunProgram({"--history-starts", plan, "--stocks", "40", "--horizon", "40"}, env, dir);
    ASSERT_EQ(starts.status, 0) << starts.err;
    EXPECT_TRUE(starts.out.starts_with("start_year,full_years,end_balance_today\n1871,"))
        << starts.out;
    // One line per history stretch of 60 years (20 saving and 40 retired), plus the header line.
    EXPECT_EQ(std::count(starts.out.begin(), starts.out.end(), '\n'),
              StretchCount(60, UsMarkets()) + 1);
    EXPECT_EQ(starts.out, ScheduleCsv(MakeHistoryStartsTable(history)));
    // The worst stretch's start year and full years, as a prefix of its row.
    const std::string worst = std::to_string(history.startYear(history.worstStretch)) + "," +
                              std::to_string(history.fullYears(history.worstStretch)) + ",";
    EXPECT_NE(starts.out.find("\n" + worst), std::string::npos) << worst;

    // The defaults: 60 % stocks and a horizon of 30 years.
    const ProgramRun defaults = RunProgram({"--history-starts", plan}, env, dir);
    // With no --stocks or --horizon, the output must match HistoryOptions' defaults.
    EXPECT_EQ(defaults.out, ScheduleCsv(MakeHistoryStartsTable(RunHistory(
                                designed.plan(), designed.projection(), HistoryOptions{}))));
}

// --solve answers for the settings file's plan on the markets its options
// name: returns that do not vary unless --volatility or --history is given.
TEST(CommandLine, SolvesOnTheMarketsAsked) {
    ScratchFolder folder;
    const std::string dir = folder.path().string();
    const std::string plan = folder.write("plan.fig", DefaultSettingsFile);
    const std::vector<std::string> env = Environment(Display::None, dir);
    struct SolveCase {
        std::vector<std::string> options;
        SolveFor quantity;
        SolveOptions expected;
        LifePlan life;
    };
    LifePlan pension;  // --age 45 --income 12000,a67
    // With age 45, the plan's year 1 is age 46, so "a67" is year 22.
    pension.ageNow = 45;
    pension.incomes.push_back({"", Extended(12000), 22, std::nullopt, true});
    SolveOptions fixed;
    // Returns that do not vary: what --solve uses when neither --volatility nor --history is
    // given.
    fixed.simulation.volatility = 0;
    SolveOptions varying;
    // These four values mirror "--volatility 8 --success 75 --paths 2000 --seed 7".
    varying.successPercent = 75;
    varying.simulation.volatility = 0.08;
    varying.simulation.paths = 2000;
    varying.simulation.seed = 7;
    SolveOptions history;
    // These mirror "--history --stocks 40 --horizon 35".
    history.historyStockShare = 0.4;
    history.simulation.horizon = 35;
    const std::vector<SolveCase> cases = {
        {{"draw"}, SolveFor::Draw, fixed, {}},
        {{"spend", "--volatility", "8", "--success", "75", "--paths", "2000", "--seed", "7"},
         SolveFor::Spend,
         varying,
         {}},
        {{"retire", "--history", "--stocks", "40", "--horizon", "35"},
         SolveFor::Retire,
         history,
         {}},
        {{"saving", "--volatility", "8", "--paths", "2000", "--seed", "7", "--success", "75"},
         SolveFor::Saving,
         varying,
         {}},
        {{"spend", "--age", "45", "--income", "12000,a67"}, SolveFor::Spend, fixed, pension},
    };
    for (const SolveCase& c : cases) {
        std::vector<std::string> arguments{"--solve"};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        // The file goes right after the quantity: "--solve draw <plan> --volatility ...".
        arguments.insert(arguments.begin() + 2, plan);
        SCOPED_TRACE("--solve " + c.options.front());
        // The expected answer is solved in-process with the same inputs; a case it cannot solve
        // stops the case.
        const Solution s = Solve(DefaultPlan(), c.life, c.quantity, c.expected);
        ASSERT_TRUE(s.found);
        const ProgramRun run = RunProgram(arguments, env, dir);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        // One header line and one answer line, each cell formatted by the same text functions the
        // program uses.
        EXPECT_EQ(run.out, "quantity,value,success,spend_today\n" + c.options.front() + "," +
                               SolvedValueText(s) + "," + FundedText(s.fundedMarkets, s.markets) +
                               "," + SpendTodayText(s) + "\n");
    }
    // Returns that do not vary: the one market lasts, success 1.
    const ProgramRun draw = RunProgram({"--solve", "draw", plan}, env, dir);
    // With fixed returns, the designed plan's draw comes out as 6.13 %, paying 27008.57 a year in
    // today's money in the one market.
    EXPECT_EQ(draw.out, "quantity,value,success,spend_today\ndraw,6.13,1.0000,27008.57\n");
}

// Each quantity on each kind of market under each rule that can run out, as
// a user checks an answer: --schedule of the plan with the answer typed in
// and --spend at spend_today gives, in the horizon's last year, the success
// that --solve stated, and one step further less. Retire and saving once
// held the plan's draw by a rate that typing the answer did not keep
// (--solve saving said 0.9000, the plan typed in gave 0.5911).
TEST(CommandLine, EveryAnswerHoldsInTheSchedule) {
    ScratchFolder folder;
    const std::string dir = folder.path().string();
    const std::vector<std::string> env = Environment(Display::None, dir);
    // The order matches PlanDocumentText's keys: savings, annual saving, return, inflation, draw
    // and years to retirement.
    const std::array<std::string, 6> designed = {"65000", "12000", "7.5", "3", "6.5", "20"};
    const std::string plan = folder.write("plan.nestora", PlanDocumentText(designed));
    struct Markets {
        const char* name;
        std::vector<std::string> words;
    };
    const Markets markets[] = {
        {"fixed", {"--volatility", "0"}},
        {"simulated", {"--volatility", "12", "--paths", "300", "--success", "80"}},
        {"history", {"--history", "--stocks", "60"}}};
    const auto split = [](const std::string& line) {
        std::vector<std::string> cells;
        std::size_t from = 0;
        // Splits at each comma; the last cell runs to the newline, or to the end when there is
        // none.
        for (std::size_t at; (at = line.find(',', from)) != std::string::npos; from = at + 1)
            cells.push_back(line.substr(from, at - from));
        cells.push_back(line.substr(from, line.find('\n', from) - from));
        return cells;
    };
    for (const char* rule : {"fixed", "guardrails"})
        for (const Markets& m : markets)
            for (const char* quantity : {"draw", "spend", "retire", "saving"}) {
                SCOPED_TRACE(std::string(rule) + ", " + m.name + ", " + quantity);
                std::vector<std::string> solve{"--solve", quantity, "--plan", plan, "--rule", rule};
                solve.insert(solve.end(), m.words.begin(), m.words.end());
                const ProgramRun solved = RunProgram(solve, env, dir);
                ASSERT_EQ(solved.status, 0) << solved.err;
                ASSERT_EQ(solved.out.substr(0, solved.out.find('\n')),
                          "quantity,value,success,spend_today");
                const std::vector<std::string> answer =
                    split(solved.out.substr(solved.out.find('\n') + 1));
                ASSERT_EQ(answer.size(), 4u) << solved.out;
                const std::string& value = answer[1];
                const std::string& spendToday = answer[3];
                // The schedule's funded share in the horizon's last year, with
                // `typed` in the quantity's place and `spend` spent.
                const auto scheduled = [&](const std::string& typed,
                                           const std::optional<std::string>& spend) {
                    std::array<std::string, 6> texts = designed;
                    const std::string q = quantity;
                    // Indices 4, 1 and 5 are draw_percent, annual_savings and years_to_retirement;
                    // for spend, nothing in the plan changes.
                    if (q == "draw") texts[4] = typed;
                    if (q == "saving") texts[1] = typed;
                    if (q == "retire") texts[5] = typed;
                    const std::string applied =
                        folder.write("applied.nestora", PlanDocumentText(texts));
                    std::vector<std::string> words{"--schedule", "--plan", applied, "--rule", rule};
                    if (spend) words.insert(words.end(), {"--spend", *spend});
                    for (const std::string& w : m.words)
                        if (w != "--success" && w != "80") words.push_back(w);
                    const ProgramRun run = RunProgram(words, env, dir);
                    EXPECT_EQ(run.status, 0) << run.err;
                    // The schedule's horizon defaults to 30 years, so with 20 years to retirement
                    // the row checked is year 50.
                    const int last = std::stoi(texts[5]) + 30;
                    const std::size_t row = run.out.find("\n" + std::to_string(last) + ",retired,");
                    // A missing row returns a string that cannot equal any success, and it carries
                    // the output for the failure message.
                    if (row == std::string::npos) return std::string("no row ") + run.out;
                    const std::size_t end = run.out.find('\n', row + 1);
                    // The row's last cell is its funded share.
                    return split(run.out.substr(row + 1, end - row - 1)).back();
                };
                const std::string q = quantity;
                // For spend, the draw stays the designed 6.5 and the answer goes in through
                // --spend; the stated success must match the schedule's text exactly.
                EXPECT_EQ(scheduled(q == "spend" ? "6.5" : value, spendToday), answer[2]);
                // One step further.
                std::string further;
                std::optional<std::string> spend = spendToday;
                if (q == "draw") {
                    // The rate itself, without a spending amount: the plan's
                    // draw is then that rate's.
                    const double rate = std::stod(value) + 0.01;
                    char text[16];
                    std::snprintf(text, sizeof text, "%.2f", rate);
                    further = text;
                    spend.reset();
                } else if (q == "spend") {
                    further = "6.5";
                    // One unit more spent each year than the answer.
                    spend = std::to_string(std::stoll(value) + 1);
                } else {
                    ASSERT_NE(value, "0") << "no step below the answer";
                    // One year less to retirement, or one unit less saved a year, must fall short.
                    further = std::to_string(std::stoll(value) - 1);
                }
                const std::string beyond = scheduled(further, spend);
                // The level checked is 0.8 for the simulated markets and 0.9 for the others.
                const double level = m.name == std::string("simulated") ? 0.8 : 0.9;
                // The first six characters, as in "0.8933", are enough for comparison.
                EXPECT_LT(std::stod(beyond.substr(0, 6)), level) << beyond;
            }
    // The percent rule never runs out: nothing to solve, exit status 2.
    for (const char* quantity : {"draw", "spend", "retire", "saving"}) {
        const ProgramRun run =
            RunProgram({"--solve", quantity, "--plan", plan, "--rule", "percent"}, env, dir);
        EXPECT_EQ(run.status, 2) << quantity;
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find("the money never runs out: there is nothing to solve."),
                  std::string::npos)
            << run.err;
    }
}

// The draw that --solve gives, typed into the plan, pays in full in at
// least the success level's share of the same markets through the horizon,
// as --schedule's funded column shows in the horizon's last year.
TEST(CommandLine, TheSolvedDrawInThePlanReachesTheSuccessLevel) {
    ScratchFolder folder;
    const std::string dir = folder.path().string();
    const std::string plan = folder.write("plan.fig", DefaultSettingsFile);
    const std::vector<std::string> env = Environment(Display::None, dir);
    for (const char* success : {"90", "60"}) {
        SCOPED_TRACE(success);
        const ProgramRun solved = RunProgram({"--solve", "draw", plan, "--volatility", "12",
                                              "--horizon", "25", "--success", success},
                                             env, dir);
        ASSERT_EQ(solved.status, 0) << solved.err;
        const std::string line = solved.out.substr(solved.out.find('\n') + 1);
        // The answer line starts with "draw,", so the rate begins at index 5.
        const std::string rate = line.substr(5, line.find(',', 5) - 5);
        // The settings file keeps the draw as the field's value: the text ÷ 100.
        std::string file = DefaultSettingsFile;
        // The settings file keeps the draw as a fraction on its own CRLF line, so the designed
        // value's line is replaced by rate ÷ 100.
        const std::string designedDraw = RealItemText(DefaultPlan().RetirementDraw) + "\r\n";
        file.replace(file.find(designedDraw), designedDraw.size(),
                     RealItemText(fp::div(TextToReal(rate).value, 100)) + "\r\n");
        const std::string withDraw = folder.write("solved.fig", file);
        const ProgramRun schedule =
            RunProgram({"--schedule", withDraw, "--volatility", "12", "--horizon", "25"}, env, dir);
        ASSERT_EQ(schedule.status, 0) << schedule.err;
        // Year n + horizon = 45; funded is the last column.
        const std::size_t row = schedule.out.find("\n45,retired,");
        ASSERT_NE(row, std::string::npos) << schedule.out;
        const std::string rowText =
            schedule.out.substr(row + 1, schedule.out.find('\n', row + 1) - row - 1);
        const double funded = std::stod(rowText.substr(rowText.rfind(',') + 1));
        // At the success level or above, the solved draw must stay funded: 90 asks for at least
        // 0.9, and 60 for 0.6.
        EXPECT_GE(funded, std::stoi(success) / 100.0) << rate << " %: " << rowText;
    }
}

}  // namespace
}  // namespace nestora::testing
