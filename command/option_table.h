// SPDX-License-Identifier: MIT
// Every option of the command line in one table: its name, the name of its
// value, what the value is (a kind and a range from the program's own
// constants), its default, where it belongs, and its help. The parser, the
// checks, their messages and the help all read this table, so that a range
// changed in one constant changes each of them.
//
//   --horizon YEARS: a whole number, MinHorizon … MaxHorizon (DefaultHorizon);
//   it goes with any command; refused out of range with
//   "--horizon takes whole years from 1 to 80."
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace nestora {

enum class Option {
    Help,
    HelpAll,
    Version,
    Schedule,
    Solve,
    HistoryStarts,
    Outcomes,
    Volatility,
    History,
    Stocks,
    Horizon,
    Paths,
    Seed,
    Success,
    Plan,
    Age,
    UntilAge,
    SavingGrowth,
    Spend,
    Rule,
    Floor,
    Ceiling,
    ExpectedReturn,
    Income,
    Lump,
};

// What an option's value is.
enum class ValueKind {
    None,      // a flag
    Whole,     // a whole number in the range
    Seed,      // a whole number from 0 that 64 bits hold
    Percent,   // a number in the range
    Sum,       // a sum of money of 0 or more
    Quantity,  // a name of what --solve solves for
    Rule,      // a name of a spending rule
    File,      // a file name
    Income,    // AMOUNT,FROM[,TO][,fixed]
    Lump,      // AMOUNT,AT
};

// Where an option belongs, in the order its place is checked: the first
// option found out of its place is the one the message names.
enum class Place {
    Anywhere,         // --help, --version
    Command,          // --schedule, --solve, --history-starts
    ScheduleOrSolve,  // --history
    Simulated,        // the simulation's: with --schedule or --solve, not with --history
    HistoryMarkets,   // with --history or --history-starts
    AnyCommand,       // with every command
    Solving,          // with --solve
    Life,             // the plan and the life around it: with every command
};

struct OptionRow {
    Option option;
    std::string_view name;       // "horizon", given as --horizon
    std::string_view shortName;  // "h", given as -h; empty for none
    std::string_view valueName;  // "YEARS"; empty for a flag
    ValueKind kind;
    Place place;
    // The range of a whole number or percent, and what the message calls
    // it ("whole years" from 1 to 80); `most` is empty when the range has
    // no end a person needs told.
    double least = 0;
    std::optional<double> most;
    std::string_view takes;
    // The default, shown in the help ("30 if not given"), when there is one.
    std::optional<double> fallback;
    // The help; {least}, {most} and {default} stand for the numbers above,
    // {since} for history's first year, {quantities} and {rules} for what
    // --solve and --rule take, with what each means, {high}, {low} and
    // {step} for the guardrails.
    std::string_view help;
};

// The table, in the order the help lists the options.
std::span<const OptionRow> OptionTable();
const OptionRow& RowOf(Option option);

// "--horizon".
std::string OptionName(Option option);

// "--horizon takes whole years from 1 to 80." for a value out of range or
// not a number; for names, "--rule takes fixed, percent or guardrails.".
// When the `value` given shows the number that was meant, the message says
// how to write it (NumberAdvice):
// "--spend takes a sum of 0 or more, not '30,000': write 30000, without separators."
std::string OptionRefusal(Option option, std::string_view value = {});

// The help text of one option, its numbers filled in.
std::string OptionHelp(const OptionRow& row);

// What each command asks for is written once: "--schedule, --solve or
// --history-starts".
std::string CommandList();

// A range's number as the help and messages write it: 50, -20, 0.5.
std::string RangeNumber(double value);

// An argument as the messages quote it: 'plan.fig'.
std::string QuotedArgument(std::string_view argument);

}  // namespace nestora
