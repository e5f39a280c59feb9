// SPDX-License-Identifier: MIT
// One walk of a plan's years, the only loop over them: the saving years
// 1 … n, then retirement years n + 1, n + 2, … by the year rule
// (year_rule.h), for one sequence of yearly returns. The schedule walks the
// plan in checked extended arithmetic at its fixed return; every simulated
// market, every stretch of history and every market the solver tries walk
// it in double. They differ in where a year's return comes from (`years`)
// and in what they keep of each year (`sink`), not in the walk.
//
// `years` (the returns of one market, with what the plan brings each year
// in the money the walk runs in) gives:
//   Num saved(k, B)      the balance at the end of saving year k from B at
//                        its start (SavingYear at the year's return, with
//                        the year's saving and one-off sums);
//   Num today(k, B)      that balance in today's money;
//   Num retiring(B)      the balance to retire with, in today's money, from
//                        B at the end of the last saving year (C when there
//                        is none);
//   Num growth(y)        the real growth factor of retirement year y (n + j);
//   YearPrices<Num> prices(y)   that year's inflation and whether its return
//                        in money of that year was negative (after growth(y));
//   Num income(y), Num oneOff(y)   the year's other income and one-off
//                        sums, today's money;
// each called once a year, in the order of the years, so that a market may
// draw its returns as the walk goes.
//
// `sink` (a WalkSink) is told each year:
//   saving(k, B, today)       only when Sink::KeepsSavingYears;
//   ranOutSaving(k, unpaid)   a cost in saving year k took all there was
//                             and left `unpaid` (today's money) unpaid: the
//                             walk ends there, with no retirement year;
//   retiring(B, today)        the start of retirement;
//   retired(y, paid, state)   each retirement year walked, the last being
//                             the one after which the money has run out.
//
// The walk stops after `retiredYears` retirement years or when the money
// has run out (in a saving year too), and gives the number of retirement years paid in full.
#pragma once

#include <cstdint>

#include "model/year_rule.h"

namespace nestora {

// What a sink that keeps nothing of some years does with them.
template <class Num>
struct WalkSink {
    static constexpr bool KeepsSavingYears = false;
    void saving(std::int32_t, Num, Num) {}
    void ranOutSaving(std::int32_t, Num) {}
    void retiring(Num, Num) {}
    void retired(std::int32_t, const RetiredYearResult<Num>&, const RetiredBalance<Num>&) {}
};

template <class Num, class Years, class Sink>
std::int32_t WalkPlanYears(const RuleTerms<Num>& terms, std::int32_t savingYears,
                           std::int32_t retiredYears, Num start, Years& years, Sink& sink) {
    Num balance = start;
    for (std::int32_t k = 1; k <= savingYears; ++k) {
        balance = years.saved(k, balance);
        if (balance < 0) {
            // A cost beyond the savings takes what is there.
            const Num unpaid = years.today(k, YearArith<Num>::sub(Num(0), balance));
            balance = 0;
            if constexpr (Sink::KeepsSavingYears) sink.saving(k, balance, Num(0));
            sink.ranOutSaving(k, unpaid);
            return 0;
        }
        if constexpr (Sink::KeepsSavingYears) sink.saving(k, balance, years.today(k, balance));
    }
    RetiredBalance<Num> state;
    state.today = years.retiring(balance);
    sink.retiring(balance, state.today);
    std::int32_t full = 0;
    for (std::int32_t y = savingYears + 1; y <= savingYears + retiredYears; ++y) {
        const Num growth = years.growth(y);
        const YearPrices<Num> prices = years.prices(y);
        const RetiredYearResult<Num> paid =
            RetiredYear(terms, state, growth, years.income(y), years.oneOff(y), prices);
        if (paid.full) ++full;
        sink.retired(y, paid, state);
        if (state.ranOut) break;
    }
    return full;
}

}  // namespace nestora
