// SPDX-License-Identifier: MIT
// What a refused number says, over every numeric option of the table and
// every text of a plan document's "plan": what was given, and how to write
// the number that was meant.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "command/command.h"
#include "command/option_table.h"
#include "document/plan_document.h"
#include "document/plan_keys.h"
#include "number/number_advice.h"

namespace nestora::testing {
namespace {

TEST(NumberAdvice, SaysHowToWriteTheNumberThatWasMeant) {
    struct Row {
        const char* text;
        bool whole;
        const char* advice;
    };
    const Row rows[] = {
        {"30,000", false, "write 30000, without separators"},
        {"1,000,000.50", false, "write 1000000.50, without separators"},
        {"1 000", false, "write 1000, without separators"},
        {"1'000", true, "write 1000, without separators"},
        {"4%", false, "write 4, without %"},
        {" 4.5 % ", false, "write 4.5, without %"},
        {"$1,200.5", false, "write 1200.5, without separators or a currency sign"},
        {"30,000%", false, "write 30000, without separators or %"},
        {"\xE2\x82\xAC"
         "500",
         false, "write 500, without a currency sign"},
        {"1,5", false, "write 1.5, with a point as the decimal symbol"},
        {"1,5", true, ""},   // no whole number was meant
        {"4.5%", true, ""},  // nor here
        {"12", false, ""},   // a number already: out of range, not misspelt
        {"abc", false, ""},
        {"1e", false, ""},
        {"1,00", false, "write 1.00, with a point as the decimal symbol"},
        {"30,00,000", false, ""},  // groups of three or nothing
        {"", false, ""},
    };
    for (const Row& row : rows)
        EXPECT_EQ(NumberAdvice(row.text, row.whole), row.advice) << row.text;
}

// The arguments that make a command an option belongs with.
std::vector<std::string> CommandFor(Place place) {
    switch (place) {
        case Place::HistoryMarkets:
            return {"--history-starts"};
        case Place::Solving:
            return {"--solve", "draw"};
        default:
            return {"--schedule"};
    }
}

bool TakesANumber(ValueKind kind) {
    return kind == ValueKind::Whole || kind == ValueKind::Seed || kind == ValueKind::Percent ||
           kind == ValueKind::Sum;
}

// One table of misspelt numbers over every option that takes a number and
// every text of "plan": each refusal names the option or key and what was
// given, and ends with how to write it.
TEST(Messages, EveryNumberOfTheCommandLineAndOfADocumentSaysHowToWriteIt) {
    struct Row {
        std::string given;
        bool forWhole;  // also said for a whole number
        std::string advice;
    };
    const Row rows[] = {
        {"30,000", true, "write 30000, without separators"},
        {"4%", true, "write 4, without %"},
        // Not "$50", which the years' field reads as hexadecimal 50.
        {"\xE2\x82\xAC"
         "50",
         true, "write 50, without a currency sign"},
        {"2,5", false, "write 2.5, with a point as the decimal symbol"},
    };
    int options = 0;
    for (const OptionRow& option : OptionTable()) {
        if (!TakesANumber(option.kind)) continue;
        ++options;
        const bool whole = option.kind == ValueKind::Whole || option.kind == ValueKind::Seed;
        for (const Row& row : rows) {
            std::vector<std::string> arguments = CommandFor(option.place);
            arguments.push_back(OptionName(option.option));
            arguments.push_back(row.given);
            SCOPED_TRACE(arguments.back() + " for " + OptionName(option.option));
            const ParsedCommand parsed = ParseCommand(arguments, "nestora");
            ASSERT_FALSE(parsed.command);
            const std::string& said = parsed.usageError;
            EXPECT_TRUE(said.starts_with(OptionName(option.option) + " takes ")) << said;
            if (whole && !row.forWhole)
                EXPECT_EQ(said, OptionRefusal(option.option));
            else
                EXPECT_TRUE(said.ends_with(", not '" + row.given + "': " + row.advice + "."))
                    << said;
        }
    }
    EXPECT_EQ(options, 13) << "the options that take a number";

    for (std::size_t k = 0; k < plan_keys::Fields.size(); ++k) {
        const std::string key = std::string("\"plan.") + plan_keys::Fields[k] + "\"";
        const bool whole = k == 5;  // years_to_retirement
        for (const Row& row : rows) {
            SCOPED_TRACE(key + " " + row.given);
            PlanDocument document;
            document.fields[k] = row.given;
            const PlanDocumentRead read =
                PlanDocumentFromBytes(PlanDocumentBytes(document), "p.nestora");
            ASSERT_FALSE(read.document);
            EXPECT_TRUE(read.error.starts_with("p.nestora: " + key + " must be ")) << read.error;
            const std::string given = ", not \"" + row.given + "\"";
            if (whole && !row.forWhole)
                EXPECT_TRUE(read.error.ends_with(given + ".")) << read.error;
            else
                EXPECT_TRUE(read.error.ends_with(given + ": " + row.advice + ".")) << read.error;
        }
    }
}

TEST(Messages, TheMessagesOfTheIssueReadWhole) {
    struct Case {
        std::vector<std::string> arguments;
        std::string error;
    };
    const Case cases[] = {
        {{"--schedule", "--spend", "30,000"},
         "--spend takes a sum of 0 or more, not '30,000': write 30000, without separators."},
        {{"--schedule", "--volatility", "4%"},
         "--volatility takes a percent from 0 to 50, not '4%': write 4, without %."},
        {{"--schedule", "--volatility", "51"}, "--volatility takes a percent from 0 to 50."},
        {{"--schedule", "--seed", "1,000"},
         "--seed takes a whole number from 0 to 18446744073709551615, not '1,000': write 1000, "
         "without separators."},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseCommand(c.arguments, "nestora").usageError, c.error);
}

}  // namespace
}  // namespace nestora::testing
