// SPDX-License-Identifier: MIT
// The numbers in option values: what each reader takes, and that a number
// past its type is refused rather than cut to the largest it holds.
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "command/value_text.h"
#include "number/text_to_real.h"

namespace nestora::testing {
namespace {

// WholeText reads a signed 64-bit number. A sign and blanks around the number are allowed, and
// leading zeros are read away. A decimal point, an exponent, a hexadecimal prefix, a blank inside,
// a doubled sign and digits outside ASCII are refused. One past the largest value gives no value
// at all rather than the largest.
TEST(ValueText, WholeNumbers) {
    const std::vector<std::pair<std::string, std::optional<std::int64_t>>> cases = {
        {"35", 35},
        {" 35\t", 35},
        {"+35", 35},
        {"-35", -35},
        {"007", 7},
        {"", {}},
        {" ", {}},
        {"35.0", {}},
        {"1e3", {}},
        {"0x23", {}},
        {"3 5", {}},
        {"- 5", {}},
        {"+-5", {}},
        {"٣٥", {}},
        {"9223372036854775807", std::numeric_limits<std::int64_t>::max()},
        {"-9223372036854775808", std::numeric_limits<std::int64_t>::min()},
        {"9223372036854775808", {}},
    };
    for (const auto& [text, value] : cases) EXPECT_EQ(WholeText(text), value) << "'" << text << "'";
}

// SeedText takes no sign but plus: even "-0", whose value would be zero, is refused, and one past
// the largest unsigned 64-bit value gives nothing.
TEST(ValueText, Seeds) {
    const std::vector<std::pair<std::string, std::optional<std::uint64_t>>> cases = {
        {"0", 0},
        {" +20261210 ", 20261210},
        {"18446744073709551615", std::numeric_limits<std::uint64_t>::max()},
        {"18446744073709551616", {}},
        {"99999999999999999999999", {}},
        {"-1", {}},
        {"-0", {}},
        {"1.5", {}},
    };
    for (const auto& [text, value] : cases) EXPECT_EQ(SeedText(text), value) << "'" << text << "'";
}

// DecimalText refuses what would overflow to infinity (1e400) or underflow to zero (1e-400), and
// also refuses inf, nan, a comma as the decimal symbol, a percent sign and a second point.
TEST(ValueText, DecimalNumbers) {
    const std::vector<std::pair<std::string, std::optional<double>>> cases = {
        {"12.5", 12.5}, {" 12.5 ", 12.5}, {"+5", 5},   {"-5", -5},  {"1e1", 10},   {"1E-1", 0.1},
        {".5", 0.5},    {"5.", 5},        {"007", 7},  {"1,5", {}}, {"5%", {}},    {"", {}},
        {".", {}},      {"-", {}},        {"1e", {}},  {"0x5", {}}, {"1e400", {}}, {"1e-400", {}},
        {"1.5.2", {}},  {"inf", {}},      {"nan", {}}, {"e5", {}},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(DecimalText(text), value) << "'" << text << "'";
}

TEST(ValueText, SumsWithinWhatTheModelHolds) {
    struct Case {
        std::string text;
        std::optional<Extended> value;
        bool tooLarge;
    };
    // Sums are bounded by what a double holds: 1.8e308 would fit an Extended yet is refused as too
    // large, while a text that is not a number is refused with the flag left false.
    const std::vector<Case> cases = {
        {"12000", Extended(12000), false},
        {" -2500.50 ", Extended(-2500.5L), false},
        {"1.5E4", Extended(15000), false},
        // The largest double's text, which rounds to it.
        {"1.7976931348623157e308", TextToReal("1.7976931348623157e308").value, false},
        {"12x", {}, false},
        {"", {}, false},
        {"1.8e308", {}, true},
        {"-1e4000", {}, true},
        {"1E4933", {}, true},  // past the extended range too
        {"1E6000", {}, true},
    };
    for (const Case& c : cases) {
        // The flag starts opposite to the expected value, so the check proves that SumText writes
        // it on every call, not only when it refuses.
        bool tooLarge = !c.tooLarge;
        EXPECT_EQ(SumText(c.text, &tooLarge), c.value) << "'" << c.text << "'";
        EXPECT_EQ(tooLarge, c.tooLarge) << "'" << c.text << "'";
    }
}

}  // namespace
}  // namespace nestora::testing
