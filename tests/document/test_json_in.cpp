// SPDX-License-Identifier: MIT
// The JSON reader: the fault and the byte where reading stopped for damaged
// texts (a plan document's message names that byte's line), and the values
// of those it reads, numbers and escapes among them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "document/json_in.h"

namespace nestora::testing {
namespace {

TEST(JsonIn, ADamagedTextNamesItsFaultAndWhereReadingStopped) {
    struct Case {
        std::string text;
        std::string error;
        std::size_t offset;
    };
    const std::vector<Case> cases = {
        {"", "illegal value", 0},
        {"\n\n  x", "illegal value", 5},
        {"{\"a\": 1 \"b\": 2}", "unterminated object", 9},  // a missing comma
        {"{\"a\": 1,}", "object is missing after a comma", 9},
        {"{\"a\" 1}", "missing name separator", 6},
        {"{\"a\":", "unterminated object", 5},
        {"[1 2]", "missing value separator", 4},
        {"[1,", "unterminated array", 3},
        {"[1,]", "object is missing after a comma", 4},
        {"{\"a\": \"x", "unterminated string", 9},  // one past the end
        {"{\"a\": \"x\\", "unterminated string", 9},
        {"{\"a\": \"\\u12g4\"}", "invalid escape sequence", 11},
        {"{\"a\": \"\xc3\"}", "invalid UTF8 string", 7},
        {"{\"a\": \"\xed\xa0\x80\"}", "invalid UTF8 string", 7},  // a surrogate
        {"{\"a\": nul}", "illegal value", 7},                     // too short to be null
        {"{\"a\": nult}", "illegal value", 10},
        {"{\"a\": tru}", "illegal value", 7},
        {"{\"a\": 1e}", "illegal number", 8},
        {"{\"a\": 1e400}", "illegal number", 11},
        {"{\"a\": 1e-400}", "illegal number", 12},
        {"[1", "invalid termination by number", 2},
        {"{} x", "garbage at the end of the document", 3},
        {std::string(1025, '[') + std::string(1025, ']'), "too deeply nested document", 1025},
    };
    for (const Case& c : cases) {
        const JsonRead read = ReadJson(c.text);
        EXPECT_FALSE(read.value) << c.text;
        EXPECT_EQ(read.error, c.error) << c.text;
        EXPECT_EQ(read.offset, c.offset) << c.text;
    }
}

TEST(JsonIn, ReadsValuesAsTheyWereWritten) {
    const JsonRead read = ReadJson(
        "\xef\xbb\xbf{\"n\": [1., .5, -0, 2e-320, 9007199254740993, 1E2],"
        " \"t\": \"\\u00e9\\ud83d\\ude00\\ud83d\\a\\/\", \"b\": true, \"z\": null,"
        " \"k\": 1, \"k\": 2, \"e\": {}}");
    ASSERT_TRUE(read.value) << read.error;
    const JsonValue& root = *read.value;
    // Sorted by key, a key given twice keeping its last value.
    std::vector<std::string> keys;
    for (const JsonValue::Member& m : root.members()) keys.push_back(m.first);
    EXPECT_EQ(keys, (std::vector<std::string>{"b", "e", "k", "n", "t", "z"}));
    EXPECT_EQ(root.member("k").toNumber(), 2);
    const std::vector<double> numbers = {1, 0.5, 0, 2e-320, 9007199254740992.0, 100};
    ASSERT_EQ(root.member("n").items().size(), numbers.size());
    for (std::size_t k = 0; k < numbers.size(); ++k)
        EXPECT_EQ(root.member("n").items()[k].toNumber(), numbers[k]) << k;
    EXPECT_FALSE(std::signbit(root.member("n").items()[2].toNumber()));  // -0 reads as 0
    // A lone surrogate becomes "?"; an unknown escape is its letter.
    EXPECT_EQ(root.member("t").toText(), "\xc3\xa9\xf0\x9f\x98\x80?a/");
    EXPECT_EQ(root.member("t").textLength(), 6u);  // in UTF-16 code units
    EXPECT_TRUE(root.member("b").toBool());
    EXPECT_TRUE(root.member("z").isNull());
    EXPECT_TRUE(root.member("e").isObject());
    EXPECT_TRUE(root.member("none").isUndefined());
}

// The tree keeps a repeated key's last value; beside it the reader names the
// first key given again in the text's order, however deep, with where it was
// given again, so that a plan document can be refused naming it.
TEST(JsonIn, TheFirstKeyGivenTwiceIsNamedByItsPath) {
    struct Case {
        std::string text;
        std::string key;
        std::size_t offset;
    };
    const std::vector<Case> cases = {
        {R"({"a": 1, "b": 2})", "", 0},
        {R"({"a": 1, "a": 2})", "a", 9},
        {R"({"p": {"x": 1, "y": 2, "x": 3}})", "p.x", 23},
        {R"({"l": [{"k": 1}, {"k": 1, "k": 2}]})", "l[1].k", 26},
        // The earlier repeat is named though its object ends later.
        {R"({"b": 1, "b": 2, "o": {"c": 1, "c": 2}})", "b", 9},
        {R"({"o": {"c": 1, "c": 2}, "b": 1, "b": 2})", "o.c", 15},
        {R"([{"z": 1}, {"z": [{"q": 0, "q": 0}]}])", "[1].z[0].q", 27},
    };
    for (const Case& c : cases) {
        const JsonRead read = ReadJson(c.text);
        ASSERT_TRUE(read.value) << c.text;
        EXPECT_EQ(read.repeatedKey, c.key) << c.text;
        if (!c.key.empty()) {
            EXPECT_EQ(read.repeatedOffset, c.offset) << c.text;
        }
    }
}

}  // namespace
}  // namespace nestora::testing
