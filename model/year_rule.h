// SPDX-License-Identifier: MIT
// The rule for one year of a plan, the one rule that the schedule (in
// checked extended arithmetic, Num = Extended), every simulated market and
// every stretch of history (in double) follow, each year of a walk of the
// plan's years (year_walk.h). A caller brings the year's market, a growth
// factor, and what the plan brings that year (PlanYears); the rule knows
// nothing of where the returns come from, so any stretch of given returns
// and inflation can be run through it the same way.
//
// A saving year, nominal: B' = B·(1 + R) + saving + oneOff, the one-off sum
// in money of that year. A cost beyond what is there takes it all: the
// balance is 0, what was left unpaid is named, and the money has run out in
// that year (the walk, year_walk.h, stops there).
//
// A retirement year, in today's money, from the balance S at its start:
//   1. what savings are to pay, by the spending rule (SpendingRule):
//        fixed        spend ? max(0, spend − income) : D
//        percent      d·S
//        guardrails   spend ? max(0, W − income) : W, where W, the spending
//                     level, starts at spend (or D) in the first retirement
//                     year, whose payment over S gives the starting rate s0;
//                     in each later year, when the payment would be above
//                     1.2·s0·S, W is cut by 10 %, when below 0.8·s0·S raised
//                     by 10 %, before paying (no change while s0 is 0);
//        guyton-klinger, vanguard, 95-percent, endowment
//                     the first retirement year pays as fixed does, W1, and
//                     r0 = W1 ÷ S; each later year from last year's W:
//          guyton-klinger  W, or W ÷ (1 + i') (no raise for inflation) when
//                          last year's return in money of that year was
//                          negative and W > r0·S; then cut by 10 % when
//                          above 1.2·r0·S and more than 15 years are left,
//                          or raised by 10 % when below 0.8·r0·S;
//          vanguard        r0·S, held within W·(1 − 2.5 %) … W·(1 + 5 %);
//          95-percent      max(r0·S, 95 % of W);
//          endowment       70 % of W + 30 % of r0·S;
//        vpw          G ÷ (1 + v + … + v^(H − 1)), v = 1 ÷ (1 + ρ), H the
//                     years left to the horizon (this one included, at
//                     least 1): the amortising amount of the balance at the
//                     expected real return ρ, paid at the year's end; at a
//                     return of ρ every year pays S1·ρ ÷ (1 − v^H1) and the
//                     last leaves 0;
//      with a spending amount, income beyond it (income − spend, or
//      income − W) is saved; then, for every rule but fixed, what is spent
//      (the amount plus income, less income saved) is held at the floor or
//      the ceiling when it passes one: the amount becomes
//      max(0, held − income) and income beyond `held` is saved; the rules
//      that follow last year's W follow what was held;
//   2. the balance earns the year's return: G = max(0, S·growth), growth
//      being the real factor 1 + R − i (a balance cannot lose more than it
//      holds);
//   3. savings pay at the year's end: when G ≥ amount the balance is
//      G − amount; otherwise savings pay G, the rest is unpaid and the
//      balance is 0; income saved is added;
//   4. the year's one-off sums: a sum received first pays what savings
//      could not, the rest is added; a cost is taken from the balance, and
//      what it holds not is unpaid, leaving 0.
// The year is full when nothing due is unpaid. The money has run out after
// a year that was not full, or after a year that paid something and left
// nothing; no later year pays or receives anything. No balance is ever
// below 0.
//
// With every input of LifePlan neutral the steps are those of the plain
// schedule, operation for operation, so the bits are the same.
#pragma once

#include <cstdint>
#include <vector>

#include "model/life_plan.h"
#include "number/arith.h"

namespace nestora {

// The four operations in each arithmetic: checked for Extended, plain for double.
template <class Num>
struct YearArith;

template <>
struct YearArith<double> {
    static double add(double a, double b) { return a + b; }
    static double sub(double a, double b) { return a - b; }
    static double mul(double a, double b) { return a * b; }
    static double div(double a, double b) { return a / b; }
};

template <>
struct YearArith<Extended> {
    static Extended add(Extended a, Extended b) { return fp::add(a, b); }
    static Extended sub(Extended a, Extended b) { return fp::sub(a, b); }
    static Extended mul(Extended a, Extended b) { return fp::mul(a, b); }
    static Extended div(Extended a, Extended b) { return fp::div(a, b); }
};

// The spending rule's terms, the same for every year and market.
template <class Num>
struct RuleTerms {
    SpendingRule rule = SpendingRule::Fixed;
    Num draw = 0;      // D: what savings pay without a spending amount
    Num drawRate = 0;  // d, the plan's draw rate, a fraction (0.065 for 6.5 %)
    bool spends = false;
    Num spend = 0;  // with spends: what is spent a year, income included
    // Every rule but fixed: what is spent is held within floor … ceiling.
    bool hasFloor = false;
    Num floor = 0;
    bool hasCeiling = false;
    Num ceiling = 0;
    std::int32_t horizon = DefaultHorizon;  // retirement years planned for
    // vpw: 1 + v + … + v^(H − 1) for H = 1 … horizon at the expected return
    // (VpwDivisors); empty for the other rules.
    std::vector<Num> vpwDivisor;
};

// The divisors of vpw for `horizon` years at the expected real return ρ:
// ä(1) = 1, ä(H) = 1 + ä(H − 1) ÷ (1 + ρ).
template <class Num>
std::vector<Num> VpwDivisors(Num expectedReturn, std::int32_t horizon);

// What a year's market brings besides the growth factor, for the rules that
// look back at last year (guyton-klinger): its inflation and whether its
// return in money of that year was negative.
template <class Num>
struct YearPrices {
    Num inflation = 0;
    bool nominalLoss = false;
};

// A market's state in retirement.
template <class Num>
struct RetiredBalance {
    Num today = 0;      // the balance in today's money
    Num level = 0;      // guardrails: the spending level W; the rules after last
                        // year's amount: that amount
    Num startRate = 0;  // guardrails: s0; the others: r0
    std::int32_t yearsBegun = 0;
    bool ranOut = false;
    YearPrices<Num> lastYear;  // of the year before
};

template <class Num>
struct RetiredYearResult {
    Num paid = 0;    // what savings paid, today's money
    Num saved = 0;   // other income beyond the spending, added to the savings
    Num unpaid = 0;  // what was due and could not be paid: spending and costs
    Num spent = 0;   // what was spent: paid + income − saved, today's money
    bool full = false;
};

template <class Num>
Num SavingYear(Num balance, Num growth, Num saving, Num oneOffNominal) {
    using A = YearArith<Num>;
    Num next = A::add(A::mul(balance, growth), saving);
    if (oneOffNominal != 0) next = A::add(next, oneOffNominal);
    return next;
}

template <class Num>
std::vector<Num> VpwDivisors(Num expectedReturn, std::int32_t horizon) {
    using A = YearArith<Num>;
    std::vector<Num> divisor;
    const Num onePlus = A::add(Num(1), expectedReturn);
    Num sum = 1;
    for (std::int32_t h = 1; h <= horizon; ++h) {
        divisor.push_back(sum);
        sum = A::add(Num(1), A::div(sum, onePlus));
    }
    return divisor;
}

namespace year_rule_detail {

// What savings are to pay in a year, and the income beyond the spending.
template <class Num>
struct Due {
    Num amount = 0;
    Num surplus = 0;
};

template <class Num>
Due<Num> Payment(const RuleTerms<Num>& terms, Num level, Num incomeToday) {
    if (!terms.spends) return {level, Num(0)};
    const Num uncovered = YearArith<Num>::sub(level, incomeToday);
    if (uncovered > 0) return {uncovered, Num(0)};
    return {Num(0), YearArith<Num>::sub(incomeToday, level)};
}

// The first retirement year of the rules that follow last year's amount:
// what fixed pays, whose share of the balance is r0.
template <class Num>
Due<Num> FirstYear(const RuleTerms<Num>& terms, RetiredBalance<Num>& state, Num incomeToday) {
    const Num start = state.today;
    const Due<Num> first =
        terms.spends ? Payment(terms, terms.spend, incomeToday) : Due<Num>{terms.draw, Num(0)};
    state.startRate = start > 0 ? YearArith<Num>::div(first.amount, start) : Num(0);
    return first;
}

// A later year's amount of those rules, from last year's W = state.level.
template <class Num>
Num FollowingAmount(const RuleTerms<Num>& terms, const RetiredBalance<Num>& state) {
    using A = YearArith<Num>;
    const Num last = state.level;
    const Num par = A::mul(state.startRate, state.today);  // r0·S
    switch (terms.rule) {
        case SpendingRule::GuytonKlinger: {
            Num w = last;
            if (state.lastYear.nominalLoss && w > par)
                w = A::div(w, A::add(Num(1), state.lastYear.inflation));
            if (!(state.startRate > 0)) return w;
            const std::int32_t left = terms.horizon - state.yearsBegun + 1;
            if (w > A::mul(Num(GuardrailHigh), par)) {
                if (left > KlingerFinalYears) w = A::mul(w, Num(1 - GuardrailStep));
            } else if (w < A::mul(Num(GuardrailLow), par)) {
                w = A::mul(w, Num(1 + GuardrailStep));
            }
            return w;
        }
        case SpendingRule::Vanguard: {
            const Num most = A::mul(last, Num(1 + VanguardRise));
            const Num least = A::mul(last, Num(1 - VanguardFall));
            return par > most ? most : par < least ? least : par;
        }
        case SpendingRule::NinetyFivePercent: {
            const Num kept = A::mul(last, Num(NinetyFiveShare));
            return par > kept ? par : kept;
        }
        case SpendingRule::Endowment:
            return A::add(A::mul(last, Num(EndowmentKeep)), A::mul(par, Num(1 - EndowmentKeep)));
        default:
            return last;
    }
}

// What is spent held within the floor and the ceiling: unchanged when it
// lies within them.
template <class Num>
Due<Num> Held(const RuleTerms<Num>& terms, Due<Num> due, Num incomeToday) {
    using A = YearArith<Num>;
    const Num spent = A::sub(A::add(due.amount, incomeToday), due.surplus);
    Num held = spent;
    if (terms.hasFloor && held < terms.floor) held = terms.floor;
    if (terms.hasCeiling && held > terms.ceiling) held = terms.ceiling;
    if (held == spent) return due;
    const Num uncovered = A::sub(held, incomeToday);
    if (uncovered > 0) return {uncovered, Num(0)};
    return {Num(0), A::sub(incomeToday, held)};
}

template <class Num>
Due<Num> Amount(const RuleTerms<Num>& terms, RetiredBalance<Num>& state, Num incomeToday,
                Num grown) {
    using A = YearArith<Num>;
    const Num start = state.today;
    switch (terms.rule) {
        case SpendingRule::Percent:
            return {A::mul(terms.drawRate, start), Num(0)};
        case SpendingRule::Guardrails: {
            if (state.yearsBegun == 1) {
                state.level = terms.spends ? terms.spend : terms.draw;
                const Due<Num> first = Payment(terms, state.level, incomeToday);
                state.startRate = start > 0 ? A::div(first.amount, start) : Num(0);
                return first;
            }
            const Due<Num> due = Payment(terms, state.level, incomeToday);
            if (!(state.startRate > 0)) return due;
            const Num par = A::mul(state.startRate, start);
            if (due.amount > A::mul(Num(GuardrailHigh), par))
                state.level = A::mul(state.level, Num(1 - GuardrailStep));
            else if (due.amount < A::mul(Num(GuardrailLow), par))
                state.level = A::mul(state.level, Num(1 + GuardrailStep));
            else
                return due;
            return Payment(terms, state.level, incomeToday);
        }
        case SpendingRule::Vpw: {
            const std::int32_t left = terms.horizon - state.yearsBegun + 1;
            if (left <= 1 || terms.vpwDivisor.empty()) return {grown, Num(0)};
            const auto h = static_cast<std::size_t>(left) < terms.vpwDivisor.size()
                               ? static_cast<std::size_t>(left)
                               : terms.vpwDivisor.size();
            return {A::div(grown, terms.vpwDivisor[h - 1]), Num(0)};
        }
        case SpendingRule::GuytonKlinger:
        case SpendingRule::Vanguard:
        case SpendingRule::NinetyFivePercent:
        case SpendingRule::Endowment:
            if (state.yearsBegun == 1) return FirstYear(terms, state, incomeToday);
            return {FollowingAmount(terms, state), Num(0)};
        case SpendingRule::Fixed:
            break;
    }
    return terms.spends ? Payment(terms, terms.spend, incomeToday) : Due<Num>{terms.draw, Num(0)};
}

// True for the rules whose next amount follows this year's.
inline bool FollowsLastAmount(SpendingRule rule) {
    return rule == SpendingRule::GuytonKlinger || rule == SpendingRule::Vanguard ||
           rule == SpendingRule::NinetyFivePercent || rule == SpendingRule::Endowment;
}

}  // namespace year_rule_detail

// One retirement year of `state` (which must not have run out); `growth`
// is the year's real factor of a balance in today's money.
template <class Num>
RetiredYearResult<Num> RetiredYear(const RuleTerms<Num>& terms, RetiredBalance<Num>& state,
                                   Num growth, Num incomeToday, Num oneOffToday,
                                   YearPrices<Num> prices = {}) {
    using A = YearArith<Num>;
    ++state.yearsBegun;
    Num grown = A::mul(state.today, growth);
    if (grown < 0) grown = 0;
    year_rule_detail::Due<Num> due = year_rule_detail::Amount(terms, state, incomeToday, grown);
    if ((terms.hasFloor || terms.hasCeiling) && TakesFloor(terms.rule))
        due = year_rule_detail::Held(terms, due, incomeToday);
    if (year_rule_detail::FollowsLastAmount(terms.rule)) state.level = due.amount;
    state.lastYear = prices;
    RetiredYearResult<Num> result;
    Num left = 0;
    if (grown >= due.amount) {
        result.paid = due.amount;
        left = A::sub(grown, due.amount);
    } else {
        result.paid = grown;
        result.unpaid = A::sub(due.amount, grown);
    }
    if (due.surplus > 0) {
        result.saved = due.surplus;
        left = A::add(left, due.surplus);
    }
    if (oneOffToday > 0 && result.unpaid > 0) {
        // The sum arrives in the year and pays what savings could not.
        const Num pays = oneOffToday < result.unpaid ? oneOffToday : result.unpaid;
        result.paid = A::add(result.paid, pays);
        result.unpaid = A::sub(result.unpaid, pays);
        left = A::sub(oneOffToday, pays);
    } else if (oneOffToday != 0) {
        left = A::add(left, oneOffToday);
        if (left < 0) {
            result.unpaid = A::sub(result.unpaid, left);
            left = 0;
        }
    }
    result.full = !(result.unpaid > 0);
    result.spent = result.paid;
    if (incomeToday != 0) result.spent = A::add(result.spent, incomeToday);
    if (result.saved != 0) result.spent = A::sub(result.spent, result.saved);
    state.today = left;
    state.ranOut = !result.full || (left <= 0 && due.amount > 0);
    return result;
}

}  // namespace nestora
