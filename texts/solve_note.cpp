// SPDX-License-Identifier: MIT
#include "texts/solve_note.h"

#include <cmath>
#include <cstdio>

#include "texts/simulation_note.h"

namespace nestora {

namespace {

// Only 1 is singular, so 0 gives "0 years".
std::string Years(std::int64_t years) {
    return std::to_string(years) + (years == 1 ? " year" : " years");
}

// ", at 59" with the plan's age now: the age at retirement after `years`.
std::string AtAge(const Solution& s, std::int64_t years) {
    // Without an age this is empty, so callers append it unconditionally. ageNow 55 with 4 years
    // gives ", at 59".
    if (!s.ageNow) return {};
    return std::string(", at ") + std::to_string(*s.ageNow + years);
}

std::string Rate(const Solution& s, char separator) { return SolvedValueText(s, separator) + " %"; }

// The spending that retire and saving hold: "28,639 a year in today's money".
std::string Held(const Solution& s, const std::function<std::string(std::int64_t)>& count) {
    // yearlyToday is rounded to the nearest whole, halves away from zero, before `count` groups
    // it.
    return count(std::llround(fp::toDouble(s.yearlyToday))) + " a year in today's money";
}

// When solving for retirement or for saving, spending is held fixed. The sentences then name that
// spending instead of "the full draw".
bool HoldsSpending(const Solution& s) {
    return s.quantity == SolveFor::Retire || s.quantity == SolveFor::Saving;
}

// The answer's lead, before the colon.
std::string Lead(const Solution& s, const std::function<std::string(std::int64_t)>& count,
                 char separator) {
    // Draw, Spend and Retire return inside the switch. Saving breaks out to the return below.
    switch (s.quantity) {
        case SolveFor::Draw:
            return "You can draw " + Rate(s, separator) + " (" +
                   count(std::llround(fp::toDouble(s.yearlyToday))) + " a year in today's money)";
        case SolveFor::Spend:
            return "You can spend " + count(s.value) + " a year in today's money";
        case SolveFor::Retire:
            // A value of 0 reads "now". With an age a comma closes the age phrase: "You can retire
            // in 4 years, at 59, spending 28,639 a year in today's money".
            return (s.value == 0 ? "You can retire now" : "You can retire in " + Years(s.value)) +
                   AtAge(s, s.value) + (s.ageNow ? "," : "") + " spending " + Held(s, count);
        case SolveFor::Saving:
            break;
    }
    // For example: "Save 12,000 a year to spend 28,639 a year in today's money".
    return (s.value == 0 ? "You need not save" : "Save " + count(s.value) + " a year") +
           " to spend " + Held(s, count);
}

// The best value tried, after "Even".
std::string Tried(const Solution& s, const std::function<std::string(std::int64_t)>& count,
                  char separator) {
    switch (s.quantity) {
        case SolveFor::Draw:
            return "drawing " + Rate(s, separator);
        case SolveFor::Spend:
            // A spending of 0 reads "spending nothing", not "spending 0 a year".
            return s.value == 0 ? "spending nothing" : "spending " + count(s.value) + " a year";
        case SolveFor::Retire:
            return (s.value == 0 ? "retiring now" : "retiring in " + Years(s.value)) +
                   AtAge(s, s.value);
        case SolveFor::Saving:
            break;
    }
    return "saving " + count(s.value) + " a year";
}

std::string Markets(const Solution& s) {
    // FundedPercent never says 100 % while a market fell short. History stretches and simulated
    // markets differ only in their noun.
    const std::string percent = std::to_string(FundedPercent(s.fundedMarkets, s.markets)) + " %";
    return percent + (s.measuredOn == SolvedMarkets::History ? " of the stretches of history"
                                                             : " of markets");
}

}  // namespace

std::string SolvedValueText(const Solution& solution, char decimalSeparator) {
    // Quantities other than the draw are whole numbers written plainly. A draw rate goes through
    // DrawRateText, and each '.' in it becomes the caller's decimal separator.
    if (solution.quantity != SolveFor::Draw) return std::to_string(solution.value);
    std::string text = DrawRateText(solution.value);
    for (char& c : text)
        if (c == '.') c = decimalSeparator;
    return text;
}

std::string HeldSpendingText(const Solution& solution) {
    // This is the held spending as a plain integer without grouping, unlike Held, which passes it
    // through `count`.
    return std::to_string(std::llround(fp::toDouble(solution.yearlyToday)));
}

std::string SpendTodayText(const Solution& solution) {
    const double today = fp::toDouble(solution.yearlyToday);
    char text[64];
    // A whole amount is written with no decimals, any other with two: 28639 gives "28639", and
    // 28639.5 gives "28639.50".
    std::snprintf(text, sizeof text, today == std::round(today) ? "%.0f" : "%.2f", today);
    return text;
}

std::string SolveSentence(const Solution& solution,
                          const std::function<std::string(std::int64_t)>& count,
                          char decimalSeparator) {
    // The two moot cases return their own sentence before any solved value is read.
    if (solution.moot == Moot::DrawRateIgnored)
        return "With a spending amount, the draw rate does not change what savings pay: solve "
               "for spend instead.";
    if (solution.moot == Moot::NeverRunsOut)
        return "Under the percent rule savings pay a share of what is left, so the money never "
               "runs out: there is nothing to solve.";
    const bool held = HoldsSpending(solution);
    // Held spending is named with its amount. Otherwise the text says "spending" when the plan
    // spends an amount and "draw" when it draws a rate.
    const std::string what = held              ? "spending of " + Held(solution, count)
                             : solution.spends ? "spending"
                                               : "draw";
    // Fixed markets mean one set of returns, so the sentence names "the savings" rather than a
    // share of markets.
    const bool fixed = solution.measuredOn == SolvedMarkets::Fixed;
    // The horizon's phrase, for example " for 30 years, to age 95.", with the age part only when
    // untilAge is set.
    const std::string horizon =
        " for " + Years(solution.horizon) +
        (solution.untilAge ? std::string(", to age ") + std::to_string(*solution.untilAge) : "") +
        ".";
    if (solution.found) {
        const std::string who = fixed ? "the savings" : Markets(solution);
        return Lead(solution, count, decimalSeparator) + ": " + who + " pay " +
               (held ? "it" : "the full " + what) + horizon;
    }
    // When no value is found, the sentence reports the best value tried, for example "Even
    // retiring in 10 years, 62 % of markets pay the full draw.".
    const std::string even = "Even " + Tried(solution, count, decimalSeparator) + ", ";
    if (fixed) return even + "the savings do not pay the full " + what + horizon;
    return even + Markets(solution) + " pay the full " + what + ".";
}

}  // namespace nestora
