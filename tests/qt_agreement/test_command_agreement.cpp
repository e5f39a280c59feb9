// SPDX-License-Identifier: MIT
// The command line was read with QCommandLineParser and QString's number
// conversions before it had a reader of its own: random argument lists
// read both ways give the same error or the same options and files; random
// help texts fold into the same lines; random texts give the same numbers.
#include <gtest/gtest.h>

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QString>
#include <QStringList>
#include <random>
#include <string>
#include <vector>

#include "command/given_arguments.h"
#include "command/help_text.h"
#include "command/option_table.h"
#include "command/value_text.h"

namespace nestora::testing {
namespace {

// Converts UTF-8 bytes with their explicit length, so a string_view need not end in a null and
// every byte is kept, empty strings included.
QString Q(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

// What the reading before gave: the error, or each option's values (a flag
// given shows as one empty value) and the files.
struct Reading {
    // Empty when the arguments were accepted.
    std::string error;
    // Each set option with its values in the order given; a flag has one empty value. Order
    // matters to ==: help, help-all and version come first, then table order.
    std::vector<std::pair<Option, std::vector<std::string>>> options;
    std::vector<std::string> files;
    // Defaulted ==: error, options and files must all match, in order.
    bool operator==(const Reading&) const = default;
};

// Builds a parser with the help and version options plus one option per table row that is not
// Place::Anywhere; a row with an empty value name becomes a flag.
Reading ReadWithQt(const std::vector<std::string>& arguments) {
    QCommandLineParser parser;
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    std::vector<std::pair<Option, QCommandLineOption>> options;
    for (const OptionRow& row : OptionTable()) {
        if (row.place == Place::Anywhere) continue;  // the parser's own
        options.emplace_back(row.option,
                             QCommandLineOption(Q(row.name), Q(OptionHelp(row)), Q(row.valueName)));
        parser.addOption(options.back().second);
    }
    // The first entry stands for the program and is not read as an argument.
    QStringList list{"nestora"};
    for (const std::string& a : arguments) list << Q(a);
    Reading reading;
    // Single-dash words other than -h, -? and -v were refused first.
    for (qsizetype k = 1; k < list.size(); ++k) {
        const QString& a = list[k];
        // After "--" every word is a file.
        if (a == "--") break;
        if (a.startsWith("--")) {
            // A long option that takes a value, written without '=', swallows the next word, so
            // that word is skipped rather than judged as an option.
            for (const auto& [option, o] : options)
                if (!a.contains('=') && o.names().contains(a.mid(2)) && !o.valueName().isEmpty())
                    ++k;
        } else if (a.startsWith('-') && a.size() > 1 && a != "-h" && a != "-?" && a != "-v") {
            // Any other word of more than one character that starts with a dash is refused with
            // this text before parsing; a lone "-" is a file.
            reading.error = "Unknown option '" + a.toStdString() + "'.";
            return reading;
        }
    }
    // Unknown options are reported in the pre-scan's wording, with the dashes put back; any other
    // parse error keeps the parser's own text.
    if (!parser.parse(list)) {
        const QStringList unknown = parser.unknownOptionNames();
        reading.error = !unknown.isEmpty()
                            ? "Unknown option '--" + unknown.front().toStdString() + "'."
                            : parser.errorText().toStdString();
        return reading;
    }
    // A set flag is stored as one empty value, the same shape ReadOurs gives.
    const auto flag = [&](Option option, bool set) {
        if (set) reading.options.push_back({option, {""}});
    };
    flag(Option::Help, parser.isSet(help));
    // Queried by name, since no option object is kept for it.
    flag(Option::HelpAll, parser.isSet("help-all"));
    flag(Option::Version, parser.isSet(version));
    // Table options follow in table order; a flag given several times still shows one empty value,
    // while a value option lists every value given.
    for (const auto& [option, o] : options) {
        if (!parser.isSet(o)) continue;
        std::vector<std::string> values;
        for (const QString& v : parser.values(o)) values.push_back(v.toStdString());
        reading.options.push_back(
            {option, o.valueName().isEmpty() ? std::vector<std::string>{""} : values});
    }
    for (const QString& file : parser.positionalArguments())
        reading.files.push_back(file.toStdString());
    return reading;
}

Reading ReadOurs(const std::vector<std::string>& arguments) {
    const ArgumentsRead read = ReadArguments(arguments);
    Reading reading;
    // No given set means the arguments were refused; only the error is compared then.
    if (!read.given) {
        reading.error = read.error;
        return reading;
    }
    // Same order as ReadWithQt: help, help-all, version, then the table.
    for (const Option option : {Option::Help, Option::HelpAll, Option::Version})
        if (read.given->has(option)) reading.options.push_back({option, {""}});
    for (const OptionRow& row : OptionTable()) {
        // Place::Anywhere rows are skipped here as in ReadWithQt, so only the table's own options
        // follow.
        if (row.place == Place::Anywhere || !read.given->has(row.option)) continue;
        reading.options.push_back({row.option, row.valueName.empty()
                                                   ? std::vector<std::string>{""}
                                                   : read.given->all(row.option)});
    }
    reading.files = read.given->files();
    return reading;
}

TEST(CommandAgreement, ArgumentListsReadAlike) {
    // Valid options, values, near-misses, unknown and malformed options, files, "--", "-" and an
    // empty word, drawn at random so options meet values they do not expect.
    const std::vector<std::string> words = {
        "--schedule", "--solve",     "draw",      "--history-starts",
        "--horizon",  "--horizon=5", "35",        "--seed",
        "--paths=",   "--history",   "--help",    "--help-all",
        "-h",         "-v",          "-?",        "--h",
        "--v",        "--version",   "--",        "-",
        "plan.fig",   "--bogus",     "--bogus=1", "--schedule=1",
        "--=",        "---x",        "-x",        "-schedule",
        "--lump",     "1,2",         "--plan",    "p.nestora",
        "--income=3", "--age",       "",          "a=b"};
    // A fresh seed each run, shown in the trace so a failing list can be drawn again.
    const std::uint64_t seed = std::random_device{}();
    std::mt19937_64 random(seed);
    SCOPED_TRACE("seed " + std::to_string(seed));
    // Stops at the first failure so one disagreement is not reported thousands of times.
    for (int k = 0; k < 20000 && !HasFailure(); ++k) {
        // 0 to 5 words per list.
        std::vector<std::string> arguments(random() % 6);
        for (std::string& a : arguments) a = words[random() % words.size()];
        const Reading qt = ReadWithQt(arguments);
        const Reading ours = ReadOurs(arguments);
        std::string shown;
        for (const std::string& a : arguments) shown += " '" + a + "'";
        // The error is compared on its own first so a mismatch shows both texts.
        EXPECT_EQ(ours.error, qt.error) << shown;
        EXPECT_TRUE(ours == qt) << shown;
    }
}

TEST(CommandAgreement, HelpFoldsAlike) {
    // The whole help, as the parser wrote it for the table's options.
    QCommandLineParser parser;
    // Built with the same description, options and FILE argument as the program's help, so the two
    // texts must match byte for byte.
    parser.setApplicationDescription(
        "Nestora checks whether your long-term savings will carry you through retirement.\n"
        "Started without options it opens its window.");
    parser.addHelpOption();
    parser.addVersionOption();
    for (const OptionRow& row : OptionTable())
        if (row.place != Place::Anywhere)
            parser.addOption(QCommandLineOption(Q(row.name), Q(OptionHelp(row)), Q(row.valueName)));
    parser.addPositionalArgument("FILE", Q("The settings file for " + CommandList() + "."),
                                 "[FILE]");
    EXPECT_EQ(HelpText("<executable_name>"), parser.helpText().toStdString());

    // Random texts in columns of random widths: long words, line ends, runs of spaces.
    const std::vector<std::string> words = {"a",
                                            "of",
                                            "the",
                                            "markets",
                                            "--history-starts",
                                            "(start_year,full_years,end_balance_today)",
                                            " ",
                                            "\n",
                                            "x",
                                            std::string(70, 'w'),
                                            "1"};
    const std::uint64_t seed = std::random_device{}();
    std::mt19937_64 random(seed);
    SCOPED_TRACE("seed " + std::to_string(seed));
    for (int k = 0; k < 3000 && !HasFailure(); ++k) {
        std::string text;
        const std::size_t count = 1 + random() % 40;
        for (std::size_t n = 0; n < count; ++n)
            text += words[random() % words.size()] + (random() % 3 ? " " : "");
        // A long name (one letter would make a short option).
        const std::string name = "--" + std::string(2 + random() % 47, 'n');
        // The parser folds the text under a single option; HelpEntry must give the same lines for
        // the same name and column width.
        QCommandLineParser one;
        one.addOption(QCommandLineOption(Q(name.substr(2)), Q(text)));
        const std::string qt = one.helpText().toStdString();
        // Only the lines after the 9-character "Options:" heading and its line end are the entry.
        const std::string lines = qt.substr(qt.find("Options:\n") + 9);
        // The column is the name's length plus one, at most 50: "--nn" gives 5, a 50-character
        // name gives 50.
        EXPECT_EQ(HelpEntry(name, std::min<std::size_t>(50, name.size() + 1), text), lines)
            << ::testing::PrintToString(text);
    }
}

TEST(CommandAgreement, NumbersReadAlike) {
    // Digits, signs, points, exponents, a bad letter, a comma and blanks, in strings of 0 to 7
    // characters.
    const std::string alphabet = "0123456789 +-.eEx,\t";
    const std::uint64_t seed = std::random_device{}();
    std::mt19937_64 random(seed);
    SCOPED_TRACE("seed " + std::to_string(seed));
    // Cases the random strings rarely reach: the 64-bit limits and one past them, signed zeros,
    // out-of-range exponents, a denormal, inf and nan, bare points and exponents, hex and
    // surrounding blanks.
    std::vector<std::string> texts = {"18446744073709551615",
                                      "18446744073709551616",
                                      "-0",
                                      "+0",
                                      "9223372036854775808",
                                      "-9223372036854775808",
                                      "1e400",
                                      "1e-400",
                                      "2e-320",
                                      "inf",
                                      "nan",
                                      "-inf",
                                      "1.",
                                      ".5",
                                      "-.5",
                                      ".",
                                      "1e",
                                      "0x10",
                                      " 5 ",
                                      "5\n"};
    for (int k = 0; k < 50000; ++k) {
        std::string text;
        const std::size_t length = random() % 8;
        for (std::size_t n = 0; n < length; ++n) text += alphabet[random() % alphabet.size()];
        texts.push_back(text);
    }
    for (const std::string& text : texts) {
        if (HasFailure()) break;
        const QString q = Q(text);
        bool ok = false;
        // Whole numbers must agree with toLongLong: the same value, or both refuse.
        const qlonglong whole = q.toLongLong(&ok);
        EXPECT_EQ(WholeText(text), ok ? std::optional<std::int64_t>(whole) : std::nullopt)
            << "'" << text << "'";
        // Seeds must agree with toULongLong in the same way.
        const qulonglong seedValue = q.toULongLong(&ok);
        EXPECT_EQ(SeedText(text), ok ? std::optional<std::uint64_t>(seedValue) : std::nullopt)
            << "'" << text << "'";
        // A decimal either reader refuses is refused by a range as well:
        // only the finite numbers each takes must agree.
        const double decimal = q.toDouble(&ok);
        const std::optional<double> ours = DecimalText(text);
        const bool qtTakes = ok && std::isfinite(decimal);
        EXPECT_EQ(ours.has_value(), qtTakes) << "'" << text << "'";
        if (ours && qtTakes) {
            // Where both take it the values must be equal; == also counts negative and positive
            // zero as equal.
            EXPECT_EQ(*ours, decimal) << "'" << text << "'";
        }
    }
}

}  // namespace
}  // namespace nestora::testing
