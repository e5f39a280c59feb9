// SPDX-License-Identifier: MIT
// Argument lists and what they make: a usage error whose text names the
// argument, or the command with the values asked for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "command/command.h"

namespace nestora::testing {
namespace {

// Passes the program name "nestora" into every parse, so each expected usage text and help header
// in these tests is written against that name; a ParsedCommand holds either a command or a usage
// error.
ParsedCommand Parsed(const std::vector<std::string>& arguments) {
    return ParseCommand(arguments, "nestora");
}

// Rebuilds the list as a user would type it, program name first and each argument after one space,
// e.g. {"--schedule", "--horizon", "0"} gives "nestora --schedule --horizon 0"; an empty argument
// shows only as an extra space, as with "--spend" "".
std::string Shown(const std::vector<std::string>& arguments) {
    std::string shown = "nestora";
    for (const std::string& a : arguments) shown += " " + a;
    return shown;
}

// Each list must yield no command and exactly the expected usage error, byte for byte, so a change
// in any message's wording must be matched here.
TEST(ParseCommand, RefusesWhatItDoesNotTakeNamingTheArgument) {
    // One argument list paired with the single usage error it must produce.
    struct Case {
        std::vector<std::string> arguments;
        std::string error;
    };
    // The tail shared by options that only apply to simulated markets; the cases show it appended
    // to --volatility, --paths and --seed when they come with --history, with --history-starts or
    // with no command at all.
    const std::string simulated = " goes with --schedule or --solve, not with --history.";
    // The tail used when an option comes without any command; e.g. "--horizon 5 --age 45" names
    // --horizon, not --age.
    const std::string anyCommand =
        " goes with --schedule, --solve, --history-starts or --outcomes.";
    // The cases show the order of checks. Spelling is judged before meaning, so "--bogus=3
    // --schedule" is an unknown option. "-x" keeps its single dash in the message while "-?" is
    // reported as '--?'. "--=5" names '--' as the option, and a bare "--" reaches the no-command
    // message. Each "--lump 1e4000,5"-style sum is refused by its option's name rather than being
    // left to overflow later.
    const std::vector<Case> cases = {
        // What the arguments are, before what they mean.
        {{"plan.fig"},
         "Unexpected argument 'plan.fig': FILE goes with --schedule, --solve, "
         "--history-starts or --outcomes."},
        {{"-x"}, "Unknown option '-x'."},
        {{"-h", "-schedule"}, "Unknown option '-schedule'."},
        {{"-?"}, "Unknown option '--?'."},
        {{"--bogus=3", "--schedule"}, "Unknown option '--bogus'."},
        {{"--schedule", "--horizon", "--seed=x", "--bogus"}, "Unknown option '--bogus'."},
        {{"--=5"}, "Unknown option '--'."},
        {{"--schedule=yes"}, "Unexpected value after '--schedule'."},
        {{"--help=1"}, "Unexpected value after '--help'."},
        {{"--schedule", "--horizon"}, "Missing value after '--horizon'."},
        {{"--"},
         "No command given: --schedule writes the schedule, --solve a value that the "
         "markets bear, --history-starts history's start years, --outcomes what the spending "
         "rule feels like."},
        {{"--schedule", "a.fig", "b.fig"},
         "Unexpected argument 'b.fig': --schedule takes one "
         "FILE at most."},
        {{"--history-starts", "--schedule"}, "--schedule and --history-starts go one at a time."},
        {{"--solve", "draw", "--schedule"}, "--schedule and --solve go one at a time."},
        // Each option with the commands it goes with; the first out of its
        // place is named, the markets' choice first.
        {{"--volatility", "12"}, "--volatility" + simulated},
        {{"--volatility", "12", "--history"}, "--history goes with --schedule or --solve."},
        {{"--stocks", "5", "--paths", "5"}, "--paths" + simulated},
        {{"--schedule", "--history", "--seed", "5"}, "--seed" + simulated},
        {{"--history-starts", "--paths", "5"}, "--paths" + simulated},
        {{"--schedule", "--stocks", "60"}, "--stocks goes with --history or --history-starts."},
        {{"--schedule", "--success", "90"}, "--success goes with --solve."},
        {{"--horizon", "5", "--age", "45"}, "--horizon" + anyCommand},
        {{"--age", "45", "--success", "90"}, "--success goes with --solve."},
        {{"--lump", "5,5"}, "--lump" + anyCommand},
        // Values out of their ranges, or not numbers at all.
        {{"--schedule", "--horizon", "0"}, "--horizon takes whole years from 1 to 80."},
        {{"--history-starts", "--horizon", "81"}, "--horizon takes whole years from 1 to 80."},
        {{"--schedule", "--paths", "1e3"}, "--paths takes a whole number from 1 to 100000."},
        {{"--schedule", "--paths", "100001"}, "--paths takes a whole number from 1 to 100000."},
        {{"--schedule", "--volatility", "50.01"}, "--volatility takes a percent from 0 to 50."},
        {{"--schedule", "--volatility", "1,5"},
         "--volatility takes a percent from 0 to 50, not '1,5': write 1.5, with a point as the "
         "decimal symbol."},
        {{"--schedule", "--volatility", "nan"}, "--volatility takes a percent from 0 to 50."},
        {{"--schedule", "--history", "--stocks", "101"}, "--stocks takes a percent from 0 to 100."},
        {{"--history-starts", "--stocks", "1000"}, "--stocks takes a percent from 0 to 100."},
        {{"--history-starts", "--stocks", "sixty"}, "--stocks takes a percent from 0 to 100."},
        {{"--schedule", "--seed", "-1"},
         "--seed takes a whole number from 0 to 18446744073709551615."},
        // Past what 64 bits hold: refused, never taken as the largest seed.
        {{"--schedule", "--seed", "18446744073709551616"},
         "--seed takes a whole number from 0 to 18446744073709551615."},
        {{"--schedule", "--seed", "99999999999999999999999"},
         "--seed takes a whole number from 0 to 18446744073709551615."},
        {{"--solve", "wealth"}, "--solve takes draw, spend, retire or saving."},
        {{"--solve", "Draw"}, "--solve takes draw, spend, retire or saving."},
        {{"--solve", "spend", "--success", "49"}, "--success takes a whole percent from 50 to 99."},
        {{"--solve", "spend", "--success", "90.5"},
         "--success takes a whole percent from 50 to 99."},
        {{"--solve", "saving", "--history", "--horizon", "81"},
         "--horizon takes whole years from 1 to 80."},
        {{"--schedule", "--age", "14"}, "--age takes whole years from 15 to 100."},
        {{"--schedule", "--age", "45.5"}, "--age takes whole years from 15 to 100."},
        // Plan until an age: after the age now, which it needs, and in place
        // of --horizon.
        {{"--until-age", "95"}, "--until-age" + anyCommand},
        {{"--schedule", "--until-age", "95"}, "--until-age needs --age."},
        {{"--solve", "retire", "--until-age", "95", "--age", "50", "--horizon", "30"},
         "--until-age sets the years of retirement in place of --horizon: give one of them."},
        {{"--schedule", "--age", "50", "--until-age", "50"},
         "--until-age 50 is not after --age 50."},
        {{"--schedule", "--age", "50", "--until-age", "111"},
         "--until-age takes whole years from 16 to 110."},
        {{"--schedule", "--age", "50", "--until-age", "9x"},
         "--until-age takes whole years from 16 to 110."},
        {{"--schedule", "--saving-growth", "50.5"},
         "--saving-growth takes a percent from -20 to 50."},
        {{"--schedule", "--saving-growth", "2%"},
         "--saving-growth takes a percent from -20 to 50, not '2%': write 2, without %."},
        // Past the extended range: refused, where the program used to end
        // with an uncaught overflow.
        {{"--schedule", "--saving-growth", "1e5000"},
         "--saving-growth takes a percent from -20 to 50."},
        {{"--schedule", "--spend", "-1"}, "--spend takes a sum of 0 or more."},
        {{"--schedule", "--spend", ""}, "--spend takes a sum of 0 or more."},
        {{"--schedule", "--rule", "Fixed"},
         "--rule takes fixed, percent, guardrails, guyton-klinger, vpw, vanguard, 95-percent or "
         "endowment."},
        // The incomes and one-off sums, each part of the value named.
        {{"--schedule", "--income", "12000"},
         "--income takes AMOUNT,FROM[,TO][,fixed], not '12000'."},
        {{"--schedule", "--income", "12000,20,30,40"},
         "--income takes AMOUNT,FROM[,TO][,fixed], not '12000,20,30,40'."},
        {{"--schedule", "--income", "-5,20"}, "--income: '-5' is not a sum of 0 or more."},
        {{"--schedule", "--income", "12000,a67"}, "--income: the age 'a67' needs --age."},
        {{"--schedule", "--age", "45", "--income", "12000,a45"},
         "--income: the age 'a45' lies outside the years of the plan (a46 to a1045)."},
        {{"--schedule", "--age", "45", "--income", "12000,a99999999999"},
         "--income: 'a99999999999' is not a year from 1 to 1000 or an age with --age (a67)."},
        {{"--schedule", "--income", "12000,30,20"},
         "--income: the last year '20' comes before the first, '30'."},
        {{"--schedule", "--income", "12000,0"},
         "--income: '0' is not a year from 1 to 1000 or an age with --age (a67)."},
        {{"--schedule", "--lump", "5000"}, "--lump takes AMOUNT,AT, not '5000'."},
        {{"--schedule", "--lump", "5e,3"}, "--lump: '5e' is not a sum."},
        {{"--schedule", "--lump", "5000,1001"},
         "--lump: '1001' is not a year from 1 to 1000 or an age with --age (a67)."},
        // A sum past what the year model counts in (a double) names its
        // option, where it used to end as an overflow blamed on the plan.
        {{"--schedule", "--lump", "1e4000,5"}, "--lump: '1e4000' is too large a sum."},
        {{"--schedule", "--lump", "-1e4000,5"}, "--lump: '-1e4000' is too large a sum."},
        {{"--schedule", "--lump", "1E4933,5"}, "--lump: '1E4933' is too large a sum."},
        {{"--history-starts", "--income", "1e4000,5"}, "--income: '1e4000' is too large a sum."},
        {{"--solve", "spend", "--spend", "1e4000"}, "--spend: '1e4000' is too large a sum."},
        {{"--schedule", "--spend", "1E6000"}, "--spend: '1E6000' is too large a sum."},
        {{"--schedule", "f.fig", "--plan", "p.nestora"},
         "--plan takes the place of a settings FILE: give one of them."},
    };
    // SCOPED_TRACE labels any failure with the typed command line, so one bad case among the many
    // is easy to find; EXPECT rather than ASSERT lets every case run.
    for (const Case& c : cases) {
        SCOPED_TRACE(Shown(c.arguments));
        const ParsedCommand parsed = Parsed(c.arguments);
        // An error must never come with a command, so both halves of the result are checked.
        EXPECT_FALSE(parsed.command);
        EXPECT_EQ(parsed.usageError, c.error);
    }
}

// Help and version win over anything that would otherwise be refused: "--schedule --help --horizon
// 0" gives help although horizon 0 is out of range, and "--version x" gives version although 'x'
// would be an unexpected argument. A value attached to "--help=1" is still an error, as the
// previous test shows.
TEST(ParseCommand, HelpAndVersionGoBeforeWhatTheRestWouldMean) {
    for (const std::vector<std::string>& help : {std::vector<std::string>{"--help"},
                                                 {"-h"},
                                                 {"--h"},
                                                 {"--help-all"},
                                                 {"--help", "plan.fig", "--age", "3"},
                                                 {"--schedule", "--help", "--horizon", "0"}}) {
        const ParsedCommand parsed = Parsed(help);
        // ASSERT stops this iteration before the empty command would be dereferenced, and it
        // prints the usage error that came instead.
        ASSERT_TRUE(parsed.command) << Shown(help) << ": " << parsed.usageError;
        EXPECT_EQ(parsed.command->kind, CommandKind::Help);
        // Only the usage line is checked here; the full help text is compared byte for byte in the
        // help text test.
        EXPECT_TRUE(parsed.command->text.starts_with("Usage: nestora [options] [FILE]\n"));
    }
    for (const std::vector<std::string>& version :
         {std::vector<std::string>{"-v"}, {"--version"}, {"--v"}, {"--version", "x"}}) {
        const ParsedCommand parsed = Parsed(version);
        ASSERT_TRUE(parsed.command) << Shown(version);
        EXPECT_EQ(parsed.command->kind, CommandKind::Version);
    }
}

// The command that each list asks for, with every value it gives.
TEST(ParseCommand, BuildsTheCommandAsked) {
    {
        // A bare --schedule leaves simulation, history and file all empty, so no optional part is
        // filled in unless it is asked for.
        const ParsedCommand p = Parsed({"--schedule"});
        ASSERT_TRUE(p.command);
        EXPECT_EQ(p.command->kind, CommandKind::Schedule);
        EXPECT_FALSE(p.command->simulation || p.command->history || p.command->file);
    }
    {
        // This list shows several rules at once. Spaces around a value are trimmed (" 8 "). A
        // leading plus is accepted ("+2000"). The "=" form works. A repeated option keeps its last
        // value, so horizon 20 then 35 gives 35. Percents are divided by 100, so 8 becomes 0.08.
        // The largest 64-bit unsigned value is accepted as a seed.
        const ParsedCommand p =
            Parsed({"--schedule", "plan.fig", "--volatility", " 8 ", "--horizon=20", "--paths",
                    "+2000", "--seed", "18446744073709551615", "--horizon", "35"});
        ASSERT_TRUE(p.command) << p.usageError;
        ASSERT_TRUE(p.command->simulation);
        EXPECT_EQ(p.command->file, "plan.fig");
        EXPECT_EQ(p.command->simulation->volatility, 0.08);
        EXPECT_EQ(p.command->simulation->horizon, 35);  // the last given
        EXPECT_EQ(p.command->simulation->paths, 2000);
        EXPECT_EQ(p.command->simulation->seed, 18446744073709551615u);
    }
    {
        // After "--" every argument is a FILE.
        const ParsedCommand p = Parsed({"--schedule", "--", "--horizon"});
        // The argument after "--" is taken as the file even though it looks like an option.
        ASSERT_TRUE(p.command) << p.usageError;
        EXPECT_EQ(p.command->file, "--horizon");
        // A lone "-" is an argument, not an option, so it becomes the file.
        const ParsedCommand dash = Parsed({"--history-starts", "-"});
        ASSERT_TRUE(dash.command) << dash.usageError;
        EXPECT_EQ(dash.command->file, "-");
    }
    {
        // With --history the simulation stays empty, the stock share 40 becomes 0.4, and the
        // horizon falls back to DefaultHorizon.
        const ParsedCommand p = Parsed({"--schedule", "--history", "--stocks", "40"});
        ASSERT_TRUE(p.command && p.command->history) << p.usageError;
        EXPECT_FALSE(p.command->simulation);
        EXPECT_EQ(p.command->history->stockShare, 0.4);
        EXPECT_EQ(p.command->history->horizon, DefaultHorizon);
    }
    {
        // Without --stocks the share is DefaultStockPercent divided by 100, while --horizon still
        // sets the years.
        const ParsedCommand p = Parsed({"--history-starts", "--horizon", "40"});
        ASSERT_TRUE(p.command && p.command->history) << p.usageError;
        EXPECT_EQ(p.command->kind, CommandKind::HistoryStarts);
        EXPECT_EQ(p.command->history->stockShare, DefaultStockPercent / 100.0);
        EXPECT_EQ(p.command->history->horizon, 40);
    }
    {
        // Without --volatility the returns of --solve do not vary.
        const ParsedCommand draw = Parsed({"--solve", "draw", "--paths", "100"});
        // For --solve the market settings sit in solve.simulation, not in the command's own
        // simulation field.
        ASSERT_TRUE(draw.command) << draw.usageError;
        EXPECT_EQ(draw.command->quantity, SolveFor::Draw);
        // The volatility default for --solve is 0, while the help gives 12 for --schedule; without
        // it every path has the same returns.
        EXPECT_EQ(draw.command->solve.simulation.volatility, 0);
        EXPECT_EQ(draw.command->solve.simulation.paths, 100);
        const ParsedCommand spend =
            Parsed({"--solve", "spend", "--volatility", "8", "--success", "75"});
        ASSERT_TRUE(spend.command) << spend.usageError;
        EXPECT_EQ(spend.command->quantity, SolveFor::Spend);
        EXPECT_EQ(spend.command->solve.successPercent, 75);
        EXPECT_EQ(spend.command->solve.simulation.volatility, 0.08);
        // historyStockShare stays empty unless --history is given; with --history and --stocks 40
        // below it becomes 0.4, and --horizon still lands in solve.simulation.
        EXPECT_FALSE(spend.command->solve.historyStockShare);
        const ParsedCommand retire =
            Parsed({"--solve", "retire", "--history", "--stocks", "40", "--horizon", "35"});
        ASSERT_TRUE(retire.command) << retire.usageError;
        EXPECT_EQ(retire.command->solve.historyStockShare, 0.4);
        EXPECT_EQ(retire.command->solve.simulation.horizon, 35);
    }
    {
        // The age to plan until, with --age or a plan document's age.
        const ParsedCommand p = Parsed({"--schedule", "--age", "45", "--until-age", "95"});
        ASSERT_TRUE(p.command) << p.usageError;
        EXPECT_EQ(p.command->plan.life.untilAge, 95);
        // No --age is given here, yet --until-age is accepted because the plan document may supply
        // the age; without --plan the same list fails with "--until-age needs --age".
        const ParsedCommand document =
            Parsed({"--solve", "retire", "--plan", "life.nestora", "--until-age", "90"});
        ASSERT_TRUE(document.command) << document.usageError;
        EXPECT_EQ(document.command->plan.life.untilAge, 90);
    }
    {
        // Worked numbers: with --age 45, "12000,a67" gives firstYear 67 - 45 = 22 and
        // "--lump=50000,a70" gives year 25. Incomes without "fixed" are indexed. A negative lump
        // is kept. Incomes and lumps stay in the order given. untilAge stays empty because it was
        // not given.
        const ParsedCommand p =
            Parsed({"--schedule", "--age", "45", "--saving-growth", "2", "--spend", " 30000 ",
                    "--rule", "guardrails", "--income", "12000,a67", "--income", "5000,25,40,fixed",
                    "--lump", "-20000,5", "--lump=50000,a70", "--plan", "life.nestora"});
        ASSERT_TRUE(p.command) << p.usageError;
        const LifeChoices& life = p.command->plan.life;
        EXPECT_EQ(p.command->plan.document, "life.nestora");
        EXPECT_EQ(life.ageNow, 45);
        EXPECT_FALSE(life.untilAge);
        // The expected value is built with the same fp::div on Extended as the parser, so exact
        // equality holds where 0.02 written as a literal might differ.
        EXPECT_EQ(life.savingGrowth, fp::div(Extended(2), 100));
        EXPECT_EQ(life.spendToday, Extended(30000));
        EXPECT_EQ(life.rule, SpendingRule::Guardrails);
        ASSERT_TRUE(life.incomes && life.incomes->size() == 2);
        EXPECT_EQ((*life.incomes)[0].firstYear, 22);
        EXPECT_TRUE((*life.incomes)[0].indexed);
        EXPECT_EQ((*life.incomes)[1].lastYear, 40);
        EXPECT_FALSE((*life.incomes)[1].indexed);
        ASSERT_TRUE(life.oneOffs && life.oneOffs->size() == 2);
        EXPECT_EQ((*life.oneOffs)[0].amountToday, Extended(-20000));
        EXPECT_EQ((*life.oneOffs)[1].year, 25);
    }
    {
        // "95-percent" maps to SpendingRule::NinetyFivePercent, and the floor, ceiling and
        // expected return are accepted with a non-fixed rule.
        const ParsedCommand p = Parsed({"--schedule", "--rule", "95-percent", "--floor", "30000",
                                        "--ceiling", "50000", "--expected-return", "3.5"});
        ASSERT_TRUE(p.command) << p.usageError;
        const LifeChoices& life = p.command->plan.life;
        EXPECT_EQ(life.rule, SpendingRule::NinetyFivePercent);
        EXPECT_EQ(life.floorToday, Extended(30000));
        EXPECT_EQ(life.ceilingToday, Extended(50000));
        // The 3.5L literal keeps the expected value in long double before the division, matching
        // the parser's Extended result exactly.
        EXPECT_EQ(life.expectedReturn, fp::div(Extended(3.5L), 100));
    }
    // Range ends: a floor below 0 and an expected return above 20 are both refused by option name.
    EXPECT_EQ(Parsed({"--schedule", "--floor", "-1"}).usageError,
              "--floor takes a sum of 0 or more.");
    EXPECT_EQ(Parsed({"--schedule", "--expected-return", "25"}).usageError,
              "--expected-return takes a percent from -20 to 20.");
}

}  // namespace
}  // namespace nestora::testing
