// SPDX-License-Identifier: MIT
// The question answered: the value of one plan input that the plan's
// markets just bear. The success of a plan is the share of its markets that
// pay the full amount in every one of the horizon's retirement years:
// simulated markets (simulation.h, the same seed for every value tried, so
// every value meets the same markets), or, with returns that do not vary,
// the schedule, whose one market lasts the horizon or does not (success 1
// or 0), or the stretches of history (history.h).
//
// The quantities and their ranges, as the main window's fields take them:
//   draw    the largest draw rate, 0.01 … 25.00 % in steps of 0.01 %;
//   spend   the largest yearly spending in today's money (other income
//           counted), 0 … MaxSolvedSum in whole units;
//   retire  the fewest years to retirement, 0 … 80;
//   saving  the smallest yearly saving, 0 … MaxSolvedSum in whole units.
// Retire and saving hold a yearly spending in today's money (HeldSpending):
// the plan's spending amount, or, with none, the draw the plan as it stands
// pays, in whole units. Every value tried is the plan with that spending
// amount, so the answer's plan is the plan typed in with the answer and
// that spending (Apply types both).
//
// No value is tried twice and none depends on the value the quantity has in
// the plan: the ranges' ends and the brackets are the same whatever it is.
//
// A rule that cannot run out (RuleCanRunOut) leaves nothing to solve, nor
// does the draw rate of a plan whose spending amount sets what savings pay
// (DrawRateCounts): the solution is then Moot, with no value.
//
// With an until age the years of retirement are those up to it
// (RetirementYears), for every value tried; retiring at or past that age is
// no answer, so the years to retirement go at most to the year before it.
//
// Success falls as the draw or the spending rises and rises with the years
// and the saving, so the values are bisected: the answer has at least the
// success level and the value one step further has less. When no value in
// the range reaches it, the answer is the range's end that does best, with
// its success. The markets are drawn once (SolverMarkets), and a count
// walks only the markets that earlier counts have not settled: exactly so
// under the fixed rule, where each market's outcome is monotone in the
// value; under guardrails, where it nearly always is, the answer and the
// value one step further are counted again over every market and, should
// they disagree, the answer is looked for again from there, every market
// counted. So a solve takes about as long as one simulation of the plan.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "markets/history.h"
#include "markets/simulation.h"
#include "model/life_plan.h"
#include "model/name_table.h"
#include "number/arith.h"
#include "projection/plan.h"

namespace nestora {

enum class SolveFor { Draw, Spend, Retire, Saving };

// The quantities in the order every list shows them, with their names.
inline constexpr NameTable<SolveFor, 4> SolveForNames = {{{SolveFor::Draw, "draw"},
                                                          {SolveFor::Spend, "spend"},
                                                          {SolveFor::Retire, "retire"},
                                                          {SolveFor::Saving, "saving"}}};
inline const char* SolveForName(SolveFor quantity) { return NameOf(SolveForNames, quantity); }
inline std::optional<SolveFor> SolveForNamed(std::string_view name) {
    return ValueNamed(SolveForNames, name);
}

inline constexpr std::int32_t MinSuccessPercent = 50;
inline constexpr std::int32_t MaxSuccessPercent = 99;
inline constexpr std::int32_t DefaultSuccessPercent = 90;
// Draw rates are counted in hundredths of a percent.
inline constexpr std::int64_t MinDrawHundredths = 1;
inline constexpr std::int64_t MaxDrawHundredths = 2500;
inline constexpr std::int64_t MaxSolvedYears = 80;
// The largest spending or saving tried: far beyond any plan, and a whole
// number that a double holds exactly.
inline constexpr std::int64_t MaxSolvedSum = 1'000'000'000'000;

struct SolveOptions {
    std::int32_t successPercent =
        DefaultSuccessPercent;  // s, MinSuccessPercent … MaxSuccessPercent
    // The volatility (0: the schedule), the horizon, the paths, the seed.
    SimulationOptions simulation;
    // History's stretches, with this stock share, in place of simulated markets.
    std::optional<double> historyStockShare;
};

// The options of a solve on history's stretches with `history`'s stock
// share and horizon, the rest of `options` kept.
inline SolveOptions OnHistory(SolveOptions options, const HistoryOptions& history) {
    options.historyStockShare = history.stockShare;
    options.simulation.horizon = history.horizon;
    return options;
}

// The markets an answer was measured on.
enum class SolvedMarkets {
    Fixed,      // returns that do not vary: the one market of the schedule
    Simulated,  // simulated markets
    History,    // the stretches of history
};

// Why a question has no answer for a plan.
enum class Moot {
    DrawRateIgnored,  // the spending amount, not the draw rate, sets what savings pay
    NeverRunsOut,     // the rule cannot run out: every value succeeds alike
};

struct Solution {
    SolveFor quantity = SolveFor::Draw;
    SolvedMarkets measuredOn = SolvedMarkets::Simulated;
    // The years of retirement of the answer's plan (RetirementYears): the
    // horizon's, or those up to the plan's until age.
    std::int32_t horizon = 0;
    // The plan's ages, so that an answer about retiring gives the age.
    std::optional<std::int32_t> ageNow;
    std::optional<std::int32_t> untilAge;
    // The answer's plan pays a spending amount (other income counted), not
    // a draw.
    bool spends = false;
    // Some value in the range has the success level; otherwise `value` is the
    // best end of the range.
    bool found = false;
    // The question has nothing to answer for the plan; `value` means nothing.
    std::optional<Moot> moot;
    // Retire and saving: the plan had no spending amount, so the spending
    // held (`yearlyToday`) is one the plan must be given with the answer.
    bool holdsNewSpending = false;
    // draw: hundredths of a percent (657 is 6.57 %); spend and saving: whole
    // units of money; retire: years.
    std::int64_t value = 0;
    std::int32_t fundedMarkets = 0;  // at `value`
    std::int32_t markets = 0;
    // The success one step further, when that step lies in the range.
    std::optional<double> nextSuccess;
    // What the answer's plan pays in its first retirement year in today's
    // money: the draw at the answer (draw), the value (spend), the spending
    // held (retire, saving).
    Extended yearlyToday = 0;
    double success() const {
        return markets == 0 ? 0 : static_cast<double>(fundedMarkets) / markets;
    }
};

// False for a rule under which the money never runs out (percent: savings
// pay a share of what is left), so that no value of any quantity fails.
bool RuleCanRunOut(const LifePlan& life);

// The yearly spending in today's money that retire and saving hold for
// `life`'s plan: its spending amount, or the draw that `plan` pays as it
// stands rounded to whole units. Only for rules that can run out.
Extended HeldSpending(const Plan& plan, const LifePlan& life);

// False when a spending amount sets what savings pay (with the fixed or the
// guardrails rule), so that the draw rate changes nothing; the percent rule
// pays the draw rate of each year's balance whatever the spending.
bool DrawRateCounts(const LifePlan& life);

// The plan with `value` put in the quantity's place, as typing it would.
struct SolvedPlan {
    Plan plan;
    LifePlan life;
};
SolvedPlan WithValue(const Plan& plan, const LifePlan& life, SolveFor quantity, std::int64_t value);

// The draw rate of `hundredths` as its field takes the text "6.57".
Extended DrawRate(std::int64_t hundredths);
std::string DrawRateText(std::int64_t hundredths);

// Raises std::invalid_argument for options out of range, HistoryTooLong
// when the plan's years do not fit in history, and the arithmetic faults of
// the plan's own schedule or simulation. `life` must pass CheckLifePlan.
Solution Solve(const Plan& plan, const LifePlan& life, SolveFor quantity,
               const SolveOptions& options);

}  // namespace nestora
