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

}  // namespace
}  // namespace nestora::testing
