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

}  // namespace
}  // namespace nestora::testing
