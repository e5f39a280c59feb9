// SPDX-License-Identifier: MIT
// Plan documents: every field through a save and an open, the text a plain
// plan writes, and damaged or newer documents each refused with a message
// that names the file and the line or the key.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "document/plan_document.h"
#include "number/whole_power.h"
#include "support/scratch_folder.h"

namespace nestora::testing {
namespace {

// A document in which no field keeps its default, each at the finest step
// its input takes: sums to the cent, the markets' percents to their last
// decimal, the largest seed, years given as years and as ages.
PlanDocument EveryFieldSet() {
    PlanDocument document;
    // The six plan texts in key order: current_savings, annual_savings, return_percent,
    // inflation_percent, draw_percent and years_to_retirement. They are kept as texts, and the
    // tests below pick them by these indexes (4 is draw_percent, 5 is years_to_retirement).
    document.fields = {"123456.78", "9000", "6.25", "2.1", "4.5", "17"};
    LifePlan& life = document.life;
    life.ageNow = 48;
    life.untilAge = 95;
    // Percents are held as fractions: 2.5 % is held as 0.025, yet the document writes
    // "saving_growth_percent": 2.5, so reading must divide by 100 exactly as here for the
    // comparison to hold.
    life.savingGrowth = fp::div(Extended(2.5L), 100);
    life.spendToday = Extended(30000.1L);
    life.rule = SpendingRule::Guardrails;
    life.floorToday = Extended(24000.5L);
    life.ceilingToday = Extended(60000);
    life.expectedReturn = fp::div(Extended(3.25L), 100);
    // The first income has no last year and a name with a quote, a dash, an accented letter and a
    // tab, all of which must survive escaping. The third marks both its years as ages, so with age
    // 48 its years 19 and 37 are written as "a67" and "a85".
    life.incomes = {
        {"State pension \"A\" – Rente, é\t", Extended(14400.55L), 20, std::nullopt, true},
        {"Company pension", Extended(6000), 18, 40, false},
        {"Annuity", Extended(1234.56L), 19, 37, false, true, true}};
    // A negative sum, and a sum of one cent at year 22 marked as an age, which is written as "a70"
    // (48 + 22).
    life.oneOffs = {{Extended(-25000), 5}, {Extended(180000.5L), 30}, {Extended(0.01L), 22, true}};
    document.markets = PlanMarkets::History;
    // Three decimals is the most a market percent may have; 12.3456 is refused further down.
    document.volatilityPercent = 12.345;
    document.horizon = 35;
    document.paths = 2500;
    // The largest seed needs all twenty digits, which a double cannot hold exactly, so its round
    // trip shows that the seed is kept as a whole number.
    document.seed = MaxSeed;
    document.stockPercent = 33.3;
    document.solveFor = SolveFor::Retire;
    document.successPercent = 95;
    return document;
}

// Asserting the sizes first keeps the index loops within both lists. A failed ASSERT returns only
// from this helper, and the calling test goes on.
void ExpectSameLife(const LifePlan& read, const LifePlan& written) {
    EXPECT_EQ(read.ageNow, written.ageNow);
    EXPECT_EQ(read.untilAge, written.untilAge);
    EXPECT_EQ(read.savingGrowth, written.savingGrowth);
    EXPECT_EQ(read.spendToday, written.spendToday);
    EXPECT_EQ(read.rule, written.rule);
    EXPECT_EQ(read.floorToday, written.floorToday);
    EXPECT_EQ(read.ceilingToday, written.ceilingToday);
    EXPECT_EQ(read.expectedReturn, written.expectedReturn);
    ASSERT_EQ(read.incomes.size(), written.incomes.size());
    for (std::size_t k = 0; k < read.incomes.size(); ++k) {
        EXPECT_EQ(read.incomes[k].name, written.incomes[k].name);
        EXPECT_EQ(read.incomes[k].amountToday, written.incomes[k].amountToday);
        EXPECT_EQ(read.incomes[k].firstYear, written.incomes[k].firstYear);
        EXPECT_EQ(read.incomes[k].lastYear, written.incomes[k].lastYear);
        EXPECT_EQ(read.incomes[k].indexed, written.incomes[k].indexed);
        EXPECT_EQ(read.incomes[k].firstIsAge, written.incomes[k].firstIsAge);
        EXPECT_EQ(read.incomes[k].lastIsAge, written.incomes[k].lastIsAge);
    }
    ASSERT_EQ(read.oneOffs.size(), written.oneOffs.size());
    for (std::size_t k = 0; k < read.oneOffs.size(); ++k) {
        EXPECT_EQ(read.oneOffs[k].amountToday, written.oneOffs[k].amountToday);
        EXPECT_EQ(read.oneOffs[k].year, written.oneOffs[k].year);
        EXPECT_EQ(read.oneOffs[k].yearIsAge, written.oneOffs[k].yearIsAge);
    }
}

void ExpectSameDocument(const PlanDocument& read, const PlanDocument& written) {
    // The six plan texts are compared as a whole, so a field that moved to another index is caught
    // too.
    EXPECT_EQ(read.fields, written.fields);
    ExpectSameLife(read.life, written.life);
    EXPECT_EQ(read.markets, written.markets);
    EXPECT_EQ(read.volatilityPercent, written.volatilityPercent);
    EXPECT_EQ(read.horizon, written.horizon);
    EXPECT_EQ(read.paths, written.paths);
    EXPECT_EQ(read.seed, written.seed);
    EXPECT_EQ(read.stockPercent, written.stockPercent);
    EXPECT_EQ(read.solveFor, written.solveFor);
    EXPECT_EQ(read.successPercent, written.successPercent);
}

TEST(PlanDocument, EveryFieldComesBackFromTheFileAndIsWrittenAgainTheSame) {
    ScratchFolder folder;
    const std::string path = folder.file("plan.nestora");
    const PlanDocument written = EveryFieldSet();
    // WritePlanDocument gives 0 when the file was written and a nonzero code otherwise.
    ASSERT_EQ(WritePlanDocument(written, path), 0);

    const PlanDocumentRead read = ReadPlanDocument(path);
    ASSERT_TRUE(read.document) << read.error;
    ExpectSameDocument(*read.document, written);
    // Writing the read document again must give the file's bytes exactly, so reading loses nothing
    // and writing is the same each time.
    EXPECT_EQ(PlanDocumentBytes(*read.document), ScratchFolder::read(path));
    // As written: ages as texts, the seed's twenty digits, the percents as typed.
    const std::string bytes = ScratchFolder::read(path);
    // Ages are written as texts starting with "a", while plain years (such as "to": 40) stay
    // numbers; the percents appear as typed, not as their fractions.
    for (const char* kept : {R"("from": "a67")", R"("to": "a85")", R"("year": "a70")",
                             R"("seed": 18446744073709551615)", R"("volatility_percent": 12.345)",
                             R"("stock_percent": 33.3)"})
        EXPECT_NE(bytes.find(kept), std::string::npos) << kept;
}

// An income or a sum given at an age stays at that age when the age now
// changes afterwards: its year moves, the age does not.
TEST(PlanDocument, YearsGivenAsAgesStayAtTheirAgesWhenTheAgeNowChanges) {
    // The second argument is only the name used in messages; nothing is read from disk.
    const PlanDocumentRead read = PlanDocumentFromBytes(PlanDocumentBytes(EveryFieldSet()), "p");
    ASSERT_TRUE(read.document) << read.error;
    LifePlan life = read.document->life;
    // As read, the age 67 with age now 48 becomes year 19.
    EXPECT_EQ(life.incomes[2].firstYear, 67 - 48);
    // SetAgeNow moves each year marked as an age: with age 50 the years become 17, 35 and 20,
    // while the income given as year 18 keeps it.
    SetAgeNow(life, 50);
    EXPECT_EQ(life.incomes[2].firstYear, 67 - 50);
    EXPECT_EQ(life.incomes[2].lastYear, 85 - 50);
    EXPECT_EQ(life.oneOffs[2].year, 70 - 50);
    EXPECT_EQ(life.incomes[1].firstYear, 18) << "a year stays a year";
    PlanDocument again = *read.document;
    again.life = life;
    // Written from the moved plan, the ages still read "a67" and "a85", so a year given as an age
    // stays an age through a change and a save.
    const std::string bytes = PlanDocumentBytes(again);
    EXPECT_NE(bytes.find(R"("from": "a67")"), std::string::npos) << bytes;
    EXPECT_NE(bytes.find(R"("to": "a85")"), std::string::npos) << bytes;
    // With no age now there is nothing to count an age from, so the marks are dropped.
    SetAgeNow(life, std::nullopt);
    EXPECT_FALSE(life.incomes[2].firstIsAge) << "without an age, years are years";
}

// What the entry rules put in place of a text out of range, named as the
// command line and the window say it.
TEST(PlanDocument, EveryValueTheEntryRulesReplaceIsNamed) {
    struct Case {
        std::size_t field;
        std::string text;
        std::string said;  // empty: taken as it stands
    };
    // With field 4 (draw_percent) as an example, 30 becomes 25 and 0 becomes 1. An empty text is
    // also below the least and is named as "". A value at a bound, such as 25 or 80, gives no
    // message. "abc" gives none here because reading refuses it first.
    const Case cases[] = {
        {4, "30", "p.nestora: draw_percent 30 is above 25; 25 is used."},
        {4, "0", "p.nestora: draw_percent 0 is not above 0; 1 is used."},
        {4, "", "p.nestora: draw_percent \"\" is not above 0; 1 is used."},
        {4, "25", ""},
        {5, "200", "p.nestora: years_to_retirement 200 is above 80; 80 is used."},
        {5, "-5", "p.nestora: years_to_retirement -5 is below 0; 0 is used."},
        {5, "80", ""},
        {2, "100.5", "p.nestora: return_percent 100.5 is above 100; 100 is used."},
        {3, "26", "p.nestora: inflation_percent 26 is above 25; 25 is used."},
        {0, "-1", "p.nestora: current_savings -1 is below 0; 0 is used."},
        {1, "1E300", ""},
        {0, "", ""},
        {0, "abc", ""},  // refused when read, never typed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        PlanDocument document;
        document.fields[c.field] = c.text;
        // One message per replaced value, each naming the file; an empty list means every text is
        // taken as it stands.
        const std::vector<std::string> said = PlanDocumentReplacements(document, "p.nestora");
        if (c.said.empty()) {
            // The streamed first message is built only when the check fails, that is when the list
            // is not empty, so front() is never called on an empty list.
            EXPECT_TRUE(said.empty()) << said.front();
        } else {
            // An ASSERT here ends the whole test at the first wrong count; this also guards
            // said[0].
            ASSERT_EQ(said.size(), 1u);
            EXPECT_EQ(said[0], c.said);
        }
    }
}

TEST(PlanDocument, APlainPlanIsWrittenInItsOrderAndOnlyThePlanIsNeededToReadIt) {
    // The default document, byte for byte: two-space indentation, the sections in this order,
    // version 2 and a newline at the end.
    const std::string expected = R"({
  "format": "nestora-plan",
  "version": 2,
  "plan": {
    "current_savings": "50000",
    "annual_savings": "10000",
    "return_percent": "8.5",
    "inflation_percent": "3.0",
    "draw_percent": "6.0",
    "years_to_retirement": "25"
  },
  "life": {
    "age": null,
    "until_age": null,
    "saving_growth_percent": 0,
    "spend": null,
    "rule": "fixed",
    "incomes": [],
    "one_off_sums": []
  },
  "markets": {
    "kind": "simulated",
    "volatility_percent": 12,
    "horizon": 30,
    "paths": 10000,
    "seed": 20261210,
    "stock_percent": 60
  },
  "solve": {
    "quantity": "draw",
    "success_percent": 90
  }
}
)";
    EXPECT_EQ(PlanDocumentBytes(PlanDocument()), expected);

    // A version 1 document holding only its format, version and plan is read, and the sections it
    // lacks take their defaults.
    const std::string shortest = R"({"format": "nestora-plan", "version": 1, "plan": {
        "current_savings": "50000", "annual_savings": "10000", "return_percent": "8.5",
        "inflation_percent": "3.0", "draw_percent": "6.0", "years_to_retirement": "25"}})";
    const PlanDocumentRead read = PlanDocumentFromBytes(shortest, "short.nestora");
    ASSERT_TRUE(read.document) << read.error;
    // Saving that document writes the default text, version 2 included, so the defaults it was
    // given equal those of PlanDocument().
    EXPECT_EQ(PlanDocumentBytes(*read.document), expected);
}

// The plain plan's text with `from` replaced by `to`.
std::string Damaged(const std::string& from, const std::string& to) {
    // The text of EveryFieldSet is used, so each case edits a document whose every section is
    // present. Only the first occurrence is replaced. A `from` that is not found fails the test
    // but still returns the text unchanged, so the loop goes on with its other cases.
    std::string bytes = PlanDocumentBytes(EveryFieldSet());
    const std::size_t at = bytes.find(from);
    if (at == std::string::npos)
        ADD_FAILURE() << "no " << from;
    else
        bytes.replace(at, from.size(), to);
    return bytes;
}

TEST(PlanDocument, ADamagedDocumentIsRefusedNamingTheLineOrTheKey) {
    struct Case {
        std::string bytes;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"", "p.nestora, line 1: This is not a plan document: illegal value."},
        {"[1, 2]", "p.nestora, line 1: This is not a plan document: it holds no JSON object."},
        {Damaged("\"version\": 2,", "\"version\": 2"),
         "p.nestora, line 4: This is not a plan document: unterminated object."},
        {Damaged("\"horizon\": 35", "\"horizon\": 35,"),
         "p.nestora, line 62: This is not a plan document: unterminated object."},
        {PlanDocumentBytes(EveryFieldSet()).substr(0, 200),
         "p.nestora, line 9: This is not a plan document: unterminated string."},
        {Damaged("nestora-plan", "nestora-settings"),
         "p.nestora: This is not a plan document: its \"format\" is not \"nestora-plan\"."},
        {Damaged("\"version\": 2", "\"version\": \"1\""),
         "p.nestora: \"version\" must be a whole number from 1 to 2147483647."},
        {Damaged("\"version\": 2", "\"version\": 0.5"),
         "p.nestora: \"version\" must be a whole number from 1 to 2147483647."},
        {Damaged("\"plan\"", "\"plans\""), "p.nestora: \"plan\" is missing."},
        {Damaged("\"draw_percent\"", "\"draw\""), "p.nestora: \"plan.draw_percent\" is missing."},
        {Damaged("\"draw_percent\": \"4.5\"", "\"draw_percent\": 4.5"),
         "p.nestora: \"plan.draw_percent\" must be a text of at most 100 characters."},
        {Damaged("\"current_savings\": \"123456.78\"", "\"current_savings\": \"abc\""),
         "p.nestora: \"plan.current_savings\" must be a number as its field takes it, not "
         "\"abc\"."},
        {Damaged("\"years_to_retirement\": \"17\"", "\"years_to_retirement\": \"17.5\""),
         "p.nestora: \"plan.years_to_retirement\" must be a whole number as its field takes "
         "it, not \"17.5\"."},
        {Damaged("\"return_percent\": \"6.25\"", "\"return_percent\": \"1E4933\""),
         "p.nestora: \"plan.return_percent\" must be a number as its field takes it, not "
         "\"1E4933\"."},
        {Damaged("\"age\": 48", "\"age\": 12"),
         "p.nestora: \"life.age\" must be a whole number from 15 to 100."},
        {Damaged("\"age\": 48", "\"age\": 48.5"),
         "p.nestora: \"life.age\" must be a whole number from 15 to 100."},
        {Damaged("\"saving_growth_percent\": 2.5", "\"saving_growth_percent\": 51"),
         "p.nestora: \"life.saving_growth_percent\" must be a number from -20 to 50."},
        {Damaged("\"spend\": 30000.1", "\"spend\": -1"),
         "p.nestora: \"life.spend\" must be a number of 0 or more."},
        {Damaged("\"rule\": \"guardrails\"", "\"rule\": \"Guardrails\""),
         "p.nestora: \"life.rule\" must be \"fixed\", \"percent\", \"guardrails\", "
         "\"guyton-klinger\", \"vpw\", \"vanguard\", \"95-percent\" or \"endowment\"."},
        {Damaged("\"incomes\": [", "\"incomes\": {\"a\": ["),
         "p.nestora, line 72: This is not a plan document: unterminated object."},
        {Damaged("\"amount\": 6000", "\"amount\": \"6000\""),
         "p.nestora: \"life.incomes[1].amount\" must be a number of 0 or more."},
        {Damaged("\"to\": 40", "\"to\": 17"),
         "p.nestora: \"life.incomes[1].to\" must be a whole number from 18 to 1000."},
        {Damaged("\"indexed\": false", "\"indexed\": 0"),
         "p.nestora: \"life.incomes[1].indexed\" must be true or false."},
        {Damaged("\"year\": 30", "\"year\": 1001"),
         "p.nestora: \"life.one_off_sums[1].year\" must be a whole number from 1 to 1000."},
        {Damaged("\"year\": 5", "\"yaer\": 5"),
         "p.nestora: Unknown key \"life.one_off_sums[0].yaer\"."},
        {Damaged("\"one_off_sums\": [", "\"one_off_sums\": 3, \"x\": ["),
         "p.nestora: \"life.one_off_sums\" must be a list."},
        {Damaged("\"kind\": \"history\"", "\"kind\": \"historic\""),
         "p.nestora: \"markets.kind\" must be \"simulated\" or \"history\"."},
        {Damaged("\"volatility_percent\": 12.345", "\"volatility_percent\": 50.5"),
         "p.nestora: \"markets.volatility_percent\" must be a number from 0 to 50 with at most 3 "
         "decimals."},
        {Damaged("\"volatility_percent\": 12.345", "\"volatility_percent\": 12.3456"),
         "p.nestora: \"markets.volatility_percent\" must be a number from 0 to 50 with at most 3 "
         "decimals."},
        {Damaged("\"stock_percent\": 33.3", "\"stock_percent\": 1000"),
         "p.nestora: \"markets.stock_percent\" must be a number from 0 to 100 with at most 3 "
         "decimals."},
        {Damaged("\"paths\": 2500", "\"paths\": 0"),
         "p.nestora: \"markets.paths\" must be a whole number from 1 to 100000."},
        {Damaged("\"seed\": 18446744073709551615", "\"seed\": 18446744073709551616"),
         "p.nestora: \"markets.seed\" must be a whole number from 0 to 18446744073709551615."},
        {Damaged("\"seed\": 18446744073709551615", "\"seed\": 1.5"),
         "p.nestora: \"markets.seed\" must be a whole number from 0 to 18446744073709551615."},
        {Damaged("\"age\": 48,\n    \"until_age\": 95", "\"age\": null,\n    \"until_age\": null"),
         "p.nestora: \"life.incomes[2].from\" is the age \"a67\", which needs \"life.age\"."},
        {Damaged("\"age\": 48", "\"age\": null"),
         "p.nestora: \"life.until_age\" needs \"life.age\"."},
        {Damaged("\"until_age\": 95", "\"until_age\": 111"),
         "p.nestora: \"life.until_age\" must be a whole number from 16 to 110."},
        {Damaged("\"until_age\": 95", "\"until_age\": 48"),
         "p.nestora: \"life\": plan until age must lie between 49 and 110."},
        {Damaged("\"from\": \"a67\"", "\"from\": \"67\""),
         "p.nestora: \"life.incomes[2].from\" must be a year from 1 to 1000 or an age as a text "
         "(\"a67\"), not \"67\"."},
        {Damaged("\"to\": \"a85\"", "\"to\": \"a60\""),
         "p.nestora: \"life.incomes[2].to\" is the age \"a60\", which must lie from a67 to a1048 "
         "with \"life.age\" 48."},
        {Damaged("\"year\": \"a70\"", "\"year\": \"a48\""),
         "p.nestora: \"life.one_off_sums[2].year\" is the age \"a48\", which must lie from a49 "
         "to a1048 with \"life.age\" 48."},
        {Damaged("\"success_percent\": 95", "\"success_percent\": 100"),
         "p.nestora: \"solve.success_percent\" must be a whole number from 50 to 99."},
        {Damaged("\"quantity\": \"retire\"", "\"quantity\": \"age\""),
         "p.nestora: \"solve.quantity\" must be \"draw\", \"spend\", \"retire\" or \"saving\"."},
        {Damaged("\"solve\"", "\"solved\""), "p.nestora: Unknown key \"solved\"."},
        // A key given twice: which value was meant is not guessed.
        {Damaged("\"current_savings\": \"123456.78\"",
                 "\"current_savings\": \"1\", \"current_savings\": \"123456.78\""),
         "p.nestora, line 5: \"plan.current_savings\" is given more than once."},
        {Damaged("\"amount\": 6000", "\"amount\": 6000, \"amount\": 7000"),
         "p.nestora, line 31: \"life.incomes[1].amount\" is given more than once."},
        {Damaged("\"version\": 2,", "\"version\": 2, \"version\": 2,"),
         "p.nestora, line 3: \"version\" is given more than once."},
        {Damaged("\"markets\": {", "\"markets\": ["),
         "p.nestora, line 60: This is not a plan document: missing value separator."},
    };
    for (const Case& c : cases) {
        // Each case is read on its own and must be refused with exactly this message.
        const PlanDocumentRead read = PlanDocumentFromBytes(c.bytes, "p.nestora");
        EXPECT_FALSE(read.document) << c.error;
        EXPECT_EQ(read.error, c.error);
    }
}

// A text its field would take as typed is taken: an empty one (which the
// field reads as 0) and one out of range (which the field puts in range).
TEST(PlanDocument, TextsTheFieldsTakeAreTakenAsTheyStand) {
    for (const auto& [from, to] : std::vector<std::pair<std::string, std::string>>{
             {"\"current_savings\": \"123456.78\"", "\"current_savings\": \"\""},
             {"\"draw_percent\": \"4.5\"", "\"draw_percent\": \"-3\""},
             {"\"years_to_retirement\": \"17\"", "\"years_to_retirement\": \"900\""}}) {
        // Each change is made alone on the full document, and only the read is checked. The -3 and
        // 900 lie outside their fields' ranges but are still valid texts.
        const PlanDocumentRead read = PlanDocumentFromBytes(Damaged(from, to), "p.nestora");
        EXPECT_TRUE(read.document) << read.error;
    }
}

// A plan holds at most MaxIncomes incomes and MaxOneOffs one-off sums; a
// document with more is refused with the count.
TEST(PlanDocument, MoreIncomesOrSumsThanAPlanHoldsAreRefusedWithTheCount) {
    PlanDocument full = EveryFieldSet();
    // A plan filled to exactly the limits must be read; resize fills the new entries with default
    // incomes and sums, which must therefore be valid.
    full.life.incomes.resize(MaxIncomes);
    full.life.oneOffs.resize(MaxOneOffs);
    EXPECT_TRUE(PlanDocumentFromBytes(PlanDocumentBytes(full), "p.nestora").document);
    PlanDocument incomes = full;
    // Far past the limit, the message gives the count that was found, 40000, beside the limit of
    // 100.
    incomes.life.incomes.resize(40000);
    EXPECT_EQ(PlanDocumentFromBytes(PlanDocumentBytes(incomes), "p.nestora").error,
              "p.nestora: \"life\": a plan holds at most 100 other incomes, not 40000.");
    PlanDocument sums = full;
    // One past the limit is already refused.
    sums.life.oneOffs.resize(MaxOneOffs + 1);
    EXPECT_EQ(PlanDocumentFromBytes(PlanDocumentBytes(sums), "p.nestora").error,
              "p.nestora: \"life\": a plan holds at most 100 one-off sums, not 101.");
}

// Version 1 wrote a fixed income as its worth in today's money in its first
// year; read, it is the sum in money of every year that it meant then.
TEST(PlanDocument, AVersionOneFixedIncomeKeepsTheSumItMeant) {
    // One fixed income of 6000 from year 20 and one indexed income of 14000 from year 22, shared
    // by every case.
    const auto life = R"(, "life": {"incomes": [
        {"amount": 6000, "from": 20, "indexed": false},
        {"amount": 14000, "from": 22, "indexed": true}]}})";
    // Builds the start of a document of the given version and inflation text, to which the incomes
    // are added.
    const auto plan = [](const std::string& version, const std::string& inflation) {
        return R"({"format": "nestora-plan", "version": )" + version +
               R"(, "plan": {"current_savings": "50000", "annual_savings": "10000",
                   "return_percent": "8.5", "inflation_percent": ")" +
               inflation + R"(", "draw_percent": "6.0", "years_to_retirement": "25"})";
    };
    struct Case {
        const char* name;
        std::string bytes;
        Extended fixedAmount;
    };
    // With version 1 and 3 % inflation, the fixed income becomes 6000 × 1.03^20, about 10836.67.
    // With no inflation it stays 6000, and version 2 reads it as written. The indexed income is
    // never changed.
    const Case cases[] = {
        {"VersionOne", plan("1", "3.0") + life,
         fp::mul(Extended(6000), PowerOf(fp::add(1, fp::div(Extended(3), 100)), 20))},
        {"VersionOneWithoutInflation", plan("1", "0") + life, Extended(6000)},
        {"VersionTwo", plan("2", "3.0") + life, Extended(6000)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PlanDocumentRead read = PlanDocumentFromBytes(c.bytes, "p.nestora");
        ASSERT_TRUE(read.document) << read.error;
        ASSERT_EQ(read.document->life.incomes.size(), 2u);
        EXPECT_EQ(read.document->life.incomes[0].amountToday, c.fixedAmount);
        // Only a fixed income is converted: the indexed one keeps 14000 in every case.
        EXPECT_EQ(read.document->life.incomes[1].amountToday, Extended(14000));
        // Saved again, it is a document of this version holding that sum.
        const std::string saved = PlanDocumentBytes(*read.document);
        // The saved document is version 2, so reading it again must not raise the amount a second
        // time; the check below would catch a second rise.
        EXPECT_NE(saved.find("\"version\": 2,"), std::string::npos);
        const PlanDocumentRead again = PlanDocumentFromBytes(saved, "p.nestora");
        ASSERT_TRUE(again.document) << again.error;
        // Written with the 15 digits every sum is written with.
        EXPECT_NEAR(fp::toDouble(again.document->life.incomes[0].amountToday),
                    fp::toDouble(c.fixedAmount), 1e-6);
    }
}

TEST(PlanDocument, ANewerVersionIsRefusedSayingSoWhateverItHolds) {
    // Version 3 is refused before anything else is checked: the unknown "goals" and the "plan"
    // that is a number would otherwise give other messages.
    const std::string newer = R"({"format": "nestora-plan", "version": 3, "goals": [], "plan": 7})";
    const PlanDocumentRead read = PlanDocumentFromBytes(newer, "/home/me/next.nestora");
    EXPECT_FALSE(read.document);
    // The message names the path as it was given and the one version this code reads.
    EXPECT_EQ(read.error,
              "/home/me/next.nestora: The plan document has version 3, from a newer Nestora; "
              "this one reads version 2.");
}

TEST(PlanDocument, AFileThatCannotBeReadOrWrittenIsNamedWithTheReason) {
    ScratchFolder folder;
    const std::string missing = folder.file("none.nestora");
    // The path is named as it was given, and the reason for the failure follows it.
    EXPECT_EQ(ReadPlanDocument(missing).error,
              missing + ": The plan document could not be read: File not found.");

    const std::string nowhere = folder.file("no-folder/plan.nestora");
    // A folder that does not exist makes the write fail with a nonzero code.
    // PlanDocumentWriteError turns the path and that code into the message.
    const std::int32_t code = WritePlanDocument(PlanDocument(), nowhere);
    EXPECT_NE(code, 0);
    EXPECT_EQ(PlanDocumentWriteError(nowhere, code),
              "Cannot save " + nowhere + ": the folder does not exist (Invalid filename).");
}

}  // namespace
}  // namespace nestora::testing
