// SPDX-License-Identifier: MIT
// The help as a user reads it, every byte: each option with its value's
// name, its ranges and defaults from the program's constants, folded at
// spaces into a column beside the names. Both programs write this text.
#include <gtest/gtest.h>

#include <string>

#include "command/help_text.h"

namespace nestora::testing {
namespace {

// The expected help text in full: every space, line break and the final newline after the
// Arguments entry count. Option names sit two spaces in, and descriptions start at one column, two
// spaces past the longest entry, "--income <AMOUNT,FROM[,TO][,fixed]>". Each folded line is
// indented to that same column. A change to an option's wording, range or default constant changes
// this text and must be made here too.
const char* const Help = R"(Usage: nestora [options] [FILE]
Nestora checks whether your long-term savings will carry you through retirement.
Started without options it opens its window.

Options:
  -h, --help                           Displays help on commandline options.
  --help-all                           Displays help including Qt specific
                                       options.
  -v, --version                        Displays version information.
  --schedule                           Write the year-by-year schedule as CSV
                                       to standard output and exit. FILE is a
                                       settings file; without it, the program's
                                       own.
  --solve <QUANTITY>                   Write the value of QUANTITY that the
                                       markets just bear as CSV
                                       (quantity,value,success,spend_today) and
                                       exit: draw, the largest draw rate; spend,
                                       the largest yearly spending in today's
                                       money; retire, the fewest years to
                                       retirement; saving, the smallest yearly
                                       saving. Retire and saving hold the
                                       spending (--spend, or else the draw the
                                       plan pays, in whole units); spend_today
                                       is what the answer pays in its first
                                       retirement year in today's money. Without
                                       --volatility or --history the returns do
                                       not vary and success is 1 or 0. Exit
                                       status 3 when no value reaches the
                                       success level, 2 when the plan leaves
                                       nothing to solve (the percent and vpw
                                       rules never run out). FILE as for
                                       --schedule.
  --history-starts                     Write one CSV line per start year of
                                       history since 1871
                                       (start_year,full_years,end_balance_today)
                                       and exit. FILE as for --schedule.
  --outcomes                           Write what the spending rule feels like
                                       as CSV (measure,p10,p50,p90:
                                       lowest_spend_today, average_spend_today,
                                       years_cut, the years spending fell more
                                       than 10 % below the first year's, and
                                       end_balance_today, each across the
                                       markets) and exit. The markets as for
                                       --schedule: returns that do not vary,
                                       --volatility or --history. FILE as for
                                       --schedule.
  --volatility <PCT>                   With --schedule: returns vary by PCT
                                       percent a year (0 to 50, 12 if not
                                       given); the CSV gains the simulation's
                                       columns p10_today, p50_today, p90_today
                                       and funded. With --solve: the same, 0 if
                                       not given.
  --history                            With --schedule or --solve: the markets
                                       of history since 1871 in place of
                                       simulated ones; the CSV of --schedule
                                       gains the columns hist_p10_today,
                                       hist_p50_today, hist_p90_today and
                                       hist_funded.
  --stocks <PCT>                       With --history or --history-starts: PCT
                                       percent in stocks, the rest in bonds,
                                       rebalanced every year (0 to 100, 60 if
                                       not given).
  --horizon <YEARS>                    With --schedule, --solve or
                                       --history-starts: the years of retirement
                                       to plan for (1 to 80, 30 if not given).
  --paths <K>                          With --schedule or --solve: the
                                       simulated markets (1 to 100000, 10000 if
                                       not given).
  --seed <S>                           With --schedule or --solve: the
                                       simulation's seed, a whole number
                                       (20261210 if not given).
  --success <PCT>                      With --solve: the share of markets that
                                       must pay in full for the whole horizon, a
                                       whole percent (50 to 99, 90 if not
                                       given).
  --plan <FILE>                        A plan document (.nestora) in place of a
                                       settings FILE: its six values and the
                                       life around them.
  --age <YEARS>                        Your age now (15 to 100): the CSV gains
                                       the columns age and calendar_year after
                                       year, and FROM, TO and AT may be ages
                                       (a67).
  --until-age <AGE>                    With --age: plan until you are AGE (16
                                       to 110, after --age). The years of
                                       retirement run from retirement to AGE in
                                       place of --horizon's, the schedule ends
                                       there, and --solve retire answers only
                                       with a year of retirement before it.
  --saving-growth <PCT>                The yearly saving grows by PCT percent a
                                       year (-20 to 50, 0 if not given).
  --spend <AMOUNT>                     What you spend a year in retirement in
                                       today's money, other income included:
                                       savings pay what other income does not
                                       cover. Without it savings pay the draw
                                       rate of the balance at retirement, and
                                       other income comes on top.
  --rule <RULE>                        How savings pay in retirement: fixed,
                                       the same every year (if not given);
                                       percent, the draw rate of each year's
                                       balance; guardrails, the fixed amount cut
                                       by 10 % when it is above 120 % of the
                                       starting rate of the balance and raised
                                       by 10 % when below 80 %; guyton-klinger,
                                       the guardrails with no raise for
                                       inflation after a losing year and no cut
                                       in the last 15 years; vpw, the balance
                                       paid out in equal parts over the years
                                       left at --expected-return; vanguard, the
                                       starting rate of each year's balance,
                                       rising at most 5 % and falling at most
                                       2.5 % a year; 95-percent, the starting
                                       rate of each year's balance, never below
                                       95 % of last year's; endowment, 70 % of
                                       last year's plus 30 % of the starting
                                       rate of the balance.
  --floor <AMOUNT>                     Every rule but fixed: what you spend a
                                       year in today's money, other income
                                       included, is held at AMOUNT or more while
                                       the savings can pay; a market where it
                                       cannot is one that ran out.
  --ceiling <AMOUNT>                   Every rule but fixed: what you spend a
                                       year in today's money, other income
                                       included, is held at AMOUNT or less;
                                       income beyond it is saved.
  --expected-return <PCT>              With --rule vpw: the real return a year
                                       the savings are paid out at (-20 to 20;
                                       if not given, the return less inflation,
                                       and in history the average real return of
                                       the stock share over all the data's
                                       years).
  --income <AMOUNT,FROM[,TO][,fixed]>  Other income in retirement of AMOUNT a
                                       year in today's money, paid from year
                                       FROM to year TO (to the end without it),
                                       keeping pace with inflation unless
                                       'fixed'. Years count as the schedule's (1
                                       = the first year); with --age, a67 is the
                                       year you are 67. May be given more than
                                       once.
  --lump <AMOUNT,AT>                   A one-off sum in today's money added to
                                       the savings at the end of year AT (taken
                                       from them when negative); AT as FROM of
                                       --income. May be given more than once.

Arguments:
  FILE                                 The settings file for --schedule,
                                       --solve, --history-starts or --outcomes.
)";

// Compares the whole help for the program name "nestora", then checks that another name is used as
// given, with its path, in the usage line.
TEST(HelpText, IsTheHelpAUserReads) {
    // The std::string result is compared with the raw string's characters, so any difference in
    // spacing or folding fails.
    EXPECT_EQ(HelpText("nestora"), Help);
    // The usage line names the program as it was started.
    EXPECT_TRUE(
        HelpText("./build/nestora").starts_with("Usage: ./build/nestora [options] [FILE]\n"));
}

}  // namespace
}  // namespace nestora::testing
