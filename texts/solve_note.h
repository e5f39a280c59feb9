// SPDX-License-Identifier: MIT
// The solver's answer in words, and its value as a field takes it.
//
// With an answer, what to do and how the markets bear it:
//   "You can draw 5.87 % (34,120 a year in today's money): 90 % of markets
//    pay the full draw for 30 years."
//   "You can spend 41,200 a year in today's money: …"
//   "You can retire in 14 years spending 28,639 a year in today's money:
//    90 % of markets pay it for 30 years."   ("now" for 0 years; with an
//    age now, "in 14 years, at 59, spending …")
//   "Save 9,300 a year to spend 28,639 a year in today's money: …"
//                                     ("You need not save to spend …" for 0)
// Over history the markets are "the stretches of history"; with returns
// that do not vary, "the savings pay the full draw for 30 years." (with an
// until age, "for 36 years, to age 95."). Plans with a spending amount say
// "spending" for "draw"; retire and saving name the spending they hold
// ("the full spending of 28,639 a year in today's money").
//
// Without one, the best value and its success:
//   "Even retiring in 80 years, 71 % of markets pay the full draw."
//   "Even drawing 0.01 %, …", "Even spending nothing, …",
//   "Even saving 1,000,000,000,000 a year, …"
// and with returns that do not vary "…, the savings do not pay the full
// draw for 30 years."
//
// A moot question says why there is nothing to solve.
//
// Sums are written by `count` (the window groups thousands by the user's
// locale), rates with `decimalSeparator`; the percent is FundedPercent's,
// never 100 while a market falls short.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "markets/solver.h"

namespace nestora {

std::string SolveSentence(const Solution& solution,
                          const std::function<std::string(std::int64_t)>& count,
                          char decimalSeparator = '.');

// The value as its field takes it: "5.87" for a draw, whole digits for the
// others ("41200", "14").
std::string SolvedValueText(const Solution& solution, char decimalSeparator = '.');

// The spending that a retire or saving answer holds as "You spend" takes
// it, whole digits: "28639".
std::string HeldSpendingText(const Solution& solution);

// What the answer pays in its first retirement year in today's money, as
// --solve writes it and --spend takes it: whole digits for a whole sum
// ("41200"), else two decimals ("34119.60").
std::string SpendTodayText(const Solution& solution);

}  // namespace nestora
