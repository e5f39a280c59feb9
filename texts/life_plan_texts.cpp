// SPDX-License-Identifier: MIT
#include "texts/life_plan_texts.h"

#include <cctype>
#include <cmath>
#include <optional>
#include <stdexcept>

#include "number/errors.h"
#include "number/locale_separator.h"
#include "number/real_to_text.h"
#include "number/text_to_real.h"

namespace nestora {

namespace {

// Thrown inside Read for a bad input; `text` is the sentence without its closing period, which
// ReadLifePlanTexts adds.
struct Problem {
    std::string text;
};

std::string Trimmed(const std::string& text) {
    // Only spaces and tabs are stripped, from both ends; an all-blank text comes back empty, and "
    // a67\t" becomes "a67".
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Digits only, at most six of them (no table goes that far).
std::optional<std::int32_t> Whole(const std::string& text) {
    // Empty text or more than six characters is refused, so the largest value is 999999 and cannot
    // overflow int32. Any non-digit, a sign included, refuses too; "067" reads as 67.
    if (text.empty() || text.size() > 6) return std::nullopt;
    std::int32_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

// A number too large for the arithmetic ("1E5000") is no number either.
Extended Amount(const std::string& text, char separator, const std::string& what) {
    // The message is built first so that every failure path throws the same sentence: blank text,
    // a parse that is not ok, a non-finite result, or an Error thrown by the number library.
    const Problem bad{what + ": \"" + text + "\" is not a number"};
    if (Trimmed(text).empty()) throw bad;
    try {
        // The trimmed text has the user's decimal symbol turned into a point by WithDecimalPoint
        // before TextToReal reads it.
        const RealParse parse = TextToReal(WithDecimalPoint(Trimmed(text), separator));
        if (parse.ok() && fp::isFinite(parse.value)) return parse.value;
    } catch (const Error&) {
    }
    throw bad;
}

// The year of `typed`; `isAge` says whether it was given as an age.
std::int32_t YearOrAge(const std::string& typed, const std::optional<std::int32_t>& ageNow,
                       const std::string& what, bool& isAge) {
    const std::string text = Trimmed(typed);
    // A leading "a" or "A" marks an age; the rest is trimmed again, so "a 67" reads as 67.
    isAge = !text.empty() && (text[0] == 'a' || text[0] == 'A');
    if (isAge) {
        const auto age = Whole(Trimmed(text.substr(1)));
        if (!age) throw Problem{what + ": \"" + typed + "\" is not an age (a67)"};
        // The digits are checked before the age now, so "ax" is reported as a bad age even when no
        // age is set.
        if (!ageNow) throw Problem{what + ": an age (" + text + ") needs your age now"};
        const std::int32_t year = YearOfAge(*ageNow, *age);
        // A year below 1 from YearOfAge is refused as an age that is not after the age now.
        if (year < 1)
            throw Problem{what + ": age " + std::to_string(*age) + " is not after your age now (" +
                          std::to_string(*ageNow) + ")"};
        return year;
    }
    const auto year = Whole(text);
    if (!year) throw Problem{what + ": \"" + typed + "\" is not a year (1, 2, …) or an age (a67)"};
    return *year;
}

LifePlan Read(const LifePlanTexts& texts, char separator) {
    LifePlan life;
    // The plan-until age is read only when an age is set; otherwise it stays unread, as the header
    // describes.
    if (!Trimmed(texts.age).empty()) {
        const auto age = Whole(Trimmed(texts.age));
        if (!age) throw Problem{"Age now: \"" + texts.age + "\" is not a whole number of years"};
        life.ageNow = *age;
        if (!Trimmed(texts.untilAge).empty()) {
            const auto until = Whole(Trimmed(texts.untilAge));
            if (!until)
                throw Problem{"Plan until age: \"" + texts.untilAge +
                              "\" is not a whole number of years"};
            life.untilAge = *until;
        }
    }
    // Percent inputs are divided by 100: "2.5" becomes 0.025. A blank field leaves the LifePlan
    // default.
    if (!Trimmed(texts.growth).empty())
        life.savingGrowth =
            fp::div(Amount(texts.growth, separator, "Savings growth"), Extended(100));
    if (!Trimmed(texts.spend).empty())
        life.spendToday = Amount(texts.spend, separator, "What you spend");
    life.rule = texts.rule;
    if (!Trimmed(texts.floor).empty()) life.floorToday = Amount(texts.floor, separator, "Floor");
    if (!Trimmed(texts.ceiling).empty())
        life.ceilingToday = Amount(texts.ceiling, separator, "Ceiling");
    if (!Trimmed(texts.expected).empty())
        life.expectedReturn =
            fp::div(Amount(texts.expected, separator, "Expected return"), Extended(100));
    // Inputs are numbered from 1 in messages ("Income 2, amount"). The amount and "from" are
    // required, since Amount and YearOrAge throw on blank text; "to" is optional.
    for (std::size_t k = 0; k < texts.incomes.size(); ++k) {
        const IncomeTexts& typed = texts.incomes[k];
        const std::string what = "Income " + std::to_string(k + 1);
        IncomeStream stream;
        stream.name = typed.name;
        stream.amountToday = Amount(typed.amount, separator, what + ", amount");
        // Needs life.ageNow, which is why the age is read before any income or one-off sum.
        stream.firstYear = YearOrAge(typed.from, life.ageNow, what + ", from", stream.firstIsAge);
        if (!Trimmed(typed.to).empty())
            stream.lastYear = YearOrAge(typed.to, life.ageNow, what + ", to", stream.lastIsAge);
        stream.indexed = typed.indexed;
        life.incomes.push_back(stream);
    }
    for (std::size_t k = 0; k < texts.oneOffs.size(); ++k) {
        const OneOffTexts& typed = texts.oneOffs[k];
        const std::string what = "One-off sum " + std::to_string(k + 1);
        // The sum is added before its fields are read; if one throws, the whole plan is dropped
        // anyway.
        OneOffSum& sum = life.oneOffs.emplace_back();
        sum.amountToday = Amount(typed.amount, separator, what + ", amount");
        sum.year = YearOrAge(typed.at, life.ageNow, what + ", year", sum.yearIsAge);
    }
    return life;
}

// A share as a percent to a tenth where it has one: 0.2 → "20 %", 0.025 → "2.5 %".
std::string Percent(double share) {
    // Works in tenths of a percent: 0.025 × 1000 = 25 gives "2" and ".5"; 0.2 gives 200, whose
    // remainder 0 adds no decimal, so "20".
    const long tenths = std::lround(share * 1000);
    std::string text = std::to_string(tenths / 10);
    // Appended piece by piece: text joined onto a literal's front is taken
    // by the Windows compiler (GCC 12) for an overlapping copy.
    if (tenths % 10 != 0) text.append(".").append(std::to_string(tenths % 10));
    return text + " %";
}

}  // namespace

LifePlanReading ReadLifePlanTexts(const LifePlanTexts& texts, char decimalSeparator) {
    LifePlanReading reading;
    try {
        // Reading and checking share one try, so an error in either becomes the problem. Only
        // Problem and std::invalid_argument are caught; anything else passes to the caller.
        reading.life = Read(texts, decimalSeparator);
        CheckLifePlan(reading.life);
    } catch (const Problem& problem) {
        reading.problem = problem.text + ".";
    } catch (const std::invalid_argument& fault) {
        std::string text = fault.what();
        // CheckLifePlan's message is given a capital first letter and a closing period to read as
        // a sentence.
        if (!text.empty()) text[0] = static_cast<char>(std::toupper(text[0]));
        reading.problem = text + ".";
    }
    // On any problem the plan is reset to its default, so callers never get a half-read plan.
    if (!reading.problem.empty()) reading.life = {};
    return reading;
}

LifePlanTexts TextsOfLifePlan(const LifePlan& life, char decimalSeparator) {
    LifePlanTexts texts;
    // Unset optional values stay empty texts, which ReadLifePlanTexts reads back as unset.
    if (life.ageNow) texts.age = std::to_string(*life.ageNow);
    if (life.untilAge) texts.untilAge = std::to_string(*life.untilAge);
    // A growth of 0 is left blank, which reads back as no growth; other shares are shown ×100, so
    // 0.025 becomes 2.5 before RealToText formats it.
    if (life.savingGrowth != 0)
        texts.growth = RealToText(fp::mul(life.savingGrowth, Extended(100)), decimalSeparator);
    if (life.spendToday) texts.spend = RealToText(*life.spendToday, decimalSeparator);
    texts.rule = life.rule;
    if (life.floorToday) texts.floor = RealToText(*life.floorToday, decimalSeparator);
    if (life.ceilingToday) texts.ceiling = RealToText(*life.ceilingToday, decimalSeparator);
    if (life.expectedReturn)
        texts.expected = RealToText(fp::mul(*life.expectedReturn, Extended(100)), decimalSeparator);
    // An income without a last year gets an empty "to", which reads back as paid to the end.
    for (const IncomeStream& stream : life.incomes)
        texts.incomes.push_back({.name = stream.name,
                                 .amount = RealToText(stream.amountToday, decimalSeparator),
                                 .from = YearOrAgeText(life, stream.firstYear, stream.firstIsAge),
                                 .to = stream.lastYear
                                           ? YearOrAgeText(life, *stream.lastYear, stream.lastIsAge)
                                           : std::string(),
                                 .indexed = stream.indexed});
    for (const OneOffSum& sum : life.oneOffs)
        texts.oneOffs.push_back({.amount = RealToText(sum.amountToday, decimalSeparator),
                                 .at = YearOrAgeText(life, sum.year, sum.yearIsAge)});
    return texts;
}

std::string SpendingRuleText(SpendingRule rule) {
    // Each rule's figures come from its constants through Percent, so the sentence follows any
    // change to them.
    switch (rule) {
        case SpendingRule::Percent:
            return "Percent: each year savings pay the draw rate times the balance at the start "
                   "of the year, so the money never runs out and what they pay moves with the "
                   "markets.";
        case SpendingRule::Guardrails:
            return "Guardrails: savings start at the fixed amount, whose share of the balance at "
                   "retirement is the starting rate; a year's amount above " +
                   Percent(GuardrailHigh) + " of that rate times the balance is cut by " +
                   Percent(GuardrailStep) + " for good, one below " + Percent(GuardrailLow) +
                   " of it raised by " + Percent(GuardrailStep) + ".";
        case SpendingRule::GuytonKlinger:
            return "Guyton-Klinger: savings start at the fixed amount, whose share of the balance "
                   "is the starting rate; the amount keeps its value in today's money, loses a "
                   "year's inflation after a year of losses while the rate is above the starting "
                   "rate, is cut by " +
                   Percent(GuardrailStep) + " while the rate is above " + Percent(GuardrailHigh) +
                   " of the starting rate (never in the last " + std::to_string(KlingerFinalYears) +
                   " years of the horizon) and raised by " + Percent(GuardrailStep) +
                   " while below " + Percent(GuardrailLow) + " of it.";
        case SpendingRule::Vpw:
            return "VPW: each year savings pay the balance spread in equal parts over the years "
                   "left to the horizon at the expected real return, so the money never runs out "
                   "and what is left at the horizon is 0.";
        case SpendingRule::Vanguard:
            return "Vanguard: savings start at the fixed amount, whose share of the balance is "
                   "the starting rate, then aim at that rate times the balance, rising by at "
                   "most " +
                   Percent(VanguardRise) + " and falling by at most " + Percent(VanguardFall) +
                   " a year in today's money.";
        case SpendingRule::NinetyFivePercent:
            return "95 percent: savings start at the fixed amount, whose share of the balance is "
                   "the starting rate, then pay that rate times the balance, but never less than " +
                   Percent(NinetyFiveShare) + " of last year's amount.";
        case SpendingRule::Endowment:
            return "Endowment: savings start at the fixed amount, whose share of the balance is "
                   "the starting rate, then pay " +
                   Percent(EndowmentKeep) + " of last year's amount plus " +
                   Percent(1 - EndowmentKeep) + " of that rate times the balance.";
        case SpendingRule::Fixed:
            // Fixed leaves the switch for the shared return below, which also answers any value
            // outside the listed cases.
            break;
    }
    return "Fixed: savings pay the same amount in today's money every year until the money runs "
           "out.";
}

}  // namespace nestora
