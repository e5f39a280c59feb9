// SPDX-License-Identifier: MIT
#include "model/life_plan.h"

#include <cmath>
#include <stdexcept>

namespace nestora {

// Floor, ceiling and expected return are not looked at: the header gives them effect only under a
// rule other than fixed, which the last test already catches.
bool ChangesMoney(const LifePlan& life) {
    return life.savingGrowth != 0 || !life.incomes.empty() || life.spendToday.has_value() ||
           !life.oneOffs.empty() || life.rule != SpendingRule::Fixed;
}

namespace {

// Every check in CheckLifePlan goes through here, so the first failing check throws and its
// message names that field alone.
void Require(bool ok, const std::string& what) {
    if (!ok) throw std::invalid_argument(what);
}

// Inclusive at both ends: year 0 and negative years are refused, and so is any year past
// MaxPlanYear.
bool IsYear(std::int32_t year) { return year >= 1 && year <= MaxPlanYear; }

// A growth limit as a whole percent: -0.2 → "-20".
std::string Percent(double fraction) {
    // Rounding to the nearest whole strips the residue of the product in double, so 0.5 reads "50"
    // and -0.2 reads "-20".
    return std::to_string(static_cast<long long>(std::lround(fraction * 100)));
}

// Built once, when the program starts, and shared by every year message below.
const std::string LastYear = std::to_string(MaxPlanYear);

}  // namespace

// Checks run in a fixed order: counts, age, growth, incomes, until age, sums, floor and ceiling,
// expected return, one-offs. A plan with several faults reports only the first; an age now out of
// range is caught before the until-age check that builds its bounds from it.
void CheckLifePlan(const LifePlan& life) {
    Require(life.incomes.size() <= MaxIncomes,
            "a plan holds at most " + std::to_string(MaxIncomes) + " other incomes, not " +
                std::to_string(life.incomes.size()));
    Require(life.oneOffs.size() <= MaxOneOffs,
            "a plan holds at most " + std::to_string(MaxOneOffs) + " one-off sums, not " +
                std::to_string(life.oneOffs.size()));
    if (life.ageNow)
        Require(*life.ageNow >= MinAgeNow && *life.ageNow <= MaxAgeNow,
                "the age must lie between " + std::to_string(MinAgeNow) + " and " +
                    std::to_string(MaxAgeNow));
    Require(life.savingGrowth >= Extended(MinSavingGrowth) &&
                life.savingGrowth <= Extended(MaxSavingGrowth),
            "the saving growth must lie between " + Percent(MinSavingGrowth) + " and " +
                Percent(MaxSavingGrowth) + " %");
    for (const IncomeStream& stream : life.incomes) {
        // isFinite is needed beside >= 0 because infinity passes the comparison; NaN fails both.
        Require(fp::isFinite(stream.amountToday) && stream.amountToday >= 0,
                "an income must be a sum of 0 or more");
        Require(IsYear(stream.firstYear),
                "an income's first year must lie between 1 and " + LastYear);
        // An equal first and last year is allowed: a stream paid in one year.
        if (stream.lastYear)
            Require(IsYear(*stream.lastYear) && *stream.lastYear >= stream.firstYear,
                    "an income's last year must lie between its first year and " + LastYear);
    }
    if (life.untilAge) {
        Require(life.ageNow.has_value(), "plan until age needs the age now");
        // With age now 45 an until age of 45 is refused, and the message gives the range as 46 to
        // 110.
        Require(*life.untilAge > *life.ageNow && *life.untilAge <= MaxUntilAge,
                std::string("plan until age must lie between ") + std::to_string(*life.ageNow + 1) +
                    " and " + std::to_string(MaxUntilAge));
    }
    if (life.spendToday)
        Require(fp::isFinite(*life.spendToday) && *life.spendToday >= 0,
                "the spending must be a sum of 0 or more");
    if (life.floorToday)
        Require(fp::isFinite(*life.floorToday) && *life.floorToday >= 0,
                "the floor must be a sum of 0 or more");
    if (life.ceilingToday)
        Require(fp::isFinite(*life.ceilingToday) && *life.ceilingToday >= 0,
                "the ceiling must be a sum of 0 or more");
    // Tested only when both are set; an equal floor and ceiling are allowed and fix the yearly
    // amount.
    if (life.floorToday && life.ceilingToday)
        Require(*life.floorToday <= *life.ceilingToday, "the ceiling must not be below the floor");
    if (life.expectedReturn)
        Require(*life.expectedReturn >= Extended(MinExpectedReturn) &&
                    *life.expectedReturn <= Extended(MaxExpectedReturn),
                "the expected real return must lie between " + Percent(MinExpectedReturn) +
                    " and " + Percent(MaxExpectedReturn) + " %");
    for (const OneOffSum& sum : life.oneOffs) {
        // Negative one-off sums are allowed: they are taken from the balance.
        Require(fp::isFinite(sum.amountToday), "a one-off sum must be a number");
        Require(IsYear(sum.year), "a one-off sum's year must lie between 1 and " + LastYear);
    }
}

// Not checked: an age at or below ageNow gives year 0 or a negative year.
std::int32_t YearOfAge(std::int32_t ageNow, std::int32_t age) { return age - ageNow; }

NoRetirementYears::NoRetirementYears(std::int32_t untilAge, std::int32_t retirementAge)
    : std::runtime_error(std::string("Plan until age ") + std::to_string(untilAge) +
                         " is not after retirement at " + std::to_string(retirementAge) +
                         ": plan until a later age, or retire sooner.") {}

std::int32_t RetirementYears(const LifePlan& life, std::int32_t savingYears, std::int32_t years) {
    // An until age with no age now also falls back to `years` here; CheckLifePlan refuses that
    // pair beforehand.
    if (!life.untilAge || !life.ageNow) return years;
    const std::int32_t retired = YearOfAge(*life.ageNow, *life.untilAge) - savingYears;
    // Age now 60, until 65, 5 saving years: retired is 65 − 60 − 5 = 0, so NoRetirementYears(65,
    // 65) is raised.
    if (retired < 1) throw NoRetirementYears(*life.untilAge, *life.ageNow + savingYears);
    return retired;
}

void SetAgeNow(LifePlan& life, std::optional<std::int32_t> age) {
    // moved is old age minus new age. A year given as an age keeps its age: age now 45, year 22
    // (age 67), new age 50 gives moved −5 and year 17, still age 67. When either age is missing,
    // moved is 0 and no year moves.
    const std::int32_t moved = life.ageNow && age ? *life.ageNow - *age : 0;
    const auto move = [&](std::int32_t& year, bool& isAge) {
        // Without an age the "given as an age" flags are cleared, so each year stays the number it
        // is.
        if (!age) isAge = false;
        if (isAge) year += moved;
    };
    for (IncomeStream& stream : life.incomes) {
        move(stream.firstYear, stream.firstIsAge);
        if (stream.lastYear) move(*stream.lastYear, stream.lastIsAge);
    }
    for (OneOffSum& sum : life.oneOffs) move(sum.year, sum.yearIsAge);
    // Set only after the loop, because moved is taken from the old age.
    life.ageNow = age;
    // An age to plan until stays that age; without an age it means nothing.
    if (!age) life.untilAge.reset();
}

std::string YearOrAgeText(const LifePlan& life, std::int32_t year, bool isAge) {
    // Appended, not joined onto the literal's front, which the Windows
    // compiler (GCC 12) takes for an overlapping copy.
    if (isAge && life.ageNow) return std::string("a").append(std::to_string(*life.ageNow + year));
    return std::to_string(year);
}

}  // namespace nestora
