// SPDX-License-Identifier: MIT
// The life plan as the user types it: every input a text, as the Year by
// Year window shows and remembers it, so that a bad entry is kept as typed
// and named in a warning instead of being lost.
//
//   age          "" (none) or a whole number of years, 15 … 100
//   untilAge     "" (none) or the age the plan runs until, after the age and
//                at most 110; without an age it is kept as typed and unused
//   growth       the saving growth in percent ("" or "0": none), −20 … 50
//   spend        "" (none) or a yearly sum in today's money
//   floor, ceiling   "" (none) or a yearly sum in today's money
//   expected     vpw's expected real return in percent, "" (the default),
//                −20 … 20
//   from, to, at a year as the table counts it ("1" is the first year), or an
//                age written with an "a" in front ("a67") when the age is set;
//                `to` may be empty (paid to the end)
//
// Amounts take the user's decimal symbol as the main window's fields do
// (WithDecimalPoint).
#pragma once

#include <string>
#include <vector>

#include "model/life_plan.h"

namespace nestora {

// The longest text an input of the life plan takes (an income's name, a sum,
// a year), so that the inputs kept between runs stay small: as long as the
// longest name.
inline constexpr int MaxLifePlanText = static_cast<int>(MaxIncomeName);

struct IncomeTexts {
    std::string name;
    std::string amount;
    std::string from = "1";
    std::string to;
    bool indexed = true;
    bool operator==(const IncomeTexts&) const = default;
};

struct OneOffTexts {
    std::string amount;
    std::string at = "1";
    bool operator==(const OneOffTexts&) const = default;
};

struct LifePlanTexts {
    std::string age;
    std::string untilAge;
    std::string growth;
    std::string spend;
    SpendingRule rule = SpendingRule::Fixed;
    std::string floor;
    std::string ceiling;
    std::string expected;
    std::vector<IncomeTexts> incomes;
    std::vector<OneOffTexts> oneOffs;
    bool operator==(const LifePlanTexts&) const = default;
};

// The plan the texts describe, or what is wrong with them: `problem` is
// empty when the plan is sound (it passed CheckLifePlan), else one sentence
// naming the input ("Income 2, from: …" or CheckLifePlan's message).
struct LifePlanReading {
    LifePlan life;
    std::string problem;
};
LifePlanReading ReadLifePlanTexts(const LifePlanTexts& texts, char decimalSeparator);

// The texts that read back as `life`: years as years, or as ages ("a67")
// where they were given as ages, amounts with `decimalSeparator`.
LifePlanTexts TextsOfLifePlan(const LifePlan& life, char decimalSeparator);

// The spending rule written down for the user, its figures included.
std::string SpendingRuleText(SpendingRule rule);

}  // namespace nestora
