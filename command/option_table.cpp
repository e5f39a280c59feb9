// SPDX-License-Identifier: MIT
#include "command/option_table.h"

#include <array>
#include <cmath>

#include "document/document_number.h"
#include "markets/history.h"
#include "markets/simulation.h"
#include "markets/solver.h"
#include "markets/us_markets.h"
#include "model/life_plan.h"
#include "number/number_advice.h"

namespace nestora {

namespace {

using K = ValueKind;
using P = Place;

// The fields come in this order: option, long name, short name, value name, value kind, place,
// least, most, what the value is called in refusals, default, and help text. The help may hold
// {least}, {most}, {default}, {since}, {quantities} and {rules}, which OptionHelp fills in. A row
// with an empty value name is a flag; ReadArguments takes a value only for rows that name one. Row
// order is the order of the help, and the first match wins in lookups. Percent limits are kept as
// fractions times 100, so refusals and help show percents. All 25 rows are given, so none is left
// value-initialized.
const std::array<OptionRow, 25> Rows = {{
    {Option::Help,
     "help",
     "h",
     "",
     K::None,
     P::Anywhere,
     0,
     {},
     "",
     {},
     "Displays help on commandline options."},
    {Option::HelpAll,
     "help-all",
     "",
     "",
     K::None,
     P::Anywhere,
     0,
     {},
     "",
     {},
     "Displays help including Qt specific options."},
    {Option::Version,
     "version",
     "v",
     "",
     K::None,
     P::Anywhere,
     0,
     {},
     "",
     {},
     "Displays version information."},
    {Option::Schedule,
     "schedule",
     "",
     "",
     K::None,
     P::Command,
     0,
     {},
     "",
     {},
     "Write the year-by-year schedule as CSV to standard output and exit. FILE is a settings "
     "file; without it, the program's own."},
    {Option::Solve,
     "solve",
     "",
     "QUANTITY",
     K::Quantity,
     P::Command,
     0,
     {},
     "",
     {},
     "Write the value of QUANTITY that the markets just bear as CSV "
     "(quantity,value,success,spend_today) and exit: {quantities}. Retire and saving hold the "
     "spending (--spend, or else the draw the plan pays, in whole units); spend_today is what "
     "the answer pays in its first retirement year in today's money. Without --volatility or "
     "--history the returns do not vary and success is 1 or 0. Exit status 3 when no value "
     "reaches the success level, 2 when the plan leaves nothing to solve (the percent and vpw "
     "rules never run out). FILE as for --schedule."},
    {Option::HistoryStarts,
     "history-starts",
     "",
     "",
     K::None,
     P::Command,
     0,
     {},
     "",
     {},
     "Write one CSV line per start year of history since {since} "
     "(start_year,full_years,end_balance_today) and exit. FILE as for --schedule."},
    {Option::Outcomes,
     "outcomes",
     "",
     "",
     K::None,
     P::Command,
     0,
     {},
     "",
     {},
     "Write what the spending rule feels like as CSV (measure,p10,p50,p90: "
     "lowest_spend_today, average_spend_today, years_cut, the years spending fell more than "
     "10 % below the first year's, and end_balance_today, each across the markets) and exit. "
     "The markets as for --schedule: returns that do not vary, --volatility or --history. "
     "FILE as for --schedule."},
    {Option::Volatility, "volatility", "", "PCT", K::Percent, P::Simulated, 0, MaxVolatility * 100,
     "a percent", DefaultVolatilityPercent,
     "With --schedule: returns vary by PCT percent a year ({least} to {most}, {default} if not "
     "given); the CSV gains the simulation's columns p10_today, p50_today, p90_today and "
     "funded. With --solve: the same, 0 if not given."},
    {Option::History,
     "history",
     "",
     "",
     K::None,
     P::ScheduleOrSolve,
     0,
     {},
     "",
     {},
     "With --schedule or --solve: the markets of history since {since} in place of simulated "
     "ones; the CSV of --schedule gains the columns hist_p10_today, hist_p50_today, "
     "hist_p90_today and hist_funded."},
    {Option::Stocks, "stocks", "", "PCT", K::Percent, P::HistoryMarkets, MinStockPercent,
     MaxStockPercent, "a percent", DefaultStockPercent,
     "With --history or --history-starts: PCT percent in stocks, the rest in bonds, rebalanced "
     "every year ({least} to {most}, {default} if not given)."},
    {Option::Horizon, "horizon", "", "YEARS", K::Whole, P::AnyCommand, MinHorizon, MaxHorizon,
     "whole years", DefaultHorizon,
     "With --schedule, --solve or --history-starts: the years of retirement to plan for "
     "({least} to {most}, {default} if not given)."},
    {Option::Paths, "paths", "", "K", K::Whole, P::Simulated, MinPaths, MaxPaths, "a whole number",
     DefaultPaths,
     "With --schedule or --solve: the simulated markets ({least} to {most}, {default} if not "
     "given)."},
    {Option::Seed,
     "seed",
     "",
     "S",
     K::Seed,
     P::Simulated,
     0,
     {},
     "a whole number",
     static_cast<double>(DefaultSeed),
     "With --schedule or --solve: the simulation's seed, a whole number ({default} if not "
     "given)."},
    {Option::Success, "success", "", "PCT", K::Whole, P::Solving, MinSuccessPercent,
     MaxSuccessPercent, "a whole percent", DefaultSuccessPercent,
     "With --solve: the share of markets that must pay in full for the whole horizon, a whole "
     "percent ({least} to {most}, {default} if not given)."},
    {Option::Plan,
     "plan",
     "",
     "FILE",
     K::File,
     P::Life,
     0,
     {},
     "",
     {},
     "A plan document (.nestora) in place of a settings FILE: its six values and the life "
     "around them."},
    {Option::Age,
     "age",
     "",
     "YEARS",
     K::Whole,
     P::Life,
     MinAgeNow,
     MaxAgeNow,
     "whole years",
     {},
     "Your age now ({least} to {most}): the CSV gains the columns age and calendar_year after "
     "year, and FROM, TO and AT may be ages (a67)."},
    {Option::UntilAge,
     "until-age",
     "",
     "AGE",
     K::Whole,
     P::Life,
     MinAgeNow + 1,
     MaxUntilAge,
     "whole years",
     {},
     "With --age: plan until you are AGE ({least} to {most}, after --age). The years of "
     "retirement run from retirement to AGE in place of --horizon's, the schedule ends there, "
     "and --solve retire answers only with a year of retirement before it."},
    {Option::SavingGrowth, "saving-growth", "", "PCT", K::Percent, P::Life, MinSavingGrowth * 100,
     MaxSavingGrowth * 100, "a percent", 0,
     "The yearly saving grows by PCT percent a year ({least} to {most}, {default} if not "
     "given)."},
    {Option::Spend,
     "spend",
     "",
     "AMOUNT",
     K::Sum,
     P::Life,
     0,
     {},
     "a sum",
     {},
     "What you spend a year in retirement in today's money, other income included: savings pay "
     "what other income does not cover. Without it savings pay the draw rate of the balance at "
     "retirement, and other income comes on top."},
    {Option::Rule,
     "rule",
     "",
     "RULE",
     K::Rule,
     P::Life,
     0,
     {},
     "",
     {},
     "How savings pay in retirement: {rules}."},
    {Option::Floor,
     "floor",
     "",
     "AMOUNT",
     K::Sum,
     P::Life,
     0,
     {},
     "a sum",
     {},
     "Every rule but fixed: what you spend a year in today's money, other income included, is "
     "held at AMOUNT or more while the savings can pay; a market where it cannot is one that "
     "ran out."},
    {Option::Ceiling,
     "ceiling",
     "",
     "AMOUNT",
     K::Sum,
     P::Life,
     0,
     {},
     "a sum",
     {},
     "Every rule but fixed: what you spend a year in today's money, other income included, is "
     "held at AMOUNT or less; income beyond it is saved."},
    {Option::ExpectedReturn,
     "expected-return",
     "",
     "PCT",
     K::Percent,
     P::Life,
     MinExpectedReturn * 100,
     MaxExpectedReturn * 100,
     "a percent",
     {},
     "With --rule vpw: the real return a year the savings are paid out at ({least} to {most}; "
     "if not given, the return less inflation, and in history the average real return of the "
     "stock share over all the data's years)."},
    {Option::Income,
     "income",
     "",
     "AMOUNT,FROM[,TO][,fixed]",
     K::Income,
     P::Life,
     0,
     {},
     "",
     {},
     "Other income in retirement of AMOUNT a year in today's money, paid from year FROM to year "
     "TO (to the end without it), keeping pace with inflation unless 'fixed'. Years count as "
     "the schedule's (1 = the first year); with --age, a67 is the year you are 67. May be given "
     "more than once."},
    {Option::Lump,
     "lump",
     "",
     "AMOUNT,AT",
     K::Lump,
     P::Life,
     0,
     {},
     "",
     {},
     "A one-off sum in today's money added to the savings at the end of year AT (taken from "
     "them when negative); AT as FROM of --income. May be given more than once."},
}};

// What each quantity and rule means, for the help.
constexpr std::array<std::pair<SolveFor, const char*>, 4> QuantityMeanings = {{
    {SolveFor::Draw, "the largest draw rate"},
    {SolveFor::Spend, "the largest yearly spending in today's money"},
    {SolveFor::Retire, "the fewest years to retirement"},
    {SolveFor::Saving, "the smallest yearly saving"},
}};

// Linear search over the four quantities. A quantity missing from the table gives an empty
// meaning.
std::string Meaning(SolveFor quantity) {
    for (const auto& [value, meaning] : QuantityMeanings)
        if (value == quantity) return meaning;
    return {};
}

// Every rule except Guardrails returns inside the switch. Guardrails breaks out to the longer text
// built after it.
std::string Meaning(SpendingRule rule) {
    switch (rule) {
        case SpendingRule::Percent:
            return "the draw rate of each year's balance";
        case SpendingRule::Fixed:
            return "the same every year (if not given)";
        case SpendingRule::GuytonKlinger:
            return "the guardrails with no raise for inflation after a losing year and no cut in "
                   "the last " +
                   std::to_string(KlingerFinalYears) + " years";
        case SpendingRule::Vpw:
            return "the balance paid out in equal parts over the years left at --expected-return";
        case SpendingRule::Vanguard:
            return "the starting rate of each year's balance, rising at most " +
                   RangeNumber(VanguardRise * 100) + " % and falling at most " +
                   RangeNumber(VanguardFall * 100) + " % a year";
        case SpendingRule::NinetyFivePercent:
            return "the starting rate of each year's balance, never below " +
                   RangeNumber(NinetyFiveShare * 100) + " % of last year's";
        case SpendingRule::Endowment:
            return RangeNumber(EndowmentKeep * 100) + " % of last year's plus " +
                   RangeNumber((1 - EndowmentKeep) * 100) +
                   " % of the starting rate of the balance";
        case SpendingRule::Guardrails:
            break;
    }
    // RangeNumber turns the fractions into percents, so a step such as 0.1 shows as 10.
    const std::string step = RangeNumber(GuardrailStep * 100);
    std::string meaning = "the fixed amount cut by ";
    meaning += step + " % when it is above " + RangeNumber(GuardrailHigh * 100) +
               " % of the starting rate of the balance and raised by " + step + " % when below " +
               RangeNumber(GuardrailLow * 100) + " %";
    return meaning;
}

// "name, what it means; name, what it means; ..." for each row of `table`.
template <class T, std::size_t N>
std::string Meanings(const NameTable<T, N>& table) {
    // The separator goes only before rows after the first, so two rows read "a, x; b, y".
    std::string text;
    for (const NameRow<T>& row : table)
        text += (text.empty() ? "" : "; ") + std::string(row.name) + ", " + Meaning(row.value);
    return text;
}

// The search resumes after the inserted text, so a replacement that contains the mark is not
// replaced again. Every other occurrence is replaced.
void Replace(std::string& text, std::string_view mark, const std::string& by) {
    for (std::size_t at = text.find(mark); at != std::string::npos;
         at = text.find(mark, at + by.size()))
        text.replace(at, mark.size(), by);
}

}  // namespace

// The span views the static array, so it stays valid for the whole run.
std::span<const OptionRow> OptionTable() { return Rows; }

// An option that has no row gives the first row, Help.
const OptionRow& RowOf(Option option) {
    for (const OptionRow& row : Rows)
        if (row.option == option) return row;
    return Rows.front();
}

// For Option::Horizon this gives "--horizon", the form every message and help line uses.
std::string OptionName(Option option) { return "--" + std::string(RowOf(option).name); }

// 20261210.0 gives "20261210", and -0.2 × 100 gives "-20". A value such as 2.5 goes to
// JsonNumberText. The 1e15 bound keeps the cast to long long in range.
std::string RangeNumber(double value) {
    // Whole numbers as integers (the seed's 20261210; -0.2 × 100 is -20
    // whatever its last bit).
    const double whole = std::round(value);
    if (std::fabs(value - whole) < 1e-9 && std::fabs(whole) < 1e15)
        return std::to_string(static_cast<long long>(whole));
    return JsonNumberText(value);
}

// "-schedule" gives '-schedule', the form the unknown-option messages use.
std::string QuotedArgument(std::string_view argument) {
    // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on
    // "'" + a temporary string.
    std::string quoted(1, '\'');
    return quoted.append(argument).append(1, '\'');
}

// Builds "--NAME takes ..." from the row's kind. Quantity and Rule list their names and return
// with no advice on the value. Sum states only a lower bound, Seed runs from 0 to MaxSeed, and the
// other kinds state least, and most when the row has one, as in "--horizon takes whole years from
// 1 to 80".
std::string OptionRefusal(Option option, std::string_view value) {
    const OptionRow& row = RowOf(option);
    std::string text = OptionName(option) + " takes ";
    switch (row.kind) {
        case ValueKind::Quantity:
            return text + NameList(SolveForNames) + ".";
        case ValueKind::Rule:
            return text + NameList(SpendingRuleNames) + ".";
        case ValueKind::Sum:
            text += std::string(row.takes) + " of " + RangeNumber(row.least) + " or more";
            break;
        case ValueKind::Seed:
            text += std::string(row.takes) + " from 0 to " + std::to_string(MaxSeed);
            break;
        default:
            text += std::string(row.takes) + " from " + RangeNumber(row.least);
            // A row without a most reads as an open range, "from X".
            if (row.most) text += " to " + RangeNumber(*row.most);
            break;
    }
    // NumberAdvice is told whether the kind takes only whole numbers (Whole and Seed). Empty
    // advice ends the sentence at the range; otherwise the refused value is quoted, followed by
    // the advice.
    const std::string advice =
        NumberAdvice(value, row.kind == ValueKind::Whole || row.kind == ValueKind::Seed);
    if (advice.empty()) return text + ".";
    return text + ", not " + QuotedArgument(value) + ": " + advice + ".";
}

// {least} is always filled in. {most} and {default} are filled only when the row has those values.
std::string OptionHelp(const OptionRow& row) {
    std::string help(row.help);
    Replace(help, "{least}", RangeNumber(row.least));
    if (row.most) Replace(help, "{most}", RangeNumber(*row.most));
    if (row.fallback) Replace(help, "{default}", RangeNumber(*row.fallback));
    // {since} becomes the year of the first entry in UsMarkets.
    Replace(help, "{since}", std::to_string(UsMarkets().front().year));
    Replace(help, "{quantities}", Meanings(SolveForNames));
    Replace(help, "{rules}", Meanings(SpendingRuleNames));
    return help;
}

// Names the commands that read a FILE, for the help's FILE line.
std::string CommandList() {
    return OptionName(Option::Schedule) + ", " + OptionName(Option::Solve) + ", " +
           OptionName(Option::HistoryStarts) + " or " + OptionName(Option::Outcomes);
}

}  // namespace nestora
