// SPDX-License-Identifier: MIT
// A document's six texts in the fields of either front end: the user's
// decimal symbol on screen, "." in the document, and the one warning when
// an entry rule puts a text in range.
#include <gtest/gtest.h>

#include "document/plan_in_fields.h"

namespace nestora::testing {
namespace {

TEST(PlanInFields, TextsGoBetweenTheDocumentsPointAndTheUsersSymbol) {
    struct Case {
        const char* stored;
        char separator;
        const char* shown;
    };
    const Case cases[] = {
        {"6.5", ',', "6,5"}, {"6.5", '.', "6.5"}, {"65000", ',', "65000"}, {"", ',', ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(ShownFieldText(c.stored, c.separator), c.shown);
        EXPECT_EQ(StoredFieldText(c.shown, c.separator), c.stored);
    }
}

TEST(PlanInFields, TheWarningListsWhatTheRulesReplaceAndIsEmptyOtherwise) {
    PlanDocument document;
    EXPECT_EQ(OpenedPlanWarning(document, "p.nestora"), "");
    document.fields[4] = "30";
    document.fields[5] = "200";
    const std::vector<std::string> said = PlanDocumentReplacements(document, "p.nestora");
    ASSERT_EQ(said.size(), 2u);
    EXPECT_EQ(
        OpenedPlanWarning(document, "p.nestora"),
        "The plan is open; the fields take values in their range:\n" + said[0] + "\n" + said[1]);
}

}  // namespace
}  // namespace nestora::testing
