// SPDX-License-Identifier: MIT
// "Your plan" as typed: the texts read into a LifePlan, every kind of bad
// entry named in one sentence, and a plan written back as texts reads as
// itself.
#include <gtest/gtest.h>

#include <string>

#include "texts/life_plan_texts.h"

namespace nestora {
namespace {

// Texts with only the age filled in; every other entry stays empty.
LifePlanTexts WithAge(std::string age) {
    LifePlanTexts texts;
    texts.age = std::move(age);
    return texts;
}

TEST(LifePlanTexts, EmptyTextsAreTheNeutralPlan) {
    // Empty texts with '.' as the decimal separator must read without a problem and with no age.
    const LifePlanReading reading = ReadLifePlanTexts({}, '.');
    EXPECT_EQ(reading.problem, "");
    EXPECT_FALSE(ChangesMoney(reading.life));
    EXPECT_FALSE(reading.life.ageNow.has_value());
    // A growth of 0 typed out is neutral too.
    LifePlanTexts zero;
    zero.growth = "0";
    EXPECT_FALSE(ChangesMoney(ReadLifePlanTexts(zero, '.').life));
}

TEST(LifePlanTexts, ReadsEveryInputAndAgesAsYears) {
    // The age has spaces around it. With ',' as the separator, "2,5" reads as 25 ÷ 1000 and
    // "6000,5" as 60005 ÷ 10.
    LifePlanTexts texts = WithAge(" 45 ");
    texts.growth = "2,5";
    texts.spend = "40000";
    texts.rule = SpendingRule::Guardrails;
    texts.incomes = {
        {.name = "State pension", .amount = "12000", .from = "a67", .to = "", .indexed = true},
        {.name = "Rent", .amount = "6000,5", .from = "3", .to = "a80", .indexed = false}};
    // Years that start with a or A are ages. From age 45, "a67" is year 67 − 45 = 22, "a80" is
    // year 35 and "A70" is year 25. Plain numbers such as "3" and "12" are years as written, and
    // an empty "to" leaves no last year.
    texts.oneOffs = {{.amount = "-15000", .at = "A70"}, {.amount = "200000", .at = "12"}};
    const LifePlanReading reading = ReadLifePlanTexts(texts, ',');
    ASSERT_EQ(reading.problem, "");
    const LifePlan& life = reading.life;
    EXPECT_EQ(life.ageNow, 45);
    // The expected values are built by Extended division rather than from decimal literals, so the
    // reader's result must match them exactly.
    EXPECT_EQ(life.savingGrowth, fp::div(Extended(25), Extended(1000)));
    EXPECT_EQ(life.spendToday, Extended(40000));
    EXPECT_EQ(life.rule, SpendingRule::Guardrails);
    ASSERT_EQ(life.incomes.size(), 2U);
    EXPECT_EQ(life.incomes[0].name, "State pension");
    EXPECT_EQ(life.incomes[0].firstYear, 22);
    EXPECT_FALSE(life.incomes[0].lastYear.has_value());
    EXPECT_TRUE(life.incomes[0].indexed);
    EXPECT_EQ(life.incomes[1].amountToday, fp::div(Extended(60005), Extended(10)));
    EXPECT_EQ(life.incomes[1].lastYear, 35);
    EXPECT_FALSE(life.incomes[1].indexed);
    ASSERT_EQ(life.oneOffs.size(), 2U);
    EXPECT_EQ(life.oneOffs[0].amountToday, Extended(-15000));
    EXPECT_EQ(life.oneOffs[0].year, 25);
    EXPECT_EQ(life.oneOffs[1].year, 12);
}

TEST(LifePlanTexts, EachBadEntryIsNamed) {
    struct Case {
        LifePlanTexts texts;
        std::string problem;
    };
    // The first income is valid, so the bad one is income 2, which shows that entries are counted
    // from 1. The age is 60 for the age checks.
    const auto income = [](std::string amount, std::string from, std::string to) {
        LifePlanTexts texts = WithAge("60");
        texts.incomes = {{.name = "ok", .amount = "1", .from = "1", .to = "", .indexed = true},
                         {.name = "x",
                          .amount = std::move(amount),
                          .from = std::move(from),
                          .to = std::move(to),
                          .indexed = true}};
        return texts;
    };
    LifePlanTexts growth;
    growth.growth = "51";
    LifePlanTexts spend;
    spend.spend = "-1";
    LifePlanTexts lump;
    // A sum written with an exponent of 5000 is reported as not a number.
    lump.oneOffs = {{.amount = "1e5000", .at = "1"}};
    LifePlanTexts ageWithout;
    ageWithout.oneOffs = {{.amount = "5", .at = "a70"}};
    // Texts with only the floor, the ceiling and the expected return filled in.
    const auto held = [](std::string floor, std::string ceiling, std::string expected) {
        LifePlanTexts texts;
        texts.floor = std::move(floor);
        texts.ceiling = std::move(ceiling);
        texts.expected = std::move(expected);
        return texts;
    };
    // Each case breaks one entry and expects one sentence. "3o000" holds a letter o, and 51 lies
    // above the 50 % limit on saving growth.
    const Case cases[] = {
        {WithAge("14"), "The age must lie between 15 and 100."},
        {WithAge("4x"), "Age now: \"4x\" is not a whole number of years."},
        {growth, "The saving growth must lie between -20 and 50 %."},
        {spend, "The spending must be a sum of 0 or more."},
        {income("", "1", ""), "Income 2, amount: \"\" is not a number."},
        {income("1", "soon", ""),
         "Income 2, from: \"soon\" is not a year (1, 2, …) or an age (a67)."},
        {income("1", "a50", ""), "Income 2, from: age 50 is not after your age now (60)."},
        {income("1", "5", "3"), "An income's last year must lie between its first year and 1000."},
        {income("1", "1001", ""), "An income's first year must lie between 1 and 1000."},
        {income("-3", "1", ""), "An income must be a sum of 0 or more."},
        {lump, "One-off sum 1, amount: \"1e5000\" is not a number."},
        {ageWithout, "One-off sum 1, year: an age (a70) needs your age now."},
        {held("3o000", "", ""), "Floor: \"3o000\" is not a number."},
        {held("-1", "", ""), "The floor must be a sum of 0 or more."},
        {held("50000", "40000", ""), "The ceiling must not be below the floor."},
        {held("", "", "25"), "The expected real return must lie between -20 and 20 %."},
    };
    // Besides the sentence, a failed reading must leave a life plan for which ChangesMoney is
    // false. In the income cases, this means even the valid first income does not survive.
    for (const Case& c : cases) {
        const LifePlanReading reading = ReadLifePlanTexts(c.texts, '.');
        EXPECT_EQ(reading.problem, c.problem);
        EXPECT_FALSE(ChangesMoney(reading.life)) << c.problem;
    }
}

TEST(LifePlanTexts, APlanWrittenAsTextsReadsAsItself) {
    LifePlan life;
    life.ageNow = 52;
    life.savingGrowth = fp::div(Extended(3), Extended(100));
    // Sums with a fraction, such as 31000.5, make the decimal separator appear in the written
    // texts.
    life.spendToday = Extended(31000.5);
    life.rule = SpendingRule::Percent;
    life.floorToday = Extended(24000.5);
    life.ceilingToday = Extended(48000);
    life.expectedReturn = fp::div(Extended(35), Extended(1000));
    life.incomes = {
        {.name = "Pension", .amountToday = 9000, .firstYear = 4, .lastYear = 30, .indexed = false}};
    life.oneOffs = {{.amountToday = -2500, .year = 7}};
    // Both separators must round-trip: the written texts read back without a problem to the same
    // values, and writing them again gives the same texts.
    for (const char separator : {'.', ','}) {
        const LifePlanTexts texts = TextsOfLifePlan(life, separator);
        const LifePlanReading back = ReadLifePlanTexts(texts, separator);
        ASSERT_EQ(back.problem, "");
        EXPECT_EQ(back.life.ageNow, life.ageNow);
        EXPECT_EQ(back.life.savingGrowth, life.savingGrowth);
        EXPECT_EQ(back.life.spendToday, life.spendToday);
        EXPECT_EQ(back.life.rule, life.rule);
        EXPECT_EQ(back.life.floorToday, life.floorToday);
        EXPECT_EQ(back.life.ceilingToday, life.ceilingToday);
        EXPECT_EQ(back.life.expectedReturn, life.expectedReturn);
        EXPECT_EQ(back.life.incomes[0].lastYear, 30);
        EXPECT_FALSE(back.life.incomes[0].indexed);
        EXPECT_EQ(back.life.oneOffs[0].amountToday, Extended(-2500));
        EXPECT_EQ(TextsOfLifePlan(back.life, separator), texts);
    }
    // With ',' as the separator, the fraction is written with a comma.
    EXPECT_EQ(TextsOfLifePlan(life, ',').spend, "31000,5");
}

}  // namespace
}  // namespace nestora
