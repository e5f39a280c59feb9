// SPDX-License-Identifier: MIT
// The command line run as each program runs it: what goes to each stream
// and the exit status, for a usage error, a write that fails, and the
// tables of a settings file and of a plan document.
#include <gtest/gtest.h>

#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "command/command_line.h"
#include "document/plan_document.h"
#include "support/first_run.h"
#include "support/scratch_folder.h"

namespace nestora::testing {
namespace {

struct Answer {
    int status;
    std::string out;
    std::string err;
};

Answer RunOn(const std::vector<std::string>& arguments, const std::string& ownSettings) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = RunCommandLine(arguments, "nestora", ownSettings, out, err);
    return {status, out.str(), err.str()};
}

TEST(CommandLine, AUsageErrorSaysWhatAndWhereToLook) {
    const Answer run = RunOn({"--schedule", "--lump", "1e4000,5"}, "none.fig");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "nestora: --lump: '1e4000' is too large a sum.\nTry 'nestora --help'.\n");
}

// A stream whose every write fails, as a full disk's does.
class FailingBuffer : public std::streambuf {
  protected:
    int_type overflow(int_type) override { return traits_type::eof(); }
    std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

TEST(CommandLine, AWriteThatFailsIsAFailure) {
    ScratchFolder folder;
    const std::string settings = folder.write("nestora.fig", DefaultSettingsFile);
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--help"}, {"--version"}, {"--schedule"}}) {
        FailingBuffer failing;
        std::ostream out(&failing);
        std::ostringstream err;
        EXPECT_EQ(RunCommandLine(arguments, "nestora", settings, out, err), 1);
        EXPECT_TRUE(err.str().starts_with("nestora: standard output: The ")) << err.str();
        EXPECT_NE(err.str().find(" could not be written"), std::string::npos) << err.str();
    }
}

TEST(CommandLine, APlanDocumentGivesTheTableOfItsPlan) {
    ScratchFolder folder;
    const std::string settings = folder.write("nestora.fig", DefaultSettingsFile);
    PlanDocument document;  // the settings file's plan, with a life around it
    document.fields = DefaultEntryTexts;
    document.life.ageNow = 45;
    document.life.oneOffs = {{Extended(-20000), 5}};
    const std::string path = folder.file("plan.nestora");
    ASSERT_EQ(WritePlanDocument(document, path), 0);

    const Answer fromOptions = RunOn({"--schedule", "--age", "45", "--lump", "-20000,5"}, settings);
    ASSERT_EQ(fromOptions.status, 0) << fromOptions.err;
    const Answer fromDocument = RunOn({"--schedule", "--plan", path}, settings);
    EXPECT_EQ(fromDocument.status, 0) << fromDocument.err;
    EXPECT_EQ(fromDocument.err, "");
    EXPECT_EQ(fromDocument.out, fromOptions.out);
    EXPECT_TRUE(fromDocument.out.starts_with("year,age,calendar_year,phase,")) << fromDocument.out;

    const Answer missing =
        RunOn({"--history-starts", "--plan", folder.file("none.nestora")}, settings);
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "nestora: " + folder.file("none.nestora") +
                               ": The plan document could not be read: File not found.\n");
}

// A plan with nothing saved at retirement and a return no higher than
// inflation has no count of years (0 ÷ 0), but its own years are sound:
// other income pays the spending. The schedule runs; a plan whose own years
// cannot be worked out still says why.
TEST(CommandLine, TheScheduleRunsWhenTheFourResultsFault) {
    ScratchFolder folder;
    const auto settings = [&](const std::string& savings, const std::string& ret) {
        return folder.write("plan.fig", "10\r\n10\r\n " + savings +
                                            "\r\n 0.00000000000000E+0000\r\n " + ret +
                                            "\r\n 3.00000000000000E-0002\r\n"
                                            " 5.00000000000000E-0002\r\n10\r\n");
    };
    struct Case {
        const char* name;
        std::string savings, ret;
        std::vector<std::string> life;
        int status;
        std::string rowOrError;  // a row of the CSV, or standard error
    };
    const Case cases[] = {
        {"ReturnEqualToInflation",
         "0.00000000000000E+0000",
         "3.00000000000000E-0002",
         {"--spend", "20000", "--income", "20000,1"},
         0,
         "\n110,retired,0,0,0,0,20000,20000\n"},
        {"ReturnBelowInflation",
         "0.00000000000000E+0000",
         "1.00000000000000E-0002",
         {"--spend", "20000", "--income", "20000,1"},
         0,
         "\n110,retired,0,0,0,0,20000,20000\n"},
        {"TheSixValuesAlone",
         "0.00000000000000E+0000",
         "3.00000000000000E-0002",
         {},
         0,
         "\n110,retired,0,0,0,0\n"},
        {"OwnYearsOverflow",
         "1.00000000000000E+4930",
         "1.00000000000000E+0000",
         {},
         1,
         "nestora: " + folder.file("plan.fig") + ": Floating point overflow.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> arguments{"--schedule", settings(c.savings, c.ret)};
        arguments.insert(arguments.end(), c.life.begin(), c.life.end());
        const Answer run = RunOn(arguments, folder.file("own.fig"));
        EXPECT_EQ(run.status, c.status) << run.err;
        if (c.status == 0) {
            EXPECT_EQ(run.err, "");
            EXPECT_NE(run.out.find(c.rowOrError), std::string::npos) << run.out;
        } else {
            EXPECT_EQ(run.err, c.rowOrError);
            EXPECT_EQ(run.out, "");
        }
    }
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find('\n', at);
        lines.push_back(text.substr(at, end - at));
        at = end == std::string::npos ? text.size() : end + 1;
    }
    return lines;
}

// Plan until an age: age 45, 20 years to retirement, until 85 is 20 years
// of retirement. Every table ends at 85 and is, to there, the table of 20
// years of retirement; a document keeps the age; an age not after
// retirement, or one without an age, is said.
TEST(CommandLine, PlanUntilAnAgeEndsEveryTableThere) {
    ScratchFolder folder;
    const std::string settings = folder.write("nestora.fig", DefaultSettingsFile);
    PlanDocument document;
    document.fields = DefaultEntryTexts;
    document.life.ageNow = 45;
    document.life.untilAge = 85;
    const std::string withAge = folder.file("until.nestora");
    ASSERT_EQ(WritePlanDocument(document, withAge), 0);
    document.life = {};
    const std::string noAge = folder.file("none.nestora");
    ASSERT_EQ(WritePlanDocument(document, noAge), 0);

    const std::vector<std::string> until{"--age", "45", "--until-age", "85"};
    struct Case {
        const char* name;
        std::vector<std::string> command;
        std::size_t lines;               // of the until age's CSV, the header included
        std::vector<std::string> years;  // the same without the age to plan until
    };
    const std::vector<std::string> horizon{"--age", "45", "--horizon", "20"};
    const Case cases[] = {
        {"Schedule", {"--schedule"}, 1 + 40, {"--age", "45"}},
        {"SimulatedMarkets",
         {"--schedule", "--volatility", "12", "--paths", "300"},
         1 + 40,
         horizon},
        {"History", {"--schedule", "--history"}, 1 + 40, horizon},
        {"HistoryStarts", {"--history-starts"}, 0, horizon},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto with = [&](const std::vector<std::string>& life) {
            std::vector<std::string> arguments = c.command;
            arguments.insert(arguments.end(), life.begin(), life.end());
            return RunOn(arguments, settings);
        };
        const Answer aged = with(until);
        ASSERT_EQ(aged.status, 0) << aged.err;
        const Answer years = with(c.years);
        ASSERT_EQ(years.status, 0) << years.err;
        const std::vector<std::string> agedLines = Lines(aged.out);
        std::vector<std::string> yearLines = Lines(years.out);
        if (c.lines == 0) {
            EXPECT_EQ(aged.out, years.out);
        } else {
            ASSERT_EQ(agedLines.size(), c.lines);
            EXPECT_TRUE(agedLines.back().starts_with("40,85,")) << agedLines.back();
            // Without the age the schedule goes on until the money runs out.
            ASSERT_GT(yearLines.size(), c.lines);
            yearLines.resize(c.lines);
            EXPECT_EQ(agedLines, yearLines);
        }
        // The plan document's age to plan until is the option's.
        std::vector<std::string> fromDocument = c.command;
        fromDocument.insert(fromDocument.end(), {"--plan", withAge});
        const Answer kept = RunOn(fromDocument, settings);
        EXPECT_EQ(kept.status, 0) << kept.err;
        EXPECT_EQ(kept.out, aged.out);
    }

    struct Refusal {
        std::vector<std::string> arguments;
        int status;
        std::string err;
    };
    const Refusal refusals[] = {
        {{"--schedule", "--age", "45", "--until-age", "65"},
         1,
         "nestora: " + settings +
             ": Plan until age 65 is not after retirement at 65: plan until a later age, or "
             "retire sooner.\n"},
        {{"--schedule", "--plan", noAge, "--until-age", "85"},
         1,
         "nestora: " + noAge + ": --until-age needs --age: the plan document gives no age.\n"},
        {{"--schedule", "--plan", withAge, "--age", "90"},
         1,
         "nestora: " + withAge +
             ": The plan's life: plan until age must lie between 91 and 110.\n"},
    };
    for (const Refusal& r : refusals) {
        const Answer run = RunOn(r.arguments, settings);
        EXPECT_EQ(run.status, r.status) << r.err;
        EXPECT_EQ(run.err, r.err);
        EXPECT_EQ(run.out, "");
    }
}

}  // namespace
}  // namespace nestora::testing
