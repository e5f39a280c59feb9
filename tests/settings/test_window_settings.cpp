// SPDX-License-Identifier: MIT
// The settings file as both front ends' main window keeps it: a damaged
// file named with where it will be kept and kept before the first save, and
// a failed save at close followed by the question.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/window_settings.h"
#include "settings_test_support.h"
#include "support/failing_files.h"

namespace nestora::testing {
namespace {

const std::string Damaged = "20\r\n30\r\n 9.00000000000000E+0004\r\nabc\r\n";

TEST(WindowSettings, ADamagedFileIsNamedAtEachReadAndKeptBeforeTheFirstSave) {
    ScratchFolder folder;
    const std::string path = folder.write("nestora.fig", Damaged);
    StartedProgram program;
    WindowSettings settings(program.planner, program.window, program.desktop,
                            SettingsLocation{path, {}}, "nestora");
    settings.create();
    settings.show();
    const std::string box = "nestora|Invalid numeric input.\n\n" + DamagedCopyNote(path);
    EXPECT_EQ(program.desktop.errors(), (std::vector<std::string>{box, box}));
    EXPECT_EQ(program.entryTexts()[0], "90000");
    EXPECT_EQ(program.entryTexts()[1], "0");

    EXPECT_TRUE(settings.close());
    EXPECT_EQ(ScratchFolder::read(path + ".damaged"), Damaged);
    EXPECT_NE(ScratchFolder::read(path).find(" 9.00000000000000E+0004"), std::string::npos);
    // Kept once: a later save replaces only the plan.
    ScratchFolder::read(path);
    program.entry(Entry::Edit1).type("1000");
    EXPECT_TRUE(settings.close());
    EXPECT_EQ(ScratchFolder::read(path + ".damaged"), Damaged);
    EXPECT_TRUE(program.desktop.questions().empty());
}

// A save that fails at close: its error box, then the question; the window
// closes only when the user chooses to close without saving.
TEST(WindowSettings, AFailedSaveAsksWhetherToCloseWithoutSaving) {
    ScratchFolder folder;
    const std::string path = folder.file("nestora.fig");
    StartedProgram program;
    FailingFiles files;
    files.failAt(FileCall::Write, 1, 112, true);  // a full disk
    WindowSettings settings(program.planner, program.window, program.desktop,
                            SettingsLocation{path, {}}, "nestora", files);
    settings.create();
    for (const bool answer : {false, true}) {
        program.desktop.calls.clear();
        program.desktop.answer = answer;
        EXPECT_EQ(settings.close(), answer);
        ASSERT_EQ(program.desktop.calls.size(), 2U);
        EXPECT_EQ(program.desktop.calls[0].rfind("error: nestora|", 0), 0U);
        EXPECT_EQ(program.desktop.questions(),
                  std::vector<std::string>{std::string(CloseUnsavedTitle) +
                                           "|Your plan could not be saved in " + path +
                                           ".\n\nClose Nestora without saving it? What you "
                                           "changed since it was last saved will be lost.|" +
                                           CloseUnsavedYes + "|" + CloseUnsavedNo});
    }
}

}  // namespace
}  // namespace nestora::testing
