// SPDX-License-Identifier: MIT
// The plan around the six values: the age you are, savings that grow with
// your pay, other income in retirement, what you spend, one-off sums and the
// rule by which savings pay in retirement. Every field has a neutral value
// (what LifePlan{} holds), and a plan whose fields are all neutral gives the
// schedule and the simulation of the six values alone, to the last bit.
//
// Years are counted as the schedule counts them: saving years 1 … n, then
// retirement years n + 1, n + 2, … . An age a is year a − ageNow
// (YearOfAge). Money is in today's money unless a field says otherwise.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/name_table.h"
#include "number/arith.h"

namespace nestora {

inline constexpr std::int32_t MinAgeNow = 15;
inline constexpr std::int32_t MaxAgeNow = 100;
inline constexpr double MinSavingGrowth = -0.2;
inline constexpr double MaxSavingGrowth = 0.5;
// Years and ages past this are refused: no table reaches them.
inline constexpr std::int32_t MaxPlanYear = 1000;
// The latest age a plan runs until (Plan until age).
inline constexpr std::int32_t MaxUntilAge = 110;
// A plan holds at most this many other incomes and one-off sums: more than
// any life has, and few enough that every file keeping a plan stays small.
inline constexpr std::size_t MaxIncomes = 100;
inline constexpr std::size_t MaxOneOffs = 100;
// The longest name of an income, in characters (UTF-16 code units).
inline constexpr std::size_t MaxIncomeName = 200;

enum class SpendingRule {
    // Savings pay the same amount in today's money every year until the
    // money runs out.
    Fixed,
    // Savings pay the draw rate times the balance at the start of the year:
    // the money never runs out, and what it pays moves with the markets.
    Percent,
    // Savings start at the fixed amount; its share of the balance at
    // retirement is the starting rate. At the start of each later year, when
    // the amount would be above GuardrailHigh × the starting rate × the
    // balance, the spending is cut by GuardrailStep (and stays cut); when it
    // would be below GuardrailLow × that, it is raised by GuardrailStep.
    Guardrails,
    // Guyton and Klinger's decision rules: the first year's amount keeps its
    // value in today's money, except that it is not raised for inflation
    // after a year whose return in money of that year was negative while the
    // rate (amount ÷ balance) is above the first year's r0; it is cut by
    // GuardrailStep while the rate is above GuardrailHigh × r0 (never in the
    // last KlingerFinalYears years of the horizon) and raised by
    // GuardrailStep while below GuardrailLow × r0.
    GuytonKlinger,
    // Variable percentage withdrawal: each year pays the balance's
    // amortising amount over the years left to the horizon at an expected
    // real return, so that at that return every year pays the same and the
    // savings end at 0 at the horizon.
    Vpw,
    // Dynamic spending: the target is r0 × the balance; the amount may rise
    // by at most VanguardRise and fall by at most VanguardFall from last
    // year's, in today's money.
    Vanguard,
    // The larger of r0 × the balance and NinetyFiveShare of last year's amount.
    NinetyFivePercent,
    // EndowmentKeep of last year's amount plus the rest of r0 × the balance.
    Endowment,
};
inline constexpr double GuardrailHigh = 1.2;
inline constexpr double GuardrailLow = 0.8;
inline constexpr double GuardrailStep = 0.1;
inline constexpr std::int32_t KlingerFinalYears = 15;
inline constexpr double VanguardRise = 0.05;
inline constexpr double VanguardFall = 0.025;
inline constexpr double NinetyFiveShare = 0.95;
inline constexpr double EndowmentKeep = 0.7;

// The rules in the order every list shows them, with their names.
inline constexpr NameTable<SpendingRule, 8> SpendingRuleNames = {
    {{SpendingRule::Fixed, "fixed"},
     {SpendingRule::Percent, "percent"},
     {SpendingRule::Guardrails, "guardrails"},
     {SpendingRule::GuytonKlinger, "guyton-klinger"},
     {SpendingRule::Vpw, "vpw"},
     {SpendingRule::Vanguard, "vanguard"},
     {SpendingRule::NinetyFivePercent, "95-percent"},
     {SpendingRule::Endowment, "endowment"}}};
inline const char* SpendingRuleName(SpendingRule rule) { return NameOf(SpendingRuleNames, rule); }
inline std::optional<SpendingRule> SpendingRuleNamed(std::string_view name) {
    return ValueNamed(SpendingRuleNames, name);
}

// True for the rules whose amount follows the balance so closely that the
// money never runs out (percent and vpw): without a floor, "did the money
// last" says nothing of them.
inline bool CannotRunOut(SpendingRule rule) {
    return rule == SpendingRule::Percent || rule == SpendingRule::Vpw;
}

// True for the rules whose amount depends on the years left to the horizon.
inline bool CountsYearsLeft(SpendingRule rule) {
    return rule == SpendingRule::Vpw || rule == SpendingRule::GuytonKlinger;
}

// True for the rules a floor and a ceiling hold: every rule but fixed.
inline bool TakesFloor(SpendingRule rule) { return rule != SpendingRule::Fixed; }

// The expected real return vpw amortises at, a fraction.
inline constexpr double MinExpectedReturn = -0.2;
inline constexpr double MaxExpectedReturn = 0.2;

// The years of retirement a plan is made for (the horizon).
inline constexpr std::int32_t MinHorizon = 1;
inline constexpr std::int32_t MaxHorizon = 80;
inline constexpr std::int32_t DefaultHorizon = 30;

// Income besides savings (a pension, a state pension, rent), paid at the end
// of each year from firstYear to lastYear (to the end without one), and only
// in retirement years: a stream that starts earlier counts from the first
// retirement year. An indexed stream keeps pace with inflation: it is worth
// amountToday in today's money every year. One that is not (a pension
// contract's fixed sum) is amountToday in money of every year it is paid:
// worth amountToday ÷ (1 + i)^y in today's money in year y.
struct IncomeStream {
    std::string name;
    // A year, ≥ 0: today's money when indexed, else money of each year paid.
    Extended amountToday = 0;
    std::int32_t firstYear = 1;
    std::optional<std::int32_t> lastYear;
    bool indexed = true;
    // The first and last year were given as ages ("a67") with the age now:
    // the years above count, these only keep an age an age where the plan
    // is written down, so that a later age now moves the year, not the age.
    bool firstIsAge = false;
    bool lastIsAge = false;
};

// A sum added to the balance at the end of its year (taken from it when
// negative), after the year's return and what savings paid. In a saving
// year it enters the nominal balance at its value in money of that year.
struct OneOffSum {
    Extended amountToday = 0;
    std::int32_t year = 1;
    bool yearIsAge = false;  // given as an age, as IncomeStream's firstIsAge
};

struct LifePlan {
    // With an age, each year has the age at its end (ageNow + year) and its
    // calendar year.
    std::optional<std::int32_t> ageNow;
    // Plan until an age (with the age now): the plan's last year is the one
    // at whose end you are untilAge, and its years of retirement are
    // RetirementYears. Without it the markets plan for the years asked for
    // and the schedule runs until the money runs out.
    std::optional<std::int32_t> untilAge;
    // The saving of year k is P·(1 + savingGrowth)^(k − 1) in money of that
    // year; a fraction, MinSavingGrowth … MaxSavingGrowth.
    Extended savingGrowth = 0;
    std::vector<IncomeStream> incomes;
    // What you spend a year in retirement, other income included. Without
    // it savings pay the draw rate of the balance at retirement and other
    // income comes on top; with it savings pay what other income does not
    // cover, max(0, spend − income).
    std::optional<Extended> spendToday;
    std::vector<OneOffSum> oneOffs;
    SpendingRule rule = SpendingRule::Fixed;
    // Every rule but fixed: what is spent in a year, other income included,
    // is held at or above the floor and at or below the ceiling while the
    // savings can pay (today's money, 0 or more, floor ≤ ceiling).
    std::optional<Extended> floorToday;
    std::optional<Extended> ceilingToday;
    // vpw: the expected real return, a fraction; without it, the plan's
    // return less inflation (history: HistoryExpectedReturn).
    std::optional<Extended> expectedReturn;
};

// True when a field other than the ages differs from its neutral value, so
// that the money of some year may differ from the plain schedule's.
bool ChangesMoney(const LifePlan& life);

// Raises std::invalid_argument, its message naming the field, for a value
// out of range: more than MaxIncomes incomes or MaxOneOffs one-off sums (the
// message gives the count), an age outside MinAgeNow … MaxAgeNow, a growth
// outside its range, a negative or non-finite amount of income or spending,
// a year outside 1 … MaxPlanYear or a last year before the first, an until
// age without the age now or outside ageNow + 1 … MaxUntilAge.
void CheckLifePlan(const LifePlan& life);

// The years of retirement a plan of `savingYears` saving years runs for:
// with an until age, untilAge − ageNow − savingYears, the years from
// retirement to the end of the plan (age now 45, 14 saving years, until 95:
// 36); else `years`, as many as were asked for. The schedule, every market,
// the solver and their texts take the years of retirement from here.
// Raises NoRetirementYears when the until age is not after the age at
// retirement.
std::int32_t RetirementYears(const LifePlan& life, std::int32_t savingYears, std::int32_t years);

// A plan until an age that is not after the age at retirement: there are no
// years of retirement to plan for.
//   "Plan until age 60 is not after retirement at 65: plan until a later
//    age, or retire sooner."
class NoRetirementYears : public std::runtime_error {
  public:
    NoRetirementYears(std::int32_t untilAge, std::int32_t retirementAge);
};

// The year of an age: age − ageNow.
std::int32_t YearOfAge(std::int32_t ageNow, std::int32_t age);

// Gives `life` the age now `age`: a year given as an age moves with it, so
// that it stays at its age (CheckLifePlan tells when one leaves the plan's
// years); without an age, every year stays the year it is.
void SetAgeNow(LifePlan& life, std::optional<std::int32_t> age);

// The way a year of the plan is written down: "a67" when it was given as an
// age and the plan has an age now, else the year, "22".
std::string YearOrAgeText(const LifePlan& life, std::int32_t year, bool isAge);

}  // namespace nestora
